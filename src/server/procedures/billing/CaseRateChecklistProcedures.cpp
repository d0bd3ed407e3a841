/*
 * Lets the case-rate discharge order read and mark an admission's billing checklist. Reading lists
 * the active items with the highest mark stored for each. Saving appends a done mark (status 2)
 * under the admission lock.
 */
#include "server/procedures/billing/CaseRateChecklistProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

db::Recordset getChecklist(db::Connection &c, const QVariantList &a)
{
    // MAX takes the highest stored mark, so a done mark (2) outweighs an earlier pending one (1).
    // An item with no row for the admission shows '0'.
    return c.Query(QStringLiteral("SELECT '' AS Picture, I.Description, I.ItemNo, "
                                  "COALESCE(CAST((SELECT MAX(L.Status) FROM STATION.tbNurse_BillingCheckList L "
                                  "WHERE L.IDNum = ? AND L.ItemNo = I.ItemNo) AS VARCHAR(1)), '0') AS Status "
                                  "FROM STATION.tbNurse_BillingCheckListItem I WHERE I.Status = 1 ORDER BY I.ItemNo"),
                   {trimmedArg(a, 0)});
}

db::Recordset saveChecklistItem(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // Each save appends a row rather than updating one; getChecklist's MAX collapses repeated
    // marks of an item.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurse_BillingCheckList (IDNum, ItemNo, Status, UserID, TransDate) "
                             "VALUES (?, ?, 2, ?, GETDATE())"),
              {lock.idNum(), a.value(1).toInt(), trimmedArg(a, 2)});
    return {};
}

} // namespace

void registerCaseRateChecklistProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_Patient_BillingCheckList"), 1, getChecklist);
    // saveChecklistItem takes its admission from the lock it is handed, not from argument 0.
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Save_Patient_BillingCheckList"), 3, db::AdmissionProcedure(saveChecklistItem));
}

} // namespace server
