#pragma once
// A report's own queries, as its file holds them, run bare: the SQL a report benchmark sits
// beside.
#include "platform/db/Connection.h"
#include "platform/report/ReportDefinition.h"

// Runs every query of the report (its look-ups, then its rows) with `values` in parameter
// order; the rows of its detail query.
// With `firstRows`, only that many rows of the detail query, as a long report's first page
// reads them.
inline int runReportQueries(db::Connection &c, const report::ReportDefinition &def, const QVariantList &values,
                            int firstRows = 0)
{
    auto run = [&](const report::Query &q, int rows = 0) {
        QVariantList params;
        for (int index : q.parameters)
            params << values.value(index);
        if (rows > 0)
            return c.Query(q.boundSql + QStringLiteral("\nLIMIT ?"), params << qint64(rows));
        return c.Query(q.boundSql, params);
    };
    for (const report::Query &q : def.body.lookups)
        run(q);
    return def.body.detail ? run(*def.body.detail, firstRows).RecordCount() : 0;
}
