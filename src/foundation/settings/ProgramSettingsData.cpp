/*
 * Reads and writes the two ward switches of STATION.tbNursing_Settings over the shared connection.
 * settingsRows describes those columns to db::ShownRows. ReadProgramSettings uses the description
 * to fetch every row as stored. SaveProgramSettings uses it, inside one transaction, to require
 * that the rows still match before it writes.
 */
#include "foundation/settings/ProgramSettingsData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/ShownRow.h"

namespace {

// The rows as the dialog showed them, in the words its refusal uses.
db::ShownRows settingsRows(const QList<QVariantList> &rows)
{
    return {QStringLiteral("The ward's Program Settings record"),
            QStringLiteral("STATION.tbNursing_Settings"),
            {},
            {QStringLiteral("isAllowNewBornEntry"), QStringLiteral("isBdayServerDateTime")},
            {QStringLiteral("New Born Entry"), QStringLiteral("Birthday (Server Date/Time)")},
            QStringLiteral("SettingsID"),
            {},
            {},
            rows};
}

} // namespace

ShownProgramSettings ReadProgramSettings()
{
    db::Connection &c = SharedConnection();
    ShownProgramSettings shown;
    // Passing no rows asks only for the description; the code then reads index 0 as
    // isAllowNewBornEntry and index 1 as isBdayServerDateTime.
    shown.rows = db::ShownRows::readStored(c, settingsRows({}));
    if (shown.rows.isEmpty())
        return shown;
    const QVariantList &first = shown.rows.front();
    // A Null reads as off, so an unset column never enables the switch.
    shown.first.allowNewBornEntry = !first[0].isNull() && first[0].toBool();
    shown.first.bdayServerDateTime = !first[1].isNull() && first[1].toBool();
    return shown;
}

void SaveProgramSettings(const ShownProgramSettings &shown, const ProgramSettings &s)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    db::requireAsShown(c, settingsRows(shown.rows));
    const QVariantList values{s.allowNewBornEntry ? 1 : 0, s.bdayServerDateTime ? 1 : 0};
    // The UPDATE has no WHERE clause and so writes every row; a count of 0 means the table is
    // empty, and only then is one row inserted.
    if (c.Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET isAllowNewBornEntry = ?, isBdayServerDateTime = ?"), values) == 0)
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNursing_Settings (isAllowNewBornEntry, isBdayServerDateTime) VALUES (?, ?)"), values);
    // Commits only after the check and both statements have succeeded; a throw before this point
    // leaves t uncommitted.
    t.commit();
}
