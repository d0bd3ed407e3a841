#pragma once
// The reads of the receivable update window and its patient search. UI-free; every call
// uses the shared connection; database errors (db::DbError) reach the caller.
#include "platform/db/Recordset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The admissions open for late charges that match one of the three texts: "Hospital #",
// "Admission #", "Patient Name", "Admission Date", "Discharged Date", "Billing Date", the
// newest first. The texts are passed as typed.
db::Recordset ListReceivablePatients(const QString &lastName, const QString &hospNum, const QString &idNum);

// The admission is under cash basis for the ward's charges.
bool IsReceivableCashBasis(const QString &idNum, const QString &patientType);

// The departments the ward posts to: code and name, in the procedure's order.
QList<QPair<QString, QString>> ReadChargingCodes();
