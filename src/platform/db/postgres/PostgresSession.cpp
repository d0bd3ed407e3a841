#include "platform/db/postgres/PostgresSession.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <libpq-fe.h>
#include <poll.h>

namespace db {

bool postgresSessionEnded(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QPSQL") || !db.driver())
        return false;
    // the driver's handle is its PGconn (named "pg_conn*", the struct it stands for)
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || h.metaType().sizeOf() != sizeof(PGconn *))
        return false;
    PGconn *pg = *static_cast<PGconn *const *>(h.constData());
    if (!pg || PQstatus(pg) == CONNECTION_BAD)
        return true;
    const int socket = PQsocket(pg);
    if (socket < 0)
        return true;
    pollfd p{socket, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

} // namespace db
