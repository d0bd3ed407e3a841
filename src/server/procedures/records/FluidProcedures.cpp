/*
 * Registers two ward-record procedures with db::Procedures. Each is a function of a connection and
 * its argument list. One stores height and weight on the admission's history row, adding the row
 * when it is missing. The other sets the admission's diet and logs the change, both in one
 * transaction.
 */
#include "server/procedures/records/FluidProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"

namespace server {

namespace {

db::Recordset saveHeightWeight(db::Connection &c, const QVariantList &a)
{
    // Execute's count of changed rows picks the path: zero means the admission has no history row
    // yet, so the insert adds one. The UPDATE binds the admission last, which is why the arguments
    // are reordered.
    if (c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET Height = ?, Weight = ? WHERE IDNum = ?"), {a[1], a[2], a[0]}) == 0)
        c.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, Height, Weight) VALUES (?, ?, ?)"), {a[0], a[1], a[2]});
    return {};
}

db::Recordset appendDiet(db::Connection &c, const QVariantList &a)
{
    // Both writes share this transaction. When the admission has no tbPatient2 row, the throw
    // comes before the log insert and before commit.
    db::Transaction t(c);
    if (c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET DietID = ?, DietRemarks = ? WHERE IDNum = ?"), {a[2], a[4], a[0]}) == 0)
        throw db::DbError(db::DbError::General, QStringLiteral("The admission %1 has no diet record.").arg(a[0].toString()));
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDietChange (IDNum, HospNum, DietID, ChangeDate, Remarks, PostedBy, ExtraMeal, "
                             "Counseling, Transdate, Hostname) VALUES (?, ?, ?, ?, ?, ?, ?, ?, GETDATE(), HOST_NAME())"),
              {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]});
    t.commit();
    return {};
}

} // namespace

void registerFluidProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Save_Patient_HTWT"), 3, saveHeightWeight);
    db::Procedures::add(QStringLiteral("STATION.Nurse_AppendDiet"), 8, appendDiet);
}

} // namespace server
