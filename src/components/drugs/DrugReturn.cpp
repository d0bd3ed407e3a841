/*
 * Posts returned items back into stock and numbers the credit memos and adjustment slips they
 * travel on. CurrentCreditMemo and CurrentAdjustmentSlip only preview the next number and leave
 * the counters alone. TakeCreditMemo advances the credit-memo counter until it reaches a number no
 * stock-card row carries. AppendStockCard needs the caller's open transaction and a held admission
 * lock. It reads all item texts in one query, then writes three things for each line: a negative
 * stock-card line, a log-book row through a stored procedure, and a credit-memo row. It finishes
 * by settling the log-book rows of all lines together.
 */
#include "components/drugs/Drug.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QHash>
#include <QPair>

namespace components {

namespace {

QString memoText(const char *prefix, qint64 n)
{
    // The number is zero-padded to four digits: "CM" with 42 gives "CM0042". Longer numbers are
    // not cut, so 12345 gives "CM12345".
    return QLatin1String(prefix) + QString::number(n).rightJustified(4, u'0');
}

bool memoUsed(db::Connection &c, const QString &number)
{
    // A number counts as used as soon as any stock-card row carries it as its credit memo number.
    return !c.Query(QStringLiteral("SELECT IdNum FROM INVENTORY.tbInvStockcard WHERE CreditMemoNum = ?"), {number}).IsEOF();
}

qint64 counterValue(db::Connection &c, const db::Counter &counter)
{
    // The counter's column and table are written into the statement text rather than bound. An
    // empty table reads as 0, so the first number handed out is 1.
    const db::Recordset rs = c.Query(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(counter.column), QLatin1String(counter.table)));
    return rs.IsEOF() ? 0 : rs[0].value().toLongLong();
}

// By item: its name for the log book and its text on the credit memo slip, read in one go.
QHash<QString, QPair<QString, QString>> slipTextsOf(db::Connection &c, const std::vector<ReturnedLine> &lines)
{
    QHash<QString, QPair<QString, QString>> texts;
    QVariantList items;
    for (const ReturnedLine &l : lines) {
        const QString item = l.itemId.trimmed();
        // Each distinct trimmed code is asked for once. Its default pair is the code twice, so an
        // item the master lacks still has a name and a slip text.
        if (!texts.contains(item)) {
            texts.insert(item, {item, item}); // an item the master lacks goes by its code
            items << item;
        }
    }
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT M.ItemID, M.ItemName, M.Description, G.GenericName, M.ClassificationCode, C.Classification "
                       "FROM INVENTORY.tbInvMaster M LEFT JOIN INVENTORY.tbInvGeneric G ON G.GenericID = M.GenericID "
                       "LEFT JOIN INVENTORY.tbInvClassification C ON C.ClassificationCode = M.ClassificationCode WHERE M.ItemID IN (%1)")
            .arg(QStringList(items.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
        items);
    for (const db::NamedRow r : rs.named()) {
        const QString name = r["ItemName"].toString();
        // A found item replaces its default pair with its name and its slip description.
        texts.insert(r["ItemID"].toString(), {name, SlipDescription(r["GenericName"].toString(), r["Description"].toString(), name,
                                                                     {r["ClassificationCode"].toString(), r["Classification"].toString()})});
    }
    return texts;
}

} // namespace

QString SlipDescription(const QString &genericName, const QString &description, const QString &drugName,
                        const DrugClassification &classification)
{
    // With a generic the text reads "generic description (name)"; without one it reads "name
    // description". For example, generic G, description D and name N give "G D (N)".
    QString text = genericName.trimmed().isEmpty()
                       ? drugName.trimmed() + u' ' + description.trimmed()
                       : genericName.trimmed() + u' ' + description.trimmed() + QStringLiteral(" (") + drugName.trimmed() + u')';
    // Only the trimmed classification code "I" adds the classification in parentheses, so the
    // example becomes "G D (N) (C)".
    if (classification.ClassificationCode.trimmed() == QLatin1String("I"))
        text += QStringLiteral(" (") + classification.Classification + u')';
    return text;
}

QString DrugChargeslip::CurrentCreditMemo() const
{
    db::Connection &c = m_item->conn();
    // The preview starts one past the counter and skips numbers already on the stock card. The
    // counter itself is not changed, so two callers can see the same number until one of them
    // takes it.
    qint64 n = counterValue(c, db::counters::CreditMemo) + 1;
    while (memoUsed(c, memoText("CM", n)))
        ++n;
    return memoText("CM", n);
}

QString DrugChargeslip::CurrentAdjustmentSlip() const
{
    // The adjustment-slip preview is one past its counter, with no stock-card check.
    return memoText("AJ", counterValue(m_item->conn(), db::counters::AdjustmentSlip) + 1);
}

void DrugChargeslip::UpdateCreditMemo()
{
    db::Connection &c = m_item->conn();
    // The counter moves on by one inside its own transaction, and the number taken is thrown away.
    db::Transaction t(c);
    db::take(c, db::counters::CreditMemo);
    t.commit();
}

QString DrugChargeslip::TakeCreditMemo()
{
    db::Connection &c = m_item->conn();
    // Numbers typed in by hand or brought over already sit on the stock card: pass them by.
    for (;;) {
        // Every pass takes a fresh number, so a number already on the stock card is used up and
        // passed over. The loop ends at the first free one.
        const QString number = memoText("CM", db::take(c, db::counters::CreditMemo));
        if (!memoUsed(c, number))
            return number;
    }
}

void DrugItem::AppendStockCard(const db::AdmissionLock &lock, const ReturnedLine &line)
{
    // A single line is wrapped in a one-item list so it goes through the same checks and writes.
    AppendStockCard(lock, std::vector<ReturnedLine>{line});
}

namespace {

// The log book's rows of a memo take their slips, and leave the pharmacy's queue of requests.
void settleLogBook(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &references, const QVariantList &requests)
{
    // One WHEN per request is built, and `references` supplies the request and slip pairs in the
    // same order. For requests R1 and R2 with slips S1 and S2, the parameters are R1, S1, R2, S2,
    // the admission number, R1, R2.
    const QString marks = QStringList(requests.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET ReferenceNum = CASE RequestNum %1 END WHERE IDNum = ? AND RequestNum IN (%2)")
                  .arg(QStringList(requests.size(), QStringLiteral("WHEN ? THEN ?")).join(u' '), marks),
              references + QVariantList{lock.idNum()} + requests);
    // a return is no request: it must not wait in the pharmacy's queue of requests
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND RequestNum IN (%1)").arg(marks),
              QVariantList{lock.idNum()} + requests);
}

} // namespace

void DrugItem::AppendStockCard(const db::AdmissionLock &lock, const std::vector<ReturnedLine> &lines)
{
    db::Connection &c = conn();
    // Every line's writes must sit in the caller's transaction so they commit or roll back with
    // the caller's other work. Outside a transaction it throws before anything is written.
    if (!c.InTransaction())
        throw db::DbError(db::DbError::Transaction, QStringLiteral("A returned line is posted only inside the caller's transaction."));
    // The lock is checked before the empty-list return, so even an empty call fails without the
    // lock.
    lock.requireHeldOn(c);
    if (lines.empty())
        return;
    QHash<QString, QString> locations; // by the line's class or location
    const QHash<QString, QPair<QString, QString>> slipTexts = slipTextsOf(c, lines);
    QVariantList references, requests;
    for (const ReturnedLine &l : lines) {
        const QString store = l.classOrLocation.trimmed();
        // The stock location is looked up once for each distinct class or location.
        if (!locations.contains(store))
            locations.insert(store, StockLocationOf(c, store));
        const QString item = l.itemId.trimmed();
        // The date must be month/day/year with a 12-hour time, seconds and AM/PM. Any other form
        // throws, after the earlier lines have already been written inside the transaction.
        const QDateTime when = QDateTime::fromString(l.dateTime.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        if (!when.isValid())
            throw db::DbError(db::DbError::Conversion, QStringLiteral("The stock-card date \"%1\" is not a date and time.").arg(l.dateTime));
        // The stock comes back to the store: a negative taking, worth a credit.
        appendStockLine(lock, item, when, l.chargeSlip.trimmed(), -l.returned, -l.amount, l.userId.trimmed(), {},
                        locations.value(store), QLatin1String(store == QLatin1String(kSupplyClass) ? "CS" : "PH"), QStringLiteral("C"),
                        l.creditMemo.trimmed());

        // The procedure takes 28 parameters by position, and the slots not set here stay null.
        QVariantList log(28);
        log[0] = lock.hospNum();
        log[1] = lock.idNum();
        log[2] = QStringLiteral("I");
        log[3] = item;
        log[4] = l.amount.toString();
        log[5] = l.returned.toString();
        log[8] = when;
        log[9] = l.returnCode.trimmed();
        log[10] = l.doctor.trimmed();
        log[12] = l.userId.trimmed();
        log[14] = slipTexts.value(item).first;
        const db::Recordset logged = c.Call(lock, QStringLiteral("STATION.Nurse_AppendNurseLogBook"), log);
        // The log-book procedure answers the new request number, or "" when it returns no row.
        const QString request = logged.IsEOF() ? QString() : logged["RequestNum"].text().trimmed();
        // The request and its charge slip are queued as a pair for the CASE in settleLogBook, and
        // the request alone for its IN list.
        references << request << l.chargeSlip.trimmed();
        requests << request;

        // The slip text is cut to 90 characters. The issued quantity is passed in whole units by
        // integer division, so 2.50 issued (250 hundredths) passes 2.
        c.Call(QStringLiteral("INVENTORY.Pharma_AppendCM"),
               {l.userId.trimmed(), l.creditMemo.trimmed(), slipTexts.value(item).second.left(90), l.returned.toString().toDouble(),
                l.amount.toString(), l.chargeSlip.trimmed(), int(l.issued.hundredths() / 100), lock.idNum()});
    }
    // The log book is settled once, after every line has been posted.
    settleLogBook(c, lock, references, requests);
}

} // namespace components
