// The detailed income report over one month of a generated hospital: the census
// preparation of that month, the report's fill and layout, and from opening the report
// file to its first page in the modeless viewer, each timed on its own.
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Money.h"
#include "platform/report/Report.h"
#include "server/generators/DataGenerator.h"
#include "server/demo/DemoHospital.h"
#include "server/hospital/Hospital.h"
#include "server/Rows.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "BenchSeed.h"
#include "WidgetBench.h"

namespace {

const QDateTime kNow(QDate(2026, 12, 12), QTime(12, 0));
const QDate kFrom(2026, 11, 1), kTo(2026, 11, 30);
const QString kReport = QStringLiteral(NURSERY_SOURCE_DIR "/reports/Nurse_Station_Income_Detailed.RPT");

// The generator's hospital with a month of the ward's charges: 60 babies in the ward's rooms,
// eight a day each (14,400 charges), posted where Post Charges posts them: pharmacy and supply
// lines on the stock card, the others on the bill; one line a day of each baby revoked.
void seed(db::Connection &c)
{
    server::generateHospital(c, kNow, {.admissions = 5000, .years = 1});
    const char *items[] = {"PH0001", "PH0002", "PH0004", "CS0001", "CS0003", "LB0001", "NU0001", "NU0002"};
    const char *revenues[] = {"PH", "PH", "PH", "CS", "CS", "LB", "NU", "NU"};
    db::Transaction t(c);
    for (int baby = 0; baby < 60; ++baby) {
        server::insertRow(c, "PATIENT_DATA.tbMaster",
                          {{"HospNum", QStringLiteral("HBN%1").arg(baby)}, {"LastName", "BENCH"},
                           {"FirstName", QStringLiteral("BABY %1").arg(baby)}, {"AccountNum", QStringLiteral("HBN%1").arg(baby)}});
        server::insertRow(c, "PATIENT_DATA.tbPatient",
                          {{"IDNum", QStringLiteral("BN%1").arg(baby)}, {"HospNum", QStringLiteral("HBN%1").arg(baby)},
                           {"RoomID", "NICU-01"}, {"AdmDate", QDateTime(kFrom.addDays(-1), QTime(8, 0))}});
    }
    int n = 0;
    for (QDate d = kFrom; d <= kTo; d = d.addDays(1))
        for (int baby = 0; baby < 60; ++baby)
            for (int k = 0; k < 8; ++k, ++n) {
                const bool stock = QLatin1String(revenues[k]) == QLatin1String("PH") || QLatin1String(revenues[k]) == QLatin1String("CS");
                const int quantity = (1 + k % 3) * (k == 0 && baby % 4 == 0 ? -1 : 1); // a revoke now and then
                server::insertRow(c, QLatin1String(stock ? "INVENTORY.tbInvStockcard" : "BILLING.tbBillDailyBill"),
                                  {{"IDNum", QStringLiteral("BN%1").arg(baby)}, {"RefNum", QStringLiteral("B%1").arg(n / 8)},
                                   {"RevenueID", revenues[k]}, {"ItemID", items[k]}, {"Quantity", quantity},
                                   {"Amount", db::Money::fromCentavos(quantity * 4525).toString()},
                                   {"TransDate", QDateTime(d, QTime(6 + k * 2, baby % 60))}, {"StationID", "NIC"}});
            }
    t.commit();
    c.Execute(QStringLiteral("ANALYZE")); // plans as a long-running hospital's database would have
}

// On NURSERY_BENCH_DB when set (a PostgreSQL hospital of its own), seeded once.
db::Connection &hospital()
{
    static QTemporaryDir dir;
    static std::unique_ptr<db::Connection> c = [] {
        auto conn = server::openHospital(qEnvironmentVariable("NURSERY_BENCH_DB", QStringLiteral("sqlite:") + dir.path()),
                                         server::HospitalOpen::CreateWithDemo);
        conn->setFixedServerTime(kNow);
        seedOnce(*conn, seed);
        return conn;
    }();
    return *c;
}

const QVariantList kValues{kFrom, kTo, QStringLiteral("NIC"), true};

void BM_CensusPreparation(benchmark::State &state)
{
    auto &c = hospital();
    for (auto _ : state)
        c.Call(QStringLiteral("PATIENT_DATA.sp_Adm_CensusByStation"), {kFrom, QStringLiteral("NIC")});
}
BENCHMARK(BM_CensusPreparation)->Unit(benchmark::kMillisecond);

// The report's detail query alone, as the engine binds it.
void BM_IncomeDetailedQuery(benchmark::State &state)
{
    auto &c = hospital();
    const report::Query q = *report::loadReportDefinition(kReport).body.detail;
    QVariantList params;
    for (int i : q.parameters)
        params << kValues[i];
    int rows = 0;
    for (auto _ : state)
        rows = c.Query(q.boundSql, params).RecordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_IncomeDetailedQuery)->Unit(benchmark::kMillisecond);

void BM_IncomeDetailedFillAndLayout(benchmark::State &state)
{
    auto &c = hospital();
    int pages = 0;
    for (auto _ : state) {
        auto r = report::Report::open(kReport);
        r->logOn(c);
        r->setParameterValues(kValues);
        pages = r->render()->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_IncomeDetailedFillAndLayout)->Unit(benchmark::kMillisecond);

void BM_IncomeDetailedFirstPageInViewer(benchmark::State &state)
{
    auto &c = hospital();
    setSharedConnectionProvider([&c]() -> db::Connection & { return c; });
    gCompany = QStringLiteral("SAN ISIDRO MEDICAL CENTER");
    for (auto _ : state) {
        OpenReport(kReport, kValues);
        ShowReport(false, QStringLiteral("Income Report (Detailed)"), false, false);
        state.PauseTiming();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<frmReportViewer *>(w))
                delete v;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IncomeDetailedFirstPageInViewer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
