#pragma once
// What every benchmark's hospital shares: its size, and a seed given once per database.
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QCoreApplication>
#include <functional>
#include <initializer_list>

// The admissions of a generated hospital: NURSERY_BENCH_ADMISSIONS, 100,000 when unset or not
// a positive number, so growth can be measured on the same benchmarks.
inline int benchAdmissions()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("NURSERY_BENCH_ADMISSIONS", &ok);
    return ok && n > 0 ? n : 100000;
}

// Runs `seed` on `c` unless this benchmark program seeded the same database before: a
// NURSERY_BENCH_DB kept from an earlier run is measured again as it is, instead of failing
// on the keys of rows it already holds. A seed that throws leaves no mark, so the next run
// tries again (on a fresh database).
inline void seedOnce(db::Connection &c, const std::function<void(db::Connection &)> &seed)
{
    // the benchmarks' own bookkeeping, outside the hospital's schema files
    c.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbBenchSeeded (Name VARCHAR(100) NOT NULL)"));
    const QString name = QCoreApplication::applicationName();
    if (c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbBenchSeeded WHERE Name = ?"), {name})["n"].toInt32() > 0)
        return;
    seed(c);
    // PostgreSQL plans the benchmarks' statements with figures of the rows just written, as its
    // autovacuum would have them by the time a nurse acts (the throw-away server has it off)
    if (c.dialect().databasesAreSchemas())
        c.Execute(QStringLiteral("ANALYZE"));
    c.Execute(QStringLiteral("INSERT INTO STATION.tbBenchSeeded (Name) VALUES (?)"), {name});
}

// On PostgreSQL, vacuums `tables` (and analyses them, with `analyze`) as the server's
// autovacuum would have by the time a nurse acts again. The throw-away server the benchmarks
// run on has it off, so the rows a benchmark deletes to undo its save would pile up as dead
// versions that every later read of the same keys steps over, and each run would measure
// slower than the one before. Nothing on SQLite, which reuses the pages it frees.
inline void settleTables(db::Connection &c, std::initializer_list<const char *> tables, bool analyze = false)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    for (const char *t : tables)
        c.Execute(QStringLiteral("VACUUM %1%2").arg(analyze ? QStringLiteral("ANALYZE ") : QString(), QLatin1String(t)));
}
