#include "foundation/ServerClock.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

void GetServerDate()
{
    db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT GETDATE() AS Tdate"));
    gServerDate = rs["Tdate"].toDateTime();
}
