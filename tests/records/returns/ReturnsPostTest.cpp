/*
 * Drives PostReturnLines, NextCreditMemo, IsReturnRequestPending and GetActualAmount against the
 * demo hospital database, then counts the rows each post leaves in the stock card, nurse log book,
 * pharmacy communication, bill adjustment and memo print tables. Each test builds its own
 * ReturnsDatabase, which publishes the drug component through gDrug for as long as the test runs.
 * Posts come from post() and lines from line(), so a test only states what differs. The cases
 * cover direct posts against requests and refusals by OverReturn when a slip cannot give back what
 * is asked. They also cover all-or-nothing rollback when a procedure call fails, how memo numbers
 * are chosen, and two workstation processes contending for one line.
 */
#include "components/drugs/Drug.h"
#include "foundation/state/Components.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "records/GateCall.h"
#include "records/SheetFixture.h"
#include "records/returns/ReturnsPostData.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <QThread>

namespace {

// The demo hospital with the drug component running: admission 126001 holds supplies on
// slips S0510 (20007 x5, two of them asked back and pending; 20024 x10) and S0511 (20015 x2,
// 20030 x1); the memo counter stands past CM0002.
class ReturnsDatabase : public testsupport::SheetDatabase {
public:
    // Hands the drug component the fixture's connection and publishes it through gDrug; the
    // destructor clears gDrug so it never points at m_drug once the member is destroyed.
    ReturnsDatabase()
    {
        m_drug.InitConnection(conn(), QString());
        gDrug = &m_drug;
    }
    ~ReturnsDatabase() { gDrug = nullptr; }
    // The caller passes the whole tail after FROM, table and optional WHERE clause, e.g.
    // "STATION.tbNurseLogBook WHERE RevenueID = 'CC'"; the first column of the first row comes
    // back as an int.
    int count(const QString &sql) { return conn().Query(QStringLiteral("SELECT COUNT(*) FROM ") + sql)[0].toInt32(); }

private:
    components::clsDrug m_drug;
};

// A supplies return for admission 126001, entered by N001 at station NIC for doctor D001, dated
// today at 12:30; request turns it into a return request instead of a direct return.
ReturnPost post(bool request = false, const QString &reason = QString())
{
    ReturnPost p;
    p.supplies = true;
    p.request = request;
    p.admission = *ReadAdmission(QStringLiteral("126001"));
    p.doctor = QStringLiteral("D001");
    p.userId = QStringLiteral("N001");
    p.reason = reason;
    p.stationId = QStringLiteral("NIC");
    p.when = QDateTime(QDate::currentDate(), QTime(12, 30));
    return p;
}

// Packs one return line: its number, slip, item code, whole issued and returned quantities and an
// amount parsed from text, e.g. line(1, "S0511", "20015", 2, 1, "28.00").
ReturnLine line(int n, const char *slip, const char *code, int issued, int returned, const char *amount)
{
    return {n, QLatin1String(slip), QLatin1String(code), db::Quantity::whole(issued), db::Quantity::whole(returned),
            db::Money::parse(QLatin1String(amount))};
}

// Three lines that fit what the fixture's slips hold: one of the two 20015 on S0511, the single
// 20030, and three of the ten 20024 on S0510, so a post of them writes three rows into each table.
std::vector<ReturnLine> threeLines()
{
    return {line(1, "S0511", "20015", 2, 1, "28.00"), line(2, "S0511", "20030", 1, 1, "12.00"), line(3, "S0510", "20024", 10, 3, "12.00")};
}

} // namespace

class ReturnsPostTest : public QObject {
    Q_OBJECT
private slots:
    // Unloads every window after each test so no form carries over into the next.
    void cleanup() { ui::unloadAll(); }

    // A direct post takes the next free memo number, writes one row per line into each of five
    // tables under it, and moves the counter on by one.
    void directPostWritesEveryRowUnderOneMemo()
    {
        ReturnsDatabase t;
        QCOMPARE(NextCreditMemo(), QStringLiteral("CM0003"));
        QCOMPARE(PostReturnLines(post(false, QStringLiteral("WRONG ITEM")), threeLines()), QStringLiteral("CM0003"));
        // Direct returns land on the stock card as negative quantities marked C under the memo,
        // carrying the reason given to post().
        QCOMPARE(t.count(QStringLiteral("INVENTORY.tbInvStockcard WHERE CreditMemoNum = 'CM0003' AND ReturnMark = 'C' "
                                        "AND Remarks = 'WRONG ITEM' AND Quantity < 0")),
                 3);
        QCOMPARE(t.count(QStringLiteral("STATION.tbNurseLogBook WHERE RevenueID = 'CC' AND StationID = 'NIC' AND IDNum = '126001'")), 3);
        QCOMPARE(t.count(QStringLiteral("INVENTORY.TBPHARMACOMMUNICATION WHERE CreditMemo = 'CM0003' AND Remarks = 'WRONG ITEM'")), 3);
        // A post made straight through PostReturnLines leaves the adjustment rows without a
        // supervisor ID.
        QCOMPARE(t.count(QStringLiteral("STATION.tbBillAdjustInfo WHERE RequestNum = 'CM0003' AND Remarks = 'WRONG ITEM' "
                                        "AND COALESCE(SupervisorID, '') = ''")),
                 3);
        QCOMPARE(t.count(QStringLiteral("INVENTORY.tbInvCMPrint WHERE RefNum = 'CM0003' AND UserID = 'N001'")), 3);
        // a direct return's request rows hold no pending request
        QVERIFY(!IsReturnRequestPending(QStringLiteral("126001"), QStringLiteral("S0511"), QStringLiteral("20015")));
        QCOMPARE(NextCreditMemo(), QStringLiteral("CM0004"));
        // With the default empty reason a post still goes through and takes the next number,
        // CM0004.
        QCOMPARE(PostReturnLines(post(), {line(1, "S0511", "20015", 2, 1, "28.00")}), QStringLiteral("CM0004"));
    }

    // A request takes a memo number and writes communication rows with an empty status, but adds
    // no stock card, log book or bill adjustment row; the item then counts as pending.
    void requestModeWritesRequestsOnly()
    {
        ReturnsDatabase t;
        const int stock = t.count(QStringLiteral("INVENTORY.tbInvStockcard"));
        QCOMPARE(PostReturnLines(post(true), threeLines()), QStringLiteral("CM0003"));
        QCOMPARE(t.count(QStringLiteral("INVENTORY.tbInvStockcard")), stock);
        QCOMPARE(t.count(QStringLiteral("STATION.tbNurseLogBook WHERE RevenueID = 'CC'")), 0);
        QCOMPARE(t.count(QStringLiteral("STATION.tbBillAdjustInfo WHERE RequestNum = 'CM0003'")), 0);
        QCOMPARE(t.count(QStringLiteral("INVENTORY.TBPHARMACOMMUNICATION WHERE CreditMemo = 'CM0003' AND RecordStatus = ''")), 3);
        QVERIFY(IsReturnRequestPending(QStringLiteral("126001"), QStringLiteral("S0511"), QStringLiteral("20030")));
        // The request still uses up CM0003, so the counter moves on to CM0004.
        QCOMPARE(NextCreditMemo(), QStringLiteral("CM0004"));
    }

    // S0510 issued 5 of 20007 and two are already asked back, so 3 may still be returned and 4 is
    // one too many.
    void moreThanTheSlipStillHoldsIsRefused_data()
    {
        QTest::addColumn<int>("returned");
        QTest::addColumn<bool>("refused");
        QTest::newRow("what the pending request leaves") << 3 << false;
        QTest::newRow("one more") << 4 << true;
    }
    void moreThanTheSlipStillHoldsIsRefused()
    {
        QFETCH(int, returned);
        QFETCH(bool, refused);
        ReturnsDatabase t;
        const std::vector<ReturnLine> lines{line(1, "S0511", "20015", 2, 1, "28.00"), line(2, "S0510", "20007", 5, returned, "14.00")};
        if (!refused) {
            QCOMPARE(PostReturnLines(post(), lines), QStringLiteral("CM0003"));
            // and a second return of the same is refused: the memo holds it now
            QVERIFY_THROWS_EXCEPTION(OverReturn, PostReturnLines(post(), {line(1, "S0510", "20007", 5, 1, "14.00")}));
            return;
        }
        // The refusal comes before anything is written: no stock or communication row under CM0003
        // and the number is not used up.
        try {
            PostReturnLines(post(), lines);
            QFAIL("the post went through");
        } catch (const OverReturn &e) {
            QCOMPARE(e.line, 2);
        }
        QCOMPARE(t.count(QStringLiteral("INVENTORY.tbInvStockcard WHERE CreditMemoNum = 'CM0003'")), 0);
        QCOMPARE(t.count(QStringLiteral("INVENTORY.TBPHARMACOMMUNICATION WHERE CreditMemo = 'CM0003'")), 0);
        QCOMPARE(NextCreditMemo(), QStringLiteral("CM0003"));
    }

    // Two lines of one slip and item are weighed together against what the slip held before
    // the post, not each against what the other just wrote.
    void linesOfOneSlipAndItemCountOnce_data()
    {
        // second is added to the first line's 1 against the 2 of 20015 issued on S0511: 1 makes 2,
        // all that was issued; 2 makes 3, one too many.
        QTest::addColumn<bool>("request");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("refused");
        QTest::newRow("direct, all that was issued") << false << 1 << false;
        QTest::newRow("request, all that was issued") << true << 1 << false;
        QTest::newRow("direct, one more") << false << 2 << true;
    }
    void linesOfOneSlipAndItemCountOnce()
    {
        QFETCH(bool, request);
        QFETCH(int, second);
        QFETCH(bool, refused);
        ReturnsDatabase t;
        const std::vector<ReturnLine> lines{line(1, "S0511", "20015", 2, 1, "28.00"), line(2, "S0511", "20015", 2, second, "28.00")};
        if (refused) {
            QVERIFY_THROWS_EXCEPTION(OverReturn, PostReturnLines(post(request), lines));
            QCOMPARE(NextCreditMemo(), QStringLiteral("CM0003"));
            return;
        }
        QCOMPARE(PostReturnLines(post(request), lines), QStringLiteral("CM0003"));
        // Both lines are written as rows of their own rather than merged into one.
        QCOMPARE(t.count(QStringLiteral("INVENTORY.TBPHARMACOMMUNICATION WHERE CreditMemo = 'CM0003' AND ItemID = '20015'")), 2);
        // The two lines together gave back the whole 2, so even one more is refused, whether
        // direct or requested.
        QVERIFY_THROWS_EXCEPTION(OverReturn, PostReturnLines(post(request), {line(1, "S0511", "20015", 2, 1, "28.00")}));
    }

    // A whole return of a line and a revoke of it, each at its own workstation at once: one of
    // them gives the line back, the other is refused, never both. On PostgreSQL the line's rows
    // are held locked while both start, so each must wait for that lock before it weighs the
    // line; neither may finish while it is held.
    void returnAndRevokeOfOneLineTakeTurns()
    {
        ReturnsDatabase t;
        // Only a dialect whose databases are schemas holds the line locked and watches the waits;
        // elsewhere the two processes simply race and only the outcome is checked.
        const bool server = t.conn().dialect().databasesAreSchemas();
        const QList<QPair<QString, QString>> lines{{"S0511", "20015"}, {"S0511", "20030"}, {"S0510", "20024"}};
        for (const auto &[slip, item] : lines) {
            // The issued quantity is the line's original stock card row, the one with neither memo
            // number nor return mark.
            const auto issued = [&] {
                return t.conn().Query(QStringLiteral("SELECT Quantity FROM INVENTORY.tbInvStockcard WHERE IdNum = '126001' AND RefNum = ? "
                                                     "AND ItemID = ? AND COALESCE(CreditMemoNum, '') = '' AND COALESCE(ReturnMark, '') = ''"),
                                      {slip, item})["Quantity"].toDouble();
            };
            const double before = issued();
            std::unique_ptr<db::Connection> holder;
            if (server) {
                holder = t.openAnother(QStringLiteral("WS-HOLDER"));
                holder->Execute(QStringLiteral("BEGIN"));
                // A no-change update inside an open transaction takes row locks on every stock
                // card row of the line, so both takers block on them.
                holder->Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET RefNum = RefNum WHERE IdNum = '126001' AND RefNum = ? "
                                               "AND ItemID = ?"),
                                {slip, item});
            }
            QProcess takers[2];
            const char *acts[2] = {"return", "revoke"};
            for (int i = 0; i < 2; ++i)
                takers[i].start(QStringLiteral(SLIP_LINE_TAKER), {t.connectionString(), QStringLiteral("126001"), slip, item,
                                                                  QLatin1String(acts[i])});
            if (server) {
                const QDeadlineTimer deadline(60000);
                for (;;) {
                    // While the lock is held neither process may have stopped; if one has, its
                    // output goes into the failure message.
                    for (QProcess &p : takers)
                        QVERIFY2(p.state() != QProcess::NotRunning, qPrintable(QStringLiteral("%1 %2 went on past the held lock: %3")
                                                                                    .arg(slip, item, QString::fromUtf8(p.readAllStandardOutput()))));
                    // Counts sessions in this database that wait on a lock; two means both takers
                    // are blocked, polled every 50 ms for up to 60 seconds.
                    const int waiting = t.conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM pg_stat_activity WHERE datname = current_database() "
                                                                      "AND wait_event_type = 'Lock'"))["N"].toInt32();
                    if (waiting == 2)
                        break;
                    QVERIFY2(!deadline.hasExpired(), "the two workstations never both waited for the line");
                    QThread::msleep(50);
                }
                // Rolling back releases the locks without changes, so the takers go on one after
                // the other.
                holder->Execute(QStringLiteral("ROLLBACK"));
            }
            QStringList said;
            for (QProcess &p : takers) {
                QVERIFY(p.waitForFinished(60000));
                QCOMPARE(p.exitCode(), 0);
                said << QString::fromUtf8(p.readAllStandardOutput()).trimmed();
            }
            // Exactly one of the two outputs contains "refused".
            QCOMPARE(said.filter(QStringLiteral("refused")).size(), 1);
            // The line's negative rows must add up to exactly what was issued, e.g. 2 for 20015 on
            // S0511, so the line was given back once and not twice, with one bill adjustment row
            // for the item.
            const double given = -t.conn().Query(QStringLiteral("SELECT SUM(Quantity) AS Q FROM INVENTORY.tbInvStockcard WHERE IdNum = '126001' "
                                                                "AND RefNum = ? AND ItemID = ? AND Quantity < 0"),
                                                 {slip, item})["Q"].toDouble();
            QCOMPARE(given, before);
            QCOMPARE(t.count(QStringLiteral("STATION.tbBillAdjustInfo WHERE ItemID = '%1'").arg(item)), 1);
        }
    }

    // The third call of the communication procedure throws; the whole post must roll back, leaving
    // no row in any table and CM0003 still free, and the same post then goes through.
    void failureOnTheThirdLineWritesNothing()
    {
        ReturnsDatabase t;
        const int stock = t.count(QStringLiteral("INVENTORY.tbInvStockcard"));
        {
            // Scoped to this block, so the failing call is gone before the checks and the retry
            // below.
            const recordstest::FailingCall failing(QStringLiteral("STATION.sp_Nurse_Save_CreditMemo_CommunicationFile"), 3);
            QVERIFY_THROWS_EXCEPTION(db::DbError, PostReturnLines(post(), threeLines()));
        }
        QCOMPARE(t.count(QStringLiteral("INVENTORY.tbInvStockcard")), stock);
        QCOMPARE(t.count(QStringLiteral("STATION.tbNurseLogBook WHERE RevenueID = 'CC'")), 0);
        QCOMPARE(t.count(QStringLiteral("INVENTORY.TBPHARMACOMMUNICATION WHERE CreditMemo = 'CM0003'")), 0);
        QCOMPARE(t.count(QStringLiteral("STATION.tbBillAdjustInfo WHERE RequestNum = 'CM0003'")), 0);
        QCOMPARE(NextCreditMemo(), QStringLiteral("CM0003"));
        QCOMPARE(PostReturnLines(post(), threeLines()), QStringLiteral("CM0003"));
        QCOMPARE(t.count(QStringLiteral("INVENTORY.tbInvStockcard WHERE CreditMemoNum = 'CM0003'")), 3);
    }

    // A memo number already on any stock card row, even another admission's, is passed over when
    // the next number is chosen.
    void aMemoNumberOnTheStockCardIsPassedOver()
    {
        ReturnsDatabase t;
        server::insertRow(t.conn(), "INVENTORY.tbInvStockcard", {{"IdNum", "126009"}, {"ItemID", "10001"}, {"CreditMemoNum", "CM0003"}});
        QCOMPARE(NextCreditMemo(), QStringLiteral("CM0004"));
        QCOMPARE(PostReturnLines(post(), threeLines()), QStringLiteral("CM0004"));
    }

    // Wraps the communication procedure to record how many arguments PostReturnLines passes once
    // it is registered with 12 and then 13 parameters.
    void twelveOrThirteenArguments()
    {
        ReturnsDatabase t;
        const db::ProcedureInfo real = *db::Procedures::find(QStringLiteral("STATION.sp_Nurse_Save_CreditMemo_CommunicationFile"));
        QList<int> sizes;
        const auto counted = [&sizes, real](db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a) {
            sizes << int(a.size());
            return real.forAdmission(c, lock, a);
        };
        db::Procedures::add(real.name, 12, db::AdmissionProcedure(counted));
        // Issued is 0 on this line and the next; the 13-argument row is later found with QtyIssued
        // = 0.
        PostReturnLines(post(true, QStringLiteral("WRONG ITEM")), {line(1, "S0511", "20015", 0, 1, "28.00")});
        db::Procedures::add(real.name, 13, db::AdmissionProcedure(counted));
        PostReturnLines(post(true, QStringLiteral(" WRONG ITEM ")), {line(1, "S0511", "20030", 0, 1, "12.00")});
        // Puts the real registration back so later posts see the real parameter count.
        db::Procedures::add(real.name, real.parameterCount, real.forAdmission);
        QCOMPARE(sizes, (QList<int>{12, 13}));
        // With 13 arguments the reason is stored without its surrounding spaces; with 12 the row's
        // Remarks stays null.
        QCOMPARE(t.count(QStringLiteral("INVENTORY.TBPHARMACOMMUNICATION WHERE ItemID = '20030' AND Remarks = 'WRONG ITEM' AND QtyIssued = 0")), 1);
        QCOMPARE(t.count(QStringLiteral("INVENTORY.TBPHARMACOMMUNICATION WHERE ItemID = '20015' AND Remarks IS NULL")), 1);
    }

    // The amount is the unit price of the item on the slip; a slip the fixture lacks gives 0.00
    // instead of an error.
    void actualAmountIsTheUnitPriceOfTheSlip()
    {
        ReturnsDatabase t;
        QCOMPARE(GetActualAmount(QStringLiteral("S0510"), QStringLiteral("20007")).toString(), QStringLiteral("14.00"));
        QCOMPARE(GetActualAmount(QStringLiteral("S0999"), QStringLiteral("20007")).toString(), QStringLiteral("0.00"));
    }
};

NURSERY_TEST(ReturnsPostTest)
#include "ReturnsPostTest.moc"
