/*
 * Loads inventory items and generics into DrugItem's public members, and posts stock-card lines.
 * Searches turn an item class into its store's location with StockLocationOf, then query the item
 * master with that location's on-hand and, given an admission, the room class price. They copy the
 * row over the loaded item only when one is found. AppendStockCard parses the caller's date text
 * and trims every argument, then hands them to appendStockLine. appendStockLine runs inside the
 * caller's open transaction: it holds the stock-card counter, changes the on-hand row, then
 * inserts the line and returns its sequence number.
 */
#include "components/drugs/Drug.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"

#include <QDateTime>

namespace components {

namespace {

// A mark is on unless it is Null, blank or "0" after trimming, so "1" or any other text reads as
// on.
bool markOn(const db::Field &f)
{
    return !f.isNull() && f.text().trimmed() != QLatin1String("0") && !f.text().trimmed().isEmpty();
}

} // namespace

QString StockLocationOf(db::Connection &c, const QString &classOrLocation)
{
    const QString key = classOrLocation.trimmed();
    // Only the two class codes get an inventory type; any other text is passed back trimmed as a
    // location id.
    const char *type = key == QLatin1String(kMedicineClass) ? "P" : key == QLatin1String(kSupplyClass) ? "C" : nullptr;
    if (!type)
        return key;
    // MIN picks the lowest location id of that inventory type.
    const db::Recordset rs = c.Query(QStringLiteral("SELECT MIN(LocationID) AS LocationID FROM INVENTORY.tbInvLocation "
                                                    "WHERE InventoryType = ?"),
                                     {QLatin1String(type)});
    return rs.IsEOF() ? QString() : rs["LocationID"].text();
}

// This throws DbError(Connect) until clsDrug::InitConnection has set the connection.
db::Connection &DrugItem::conn() const
{
    if (!m_connection)
        throw db::DbError(db::DbError::Connect, QStringLiteral("The drug component has no connection."));
    return *m_connection;
}

bool DrugItem::SearchDrug(const QString &code, const QString &classOrLocation, const QVariant &, const QString &admission)
{
    db::Connection &c = conn();
    const QString key = classOrLocation.trimmed();
    // Only a class code adds the ItemClass filter; a location id finds an item of any class.
    const bool byClass = key == QLatin1String(kMedicineClass) || key == QLatin1String(kSupplyClass);
    const QString location = StockLocationOf(c, key);
    // The OnHand subselect gives Null when the item has no row at that location.
    QString sql = QStringLiteral(
        "SELECT M.ItemID, M.ItemName, M.Description, M.Inactive, M.ListPrice, M.AverageCost, M.SellingPriceOut, G.GenericName, "
        "M.ClassificationCode, C.Classification, "
        "(SELECT H.OnHand FROM INVENTORY.tbInvOnHand H WHERE H.LocationID = ? AND H.ItemID = M.ItemID) AS OnHand");
    // The parameters must follow the placeholders' order: location, then admission, then code,
    // then class.
    QVariantList params{location};
    const QString idNum = admission.trimmed();
    // The ClassPrice column exists only when an admission is given, which is why the price choice
    // below checks idNum before reading it.
    if (!idNum.isEmpty()) {
        sql += QStringLiteral(
            ", (SELECT P.Price FROM INVENTORY.tbInvClassPrice P JOIN BUILD_FILE.tbCoRoom R ON R.RoomClassID = P.RoomClassID "
            "JOIN PATIENT_DATA.tbPatient A ON A.RoomID = R.RoomID WHERE A.IDNum = ? AND P.ItemID = M.ItemID) AS ClassPrice");
        params << idNum;
    }
    sql += QStringLiteral(" FROM INVENTORY.tbInvMaster M LEFT JOIN INVENTORY.tbInvGeneric G ON G.GenericID = M.GenericID "
                          "LEFT JOIN INVENTORY.tbInvClassification C ON C.ClassificationCode = M.ClassificationCode "
                          "WHERE M.ItemID = ?");
    params << code.trimmed();
    if (byClass) {
        sql += QStringLiteral(" AND M.ItemClass = ?");
        params << key;
    }
    const db::Recordset rs = c.Query(sql, params);
    // Nothing has been assigned yet, so a miss leaves the earlier item loaded.
    if (rs.IsEOF())
        return false;
    DrugCode = rs["ItemID"].text();
    DrugName = rs["ItemName"].text();
    Description = rs["Description"].text();
    GenericName = rs["GenericName"].text();
    Classification = {rs["ClassificationCode"].text(), rs["Classification"].text()};
    // True means the item is inactive.
    Status = markOn(rs["Inactive"]);
    const bool classPriced = !idNum.isEmpty() && !rs["ClassPrice"].isNull();
    // If the admission's room class has a price of 12.50, SellingPriceIn is 12.50; a Null class
    // price falls back to ListPrice.
    Invent.SellingPriceIn = db::Money::fromVariant(classPriced ? rs["ClassPrice"].value() : rs["ListPrice"].value());
    Invent.SellingPriceOut = db::Money::fromVariant(rs["SellingPriceOut"].value());
    Invent.averagecost = db::Money::fromVariant(rs["AverageCost"].value());
    Invent.StockOnHand = db::Quantity::fromVariant(rs["OnHand"].value());
    return true;
}

bool DrugItem::SearchDrug(const QString &code)
{
    db::Connection &c = conn();
    const db::Recordset rs = c.Query(QStringLiteral("SELECT ItemClass FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {code.trimmed()});
    if (rs.IsEOF())
        return false;
    // A supply takes central supply's location; every other class, not just medicines, takes the
    // pharmacy's.
    const bool supply = rs["ItemClass"].text().trimmed() == QLatin1String(kSupplyClass);
    // a location id, so an item of another class is found as well
    return SearchDrug(code, StockLocationOf(c, QLatin1String(supply ? kSupplyClass : kMedicineClass)));
}

bool DrugGeneric::Search(const QString &text)
{
    // The generic shares its owning item's connection, and its stock is summed over all of the
    // generic's items at the pharmacy's location.
    db::Connection &c = m_item->conn();
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT G.GenericID, G.GenericName, G.Classification, "
                       "(SELECT SUM(H.OnHand) FROM INVENTORY.tbInvOnHand H JOIN INVENTORY.tbInvMaster M ON M.ItemID = H.ItemID "
                       "WHERE M.GenericID = G.GenericID AND H.LocationID = ?) AS OnHand "
                       "FROM INVENTORY.tbInvGeneric G WHERE G.GenericID = ?"),
        {StockLocationOf(c, QLatin1String(kMedicineClass)), text.trimmed()});
    if (rs.IsEOF())
        return false;
    GenericName = rs["GenericName"].text();
    ClassificationName = rs["Classification"].text();
    // The entry windows' stock check reads the item members after a generic search.
    m_item->DrugCode = rs["GenericID"].text();
    m_item->DrugName = GenericName;
    // Fields that only a single item has are emptied, so nothing from an earlier item search is
    // left beside the generic.
    m_item->Description.clear();
    m_item->GenericName = GenericName;
    m_item->Classification = {};
    m_item->Status = false;
    m_item->Invent.StockOnHand = db::Quantity::fromVariant(rs["OnHand"].value());
    return true;
}

// The unnamed parameters keep the callers' argument positions and are ignored.
qint64 DrugItem::AppendStockCard(const db::AdmissionLock &lock, const QVariant &itemId, const QVariant &dateTime,
                                 const QVariant &refNum, db::Quantity quantity, const QVariant &, db::Money amount,
                                 const QVariant &userId, const QVariant &dosageId, const QVariant &, const QVariant &locationId,
                                 const QVariant &, const QVariant &, const QVariant &revenue, const QVariant &, const QVariant &,
                                 const QVariant &returnMark, const QVariant &, const QVariant &, const QVariant &,
                                 const QVariant &, const QVariant &, const QVariant &, const QVariant &, const StockCardMarks &marks)
{
    db::Connection &c = conn();
    // Checked before anything is written, so a call outside a transaction leaves no partial
    // posting.
    if (!c.InTransaction())
        throw db::DbError(db::DbError::Transaction, QStringLiteral("A stock-card line is posted only inside the caller's transaction."));
    // The text must be in the form month/day/year, 12-hour time with an AM/PM marker; text in any
    // other form gives an invalid value and DbError(Conversion).
    const QDateTime when = QDateTime::fromString(dateTime.toString().trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!when.isValid())
        throw db::DbError(db::DbError::Conversion,
                          QStringLiteral("The stock-card date \"%1\" is not a date and time.").arg(dateTime.toString()));
    auto text = [](const QVariant &v) { return v.toString().trimmed(); };
    // CreditMemo is Null because this path is not a return.
    return appendStockLine(lock, text(itemId), when, text(refNum), quantity, amount, text(userId), text(dosageId), text(locationId),
                           text(revenue), text(returnMark), QVariant(), {marks.station.trimmed(), marks.package.trimmed()});
}

qint64 DrugItem::appendStockLine(const db::AdmissionLock &lock, const QString &item, const QDateTime &when, const QString &refNum,
                                 const db::Quantity &qty, const db::Money &amount, const QString &userId, const QString &dosageId,
                                 const QString &location, const QString &revenue, const QString &returnMark,
                                 const QVariant &creditMemo, const StockCardMarks &marks)
{
    db::Connection &c = conn();
    lock.requireHeldOn(c);
    // The same text feeds both the on-hand change and the card line, so both carry the same exact
    // quantity.
    const QString q = qty.toString();
    // The stock-card counter first, then the on-hand row: every save that touches stock takes
    // its locks in that one order, so a posting and a revoke never wait on each other in a ring.
    // Its number is taken only once the stock allows the line: a counter never goes back.
    db::hold(c, db::counters::StockcardSequence);
    // Only a positive taking is limited. Zero and negative quantities (stock going back) take the
    // unconditional branch. With 5 on hand, taking 3 updates one row and leaves 2; taking 6
    // updates no row and throws.
    if (LimitToOnHand && qty > db::Quantity()) {
        // One statement decides and takes, so a second workstation waits on the row and then
        // sees the stock the first one left.
        if (c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = OnHand - CAST(? AS NUMERIC(12,2)) "
                                     "WHERE LocationID = ? AND ItemID = ? AND OnHand >= CAST(? AS NUMERIC(12,2))"),
                      {q, location, item, q}) != 1) {
            // The message names the item, or falls back to its code when the master has no row.
            const db::Recordset name = c.Query(QStringLiteral("SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {item});
            throw db::DbError(db::DbError::General,
                              QStringLiteral("Not enough stock on hand of %1 (%2) for %3.")
                                  .arg(name.IsEOF() ? item : name["ItemName"].text().trimmed(), item, q));
        }
    } else if (c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = OnHand - CAST(? AS NUMERIC(12,2)) "
                                        "WHERE LocationID = ? AND ItemID = ?"),
                         {q, location, item}) == 0) {
        // No on-hand row yet: one is created holding the negated quantity. Returning 2 units (qty
        // -2) starts it at 2, and an unlimited taking of 3 starts it at -3.
        c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvOnHand (LocationID, ItemID, OnHand) VALUES (?, ?, CAST(? AS NUMERIC(12,2)))"),
                  {location, item, (-qty).toString()});
    }
    // The inserted row's SequenceNumber is what this returns; an empty station is stored as Null.
    return db::takeInto(c, db::counters::StockcardSequence,
                        QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (SequenceNumber, HospNum, IdNum, ItemID, RefNum, PackageID, "
                                       "Quantity, Amount, LocationID, RevenueID, RoomID, UserID, DosageID, TransDate, ReturnMark, "
                                       "CreditMemoNum, StationID) VALUES (%1, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(12,2)), "
                                       "CAST(? AS NUMERIC(12,2)), ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING SequenceNumber"),
                        {lock.hospNum(), lock.idNum(), item, refNum, marks.package, q, amount.toString(), location, revenue, lock.room(),
                         userId, dosageId, when, returnMark, creditMemo, marks.station.isEmpty() ? QVariant() : QVariant(marks.station)});
}

} // namespace components
