#include "server/procedures/billing/RevokeProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Money.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

QString billOf(const QString &idNum)
{
    return idNum.endsWith(u'B') ? QStringLiteral("BILLING.tbBillOPDailyOut") : QStringLiteral("BILLING.tbBillDailyBill");
}

db::Money moneyArg(const QVariantList &a, int i, const char *what)
{
    const QString text = a.value(i).toString().trimmed();
    if (text.isEmpty())
        return {};
    bool ok = false;
    const db::Money m = db::Money::parse(text, &ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not %2.").arg(text, QLatin1String(what)));
    return m;
}

// Admission, item, slip, department. The net amount of the line on its slip (posted minus
// revoked) over the bills and the stock card as "Amount"; no row when nothing was posted.
db::Recordset verifyCharges(db::Connection &c, const QVariantList &a)
{
    const QVariantList key{trimmedArg(a, 0), trimmedArg(a, 1), trimmedArg(a, 2), trimmedArg(a, 3)};
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT COUNT(*) AS N, SUM(Amount) AS Amount FROM ("
                       " SELECT Amount FROM BILLING.tbBillDailyBill WHERE IDNum = ? AND ItemID = ? AND RefNum = ? AND RevenueID = ?"
                       " UNION ALL"
                       " SELECT Amount FROM BILLING.tbBillOPDailyOut WHERE IDNum = ? AND ItemID = ? AND RefNum = ? AND RevenueID = ?"
                       " UNION ALL"
                       " SELECT Amount FROM INVENTORY.tbInvStockcard WHERE IdNum = ? AND ItemID = ? AND RefNum = ? AND RevenueID = ?"
                       ") L"),
        key + key + key);
    if (rs["N"].toInt32() == 0)
        return db::Recordset({QStringLiteral("Amount")}, std::vector<QVariantList>{});
    return db::Recordset({QStringLiteral("Amount")}, std::vector<QVariantList>{{rs["Amount"].toMoney().toString()}});
}

// Fifteen arguments: hospital number, admission, item, amount and quantity as posted,
// date-time, department, user, patient-type mark, credit mark, room, slip, AR code,
// supervisor, reason. Writes the credit line (the negated amount and quantity) into the
// daily bill, under the station and package of the line it revokes, and into the log book,
// for the admission, hospital number and room the lock read.
db::Recordset updateCharging(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QString idNum = lock.idNum().trimmed(), item = trimmedArg(a, 2), dept = trimmedArg(a, 6), slip = trimmedArg(a, 11);
    if (idNum.isEmpty() || item.isEmpty() || dept.isEmpty() || slip.isEmpty())
        throw db::DbError(db::DbError::General, QStringLiteral("A credit line needs its admission, department, item and slip number."));
    const QString amount = (-moneyArg(a, 3, "an amount")).toString(), quantity = (-moneyArg(a, 4, "a quantity")).toString();
    const QDateTime when = dateTimeArg(a, 5);
    const QString user = trimmedArg(a, 7), bill = billOf(idNum);
    // a visit has no bed: the caller's label for it ("OPD/ER") stands
    const QString room = idNum.endsWith(u'B') || lock.room().trimmed().isEmpty() ? trimmedArg(a, 10) : lock.room().trimmed();
    const db::Recordset posted = c.Query(QStringLiteral("SELECT StationID, PackageID FROM %1 "
                                                        "WHERE IDNum = ? AND RefNum = ? AND ItemID = ? AND RevenueID = ? "
                                                        "ORDER BY TransDate LIMIT 1")
                                             .arg(bill),
                                         {idNum, slip, item, dept});
    if (posted.IsEOF())
        throw db::DbError(db::DbError::General, QStringLiteral("The charge %1 of slip %2 is not on the bill.").arg(item, slip));
    const QString station = posted["StationID"].text();
    c.Execute(QStringLiteral("INSERT INTO %1 (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, StationID, UserID, PackageID) "
                             "VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), ?, ?, ?, ?)")
                  .arg(bill),
              {idNum, slip, dept, item, quantity, amount, when, station, user, posted["PackageID"].text()});
    const db::Recordset description = c.Query(QStringLiteral("SELECT ItemDescription FROM STATION.tbNurseLogBook "
                                                             "WHERE IDNum = ? AND ReferenceNum = ? AND ItemID = ? LIMIT 1"),
                                              {idNum, slip, item});
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (RequestNum, IDNum, HospNum, PatientType, RevenueID, ItemID, "
                             "ItemDescription, Amount, Quantity, RequestDate, RequestBy, StationID, ReferenceNum, RecordStatus, "
                             "RoomID, SupervisorID, Reason) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), ?, ?, ?, ?, ?, ?, ?, ?)"),
              {slip, idNum, lock.hospNum().trimmed(), trimmedArg(a, 8), dept, item,
               description.IsEOF() ? QVariant() : QVariant(description["ItemDescription"].text()), amount, quantity, when, user,
               station, slip, trimmedArg(a, 9), room, trimmedArg(a, 13), trimmedArg(a, 14)});
    return db::Recordset({QStringLiteral("Changed")}, std::vector<QVariantList>{{1}});
}

} // namespace

void registerRevokeProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_VerifyNurse_Charges"), 4, verifyCharges);
    db::Procedures::add(QStringLiteral("STATION.sp_VerifyNUR_Charges"), 4, verifyCharges);
    db::Procedures::add(QStringLiteral("STATION.Nurse_UpdateCharging"), 15, updateCharging);
}

} // namespace server
