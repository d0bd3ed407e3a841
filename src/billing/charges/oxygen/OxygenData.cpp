/*
 * Reads and writes oxygen tank records: the open/close rows of an admission and its slips, the
 * newest PSI reading of a tank, the hourly rate of open/close oxygen items, and opening or closing
 * a tank. Each read runs one query on the shared connection, and the yes/no checks share hasRow,
 * which asks only whether any row came back. OpenCloseTank is the file's one write: inside a
 * transaction it takes the admission lock, calls the station procedure with that lock, and then
 * commits.
 */
#include "billing/charges/oxygen/OxygenData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

namespace {

bool hasRow(const QString &sql, const QVariantList &args)
{
    // True when at least one row comes back; each caller's query ends in LIMIT 1, so at most one
    // row is fetched.
    return !SharedConnection().Query(sql, args).IsEOF();
}

} // namespace

bool ReadHasOpenTank(const QString &idNum)
{
    return hasRow(QStringLiteral("SELECT 1 FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Status = 1 LIMIT 1"), {idNum});
}

bool ReadIsTankLine(const QString &slipNum, const QString &idNum)
{
    return hasRow(QStringLiteral("SELECT 1 FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Refnum = ? LIMIT 1"), {idNum, slipNum});
}

bool ReadIsTankOpen(const QString &slipNum, const QString &idNum)
{
    return hasRow(QStringLiteral("SELECT 1 FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Refnum = ? AND Status = 1 LIMIT 1"),
                  {idNum, slipNum});
}

QHash<QString, bool> ReadTankStates(const QString &idNum)
{
    // Per slip, MAX over the open flag gives 1 when any of the slip's rows is open: a slip with
    // rows of status 0 and 1 maps to true, and a slip with only status 0 rows maps to false.
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT Refnum AS Refnum, MAX(CASE WHEN Status = 1 THEN 1 ELSE 0 END) AS IsOpen FROM STATION.tbOpenClosetank "
                       "WHERE IDNum = ? GROUP BY Refnum"),
        {idNum});
    QHash<QString, bool> states;
    for (const db::NamedRow r : rs.named())
        states.insert(r["Refnum"].toString(), r["IsOpen"].toInt() != 0);
    return states;
}

std::optional<TankReading> ReadLatestTankReading(const QString &itemId, const QString &tankNum, bool anyItem)
{
    // With anyItem, only the tank number is matched and the item's name is joined in; the LEFT
    // JOIN still returns a reading whose item has no revenue row. Otherwise both item and tank are
    // matched and the name comes back empty. In both cases TransDate DESC with LIMIT 1 keeps the
    // newest reading.
    const db::Recordset rs =
        anyItem ? SharedConnection().Query(
                      QStringLiteral("SELECT O.ItemID, O.TankNum, O.InitialR, O.LastR, R.OtherRevenue AS ItemName "
                                     "FROM INVENTORY.tbCSROxygen O LEFT JOIN BUILD_FILE.tbCoOtherRevenue R ON R.OtherRevenueID = O.ItemID "
                                     "WHERE O.TankNum = ? ORDER BY O.TransDate DESC LIMIT 1"),
                      {tankNum.trimmed()})
                : SharedConnection().Query(QStringLiteral("SELECT ItemID, TankNum, InitialR, LastR, '' AS ItemName FROM INVENTORY.tbCSROxygen "
                                                          "WHERE ItemID = ? AND TankNum = ? ORDER BY ItemID, TransDate DESC LIMIT 1"),
                                           {itemId.trimmed(), tankNum.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    TankReading r;
    r.itemId = rs["ItemID"].text();
    r.tankNum = rs["TankNum"].text();
    r.itemName = rs["ItemName"].text();
    // A null reading becomes 0, so callers always get numbers.
    r.initialR = rs["InitialR"].isNull() ? 0 : rs["InitialR"].toDouble();
    r.lastR = rs["LastR"].isNull() ? 0 : rs["LastR"].toDouble();
    return r;
}

std::optional<db::Money> ReadPipeRate(const QString &itemId)
{
    const db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT RateA FROM BUILD_FILE.tbCoOtherRevenue "
                                                                     "WHERE OtherSectionID = 'OX' AND IsOpenClose = '1' AND OtherRevenueID = ?"),
                                                      {itemId});
    if (rs.IsEOF())
        return std::nullopt;
    // An item that matches but has a null RateA gives a default Money, which differs from no
    // value, the result for an item that is not an open/close OX item.
    return rs["RateA"].isNull() ? db::Money() : rs["RateA"].toMoney();
}

std::optional<OpenTank> ReadOpenTank(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT IDNum, Status, openingtime FROM STATION.tbOpenClosetank WHERE Status = 1 AND IDNum = ? LIMIT 1"),
        {idNum.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    // A null opening time becomes an invalid QDateTime.
    return OpenTank{rs["IDNum"].text(), rs["Status"].toInt32() != 0, rs["openingtime"].isNull() ? QDateTime() : rs["openingtime"].toDateTime()};
}

void OpenCloseTank(const QString &stationCode, const Admission &admission, const QString &itemId, const QDateTime &when,
                   const QString &userId, bool open)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // The lock is taken inside the transaction, before the procedure runs, and the procedure gets
    // its hospital and admission numbers from the lock rather than from the caller.
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::PostCharges);
    c.Call(lock, QStringLiteral("STATION.sp_OpenCloseTank"),
           {stationCode, lock.hospNum(), lock.idNum(), itemId, when.isValid() ? QVariant(when) : QVariant(), userId,
            open ? QStringLiteral("0") : QStringLiteral("1")});
    // The commit is reached only when the procedure call returned without throwing.
    t.commit();
}
