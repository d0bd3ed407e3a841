#include "foundation/BackgroundWork.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QScopedValueRollback>

namespace {

bool g_inBackground = false;

} // namespace

bool BackgroundMayRun()
{
    if (!hasSharedConnection())
        return false;
    try {
        return SharedConnection().backgroundReady();
    } catch (const db::DbError &) {
        return false; // not connected at all
    }
}

bool RunInBackground(const std::function<void()> &work)
{
    if (!BackgroundMayRun())
        return false;
    const QScopedValueRollback inBackground(g_inBackground, true);
    try {
        work();
    } catch (const db::DbError &e) {
        if (e.number() != db::DbError::Unreachable)
            throw;
        return false;
    }
    return true;
}

bool InBackgroundWork()
{
    return g_inBackground;
}
