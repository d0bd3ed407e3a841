#include "billing/slips/ClaimSlipData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

db::Recordset ListClaimSlips(const QString &stationCode)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_ClaimSlip"), {stationCode.trimmed()});
}

int MarkClaimSlipsPrinted(const QString &idNum, const QString &nurseId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // a slip printed meanwhile keeps the nurse who printed it
    const int n = c.Execute(QStringLiteral("UPDATE BILLING.tbBillClaimSlip SET NurseID = ?, status = 'P' "
                                           "WHERE IDNum = ? AND (status IS NULL OR status <> 'P')"),
                            {nurseId.trimmed(), idNum.trimmed()});
    t.commit();
    return n;
}
