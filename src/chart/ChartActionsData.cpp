/*
 * Reads the department lists and remote-control charge amounts that the chart's action buttons
 * use, through the shared connection's stored-procedure calls. Each function reads one recordset
 * and returns plain values, and database errors pass up to the caller.
 */
#include "chart/ChartActionsData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

QList<QPair<QString, QString>> ReadDepartmentList(const QString &procedure, const QVariantList &args)
{
    QList<QPair<QString, QString>> list;
    // Rows are appended in the order the procedure returns them. An empty result gives an empty
    // list.
    for (db::Recordset rs = SharedConnection().Call(procedure, args); !rs.IsEOF(); rs.MoveNext())
        list.append({rs[QStringLiteral("RevenueID")].text(), rs[QStringLiteral("ItemName")].text()});
    return list;
}

double ReadRemoteControlAmount(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("Station.sp_Check_RemoteControl_Charges"), {idNum.trimmed()});
    // Only the first row is read. No row at all, or a Null amount, gives 0.
    if (rs.IsEOF() || rs[QStringLiteral("Amount")].isNull())
        return 0;
    return rs[QStringLiteral("Amount")].toDouble();
}
