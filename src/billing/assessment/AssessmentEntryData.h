#pragma once
// The reads of the clinical assessment's entry grid. UI-free; every call uses the shared
// connection; database errors (db::DbError) reach the caller.
#include "platform/db/values/Quantity.h"

#include <QString>

// True when the department (trimmed code) is a doctors' fee revenue (DRCR "P").
bool IsProfessionalFeeDepartment(const QString &departmentCode);
