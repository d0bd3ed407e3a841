#include "foundation/SharedConnection.h"
#include "platform/db/DbError.h"

static std::function<db::Connection &()> &provider()
{
    static std::function<db::Connection &()> p;
    return p;
}

void setSharedConnectionProvider(std::function<db::Connection &()> p)
{
    provider() = std::move(p);
}

bool hasSharedConnection()
{
    return bool(provider());
}

db::Connection &SharedConnection()
{
    if (!provider())
        throw db::DbError(db::DbError::Connect, QStringLiteral("The program is not connected to the database."));
    return provider()();
}
