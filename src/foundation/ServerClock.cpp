/*
 * Defines gServerDate and reads the database server's clock on the shared connection.
 */
#include "foundation/ServerClock.h"
#include "foundation/state/ServerDate.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

QDateTime gServerDate;

QDateTime ReadServerDate()
{
    // The time is read back through Tdate, the alias the statement gives it.
    return SharedConnection().Query(QStringLiteral("SELECT GETDATE() AS Tdate"))["Tdate"].toDateTime();
}

void GetServerDate()
{
    gServerDate = ReadServerDate();
}
