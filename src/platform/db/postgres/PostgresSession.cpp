#include "platform/db/postgres/PostgresSession.h"

#include "platform/db/postgres/PostgresWire.h"

#include <QSqlDatabase>
#include <libpq-fe.h>
#include <poll.h>

namespace db {

bool postgresSessionEnded(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QPSQL"))
        return false;
    PGconn *pg = postgresHandle(db);
    if (!pg || PQstatus(pg) == CONNECTION_BAD)
        return true;
    const int socket = PQsocket(pg);
    if (socket < 0)
        return true;
    pollfd p{socket, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

} // namespace db
