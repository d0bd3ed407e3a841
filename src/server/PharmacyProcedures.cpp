/*
 * Implements and registers the procedure that rebuilds one admission's summary of medicines
 * requested against medicines given. The summary comes from the admission's pharmacy requests and
 * administration records.
 */
#include "server/PharmacyProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

db::Recordset refreshPatientMedicines(db::Connection &c, const QVariantList &a)
{
    const QString id = trimmedArg(a, 0);
    db::Transaction t(c);
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNursePatientMedicines WHERE IDNum = ?"), {id});
    // Requested sums the admission's pharmacy requests per item, leaving out those in status 'R'.
    // Administered sums every administration of that drug for the admission, whichever request it
    // came under. For example, requests of 2 and 3 with administrations of 4 give 5 and 4. An item
    // given but never requested gets no row.
    c.Execute(QStringLiteral(
                  "INSERT INTO STATION.tbNursePatientMedicines (IDNum, ItemID, Requested, Administered) "
                  "SELECT R.IDNum, R.ItemID, ISNULL(SUM(R.Quantity), 0), "
                  "(SELECT ISNULL(SUM(A.Quantity), 0) FROM STATION.tbNurse_AdministeredMedicines A "
                  " WHERE A.IDNum = R.IDNum AND A.DrugID = R.ItemID) "
                  "FROM STATION.tbNurseCommunicationFile R "
                  "WHERE R.IDNum = ? AND R.RevenueID = 'PH' AND ISNULL(R.RecordStatus, '') <> 'R' "
                  "GROUP BY R.IDNum, R.ItemID"),
              {id});
    t.commit();
    return {};
}

} // namespace

void registerPharmacyProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), 1, refreshPatientMedicines);
}

} // namespace server
