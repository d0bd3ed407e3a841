/*
 * Checks stock-card posting under the admission gate. A line refused for short stock consumes no
 * sequence number, and on Postgres, workstations posting and revoking lines at the same time are
 * never refused. Workstation pairs a connection with a clsDrug bound to it. Each save opens a
 * transaction, takes the admission lock through admission() and only then appends lines with
 * stockLine. onHand reads the resulting balance for the PH location.
 */
#include "components/drugs/Drug.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <mutex>
#include <thread>

using testsupport::TestDatabase;

namespace {

const QString kLocation = QStringLiteral("PH");
const QString kWhen = QStringLiteral("12/12/2026 09:00:00 AM");
// Must stay even, because the checks below split the rounds half to item A and half to item B.
constexpr int kRounds = 200;

// One workstation of the test: its own connection and drug component, opened in its thread.
struct Workstation {
    // Each workstation gets its own connection under the given host name, and the drug component
    // is bound to it before any line is written.
    explicit Workstation(const TestDatabase &t, const QString &host) : conn(t.openAnother(host))
    {
        drug.InitConnection(*conn, QString());
    }
    // The gate, first in the save's transaction, as every save that touches stock takes it.
    db::AdmissionLock admission(const QString &idNum)
    {
        // Reads the admission for write and takes the gate for a dose, returning the lock that
        // AppendStockCard takes.
        return AdmissionGate::take(*conn, *ReadAdmissionForWrite(*conn, idNum), Act::Dose);
    }
    void stockLine(const db::AdmissionLock &lock, const QString &item, const QString &slip, int quantity, const QString &mark = {})
    {
        // The amount is quantity times 1000 centavos, so a line of 3 costs 3000; a line of -1
        // marked "D" gives one unit back.
        drug.Drug().AppendStockCard(lock, item, kWhen, slip, db::Quantity::whole(quantity), {}, db::Money::fromCentavos(quantity * 1000),
                                    QStringLiteral("N001"), {}, {}, kLocation, {}, {}, QStringLiteral("PH"), {}, {}, mark);
    }
    std::unique_ptr<db::Connection> conn;
    components::clsDrug drug;
};

qint64 onHand(db::Connection &c, const QString &item)
{
    // Rounds the stored balance to a whole count.
    return qRound64(c.Query(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvOnHand WHERE LocationID = ? AND ItemID = ?"), {kLocation, item})
                        .field(0)
                        .toDouble());
}

} // namespace

class StockCardTest : public QObject {
    Q_OBJECT
private slots:
    // A line refused for short stock writes nothing, not even its number, though the number is
    // taken before the stock.
    void aLineRefusedForShortStockTakesNoNumber()
    {
        TestDatabase t;
        fixtures::addAdmission(t.conn());
        // Only 2 units of A are on hand, so a line of 3 must be refused.
        t.conn().Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvOnHand (LocationID, ItemID, OnHand) VALUES (?, 'A', 2)"), {kLocation});
        Workstation ws(t, QStringLiteral("WS-POST"));
        db::Transaction tr(*ws.conn);
        const db::AdmissionLock lock = ws.admission(QStringLiteral("126001"));
        // The refused line throws inside the open transaction, and the next line still saves in
        // it.
        QVERIFY_THROWS_EXCEPTION(db::DbError, ws.stockLine(lock, QStringLiteral("A"), QStringLiteral("C1"), 3));
        ws.stockLine(lock, QStringLiteral("A"), QStringLiteral("C1"), 2);
        tr.commit();
        const db::Recordset rs = t.conn().Query(QStringLiteral("SELECT SequenceNumber FROM INVENTORY.tbInvStockcard"));
        // A single row numbered 1 shows the refused line used no number, and the 2 units have left
        // the stock.
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["SequenceNumber"].toInt32(), 1);
        QCOMPARE(onHand(t.conn(), QStringLiteral("A")), 0);
    }

    // Workstations posting stock lines while others revoke posted ones: the server never refuses
    // either of them for waiting on the other.
    void postingAndRevokingAtOnceAreNeverRefused()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite takes the write lock as a save begins: its saves never wait on each other in a ring");
        TestDatabase t;
        auto &c = t.conn();
        // the posting and the revoking workstation act for two babies: each takes her own
        // admission's lock, so only the stock's own locks can meet in a ring
        fixtures::addAdmission(c);
        fixtures::AdmissionRow posted;
        posted.idNum = QStringLiteral("126002");
        posted.room = QStringLiteral("NICU-02");
        fixtures::addAdmission(c, posted);
        // The stock is deep enough that no line is ever refused for short stock.
        for (const char *item : {"A", "B"})
            c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvOnHand (LocationID, ItemID, OnHand) VALUES (?, ?, 100000)"),
                      {kLocation, QLatin1String(item)});
        // The charge-slip counter needs a row to take numbers from, and it is written as owner.
        if (c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNURChargeSlip"))["n"].toInt32() == 0)
            testsupport::TestDatabase::executeAsOwner(c, QStringLiteral("INSERT INTO STATION.tbNURChargeSlip (ChargeSlip) VALUES (0)"));
        {
            // the slips the revoking workstation takes back, one line each
            Workstation ws(t, QStringLiteral("WS-EARLIER"));
            db::Transaction tr(*ws.conn);
            const db::AdmissionLock lock = ws.admission(QStringLiteral("126001"));
            // Posts lines R0 to R199 on 126001, B for even i and A for odd, one unit each; these
            // are the lines the revoking thread takes back.
            for (int i = 0; i < kRounds; ++i)
                ws.stockLine(lock, i % 2 ? QStringLiteral("A") : QStringLiteral("B"), QStringLiteral("R%1").arg(i), 1);
            tr.commit();
        }

        // Refusals are counted for each side and the last message is kept for the failure text;
        // the mutex guards that shared QString across both threads.
        std::atomic<int> refusedPostings{0}, refusedRevokes{0};
        QString lastRefusal;
        std::mutex refusalText;
        auto refused = [&](std::atomic<int> &n, const db::DbError &e) {
            ++n;
            std::lock_guard<std::mutex> lock(refusalText);
            lastRefusal = e.description();
        };
        QElapsedTimer clock;
        clock.start();
        // Each posting round locks 126002, takes a slip number and posts one unit of A and then
        // one of B under it.
        std::thread posting([&] {
            Workstation ws(t, QStringLiteral("WS-POST"));
            for (int i = 0; i < kRounds; ++i) {
                try {
                    db::Transaction::run(*ws.conn, [&](db::Transaction &tr) {
                        const db::AdmissionLock lock = ws.admission(QStringLiteral("126002"));
                        const QString slip = QStringLiteral("C%1").arg(db::take(*ws.conn, db::counters::ChargeSlip));
                        ws.stockLine(lock, QStringLiteral("A"), slip, 1);
                        ws.stockLine(lock, QStringLiteral("B"), slip, 1);
                        tr.commit();
                    });
                } catch (const db::DbError &e) {
                    refused(refusedPostings, e);
                }
            }
        });
        std::thread revoking([&] {
            Workstation ws(t, QStringLiteral("WS-REVOKE"));
            for (int i = 0; i < kRounds; ++i) {
                const QString item = i % 2 ? QStringLiteral("A") : QStringLiteral("B");
                const QString slip = QStringLiteral("R%1").arg(i);
                try {
                    // Each revoking round locks 126001, locks the line of slip R i through a no-op
                    // update, and then appends its -1 line.
                    db::Transaction::run(*ws.conn, [&](db::Transaction &tr) {
                        const db::AdmissionLock lock = ws.admission(QStringLiteral("126001"));
                        ws.conn->Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET RefNum = RefNum WHERE IdNum = ? AND ItemID = ? "
                                                        "AND RefNum = ?"),
                                         {QStringLiteral("126001"), item, slip});
                        ws.stockLine(lock, item, slip, -1, QStringLiteral("D"));
                        tr.commit();
                    });
                } catch (const db::DbError &e) {
                    refused(refusedRevokes, e);
                }
            }
        });
        posting.join();
        revoking.join();
        qInfo("%d postings and %d revokes at once: %lld ms", kRounds, kRounds, clock.elapsed());

        QVERIFY2(refusedPostings == 0 && refusedRevokes == 0,
                 qPrintable(QStringLiteral("%1 postings and %2 revokes refused: %3").arg(refusedPostings).arg(refusedRevokes).arg(lastRefusal)));
        // each round took its units and gave its one back, and numbered every line once
        QCOMPARE(onHand(c, QStringLiteral("A")), 100000 - kRounds / 2 - kRounds + kRounds / 2);
        QCOMPARE(onHand(c, QStringLiteral("B")), 100000 - kRounds / 2 - kRounds + kRounds / 2);
        // The 200 earlier lines, 400 posted lines and 200 revoking lines make 800, and each has
        // its own sequence number.
        const db::Recordset lines = c.Query(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT SequenceNumber) AS d FROM INVENTORY.tbInvStockcard"));
        QCOMPARE(lines["n"].toInt32(), 4 * kRounds);
        QCOMPARE(lines["d"].toInt32(), 4 * kRounds);
    }
};

NURSERY_TEST(StockCardTest)
#include "StockCardTest.moc"
