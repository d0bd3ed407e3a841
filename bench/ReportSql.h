#pragma once
// A report's own queries, as its file holds them, run bare: the SQL a report benchmark sits
// beside.
#include "platform/db/Connection.h"
#include "platform/report/ReportDefinition.h"

// Runs every query of the report (its look-ups, then its rows) with `values` in parameter
// order; the rows of its detail query.
inline int runReportQueries(db::Connection &c, const report::ReportDefinition &def, const QVariantList &values)
{
    auto run = [&](const report::Query &q) {
        QVariantList params;
        for (int index : q.parameters)
            params << values.value(index);
        return c.Query(q.boundSql, params);
    };
    for (const report::Query &q : def.body.lookups)
        run(q);
    return def.body.detail ? run(*def.body.detail).RecordCount() : 0;
}
