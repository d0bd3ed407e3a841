/*
 * Maps each department to its stored procedure on the shared connection and calls it with the
 * admission number.
 */
#include "results/departments/DepartmentData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

namespace results {

db::Recordset ReadDepartmentResults(Department d, const QString &idNum)
{
    // The order matches the other department arrays indexed by int(d): rehabilitation, nuclear,
    // pulmonary, neurology.
    static const char *const procedures[] = {"STATION.Nurse_GetPT", "STATION.Nurse_GetNuclear", "STATION.Nurse_GetPulmo",
                                             "STATION.Nurse_GetNeuro"};
    return SharedConnection().Call(QLatin1String(procedures[int(d)]), {idNum});
}

} // namespace results
