/*
 * Looks up inventory items and generics for the drug component and posts stock-card lines.
 * StockLocationOf turns the medicine or supply class into a stock location, and the searches read
 * on-hand stock there. A successful search overwrites the item's public members in place.
 * AppendStockCard runs only inside the caller's transaction: it takes a stock-card number, changes
 * the on-hand row, then inserts the line, in that order. Every method reaches the database through
 * conn(), which throws when there is no connection.
 */
#include "components/Drug.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"

#include <QDateTime>

namespace components {

namespace {

// The counter table and column that db::take draws stock-card numbers from. AppendStockCard also
// names them directly when it gives a number back.
const db::Counter kStockcardNumber{"INVENTORY.tbInvStockcardCounter", "SequenceNumber"};

// A mark is on when the field is not Null and its trimmed text is neither empty nor "0": "1" is
// on, while " 0 " and "" are off.
bool markOn(const db::Field &f)
{
    return !f.isNull() && f.text().trimmed() != QLatin1String("0") && !f.text().trimmed().isEmpty();
}

} // namespace

// The medicine class maps to inventory type "P" and the supply class to "C", and the result is the
// lowest LocationID of that type. Any other text is taken to be a location already and comes back
// trimmed.
QString StockLocationOf(db::Connection &c, const QString &classOrLocation)
{
    const QString key = classOrLocation.trimmed();
    const char *type = key == QLatin1String(kMedicineClass) ? "P" : key == QLatin1String(kSupplyClass) ? "C" : nullptr;
    if (!type)
        return key;
    const db::Recordset rs = c.Query(QStringLiteral("SELECT MIN(LocationID) AS LocationID FROM INVENTORY.tbInvLocation "
                                                    "WHERE InventoryType = ?"),
                                     {QLatin1String(type)});
    return rs.IsEOF() ? QString() : rs["LocationID"].text();
}

// Throws a Connect DbError when InitConnection was never called. DrugGeneric reaches the
// connection through this same method on its item.
db::Connection &DrugItem::conn() const
{
    if (!m_connection)
        throw db::DbError(db::DbError::Connect, QStringLiteral("The drug component has no connection."));
    return *m_connection;
}

// Searching by class also requires the item to be of that class and reads stock at the class's
// first location; searching by location matches any class. The third argument is ignored. With an
// admission, the price for the patient's room class is fetched as well. The params are appended in
// placeholder order: location, admission, code, class.
bool DrugItem::SearchDrug(const QString &code, const QString &classOrLocation, const QVariant &, const QString &admission)
{
    db::Connection &c = conn();
    const QString key = classOrLocation.trimmed();
    const bool byClass = key == QLatin1String(kMedicineClass) || key == QLatin1String(kSupplyClass);
    const QString location = StockLocationOf(c, key);
    QString sql = QStringLiteral(
        "SELECT M.ItemID, M.ItemName, M.Description, M.Inactive, M.ListPrice, M.SellingPriceOut, M.AverageCost, "
        "(SELECT H.OnHand FROM INVENTORY.tbInvOnHand H WHERE H.LocationID = ? AND H.ItemID = M.ItemID) AS OnHand");
    QVariantList params{location};
    const QString idNum = admission.trimmed();
    if (!idNum.isEmpty()) {
        sql += QStringLiteral(
            ", (SELECT P.Price FROM INVENTORY.tbInvClassPrice P JOIN BUILD_FILE.tbCoRoom R ON R.RoomClassID = P.RoomClassID "
            "JOIN PATIENT_DATA.tbPatient A ON A.RoomID = R.RoomID WHERE A.IDNum = ? AND P.ItemID = M.ItemID) AS ClassPrice");
        params << idNum;
    }
    sql += QStringLiteral(" FROM INVENTORY.tbInvMaster M WHERE M.ItemID = ?");
    params << code.trimmed();
    if (byClass) {
        sql += QStringLiteral(" AND M.ItemClass = ?");
        params << key;
    }
    const db::Recordset rs = c.Query(sql, params);
    if (rs.IsEOF())
        return false;
    DrugCode = rs["ItemID"].text();
    DrugName = rs["ItemName"].text();
    Description = rs["Description"].text();
    Status = markOn(rs["Inactive"]);
    // With an admission whose room class has a price row, SellingPriceIn is that class price.
    // Without an admission or a class price, it is ListPrice. SellingPriceOut likewise falls back
    // to ListPrice when Null.
    const bool classPriced = !idNum.isEmpty() && !rs["ClassPrice"].isNull();
    Invent.SellingPriceIn = db::Money::fromVariant(classPriced ? rs["ClassPrice"].value() : rs["ListPrice"].value());
    const db::Field out = rs["SellingPriceOut"];
    Invent.SellingPriceOut = db::Money::fromVariant(out.isNull() ? rs["ListPrice"].value() : out.value());
    Invent.averagecost = db::Money::fromVariant(rs["AverageCost"].value());
    // The OnHand subquery gives Null when the location has no on-hand row for the item.
    Invent.StockOnHand = db::Quantity::fromVariant(rs["OnHand"].value());
    return true;
}

// Reads the item's class first, then searches at that class's stock location. A location rather
// than a class is passed, so the class filter is left out of the full search.
bool DrugItem::SearchDrug(const QString &code)
{
    db::Connection &c = conn();
    const db::Recordset rs = c.Query(QStringLiteral("SELECT ItemClass FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {code.trimmed()});
    if (rs.IsEOF())
        return false;
    // Any class other than the supply class, including an empty one, is searched at the medicine
    // location.
    const bool supply = rs["ItemClass"].text().trimmed() == QLatin1String(kSupplyClass);
    // a location id, so an item of another class is found as well
    return SearchDrug(code, StockLocationOf(c, QLatin1String(supply ? kSupplyClass : kMedicineClass)));
}

// Finds the generic by exact ID. OnHand sums the stock of its items at the medicine location and
// is Null when none has a row there.
bool DrugGeneric::Search(const QString &text)
{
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
    // Description and Status are reset so that values from an earlier item search do not stay
    // behind.
    m_item->Description.clear();
    m_item->Status = false;
    m_item->Invent.StockOnHand = db::Quantity::fromVariant(rs["OnHand"].value());
    return true;
}

// Many parameters are unnamed and ignored; only the named ones reach the database.
void DrugItem::AppendStockCard(const QVariant &hospNum, const QVariant &idNum, const QVariant &itemId,
                               const QVariant &dateTime, const QVariant &refNum, const QVariant &quantity,
                               const QVariant &, const QVariant &amount, const QVariant &userId,
                               const QVariant &dosageId, const QVariant &, const QVariant &locationId,
                               const QVariant &, const QVariant &room, const QVariant &,
                               const QVariant &revenue, const QVariant &, const QVariant &,
                               const QVariant &returnMark, const QVariant &, const QVariant &,
                               const QVariant &, const QVariant &, const QVariant &,
                               const QVariant &, const QVariant &)
{
    db::Connection &c = conn();
    // The number taken, the on-hand change and the line insert must commit or roll back together,
    // so a call outside a transaction is refused.
    if (!c.InTransaction())
        throw db::DbError(db::DbError::Transaction, QStringLiteral("A stock-card line is posted only inside the caller's transaction."));
    const QString item = itemId.toString().trimmed();
    const QString location = locationId.toString().trimmed();
    const db::Quantity qty = db::Quantity::fromVariant(quantity);
    // Only month/day/year with hours, minutes, seconds and AM/PM parses. Any other text throws
    // Conversion before a row is touched.
    const QDateTime when = QDateTime::fromString(dateTime.toString().trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!when.isValid())
        throw db::DbError(db::DbError::Conversion,
                          QStringLiteral("The stock-card date \"%1\" is not a date and time.").arg(dateTime.toString()));

    // The quantity goes as text and is cast to NUMERIC(12,2) in SQL, so the database does the
    // arithmetic.
    const QString q = qty.toString();
    // The stock-card number first, then the on-hand row: every save that touches stock takes
    // its locks in that one order, so a posting and a revoke never wait on each other in a ring.
    const qint64 number = db::take(c, kStockcardNumber);
    // Only a positive quantity is limited. Zero or a negative quantity (a return) takes the
    // unconditional update below, and a negative one raises stock.
    if (LimitToOnHand && qty > db::Quantity()) {
        // One statement decides and takes, so a second workstation waits on the row and then
        // sees the stock the first one left.
        if (c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = OnHand - CAST(? AS NUMERIC(12,2)) "
                                     "WHERE LocationID = ? AND ItemID = ? AND OnHand >= CAST(? AS NUMERIC(12,2))"),
                      {q, location, item, q}) != 1) {
            // the number just taken goes back (this save still holds its row), so the line wrote nothing
            c.Execute(QStringLiteral("UPDATE %1 SET %2 = %2 - 1").arg(QLatin1String(kStockcardNumber.table), QLatin1String(kStockcardNumber.column)));
            // The message names the item, or gives its ID when it is not in the master list. The
            // DbError goes to the caller, whose transaction holds the earlier changes.
            const db::Recordset name = c.Query(QStringLiteral("SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {item});
            throw db::DbError(db::DbError::General,
                              QStringLiteral("Not enough stock on hand of %1 (%2) for %3.")
                                  .arg(name.IsEOF() ? item : name["ItemName"].text().trimmed(), item, q));
        }
    } else if (c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = OnHand - CAST(? AS NUMERIC(12,2)) "
                                        "WHERE LocationID = ? AND ItemID = ?"),
                         {q, location, item}) == 0) {
        // With no on-hand row yet, one is created holding the negated quantity: an issue of 2
        // starts it at -2. Without LimitToOnHand, stock can therefore go below zero.
        c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvOnHand (LocationID, ItemID, OnHand) VALUES (?, ?, CAST(? AS NUMERIC(12,2)))"),
                  {location, item, (-qty).toString()});
    }
    // Every text column is trimmed. The amount goes through db::Money and the date is written as
    // the parsed QDateTime.
    auto text = [](const QVariant &v) { return v.toString().trimmed(); };
    // The line takes the number drawn above, and PackageID is written empty.
    c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (SequenceNumber, HospNum, IdNum, ItemID, RefNum, PackageID, "
                             "Quantity, Amount, LocationID, RevenueID, RoomID, UserID, DosageID, TransDate, ReturnMark) "
                             "VALUES (?, ?, ?, ?, ?, '', CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), ?, ?, ?, ?, ?, ?, ?)"),
              {number, text(hospNum), text(idNum), item, text(refNum), q, db::Money::fromVariant(amount).toString(), location,
               text(revenue), text(room), text(userId), text(dosageId), when, text(returnMark)});
}

} // namespace components
