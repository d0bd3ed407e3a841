// The chart's request grids for an admission with 1,000 requests of each kind (pending,
// processed, processed with a result): the whole reload of the page beside the bare reads.
#include "chart/frmFinal.h"
#include "chart/requests/NurseActivityData.h"
#include "components/NurseRequests.h"
#include "components/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "server/Hospital.h"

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
        c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE IDNum = ?"), {kAdmission});
        db::Transaction t(c);
        const QDateTime start = QDateTime::currentDateTime().addDays(-5);
        for (int i = 0; i < 3000; ++i) {
            const int kind = i % 3; // 0 pending, 1 processed, 2 processed with a result
            const QDateTime asked = start.addSecs(60 * i);
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, "
                                         "ItemDescription, Quantity, StationID, RequestDate, RequestBy, RecordStatus, ProcessBy, "
                                         "ProcessDate, ResultBy, ResultDate) VALUES (?, ?, 'LB', ?, ?, 1, 'NIC', ?, 'N001', ?, ?, ?, ?, ?)"),
                          {QStringLiteral("RB%1").arg(i, 6, 10, QLatin1Char('0')), kAdmission, QStringLiteral("LB%1").arg(i % 97),
                           QStringLiteral("LABORATORY EXAM NUMBER %1").arg(i), asked, kind ? QVariant("X") : QVariant(),
                           kind ? QVariant("MT01") : QVariant(), kind ? QVariant(asked.addSecs(1800)) : QVariant(),
                           kind == 2 ? QVariant("MT02") : QVariant(), kind == 2 ? QVariant(asked.addSecs(7200)) : QVariant()});
        }
        t.commit();
    });
}

void BM_RequestReads(benchmark::State &state)
{
    hospital();
    for (auto _ : state) {
        for (const char *kind : {"1", "2", "3"})
            benchmark::DoNotOptimize(ReadNurseRequests(kAdmission, QLatin1String(kind)));
        benchmark::DoNotOptimize(ReadAssessmentStatus(kAdmission));
    }
}
BENCHMARK(BM_RequestReads)->Unit(benchmark::kMillisecond);

void BM_Get_CanPenProc(benchmark::State &state)
{
    hospital();
    frmFinal &chart = frmFinal::instance();
    chart.txtId->setText(kAdmission);
    for (auto _ : state)
        chart.Get_CanPenProc();
}
BENCHMARK(BM_Get_CanPenProc)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
