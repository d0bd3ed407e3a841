// Opening a chart from the ward list on a generated hospital of 100,000 admissions: the
// nurse's double-click on a row to the chart shown with its first page painted, the first
// opening of the program (no chart window yet) and the next one (another baby, after "Back
// to Patient List"), each beside the bare SQL of the statements that opening sends, run
// directly. Median of five openings.
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "server/generators/DataGenerator.h"
#include "shell/frmSearch.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <utility>
#include <vector>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        if (c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA.tbPatient"))["n"].toInt32() < 1000)
            server::generateHospital(c, QDateTime::currentDateTime(), {.admissions = benchAdmissions()});
    });
}

// The ward list on screen with its rows, as the nurse has it before she opens a chart.
frmSearch &wardList()
{
    hospital();
    frmSearch &list = frmSearch::instance();
    if (!list.isVisible()) {
        list.resize(1100, 560);
        list.show();
        list.Search();
        QApplication::processEvents();
    }
    return list;
}

// The babies the openings take in turn: each opening is of another baby than the last.
int babyRow(int turn)
{
    const int babies = std::min(6, wardList().MSHFlexList->Rows() - 1);
    return 1 + turn % std::max(1, babies);
}

// The double-click on `row`: the click that picks it, then the double-click that opens the
// chart; done when the header is loaded and the window painted.
void doubleClickRow(int row)
{
    frmSearch &list = wardList();
    list.MSHFlexList->setRow(row);
    emit list.MSHFlexList->Picked();
    emit list.MSHFlexList->DblClick();
    frmFinal &chart = frmFinal::instance();
    while (chart.Timer1->isActive())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    chart.repaint();
}

// "Back to Patient List" without its question, and what it left to do done.
void backToList()
{
    if (frmFinal::isLoaded())
        frmFinal::instance().closeToPatientList();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// A program with no chart window yet.
void noChartWindow()
{
    backToList();
    ui::SingleInstance<frmFinal>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using Statements = std::vector<std::pair<QString, QVariantList>>;

// The statements one opening of `row` sends, as the chart's code wrote them.
Statements statementsOfOpening(int row)
{
    db::Connection &c = hospital();
    Statements sent;
    c.setStatementObserver([&](const QString &sql, const QVariantList &params) { sent.emplace_back(sql, params); });
    doubleClickRow(row);
    c.setStatementObserver({});
    return sent;
}

bool isRead(const QString &sql)
{
    const QString s = sql.trimmed();
    return s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
}

void runBare(benchmark::State &state, const Statements &sent)
{
    db::Connection &c = hospital();
    int reads = 0;
    for (const auto &[sql, params] : sent)
        reads += isRead(sql);
    for (auto _ : state) {
        for (const auto &[sql, params] : sent) {
            if (isRead(sql))
                benchmark::DoNotOptimize(c.Query(sql, params).RecordCount());
        }
    }
    state.counters["reads"] = reads;
    state.counters["others"] = double(sent.size()) - reads; // sent by the window, not run bare
}

void BM_FirstOpeningWindow(benchmark::State &state)
{
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        noChartWindow();
        const int row = babyRow(turn++);
        state.ResumeTiming();
        doubleClickRow(row);
    }
    backToList();
}
BENCHMARK(BM_FirstOpeningWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FirstOpeningSql(benchmark::State &state)
{
    noChartWindow();
    const Statements sent = statementsOfOpening(babyRow(0));
    backToList();
    runBare(state, sent);
}
BENCHMARK(BM_FirstOpeningSql)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NextOpeningWindow(benchmark::State &state)
{
    int turn = 0;
    doubleClickRow(babyRow(turn++));
    for (auto _ : state) {
        state.PauseTiming();
        backToList();
        const int row = babyRow(turn++);
        state.ResumeTiming();
        doubleClickRow(row);
    }
    backToList();
}
BENCHMARK(BM_NextOpeningWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NextOpeningSql(benchmark::State &state)
{
    doubleClickRow(babyRow(0));
    backToList();
    const Statements sent = statementsOfOpening(babyRow(1));
    backToList();
    runBare(state, sent);
}
BENCHMARK(BM_NextOpeningSql)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
