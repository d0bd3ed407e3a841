#pragma once
// The reads of the cash assessment window. UI-free; the shared connection; database errors
// (db::DbError) reach the caller.
#include "platform/db/Recordset.h"

#include <QString>

// One row per line of the admission's cash assessments, in the station procedure's order:
// line key, department, revenue, item, amount, assessment number, type, nurse, date and time,
// official receipt, status.
db::Recordset ListCashAssessments(const QString &idNum);
