/*
 * Thin reads for the receivable window over the shared connection. Each function calls one stored
 * procedure and turns its rows into a recordset, a yes/no answer or a list of code and name pairs.
 * Query errors pass straight to the caller.
 */
#include "billing/receivable/ReceivableData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

db::Recordset ListReceivablePatients(const QString &lastName, const QString &hospNum, const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_Recievable_NUPatient"), {QStringLiteral("A"), lastName, hospNum, idNum});
}

bool IsReceivableCashBasis(const QString &idNum, const QString &patientType)
{
    // Any returned row means cash basis, and an empty result means not. Both texts are trimmed
    // first, unlike the search texts in ListReceivablePatients.
    return !SharedConnection()
                .Call(QStringLiteral("STATION.sp_Nurse_Check_Patient_If_CashBasis"), {idNum.trimmed(), patientType.trimmed()})
                .IsEOF();
}

QList<QPair<QString, QString>> ReadChargingCodes()
{
    QList<QPair<QString, QString>> codes;
    for (db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.sp_NUR_ChargingCodes")); !rs.IsEOF(); rs.MoveNext())
        codes.append({rs["RevenueID"].text(), rs["ItemName"].text()});
    return codes;
}
