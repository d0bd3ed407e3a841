// A report of 2,000 detail rows: from opening the report file to its first page on screen
// in the modeless viewer, and the fill-and-layout step alone.
#include "foundation/Globals.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/SharedConnection.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "server/Hospital.h"
#include "server/Rows.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "WidgetBench.h"

namespace {

const QDate kDay(2024, 3, 5);
const QString kReport = QStringLiteral(NURSERY_SOURCE_DIR "/tests/platform/report/reports/Station_Activity.RPT");

db::Connection &hospital()
{
    static QTemporaryDir dir;
    static std::unique_ptr<db::Connection> c = [] {
        auto conn = server::openHospital(QStringLiteral("sqlite:") + dir.path(), server::HospitalOpen::Create);
        const QStringList remarks = {QStringLiteral("Fed 30 ml formula, tolerated well"), QStringLiteral("Bathed"),
                                     QStringLiteral("Phototherapy started as ordered; eyes covered, turned every 2 hours")};
        db::Transaction t(*conn);
        for (int i = 0; i < 2000; ++i)
            server::insertRow(*conn, "STATION.tbStationLogs", {{"Idnum", QStringLiteral("1260%1").arg(i % 40)},
                {"Transdate", QDateTime(kDay, QTime(0, 0)).addSecs(i * 40)}, {"Remarks", remarks[i % remarks.size()]},
                {"UserID", QStringLiteral("N%1").arg(i % 12, 3, 10, QChar(u'0'))}, {"StationID", QStringLiteral("NIC")}});
        t.commit();
        return conn;
    }();
    return *c;
}

void BM_FirstPageInViewer(benchmark::State &state)
{
    auto &c = hospital();
    setSharedConnectionProvider([&c]() -> db::Connection & { return c; });
    gCompany = QStringLiteral("SAINT BRIGID MEDICAL CENTER");
    int pages = 0;
    for (auto _ : state) {
        OpenReport(kReport, {QStringLiteral("NIC"), kDay, kDay});
        ShowReport(true, QStringLiteral("Station Activity"), false, false);
        state.PauseTiming();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<frmReportViewer *>(w)) {
                pages = v->CRViewer1->pageCount();
                delete v;
            }
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_FirstPageInViewer)->Unit(benchmark::kMillisecond);

void BM_FillAndLayout(benchmark::State &state)
{
    auto &c = hospital();
    for (auto _ : state) {
        auto r = report::Report::open(kReport);
        r->logOn(c);
        r->setParameterValues({QStringLiteral("NIC"), kDay, kDay});
        benchmark::DoNotOptimize(r->render()->pageCount());
    }
}
BENCHMARK(BM_FillAndLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
