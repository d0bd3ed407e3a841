#pragma once
// The department result lists, free of windows.
#include "platform/db/Recordset.h"

#include <QString>

namespace results {

enum class Department;

// The department's released results of the admission `idNum`, sent as the chart holds it.
// A failing read is a db::DbError reaching the caller.
db::Recordset ReadDepartmentResults(Department d, const QString &idNum);

} // namespace results
