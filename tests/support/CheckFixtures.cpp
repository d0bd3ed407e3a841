/*
 * Inserts a requested item into the nurse communication table, and makes a table unreachable by
 * renaming it through the owner connection.
 */
#include "support/CheckFixtures.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"
#include "support/TestDatabase.h"

namespace fixtures {

void addRequest(db::Connection &c, const RequestRow &r)
{
    // Status "R" sends `by` and `at` to the Revoke columns; any other status, the empty pending
    // one included, sends them to the Process columns.
    const bool revoked = r.status == QLatin1String("R");
    const QVariant none;
    server::insertRow(c, "STATION.tbNurseCommunicationFile",
                      {{"RequestNum", r.requestNum}, {"IDNum", r.idNum}, {"RevenueID", r.revenue}, {"ItemID", r.item},
                       {"Quantity", r.quantity}, {"StationID", r.station}, {"RecordStatus", r.status.isEmpty() ? none : QVariant(r.status)},
                       {"RevokeBy", revoked ? QVariant(r.by) : none}, {"RevokeDate", revoked ? r.at : none},
                       {"ProcessBy", revoked ? none : QVariant(r.by)}, {"ProcessDate", revoked ? none : r.at},
                       {"ItemDescription", r.description}, {"RequestDate", r.requestDate}, {"ResultDate", r.resultDate}});
}

void breakTable(db::Connection &c, const QString &table)
{
    // "STATION.tbNurseCommunicationFile" gives "tbNurseCommunicationFile", so the table becomes
    // tbNurseCommunicationFile_lost; `table` must be qualified with its database for this to name
    // it.
    const QString name = table.section(u'.', 1);
    testsupport::TestDatabase::executeAsOwner(c, QStringLiteral("ALTER TABLE %1 RENAME TO %2_lost").arg(table, name));
}

} // namespace fixtures
