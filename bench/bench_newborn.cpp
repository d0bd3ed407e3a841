// The newborn request list over 100,000 requests (NURSERY_BENCH_ADMISSIONS): a name search and "Today", the window's
// time (query and list fill) beside the bare SQL of the same search. Goal: under 100 ms.
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/ui/ListView.h"
#include "server/hospital/Hospital.h"
#include "shell/newborn/NewBornData.h"
#include "shell/newborn/frmNewBornRequests.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "BenchSeed.h"
#include "WidgetBench.h"

namespace {

const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 0));

db::Connection &hospital()
{
    static QTemporaryDir dir;
    static std::unique_ptr<db::Connection> c = [] {
        const QString cs = qEnvironmentVariable("NURSERY_BENCH_DB", QStringLiteral("sqlite:") + dir.path());
        auto conn = server::openHospital(cs, server::HospitalOpen::Create);
        conn->setFixedServerTime(kNow);
        seedOnce(*conn, [](db::Connection &c) {
            const char *const last[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES", "TOMAS", "ANDRADA"};
            db::Transaction t(c);
            for (int i = 0, n = benchAdmissions(); i < n; ++i) {
                // one birth every 9 minutes back from now: about 70 today; each surname
                // with a number, so a full name matches a few hundred requests
                const QString name = QStringLiteral("%1%2").arg(QLatin1String(last[i % 10])).arg(i % 37);
                c.Execute(QStringLiteral("INSERT INTO STATION.tbNewBornRegistration (IDNum, LastName, FirstName, MiddleName, "
                                             "NameOfMother, Gender, Weight, WeightUnit, AdmissionDateTime, Status) VALUES "
                                             "(?, ?, ?, ?, ?, ?, ?, 'g', ?, ?)"),
                              {QStringLiteral("NB%1").arg(i, 6, 10, QLatin1Char('0')), name, i % 2 ? "BABY BOY" : "BABY GIRL", "",
                               name + QStringLiteral(", ANA"), i % 2 ? "M" : "F", 2500 + i % 1500, kNow.addSecs(-540LL * i),
                               i % 5 == 0 ? "Y" : "N"});
            }
            t.commit();
        });
        return conn;
    }();
    static bool ready = [] {
        setSharedConnectionProvider([]() -> db::Connection & { return *c; });
        return true;
    }();
    Q_UNUSED(ready);
    return *c;
}

// The bare SQL of a name search, every request it finds: a full name, or one letter that
// finds nearly every request in the file.
void BM_NameSearchSql(benchmark::State &state, const char *typed)
{
    hospital();
    int rows = 0;
    for (auto _ : state)
        rows = ListNewBornRequests(RequestSearch::NewBornName, QLatin1String(typed), {}, kNow.date()).RecordCount();
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_NameSearchSql, FullName, "SANTOS12")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NameSearchSql, OneLetter, "A")->Unit(benchmark::kMillisecond);

void BM_TodaySql(benchmark::State &state)
{
    hospital();
    int rows = 0;
    for (auto _ : state)
        rows = ListNewBornRequests(RequestSearch::Today, {}, {}, kNow.date()).RecordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_TodaySql)->Unit(benchmark::kMillisecond);

// From the click to the first screen of requests in the list, or (`whole`) to every request
// the search finds, the rest added once the event loop ran.
void BM_RequestsWindow(benchmark::State &state, bool today, const char *typed, bool whole)
{
    hospital();
    frmNewBornRequests &f = frmNewBornRequests::instance();
    f.txtSearch->setText(QLatin1String(typed));
    const int all = today ? 0 : ListNewBornRequests(RequestSearch::NewBornName, QLatin1String(typed), {}, kNow.date()).RecordCount();
    for (auto _ : state) {
        (today ? f.Command1 : f.cmdSearch)->click();
        while (whole && f.lvwAdmRequests->Count() < all)
            QApplication::processEvents();
    }
    state.counters["rows"] = f.lvwAdmRequests->Count();
    f.Command1->click(); // today's few, so the list does not keep every request between cases
    QApplication::processEvents();
}
BENCHMARK_CAPTURE(BM_RequestsWindow, NameSearch, false, "SANTOS12", false)->Unit(benchmark::kMillisecond);
// one letter: nearly every request in the file
BENCHMARK_CAPTURE(BM_RequestsWindow, OneLetterFirstScreen, false, "A", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RequestsWindow, OneLetterWhole, false, "A", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RequestsWindow, Today, true, "SANTOS12", false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
