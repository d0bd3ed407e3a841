#include "server/procedures/billing/OxygenProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

#include <optional>

namespace server {

namespace {

// Seven arguments: station, hospital number, admission (the lock's are written), item,
// date-time, user, action.
// Action '0' opens a tank (a new row, Status 1, opened at the date-time given or, when it
// is empty, at the server's clock); '1' closes every open tank of the admission at the
// server's clock. One row: Changed, the number of tank rows written, and TankKey, the key of
// the opened tank's row (0 after a closing).
db::Recordset openCloseTank(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QString action = trimmedArg(a, 6);
    int n = 0;
    qint64 key = 0;
    if (action == QLatin1String("0")) {
        // the key is taken in the caller's transaction, so a rolled-back posting gives it back
        key = db::take(c, db::counters::OxygenTank);
        QVariant opened = a.value(4);
        if (opened.isNull() || opened.toString().trimmed().isEmpty())
            opened = c.Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].value();
        n = c.Execute(QStringLiteral("INSERT INTO STATION.tbOpenClosetank (StationID, HospNum, IDNum, ItemID, Status, openingtime, OpenBy, TankKey) "
                                     "VALUES (?, ?, ?, ?, 1, ?, ?, ?)"),
                      {trimmedArg(a, 0), lock.hospNum().trimmed(), lock.idNum().trimmed(), trimmedArg(a, 3), opened, trimmedArg(a, 5), key});
    } else if (action == QLatin1String("1")) {
        n = c.Execute(QStringLiteral("UPDATE STATION.tbOpenClosetank SET Status = 0, ClosingTime = GETDATE(), CloseBy = ? "
                                     "WHERE IDNum = ? AND Status = 1"),
                      {trimmedArg(a, 5), lock.idNum().trimmed()});
    }
    std::vector<QVariantList> rows{{n, key}};
    return db::Recordset({QStringLiteral("Changed"), QStringLiteral("TankKey")}, std::move(rows));
}

} // namespace

void registerOxygenProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_OpenCloseTank"), 7, openCloseTank);
}

} // namespace server
