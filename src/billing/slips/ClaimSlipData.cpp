/*
 * Lists a station's waiting claim slips through a stored procedure, and marks an admission's slips
 * printed under an admission lock taken inside one transaction.
 */
#include "billing/slips/ClaimSlipData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"

db::Recordset ListClaimSlips(const QString &stationCode)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_ClaimSlip"), {stationCode.trimmed()});
}

namespace {

int markSlipsPrinted(db::Connection &c, const db::AdmissionLock &lock, const QString &nurseId)
{
    // a slip printed meanwhile keeps the nurse who printed it
    return c.Execute(QStringLiteral("UPDATE BILLING.tbBillClaimSlip SET NurseID = ?, status = 'P' "
                                    "WHERE IDNum = ? AND (status IS NULL OR status <> 'P')"),
                     {nurseId.trimmed(), lock.idNum()});
}

} // namespace

int MarkClaimSlipsPrinted(const QString &idNum, const QString &nurseId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // The admission's lock is taken inside the transaction before the update. The answer is the
    // count of rows the update changed, so 0 when all were already 'P'.
    const int n = markSlipsPrinted(c, AdmissionGate::takeListed(c, idNum, Act::Reprint), nurseId);
    t.commit();
    return n;
}
