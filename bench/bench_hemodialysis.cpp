// The ward's hemodialysis request list with 5,000 requests in the unit's table (4,000 of
// this ward): the bare read beside the whole fill of the window's grid.
#include "requests/hemodialysis/HemodialysisData.h"
#include "requests/hemodialysis/frmNotificationforHemodialysis.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "server/Rows.h"

#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

// Hands benchHospital the seeding of the unit's table. Both benchmarks call it before their loops,
// so the seeding stays out of the timing.
db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        db::Transaction t(c);
        const QDateTime start = QDateTime::currentDateTime().addDays(-400);
        // Of the 5,000 rows, every fifth (i % 5 == 4) goes to station 4W, which leaves 4,000 for
        // NIC. A third of them (i % 3 == 0) get no RecordStatus.
        for (int i = 0; i < 5000; ++i) {
            // Requests fall 7,000 s apart, starting 400 days back. The last one, i = 4999, lands
            // 34,993,000 s on (about 405 days), so it sits some five days past now.
            const QDateTime asked = start.addSecs(7000 * i);
            // Seventeen babies take turns: i = 20 gives baby 4, which gives HospNum H100004 and
            // IDNum 126004.
            const int baby = 1 + i % 17;
            server::insertRow(c, "HEMODIALYSIS.tbHemo_Communication",
                              {{"RequestNum", 100000 + i}, {"HospNum", QStringLiteral("H1000%1").arg(baby, 2, 10, QLatin1Char('0'))},
                               {"IDNum", QStringLiteral("1260%1").arg(baby, 2, 10, QLatin1Char('0'))}, {"TransDate", asked},
                               {"StationID", i % 5 == 4 ? "4W" : "NIC"}, {"RoomID", "NICU-01"}, {"PatientClass", "P"},
                               {"HemoDate", asked.addSecs(7200)}, {"Duration", "3 HOURS"}, {"AccessType", i % 6},
                               {"DialyzerID", QStringLiteral("DZ%1").arg(1 + i % 12, 2, 10, QLatin1Char('0'))},
                               {"ConsultantID", "D002"}, {"Dialysate", i % 5}, {"TransactionType", i % 2},
                               {"RecordStatus", i % 3 == 0 ? QVariant() : QVariant("P")}});
        }
        t.commit();
        // The station code set here is the same NIC that BM_ReadHemodialysisRequests asks for.
        gStationCode = QStringLiteral("NIC");
    });
}

void BM_ReadHemodialysisRequests(benchmark::State &state)
{
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadHemodialysisRequests(QStringLiteral("NIC")));
}
BENCHMARK(BM_ReadHemodialysisRequests)->Unit(benchmark::kMillisecond);

// Goal: under 50 ms.
void BM_LoadHemodialysisRequests(benchmark::State &state)
{
    hospital();
    // One window is reused, so each round reloads the same grid rather than building a form.
    frmNotificationforHemodialysis &w = frmNotificationforHemodialysis::instance();
    for (auto _ : state)
        w.LoadHemodialysisRequests();
    // Counts the grid's rows less one, which leaves out the heading row.
    state.counters["rows"] = w.mshflexLsitHemodialysis->Rows() - 1;
}
BENCHMARK(BM_LoadHemodialysisRequests)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
