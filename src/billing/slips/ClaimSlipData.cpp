#include "billing/slips/ClaimSlipData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

db::Recordset ListClaimSlips(const QString &stationCode)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_ClaimSlip"), {stationCode.trimmed()});
}

void MarkClaimSlipsPrinted(const QString &idNum, const QString &nurseId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    c.Execute(QStringLiteral("UPDATE BILLING.tbBillClaimSlip SET NurseID = ?, status = 'P' WHERE IDNum = ?"), {nurseId.trimmed(), idNum.trimmed()});
    t.commit();
}
