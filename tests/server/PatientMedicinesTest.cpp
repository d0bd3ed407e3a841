/*
 * Races several workstations opening the patient's medicine list right after new pharmacy issues.
 * It checks that no call fails, that each station sees every issue and that each issue is listed
 * once. Each round inserts three stockcard issues and starts one thread per station connection,
 * holding them until all have started. Each thread then calls the insert procedure followed by the
 * read procedure. Each thread writes only its own slot of the result vectors, which the main
 * thread reads after every join.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "server/Rows.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <atomic>
#include <thread>

using testsupport::TestDatabase;

// The medicines-administered window's first read after a pharmacy issue lists the issue on the
// patient's medicines, whichever stations open it at once.
class PatientMedicinesTest : public QObject {
    Q_OBJECT
private slots:
    void stationsOpeningTheListAtOnceEachGetItWhole()
    {
        TestDatabase t(TestDatabase::Contents::Demo);
        const QString baby = QStringLiteral("126001");
        const auto listed = [&](db::Connection &c) {
            return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNursePatientMedicines WHERE IDNum = ?"), {baby})["n"].toInt32();
        };
        // The issue time is ten minutes before the server's own clock, not the test machine's.
        const QDateTime issued = t.conn().Query(QStringLiteral("SELECT GETDATE() AS t"))["t"].toDateTime().addSecs(-600);
        constexpr int kIssued = 3, kStations = 8, kRounds = 5; // a few rounds: the race is not met every time
        std::vector<std::unique_ptr<db::Connection>> stations;
        for (int s = 0; s < kStations; ++s)
            stations.push_back(t.openAnother(QStringLiteral("WS-%1").arg(s)));
        for (int round = 0; round < kRounds; ++round) {
            const int before = listed(t.conn());
            for (int i = 0; i < kIssued; ++i) {
                // Unique across rounds: round 2, issue 1 gives 97007.
                const int sequence = 97000 + round * kIssued + i;
                server::insertRow(t.conn(), QStringLiteral("INVENTORY.tbInvStockcard"),
                                  {{"SequenceNumber", sequence}, {"IdNum", baby}, {"ItemID", i % 2 ? "10001" : "10019"},
                                   {"RefNum", QStringLiteral("S%1").arg(sequence)}, {"Quantity", 2}, {"RevenueID", "PH"},
                                   {"LocationID", "PH01"}, {"TransDate", issued}});
            }
            std::atomic<int> ready{0};
            std::vector<QString> failures(kStations);
            // -1 stays when a station's calls fail, so the count check fails with it.
            std::vector<int> rows(kStations, -1);
            std::vector<std::thread> opening;
            for (int s = 0; s < kStations; ++s)
                opening.emplace_back([&, s] {
                    db::Connection &c = *stations[size_t(s)];
                    // Each thread counts itself in and spins until all eight have, so the calls
                    // start as close together as the threads allow.
                    ++ready;
                    while (ready < kStations)
                        std::this_thread::yield();
                    try {
                        c.Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {baby});
                        rows[size_t(s)] = c.Call(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), {baby}).RecordCount();
                    } catch (const db::DbError &e) {
                        failures[size_t(s)] = e.description();
                    }
                });
            for (std::thread &o : opening)
                o.join();
            for (int s = 0; s < kStations; ++s) {
                QVERIFY2(failures[size_t(s)].isEmpty(), qPrintable(failures[size_t(s)]));
                // Compared from below only, against the list count before the round plus the three
                // new issues.
                QVERIFY(rows[size_t(s)] >= before + kIssued);
            }
            QCOMPARE(listed(t.conn()), before + kIssued); // each issue once
        }
    }
};

NURSERY_TEST(PatientMedicinesTest)
#include "PatientMedicinesTest.moc"
