#include "server/procedures/requests/PharmacyProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// Nurses' entries live on these rows, so the refresh never rebuilds: it only adds the
// pharmacy issues (stock-card lines) not yet listed.
db::Recordset refreshPatientMedicines(db::Connection &c, const QVariantList &a)
{
    c.Execute(QStringLiteral(
                  "INSERT INTO STATION.tbNursePatientMedicines (IDNum, ItemID, Frequency, Requested, QtyFromPatient, SequenceNumber, "
                  "RefNum, IssueDate) "
                  "SELECT S.IdNum, S.ItemID, S.DosageID, S.Quantity, 0, S.SequenceNumber, S.RefNum, S.TransDate "
                  "FROM INVENTORY.tbInvStockcard S "
                  "WHERE S.IdNum = ? AND S.RevenueID = 'PH' AND S.Quantity > 0 AND S.SequenceNumber IS NOT NULL "
                  "AND ISNULL(S.ReturnMark, '') = '' "
                  "AND NOT EXISTS (SELECT 1 FROM STATION.tbNursePatientMedicines M WHERE M.SequenceNumber = S.SequenceNumber) "
                  "ORDER BY S.SequenceNumber "
                  // two stations opening the list at once: the later one keeps the other's row
                  "ON CONFLICT (SequenceNumber) DO NOTHING"),
              {trimmedArg(a, 0)});
    return {};
}

} // namespace

void registerPharmacyProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), 1, refreshPatientMedicines);
}

} // namespace server
