// The chart's exam set-up on catalogues of a real hospital's size (1,500 laboratory exams,
// 400 X-ray, 150 ultrasound, 100 to 300 per picker department): the whole set-up (grids and
// every exam list that exists) beside the bare reads of its catalogues. Goal: under 80 ms,
// within three times the bare reads.
#include "chart/frmFinal.h"
#include "chart/orders/ExamCatalogueData.h"
#include "chart/orders/ExamPickerLists.h"
#include "components/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/ui/TickList.h"
#include "server/GeneratedExamCatalogues.h"
#include "server/Hospital.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include "WidgetBench.h"

namespace {

db::Connection &hospital()
{
    static QTemporaryDir dir;
    static std::unique_ptr<db::Connection> c = [] {
        const QString cs = qEnvironmentVariable("NURSERY_BENCH_DB", QStringLiteral("sqlite:") + dir.path());
        auto conn = server::openHospital(cs, server::HospitalOpen::CreateWithDemo);
        server::generateExamCatalogues(*conn);
        return conn;
    }();
    static components::clsPatientSearch patients;
    static bool ready = [] {
        setSharedConnectionProvider([]() -> db::Connection & { return *c; });
        patients.InitConnection(*c, QString());
        gPatientSearch = &patients;
        return true;
    }();
    Q_UNUSED(ready);
    return *c;
}

// The seven pickers' lists, standing for the picker windows until they land.
void pickerLists()
{
    static std::map<QString, std::unique_ptr<ui::TickList>> lists;
    for (const ExamCatalogue &k : examCatalogues()) {
        const QString name = QLatin1String(k.list);
        if (!isExamPickerList(name))
            continue;
        lists[name] = std::make_unique<ui::TickList>();
        ui::TickList *list = lists[name].get();
        examPickerList(name) = [list] { return list; };
    }
}

void BM_CatalogueReads(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state)
        for (const ExamCatalogue &k : examCatalogues()) {
            db::Recordset rs = c.Call(QLatin1String(k.source));
            benchmark::DoNotOptimize(rs.RecordCount());
        }
}
BENCHMARK(BM_CatalogueReads)->Unit(benchmark::kMillisecond);

void BM_ChartSetUp(benchmark::State &state)
{
    hospital();
    pickerLists();
    frmFinal &chart = frmFinal::instance();
    for (auto _ : state)
        chart.Form_Initialize();
}
BENCHMARK(BM_ChartSetUp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
