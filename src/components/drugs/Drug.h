#pragma once
#include "components/Component.h"
#include "platform/db/values/Money.h"
#include "platform/db/values/Quantity.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace db { class AdmissionLock; }

namespace components {

// The item classes the entry windows pass instead of a location.
inline constexpr const char *kMedicineClass = "20"; // the pharmacy's stock
inline constexpr const char *kSupplyClass = "21";   // central supply's stock

struct DrugInvent {
    db::Money SellingPriceIn;   // the price for this search (the room class's when priced by admission)
    db::Money SellingPriceOut;  // the out-patient price
    db::Quantity StockOnHand;   // at the searched location; of all the generic's items after a generic search
    db::Money averagecost;
};

class DrugItem;

struct DrugClassification {
    QString ClassificationCode; // "I" names the classification on the credit memo slip
    QString Classification;
};

// What a station writes on a stock-card line beside the posting itself: the station whose
// list shows it, and the package it belongs to (empty: none).
struct StockCardMarks {
    QString station;
    QString package;
};

// One returned line of a credit memo, in the order the returns post passes it. Its baby, and
// the room the line names, are those of the admission gate's lock it is posted under.
struct ReturnedLine {
    QString itemId;
    QString dateTime;      // "MM/dd/yyyy hh:mm:ss AP"
    QString chargeSlip;    // the slip the item was issued on
    db::Quantity returned;
    db::Quantity issued;
    db::Money amount;
    QString userId;
    QString doctor;
    QString classOrLocation; // "20" the pharmacy, "21" central supply
    QString returnCode;    // "PC" / "CC": the log book's revenue of the return
    QString creditMemo;
};

// The credit memo and adjustment slip numbers.
class DrugChargeslip {
public:
    // The next numbers as text ("CM0002"), passing over numbers already on the stock card;
    // nothing is taken. DbError reaches the caller.
    QString CurrentCreditMemo() const;
    QString CurrentAdjustmentSlip() const;
    // Moves the credit memo counter on by one (inside the caller's transaction when one is open).
    void UpdateCreditMemo();
    // Takes the next credit memo number no stock-card line carries yet, inside the caller's
    // open transaction: a rolled-back post gives it back, and two workstations never share
    // one. DbError(Transaction) without a transaction.
    QString TakeCreditMemo();

private:
    friend class DrugItem;
    DrugItem *m_item = nullptr;
};

// The text of an item on the credit memo slip: the generic first when it has one, the
// classification after it for code "I".
QString SlipDescription(const QString &genericName, const QString &description, const QString &drugName,
                        const DrugClassification &classification);

class DrugGeneric {
public:
    // True when `text` is a generic's code: it becomes the loaded generic, and the item's
    // DrugName and Invent.StockOnHand describe it (its name, the stock of all its items at
    // the pharmacy). False leaves everything as it was. DbError reaches the caller.
    bool Search(const QString &text);

    QString GenericName;
    QString ClassificationName;

private:
    friend class DrugItem;
    DrugItem *m_item = nullptr;
};

// The item the last successful search loaded.
class DrugItem {
public:
    DrugItem()
    {
        Generic.m_item = this;
        Chargeslip.m_item = this;
    }
    DrugItem(const DrugItem &) = delete;
    DrugItem &operator=(const DrugItem &) = delete;

    // True when the item `code` exists (compared trimmed) and is now the loaded item.
    // `classOrLocation`: "20" medicines at the pharmacy, "21" supplies at central supply, or
    // a stock location id (any item, that location's stock). With an admission number the
    // price is the one of the admission room's rate class (the list price when the class has
    // none). A failed search leaves the earlier item loaded. DbError reaches the caller.
    bool SearchDrug(const QString &code, const QString &classOrLocation, const QVariant &omitted = {},
                    const QString &admission = {});
    // The same search by the code alone, for any item class: the stock is the one of the
    // item's own store (central supply for a supply, else the pharmacy), the price its list price.
    bool SearchDrug(const QString &code);

    bool Status = false; // inactive; a Null mark reads False
    QString DrugCode;
    QString DrugName;
    QString Description;
    QString GenericName; // "" for an item without a generic
    DrugClassification Classification;
    DrugInvent Invent;
    DrugGeneric Generic;
    DrugChargeslip Chargeslip;

    // The admission's medicines (ListPostedDrugs) or supplies (ListPostedCSR) as posted, one
    // record per stock-card line, oldest first: 0 date, 1 reference (the credit memo of a
    // return, else the charge slip), 2 location, 3 item name, 4 code, 5 kind ("ISSUED",
    // "Returned", "ADJUSTED"), 6 quantity, 7 amount ("1,234.50"), 8 charge slip, 9 encoder,
    // 10 description, 11 dosage, 12 stock-card number, 13 the bill adjustment remark.
    // `mode` is the callers' 2 and changes nothing. DbError reaches the caller.
    db::Recordset ListPostedDrugs(const QString &idNum, int mode = 2);
    db::Recordset ListPostedCSR(const QString &idNum, int mode = 2);
    // The statement both read, bound to the admission and the supply class, as stored
    // (before the list's dates and amounts are made readable).
    static QString PostedListStatement(bool supplies);
    // The quantity of the item issued to the admission (revoked issues taken off, returns
    // not); 0 when never issued.
    db::Quantity QuantityIssued(const QString &idNum, const QString &itemId);

    // Posts one stock-card line for the admission `lock` holds (her hospital number, admission
    // and room are the lock's), the other arguments in the callers' order (omitted ones empty):
    // item, "MM/dd/yyyy hh:mm:ss AP", slip number, quantity, -, amount, user, dosage, -,
    // location, -, -, revenue, -, -, return mark ("D" for a revoke). Quantity and amount come
    // exact: the card keeps what the slip shows. The location's stock changes by the quantity
    // (a negative one puts stock back). With `LimitToOnHand` a taking only passes while enough
    // is on hand, decided in one conditional update, so two workstations cannot both take the
    // last units. Runs inside the lock's transaction on the component's connection and never
    // opens one of its own (DbError(Transaction) otherwise); DbError (naming the item when the
    // stock is short) reaches the caller, and this line then wrote nothing. `marks` go on the
    // line as it is written (none: no station, no package). Returns the line's stock-card number.
    qint64 AppendStockCard(const db::AdmissionLock &lock, const QVariant &itemId, const QVariant &dateTime, const QVariant &refNum,
                           db::Quantity quantity, const QVariant &a7 = {}, db::Money amount = {}, const QVariant &userId = {},
                           const QVariant &dosageId = {}, const QVariant &a11 = {}, const QVariant &locationId = {},
                           const QVariant &a13 = {}, const QVariant &a15 = {}, const QVariant &revenue = {},
                           const QVariant &a17 = {}, const QVariant &a18 = {}, const QVariant &returnMark = {},
                           const QVariant &a20 = {}, const QVariant &a21 = {}, const QVariant &a22 = {},
                           const QVariant &a23 = {}, const QVariant &a24 = {}, const QVariant &a25 = {},
                           const QVariant &a26 = {}, const StockCardMarks &marks = {});

    // Posts one returned line under its credit memo for the admission `lock` holds: the
    // stock-card line (the stock goes back to the store), the log-book row with the return
    // code and the slip's print line. Inside the lock's transaction on the component's
    // connection only (DbError(Transaction) otherwise); an error reaches the caller and the
    // caller's rollback takes back every row of the line.
    void AppendStockCard(const db::AdmissionLock &lock, const ReturnedLine &line);
    // The same for every line of a credit memo, in their order: the stores and the items'
    // slip texts are read once for them all, and the log-book fix-ups run once at the end.
    void AppendStockCard(const db::AdmissionLock &lock, const std::vector<ReturnedLine> &lines);

    // gAllowZeroOnHand, handed over at start-up.
    bool LimitToOnHand = true;

private:
    friend class clsDrug;
    friend class DrugGeneric;
    friend class DrugChargeslip;
    db::Recordset listPosted(const QString &idNum, bool supplies);
    // One stock-card line of already trimmed values for the lock's admission, in her room as
    // the lock read it; `creditMemo` Null for any but a return.
    qint64 appendStockLine(const db::AdmissionLock &lock, const QString &item, const QDateTime &when, const QString &refNum,
                           const db::Quantity &qty, const db::Money &amount, const QString &userId, const QString &dosageId,
                           const QString &location, const QString &revenue, const QString &returnMark, const QVariant &creditMemo,
                           const StockCardMarks &marks = {});
    db::Connection &conn() const;
    db::Connection *m_connection = nullptr;
};

// Vantrope.clsDrug: item look-ups and stock-card postings, reached through Drug().
class clsDrug : public Component {
public:
    bool InitConnection(db::Connection &connection, const QString &serverName) override
    {
        m_item.m_connection = &connection;
        return Component::InitConnection(connection, serverName);
    }
    DrugItem &Drug() { return m_item; }

private:
    DrugItem m_item;
};

// The stock location an item class stands for: the first pharmacy ('P') location for "20",
// the first central supply ('C') one for "21"; any other text is a location id already.
QString StockLocationOf(db::Connection &c, const QString &classOrLocation);

} // namespace components
