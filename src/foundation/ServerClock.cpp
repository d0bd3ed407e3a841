#include "foundation/ServerClock.h"
#include "foundation/state/ServerDate.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

QDateTime gServerDate;

void GetServerDate()
{
    db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT GETDATE() AS Tdate"));
    gServerDate = rs["Tdate"].toDateTime();
}
