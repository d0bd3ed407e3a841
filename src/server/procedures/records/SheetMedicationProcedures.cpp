/*
 * Registers STATION.LoadNurseMedications, a one-argument read of an admission's discharge
 * medication rows ordered by MedID. The admission number passes through trimmedArg before it is
 * bound.
 */
#include "server/procedures/records/SheetMedicationProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

db::Recordset loadMedications(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT Drug, Dose, Frequency, Duration, TimeA, TimeB, TimeC, Remarks "
                                  "FROM STATION.tbNurseDischargeMedications WHERE IDNum = ? ORDER BY MedID"),
                   {trimmedArg(a, 0)});
}

} // namespace

void registerSheetMedicationProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.LoadNurseMedications"), 1, loadMedications);
}

} // namespace server
