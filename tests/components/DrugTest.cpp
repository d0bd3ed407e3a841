/*
 * Tests DrugItem's lookups and its stock posting. It covers SearchDrug in its one-, two- and
 * four-argument forms, generic search, and AppendStockCard for charges and revokes. It also covers
 * rollback, the on-hand limit, stale locks and two connections racing for the last unit. addStock
 * seeds one database per test, and post wraps the long AppendStockCard call with fixed values, so
 * each test varies only the item, quantity, amount and return mark. Writes run inside a
 * db::Transaction, with a lock from lockFor taken in that same transaction.
 */
#include "components/drugs/Drug.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <latch>
#include <thread>

using components::clsDrug;
using server::insertRow;
using testsupport::TestDatabase;

namespace {

// Two pharmacy items of one generic, an inactive one, a supply, an item at a ward location,
// and two admissions: a ward room (class A, no class price) and a semi-private one (B).
void addStock(db::Connection &c)
{
    insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "PH01"}, {"Location", "PHARMACY"}, {"InventoryType", "P"}});
    insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "CS01"}, {"Location", "CENTRAL SUPPLY"}, {"InventoryType", "C"}});
    insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "W01"}, {"Location", "WARD STOCK"}, {"InventoryType", "P"}});
    insertRow(c, "INVENTORY.tbInvGeneric", {{"GenericID", "G1"}, {"GenericName", "AMPICILLIN"}, {"Classification", "ANTI-INFECTIVES"}});
    struct Item {
        const char *id, *name, *cls, *generic;
        int inactive;
        const char *price;
    };
    // RL'1 puts an apostrophe in an item code, and M3 is inactive with no stock row. Every item
    // costs 40.25 on average and is described as VIAL, which searchDrug checks.
    const Item items[] = {
        {"M1", "AMPICILLIN 500MG", "20", "G1", 0, "68.00"},
        {"M2", "AMPICILLIN 1G", "20", "G1", 0, "110.00"},
        {"M3", "OLD TONIC", "20", nullptr, 1, "5.00"},
        {"RL'1", "RINGER'S LACTATE", "20", nullptr, 0, "88.00"},
        {"S1", "SYRINGE 1CC", "21", nullptr, 0, "8.50"},
    };
    for (const Item &i : items)
        insertRow(c, "INVENTORY.tbInvMaster",
                  {{"ItemID", i.id}, {"ItemName", i.name}, {"ItemClass", i.cls}, {"Inactive", i.inactive},
                   {"GenericID", i.generic ? QVariant(i.generic) : QVariant()}, {"ListPrice", i.price}, {"AverageCost", "40.25"},
                   {"Description", "VIAL"}});
    const std::tuple<const char *, const char *, const char *> onHand[] = {
        {"PH01", "M1", "10"}, {"PH01", "M2", "5.5"}, {"W01", "M1", "3"}, {"CS01", "S1", "100"}, {"PH01", "RL'1", "4"}};
    for (const auto &[location, item, qty] : onHand)
        insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", location}, {"ItemID", item}, {"OnHand", qty}});
    // Only room class B has its own price for M1: 75.00, against the 68.00 list price.
    insertRow(c, "INVENTORY.tbInvClassPrice", {{"ItemID", "M1"}, {"RoomClassID", "B"}, {"Price", "75.00"}});
    fixtures::AdmissionRow ward;
    fixtures::addAdmission(c, ward);
    fixtures::AdmissionRow semiPrivate;
    semiPrivate.idNum = QStringLiteral("126002");
    semiPrivate.room = QStringLiteral("NICU-09");
    semiPrivate.roomClass = QStringLiteral("B");
    // The ward admission uses the fixture's defaults; the second differs only in id, room and
    // class.
    fixtures::addAdmission(c, semiPrivate);
}

QString onHand(db::Connection &c, const char *location, const char *item)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvOnHand WHERE LocationID = ? AND ItemID = ?"),
                                     {QLatin1String(location), QLatin1String(item)});
    // A missing row reads as "none", so the checks can tell no row apart from a zero stock.
    return rs.IsEOF() ? QStringLiteral("none") : db::Quantity::fromVariant(rs["OnHand"].value()).toString();
}

int stockcardLines(db::Connection &c)
{
    return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM INVENTORY.tbInvStockcard"))["n"].toInt32();
}

// The admission's lock, as a save takes it inside its transaction on `c`.
db::AdmissionLock lockFor(db::Connection &c, const QString &idNum = QStringLiteral("126001"))
{
    // Reads the admission for writing and takes its gate lock for a dose act; it defaults to the
    // ward admission, 126001.
    return AdmissionGate::take(c, *ReadAdmissionForWrite(c, idNum), Act::Dose);
}

// One line as the charge save passes it (a revoke: negative quantity and amount, "D").
void post(components::DrugItem &d, const db::AdmissionLock &lock, const char *item, const QString &qty, const QString &amount,
          const char *returnMark = "")
{
    // The other arguments are fixed: a 12-hour time string, reference 1001, user N001, dosage BID
    // and location PH01. An empty return mark is passed as a null value rather than as empty text.
    d.AppendStockCard(lock, item, "12/10/2026 02:30:05 PM", "1001", db::Quantity::read(qty), 0, db::Money::parse(amount), "N001", "BID", "",
                      "PH01", "", 1, "PH", "PH", {}, *returnMark ? QVariant(returnMark) : QVariant(), {}, {}, "I", {}, {}, {}, 0);
}

} // namespace

class DrugTest : public QObject {
    Q_OBJECT
private slots:
    void searchDrug_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("where"); // "*": the code alone
        QTest::addColumn<QString>("admission"); // "": the two-argument form
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("stock");
        // A class as the second argument reads stock at that class's store: PH01 for class 20 and
        // CS01 for class 21.
        QTest::newRow("medicine at the pharmacy") << "M1" << "20" << "" << true << false << "AMPICILLIN 500MG" << "68.00" << "10";
        QTest::newRow("code compared trimmed") << " M2 " << "20" << "" << true << false << "AMPICILLIN 1G" << "110.00" << "5.5";
        QTest::newRow("not found") << "ZZ" << "20" << "" << false << false << "" << "" << "";
        // An inactive item is still found, with Status set; having no stock row, it shows a stock
        // of 0.
        QTest::newRow("inactive") << "M3" << "20" << "" << true << true << "OLD TONIC" << "5.00" << "0";
        QTest::newRow("supply at central supply") << "S1" << "21" << "" << true << false << "SYRINGE 1CC" << "8.50" << "100";
        // Under class 20 a supply is not found at all.
        QTest::newRow("a supply is no medicine") << "S1" << "20" << "" << false << false << "" << "" << "";
        // A location id in place of a class reads that location's stock, and 0 when the item has
        // no row there.
        QTest::newRow("location id: its stock") << "M1" << "W01" << "" << true << false << "AMPICILLIN 500MG" << "68.00" << "3";
        QTest::newRow("location without the item") << "S1" << "W01" << "" << true << false << "SYRINGE 1CC" << "8.50" << "0";
        QTest::newRow("apostrophe in the code") << "RL'1" << "20" << "" << true << false << "RINGER'S LACTATE" << "88.00" << "4";
        // A room class with its own price replaces the list price: 75.00 for admission 126002 in
        // class B.
        QTest::newRow("room class with a price") << "M1" << "20" << "126002" << true << false << "AMPICILLIN 500MG" << "75.00" << "10";
        QTest::newRow("code alone: a medicine") << "M1" << "*" << "" << true << false << "AMPICILLIN 500MG" << "68.00" << "10";
        QTest::newRow("code alone: a supply") << " S1" << "*" << "" << true << false << "SYRINGE 1CC" << "8.50" << "100";
        QTest::newRow("code alone: inactive") << "M3" << "*" << "" << true << true << "OLD TONIC" << "5.00" << "0";
        QTest::newRow("code alone: not found") << "ZZ" << "*" << "" << false << false << "" << "" << "";
        // Admission 126001 has no class price for M1, so the 68.00 list price stays.
        QTest::newRow("room class without: list price") << "M1" << "20" << "126001" << true << false << "AMPICILLIN 500MG" << "68.00" << "10";
    }
    void searchDrug()
    {
        QFETCH(QString, code);
        QFETCH(QString, where);
        QFETCH(QString, admission);
        QFETCH(bool, found);
        QFETCH(bool, inactive);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, stock);
        TestDatabase t;
        addStock(t.conn());
        clsDrug drug;
        drug.InitConnection(t.conn(), QString());
        components::DrugItem &d = drug.Drug();
        // "*" selects the one-argument form, an empty admission the two-argument form, and
        // otherwise the four-argument form.
        const bool got = where == QLatin1String("*") ? d.SearchDrug(code)
                         : admission.isEmpty()        ? d.SearchDrug(code, where)
                                                      : d.SearchDrug(code, where, {}, admission);
        QCOMPARE(got, found);
        if (!found)
            return;
        // The stored code is trimmed, so " M2 " is kept as M2.
        QCOMPARE(d.DrugCode, code.trimmed());
        QCOMPARE(d.Status, inactive);
        QCOMPARE(d.DrugName, name);
        QCOMPARE(d.Description, QStringLiteral("VIAL"));
        QCOMPARE(d.Invent.SellingPriceIn.toString(), price);
        QCOMPARE(d.Invent.StockOnHand.toString(), stock);
        QCOMPARE(d.Invent.averagecost.toString(), QStringLiteral("40.25"));
    }

    // Each search reads the found item's own out-patient price, 0 when it has none.
    void outPatientPriceIsTheItemsOwn()
    {
        TestDatabase t;
        addStock(t.conn());
        // Sets an out-patient price on M2 alone, so M1 has none.
        t.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET SellingPriceOut = CAST(? AS NUMERIC(12,2)) WHERE ItemID = ?"),
                         {QStringLiteral("130.50"), QStringLiteral("M2")});
        clsDrug drug;
        drug.InitConnection(t.conn(), QString());
        components::DrugItem &d = drug.Drug();
        QVERIFY(d.SearchDrug(QStringLiteral("M2"), QStringLiteral("20")));
        QCOMPARE(d.Invent.SellingPriceOut.toString(), QStringLiteral("130.50"));
        QCOMPARE(d.Invent.SellingPriceIn.toString(), QStringLiteral("110.00"));
        QVERIFY(d.SearchDrug(QStringLiteral("M1"), QStringLiteral("20")));
        QCOMPARE(d.Invent.SellingPriceOut.toString(), QStringLiteral("0.00")); // never the previous item's
    }

    void genericAndFailedSearchesKeepWhatCallersRead()
    {
        TestDatabase t;
        addStock(t.conn());
        clsDrug drug;
        drug.InitConnection(t.conn(), QString());
        components::DrugItem &d = drug.Drug();
        QVERIFY(d.SearchDrug(QStringLiteral("M2"), QStringLiteral("20")));
        // A failed search leaves the earlier item's fields as they were.
        QVERIFY(!d.SearchDrug(QStringLiteral("NONE"), QStringLiteral("20")));
        QCOMPARE(d.DrugCode, QStringLiteral("M2")); // the earlier item stays
        QCOMPARE(d.Invent.StockOnHand.toString(), QStringLiteral("5.5"));

        // An item code is not a generic id, so Generic.Search fails and DrugName keeps the item
        // name.
        QVERIFY(!d.Generic.Search(QStringLiteral("M1"))); // an item code is no generic
        QCOMPARE(d.DrugName, QStringLiteral("AMPICILLIN 1G"));
        // A padded generic id is trimmed. A found generic puts its name into DrugName and sums its
        // items' stock.
        QVERIFY(d.Generic.Search(QStringLiteral(" G1 ")));
        QCOMPARE(d.Generic.GenericName, QStringLiteral("AMPICILLIN"));
        QCOMPARE(d.Generic.ClassificationName, QStringLiteral("ANTI-INFECTIVES"));
        QCOMPARE(d.DrugName, QStringLiteral("AMPICILLIN"));
        QCOMPARE(d.Invent.StockOnHand.toString(), QStringLiteral("15.5")); // both items at the pharmacy, not the ward's
    }

    void postingAndReturnMoveStockAndWriteLines()
    {
        TestDatabase t;
        db::Connection &c = t.conn();
        addStock(c);
        clsDrug drug;
        drug.InitConnection(c, QString());
        {
            db::Transaction tr(c);
            const db::AdmissionLock lock = lockFor(c);
            // Issues 2.5 of M1, revokes the same 2.5 with mark D, and issues 1 of M2. M1 nets back
            // to 10, and M2 goes from 5.5 to 4.5.
            post(drug.Drug(), lock, "M1", QStringLiteral("2.5"), QStringLiteral("170.00"));
            post(drug.Drug(), lock, "M1", QStringLiteral("-2.5"), QStringLiteral("-170.00"), "D");
            post(drug.Drug(), lock, "M2", QStringLiteral("1"), QStringLiteral("110.00"));
            tr.commit();
        }
        QCOMPARE(onHand(c, "PH01", "M1"), QStringLiteral("10"));
        QCOMPARE(onHand(c, "PH01", "M2"), QStringLiteral("4.5"));
        const db::Recordset rs = c.Query(QStringLiteral(
            "SELECT SequenceNumber, IdNum, ItemID, RefNum, PackageID, Quantity, Amount, LocationID, UserID, DosageID, "
            "ReturnMark, RoomID, TransDate FROM INVENTORY.tbInvStockcard ORDER BY SequenceNumber"));
        QStringList lines;
        for (const QVariantList &r : rs.rows())
            lines << QStringLiteral("%1 %2 %3 %4 [%5] %6 %7 %8 %9 %10 [%11] %12")
                         .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                              db::Quantity::fromVariant(r[5]).toString(), db::Money::fromVariant(r[6]).toString(),
                              r[7].toString(), r[8].toString())
                         .arg(r[9].toString(), r[10].toString(), r[11].toString());
        // Sequence numbers start at 1 on an empty stock card; room NICU-01 comes from the
        // admission, PackageID stays empty and only the revoke carries D.
        QCOMPARE(lines, (QStringList{"1 126001 M1 1001 [] 2.5 170.00 PH01 N001 BID [] NICU-01",
                                     "2 126001 M1 1001 [] -2.5 -170.00 PH01 N001 BID [D] NICU-01",
                                     "3 126001 M2 1001 [] 1 110.00 PH01 N001 BID [] NICU-01"}));
        // The 12-hour string 02:30:05 PM is stored as 14:30:05.
        QCOMPARE(rs.field(QStringLiteral("TransDate")).toDateTime(), QDateTime(QDate(2026, 12, 10), QTime(14, 30, 5)));
    }

    void rollbackShortStockAndNoTransactionWriteNothing()
    {
        TestDatabase t;
        db::Connection &c = t.conn();
        addStock(c);
        clsDrug drug;
        drug.InitConnection(c, QString());
        std::optional<db::AdmissionLock> stale;
        {
            db::Transaction tr(c);
            stale = lockFor(c);
            // Posts 4 of M1; the transaction is never committed.
            post(drug.Drug(), *stale, "M1", QStringLiteral("4"), QStringLiteral("272.00"));
        } // rolled back
        QCOMPARE(onHand(c, "PH01", "M1"), QStringLiteral("10"));
        QCOMPARE(stockcardLines(c), 0);

        {
            db::Transaction tr(c);
            try {
                // 10.5 exceeds the 10 on hand, so the line is refused with an error that names the
                // item.
                post(drug.Drug(), lockFor(c), "M1", QStringLiteral("10.5"), QStringLiteral("714.00"));
                QFAIL("took more than is on hand");
            } catch (const db::DbError &e) {
                QVERIFY2(e.description().contains(QLatin1String("AMPICILLIN 500MG")), qPrintable(e.description()));
            }
            tr.commit(); // the caller may still commit: the refused line left nothing
        }
        QCOMPARE(onHand(c, "PH01", "M1"), QStringLiteral("10"));
        QCOMPARE(stockcardLines(c), 0);

        // a lock kept past its save holds nothing: outside a transaction, and inside the next one
        QVERIFY_THROWS_EXCEPTION(db::DbError, post(drug.Drug(), *stale, "M1", QStringLiteral("1"), QStringLiteral("68.00")));
        {
            db::Transaction tr(c);
            QVERIFY_THROWS_EXCEPTION(db::DbError, post(drug.Drug(), *stale, "M1", QStringLiteral("1"), QStringLiteral("68.00")));
            tr.commit();
        }
        QCOMPARE(onHand(c, "PH01", "M1"), QStringLiteral("10"));
        QCOMPARE(stockcardLines(c), 0);

        // Without the rule the stock may go below zero, and a location gains a row.
        drug.Drug().LimitToOnHand = false;
        db::Transaction tr(c);
        const db::AdmissionLock lock = lockFor(c);
        post(drug.Drug(), lock, "M1", QStringLiteral("12"), QStringLiteral("816.00"));
        post(drug.Drug(), lock, "S1", QStringLiteral("2"), QStringLiteral("17.00"));
        tr.commit();
        QCOMPARE(onHand(c, "PH01", "M1"), QStringLiteral("-2"));
        QCOMPARE(onHand(c, "PH01", "S1"), QStringLiteral("-2"));
    }

    void twoWorkstationsTakingTheLastUnit_data()
    {
        QTest::addColumn<bool>("limit");
        QTest::addColumn<int>("succeeded");
        QTest::addColumn<QString>("left");
        QTest::newRow("only while on hand: one of two") << true << 1 << "0";
        QTest::newRow("rule off: both") << false << 2 << "-1";
    }
    void twoWorkstationsTakingTheLastUnit()
    {
        QFETCH(bool, limit);
        QFETCH(int, succeeded);
        QFETCH(QString, left);
        TestDatabase t;
        addStock(t.conn());
        // Leaves exactly one unit of M1 at PH01 for the two threads to race over.
        t.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = 1 WHERE ItemID = 'M1' AND LocationID = 'PH01'"));
        // The latch holds both threads until each has its connection ready, so their transactions
        // start together.
        std::latch start(2);
        bool ok[2] = {false, false};
        QString errors[2];
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i) {
            threads.emplace_back([&, i] {
                try {
                    // Each thread opens its own connection, so the two transactions run
                    // independently.
                    auto c = t.openAnother(QStringLiteral("WS-%1").arg(i));
                    clsDrug drug;
                    drug.InitConnection(*c, QString());
                    drug.Drug().LimitToOnHand = limit;
                    start.arrive_and_wait();
                    db::Transaction tr(*c);
                    // two babies: the admission's lock must not be what keeps the two apart
                    post(drug.Drug(), lockFor(*c, i == 0 ? QStringLiteral("126001") : QStringLiteral("126002")), "M1", QStringLiteral("1"),
                         QStringLiteral("68.00"));
                    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the other one is at the row now
                    tr.commit();
                    // Set only after the commit succeeds, so a refused line leaves it false.
                    ok[i] = true;
                } catch (const db::DbError &e) {
                    errors[i] = e.description();
                }
            });
        }
        // Joining before the checks makes the threads' ok and errors values complete.
        for (auto &th : threads)
            th.join();
        QCOMPARE(int(ok[0]) + int(ok[1]), succeeded);
        for (int i = 0; i < 2; ++i)
            if (!ok[i])
                QVERIFY2(errors[i].contains(QLatin1String("AMPICILLIN 500MG")), qPrintable(errors[i]));
        // With the limit, one commit takes the unit, 1 - 1 = 0; without it, both do, 1 - 2 = -1.
        // The stock card gains one line per success.
        QCOMPARE(onHand(t.conn(), "PH01", "M1"), left);
        QCOMPARE(stockcardLines(t.conn()), succeeded);
    }
};

NURSERY_TEST(DrugTest)
#include "DrugTest.moc"
