// The vital-signs page of an admission with 3,000 records: the whole reload of the list
// (goal: under 50 ms) beside the bare read.
#include "chart/vitals/VitalSignsData.h"
#include "chart/vitals/VitalSignsTab.h"
#include "components/requests/NurseRequests.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "server/hospital/Hospital.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

const QString kAdmission = QStringLiteral("126009");

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        // Runs outside the transaction, so a fresh seed never adds to rows left by an earlier one.
        c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseVitalSigns WHERE IDNum = ?"), {kAdmission});
        db::Transaction t(c);
        const QDateTime start = QDateTime::currentDateTime().addDays(-30);
        // Seeds 3,000 records 15 minutes apart. The last is 2,999 × 900 s, about 31.2 days after
        // start, so it lands about a day past now. Odd rounds get nurse N001 and even rounds N002,
        // and each record is encoded two minutes after it was taken.
        for (int i = 0; i < 3000; ++i) {
            const QDateTime taken = start.addSecs(15 * 60 * i);
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseVitalSigns (TransNum, IDNum, TRANSDATE, BP, TEMPERATURE, "
                                         "PULSERATE, RESPRATE, O2Sat, NInitial, Protocol, ProcItemID, Status, EncodeDate) "
                                         "VALUES (?, ?, ?, '70/40', '36.8', '140', '44', '97', ?, 'Every 15 minutes', '5', 'DONE', ?)"),
                          {QStringLiteral("B%1").arg(i), kAdmission, taken, i % 2 ? QStringLiteral("N001") : QStringLiteral("N002"),
                           taken.addSecs(120)});
        }
        t.commit();
    });
}

void BM_ReadVitalSigns(benchmark::State &state)
{
    hospital();
    // Only the data read is timed, with no widget filling.
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadVitalSigns(kAdmission));
}
BENCHMARK(BM_ReadVitalSigns)->Unit(benchmark::kMillisecond);

void BM_Get_VitalSigns(benchmark::State &state)
{
    hospital();
    QLineEdit txtId(kAdmission);
    VitalSignsTab page(&txtId);
    // Each round reloads the whole list into the page, to compare with the bare read above.
    for (auto _ : state)
        page.Get_VitalSigns();
}
BENCHMARK(BM_Get_VitalSigns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
