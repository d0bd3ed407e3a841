#pragma once

typedef struct pg_conn PGconn;

namespace db {

// A limit on one statement of a PostgreSQL session, kept from outside the thread that waits
// on it: once `limitMs` has passed the server is asked to cancel the statement (which then
// fails with the server's "canceled" state, the session kept); when the server does not
// answer that either (stopped, or its network silent) the session is cut a few seconds later,
// so the wait ends at once with a lost session. Disarmed when destroyed, which must happen
// before anything closes the session. A null session or a limit of 0 watches nothing.
class StatementWatch {
public:
    StatementWatch(PGconn *pg, int limitMs);
    ~StatementWatch();
    StatementWatch(const StatementWatch &) = delete;
    StatementWatch &operator=(const StatementWatch &) = delete;
    // Whether the limit passed while the statement ran (asked to cancel, or cut).
    bool fired() const;
    // Whether the server did not answer the cancel either, so the session was cut.
    bool cut() const;

    // What is left to the server to cancel before the session is cut.
    static constexpr int kCutAfterCancelMs = 3000;

private:
    unsigned long long m_id = 0;
};

} // namespace db
