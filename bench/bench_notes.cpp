// The nurse's notes page of an admission with 2,000 notes: the whole reload of the list
// (goal: under 50 ms) beside the bare read.
#include "chart/notes/NurseNotesData.h"
#include "chart/notes/NurseNotesTab.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

const QString kAdmission = QStringLiteral("126009");

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        // Clearing the admission's notes first leaves it with only the 2,000 added below, whatever
        // it held before.
        c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseNotes WHERE IDNum = ?"), {kAdmission});
        db::Transaction t(c);
        const QDateTime start = QDateTime::currentDateTime().addDays(-60);
        const QString shifts[] = {QStringLiteral("6AM-2PM"), QStringLiteral("2PM-10PM"), QStringLiteral("10PM-6AM")};
        // Shifts and user IDs take turns with i: the shift is i % 3, and the user is N001 for odd
        // i and N002 for even.
        for (int i = 0; i < 2000; ++i) {
            // Notes fall 45 minutes apart, starting 60 days back. Note 1999 falls 89,955 minutes
            // on (about 62.5 days), so the last notes lie a little past now.
            const QDateTime written = start.addSecs(45 * 60 * i);
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseNotes (TransNum, IDNum, TransDate, Dayshift, Notes, UserID, "
                                     "StationID, EncodeDate) VALUES (?, ?, ?, ?, ?, ?, 'NIC', ?)"),
                      {100000 + i, kAdmission, written, shifts[i % 3],
                       QStringLiteral("Baby awake and active, fed well, voided and stooled. Note %1.").arg(i),
                       i % 2 ? QStringLiteral("N001") : QStringLiteral("N002"), written});
        }
        t.commit();
    });
}

void BM_ReadNurseNotes(benchmark::State &state)
{
    // Called before the loop so the seeding stays out of the timing.
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadNurseNotes(kAdmission));
}
BENCHMARK(BM_ReadNurseNotes)->Unit(benchmark::kMillisecond);

void BM_LoadNurseNotes(benchmark::State &state)
{
    hospital();
    QLineEdit txtId(kAdmission);
    QLineEdit txtDateAdmitted(QStringLiteral("12/01/2026 08:00:00 AM"));
    // The page is given these two line edits holding the admission and its date. It is built once,
    // so only LoadNurseNotes is timed.
    NurseNotesTab page(&txtId, &txtDateAdmitted);
    for (auto _ : state)
        page.LoadNurseNotes();
}
BENCHMARK(BM_LoadNurseNotes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
