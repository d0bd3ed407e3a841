#pragma once
#include <QByteArray>
#include <QSqlError>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

class QSqlDatabase;
typedef struct pg_conn PGconn;

namespace db {

// The libpq session under a Qt PostgreSQL database; null for another driver or a closed one.
PGconn *postgresHandle(const QSqlDatabase &db);

// One statement of a message sent through libpq's parameter calls: values travel beside the
// statement, never inside its text, so neither the server's list of sessions nor its log
// holds one.
struct PostgresStep {
    enum Kind {
        Bare,     // `text`, no values (a savepoint, DEALLOCATE ALL)
        Prepare,  // prepares `text` (with $n marks) as `name`
        Prepared, // runs `name` with the values
        OneShot,  // runs `text` with the values as an unnamed statement, planned for them
    };
    Kind kind = Bare;
    QByteArray name;
    QByteArray text;
};

// What a message's last statement answered, or where the message stopped.
struct PostgresReply {
    bool ok = true;
    int failedStep = -1; // the step that failed; those after it did not run
    QSqlError error;     // as Qt's driver reports it: the server's text, the SQL state as native code
    bool select = false;
    QStringList names;
    std::vector<QVariantList> rows;
    int rowsAffected = 0;
};

// Sends `steps` in one round trip (libpq's pipeline), `values` bound to the Prepared or
// OneShot step, and waits for every answer; with `whileWaiting`, on the socket in short
// slices, calling it after each slice that brought nothing. Values are the bindable forms the connection
// makes (text, numbers, a byte array sent as bytes; an invalid or null variant is NULL).
// Rows come back typed as Qt's driver types them (numeric as exact text). A failed step
// answers ok false with its error; a session lost on the way answers an error without SQL
// state. Blocks until the server answers.
PostgresReply sendPostgresSteps(PGconn *pg, const std::vector<PostgresStep> &steps, const QVariantList &values,
                                const std::function<void()> &whileWaiting = {});

} // namespace db
