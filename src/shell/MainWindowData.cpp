/*
 * Reads the first row of the station's charge slip table through the shared connection, giving its
 * number trimmed, or nothing when the table is empty.
 */
#include "shell/MainWindowData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

std::optional<QString> ReadNextChargeSlipNumber()
{
    const db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip"));
    if (rs.IsEOF())
        return std::nullopt;
    return rs["ChargeSlip"].text().trimmed();
}
