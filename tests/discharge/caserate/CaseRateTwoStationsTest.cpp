#include "discharge/caserate/CaseRateSendFixture.h"
#include "discharge/order/CaseRateOrderSend.h"
#include "platform/db/Connection.h"
#include "support/TestRegistry.h"

#include <latch>
#include <thread>

using namespace testsupport;

namespace {

const QString kBaby = QStringLiteral("126016");

// Station k's order of the baby ("F" a send, "S" a save): its own diagnoses (the first
// primary), ICD rows, doctors and checklist, so that rows of two saves cannot pass for one.
CaseRateOrder stationOrder(int k, const QString &status, const Admission &baby)
{
    static const QStringList codes[] = {
        {QStringLiteral("P22.0"), QStringLiteral("P59.9")},
        {QStringLiteral("P07.3"), QStringLiteral("P22.1"), QStringLiteral("P36.9")},
        {QStringLiteral("P59.0")},
        {QStringLiteral("P92.5"), QStringLiteral("P22.0")},
    };
    CaseRateOrder o;
    DischargeOrderSend &n = o.notice;
    n.admission = baby;
    n.user = QStringLiteral("N00%1").arg(k + 1);
    n.sent = kOrderNow;
    n.ordered = n.billUpTo = n.operation = kOrderNow;
    n.status = status;
    n.patientName = QStringLiteral("STATION %1 BABY").arg(k);
    n.patientType = QStringLiteral("I");
    n.autoDate = 0;
    o.writeDiagnoses = o.writeFees = true;
    o.diagnosisCodes = codes[k];
    for (const QString &code : codes[k])
        o.codeRows.push_back({k == 0 ? QStringLiteral("1") : QString(), QString(), code, QStringLiteral("DX %1").arg(k), {}});
    n.diagnosis = o.diagnosisCodes.join(QStringLiteral("; "));
    o.fees[k % 3].push_back({QStringLiteral("D00%1").arg(k + 1), QStringLiteral("DOCTOR %1").arg(k), db::Money::parse(QStringLiteral("%1000").arg(k + 1)), 1});
    n.fees = QStringLiteral("DOCTOR %1").arg(k);
    if (status == u"F")
        o.doneItems = std::vector<int>{k + 1};
    return o;
}

void startOver(db::Connection &c, bool earlierNotice)
{
    for (const char *table : {"STATION.TBNURSEPROFFEES", "PATIENT_DATA.TBPATIENTDIAGNOSIS", "STATION.tbPxICDRVS",
                              "STATION.tbNurse_BillingCheckList", "STATION.tbNurseDischargeNotice"})
        c.Execute(QStringLiteral("DELETE FROM %1 WHERE IDNUM = ?").arg(QLatin1String(table)), {kBaby});
    if (earlierNotice) {
        addEarlierOrderRows(c, kBaby);
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, FinalDiagnosis) "
                                 "VALUES (?, 'S', 'EARLIER')"),
                  {kBaby});
    }
}

} // namespace

// Stations sending one baby's case-rate order at the same moment, each on its own
// connection: one station's order stands whole; the other sends find it and are refused in
// words, while saves replace it whole, one after the other.
class CaseRateTwoStationsTest : public QObject {
    Q_OBJECT
private slots:
    void oneOrderStandsWhole_data()
    {
        QTest::addColumn<int>("stations");
        QTest::addColumn<bool>("earlierNotice");
        QTest::addColumn<QString>("status");
        QTest::newRow("two first sends") << 2 << false << "F";
        QTest::newRow("two sends over a saved order") << 2 << true << "F";
        QTest::newRow("four sends over a saved order") << 4 << true << "F";
        QTest::newRow("four first saves") << 4 << false << "S";
    }
    void oneOrderStandsWhole()
    {
        QFETCH(int, stations);
        QFETCH(bool, earlierNotice);
        QFETCH(QString, status);
        CaseRateWard ward(kBaby);
        db::Connection &c = ward.conn();
        const Admission baby = *ReadAdmission(kBaby); // read once: the stations' threads share no connection
        // what each station's order leaves when it is sent alone
        std::vector<QStringList> alone;
        for (int k = 0; k < stations; ++k) {
            startOver(c, earlierNotice);
            QCOMPARE(SaveCaseRateOrder(c, stationOrder(k, status, baby)), CaseRateOrderResult::Saved);
            alone.push_back(orderRows(c, kBaby));
        }
        for (int round = 0; round < 4; ++round) {
            startOver(c, earlierNotice);
            std::vector<QString> failures(stations);
            std::vector<CaseRateOrderResult> results(stations, CaseRateOrderResult::TankOpen);
            std::latch ready(stations);
            std::vector<std::thread> threads;
            for (int k = 0; k < stations; ++k)
                threads.emplace_back([&, k] {
                    const CaseRateOrder order = stationOrder(k, status, baby);
                    std::unique_ptr<db::Connection> station;
                    try {
                        station = ward.openAnother(QStringLiteral("WS-%1").arg(k));
                        // SQLite: the stations queue for the write lock; a slow machine must not refuse them
                        station->setBusyWait(db::Connection::kOpeningBusyWaitMs);
                    } catch (const std::exception &e) {
                        failures[k] = QString::fromUtf8(e.what());
                    }
                    ready.arrive_and_wait(); // all start together
                    if (!station)
                        return;
                    try {
                        results[k] = SaveCaseRateOrder(*station, order);
                    } catch (const std::exception &e) {
                        failures[k] = QString::fromUtf8(e.what());
                    }
                });
            for (std::thread &t : threads)
                t.join();
            int standing = -1;
            for (int k = 0; k < stations; ++k) {
                QVERIFY2(failures[k].isEmpty(), qPrintable(QStringLiteral("round %1, station %2: %3").arg(round).arg(k).arg(failures[k])));
                if (results[k] == CaseRateOrderResult::Saved) {
                    QVERIFY2(standing < 0 || status == u"S", qPrintable(QStringLiteral("round %1: two final orders sent").arg(round)));
                    standing = k;
                } else {
                    QCOMPARE(results[k], CaseRateOrderResult::AlreadySent);
                }
            }
            QVERIFY(standing >= 0);
            const QStringList rows = orderRows(c, kBaby);
            if (status == u"F") // the one send that went through is the order that stands
                QCOMPARE(rows, alone[standing]);
            else
                QVERIFY2(std::find(alone.begin(), alone.end(), rows) != alone.end(),
                         qPrintable(QStringLiteral("round %1 left mixed rows:\n").arg(round) + rows.join(u'\n')));
        }
    }
};

NURSERY_TEST(CaseRateTwoStationsTest)
#include "CaseRateTwoStationsTest.moc"
