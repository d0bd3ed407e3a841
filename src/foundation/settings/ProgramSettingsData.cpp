#include "foundation/settings/ProgramSettingsData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

ProgramSettings ReadProgramSettings()
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT isAllowNewBornEntry, isBdayServerDateTime FROM STATION.tbNursing_Settings ORDER BY SettingsID"));
    ProgramSettings s;
    if (rs.IsEOF())
        return s;
    s.allowNewBornEntry = !rs[0].isNull() && rs[0].toBool();
    s.bdayServerDateTime = !rs[1].isNull() && rs[1].toBool();
    return s;
}

void SaveProgramSettings(const ProgramSettings &s)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const QVariantList values{s.allowNewBornEntry ? 1 : 0, s.bdayServerDateTime ? 1 : 0};
    if (c.Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET isAllowNewBornEntry = ?, isBdayServerDateTime = ?"), values) == 0)
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNursing_Settings (isAllowNewBornEntry, isBdayServerDateTime) VALUES (?, ?)"), values);
    t.commit();
}
