/*
 * Routes each request for the shared connection: a thread's own connection first, otherwise the
 * registered provider, otherwise a DbError. Registering a provider also installs a check that
 * writes a diagnostic line whenever a message box appears while the shared connection holds an
 * open transaction.
 */
#include "foundation/SharedConnection.h"
#include "foundation/DiagnosticLog.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

static std::function<db::Connection &()> &provider()
{
    static std::function<db::Connection &()> p;
    return p;
}

// With no provider, or when the connection answers with a DbError, the check counts no transaction
// as open.
static bool sharedTransactionOpen()
{
    if (!provider())
        return false;
    try {
        return provider()().InTransaction();
    } catch (const db::DbError &) {
        return false; // not connected: nothing is held
    }
}

void setSharedConnectionProvider(std::function<db::Connection &()> p)
{
    provider() = std::move(p);
    ui::setOpenTransactionCheck(sharedTransactionOpen, [](const QString &text) {
        logDiagnostic(QStringLiteral("A message box was shown while a transaction was open: \"%1\"").arg(text));
    });
}

bool hasSharedConnection()
{
    return bool(provider());
}

// Because this is thread_local, setting it on a background thread leaves every other thread on the
// provider.
static thread_local db::Connection *t_threadConnection = nullptr;

void setThreadConnection(db::Connection *c)
{
    t_threadConnection = c;
}

db::Connection &SharedConnection()
{
    if (t_threadConnection)
        return *t_threadConnection;
    // With no thread connection and no provider, this Connect error is what callers meet, for
    // example when TextBoxLimit is called before start-up has set a provider.
    if (!provider())
        throw db::DbError(db::DbError::Connect, QStringLiteral("The program is not connected to the database."));
    return provider()();
}
