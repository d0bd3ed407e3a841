// The grid alone with a ward list of 100,000 rows made in memory: the fill, the colours
// the ward list gives every cell, the first paint of what is in view, and the memory the
// grid adds (resident set from /proc/self/statm, and the heap in use, which a freed and
// reused heap does not hide).
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "shell/frmSearch.h"

#include <QApplication>
#include <QDateTime>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include "BenchMemory.h"
#include <malloc.h>

namespace {

constexpr int kRows = 100000;

const db::Recordset &wardRecords()
{
    static const db::Recordset rs = [] {
        std::vector<QVariantList> rows;
        rows.reserve(kRows);
        const QDateTime start(QDate(2021, 1, 1), QTime(8, 0));
        for (int i = 0; i < kRows; ++i) {
            // as SQLite hands them over: dates are text
            const auto at = [&](qint64 secs) { return start.addSecs(qint64(i) * 1500 + secs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
            const QString adm = at(0);
            rows.push_back({QStringLiteral("%1").arg(300000 + i, 8, 10, QLatin1Char('0')),
                            QStringLiteral("%1").arg(700000 + i), QStringLiteral("DELA CRUZ%1, BABY GIRL M.").arg(i % 997),
                            adm, i % 3 ? QVariant() : QVariant(at(4 * 86400)), i % 5 ? QVariant() : QVariant(at(5 * 86400)),
                            QStringLiteral("%1").arg(i % 7 == 0 ? 1 : 0), i % 7 ? QString() : QStringLiteral("CSWD"),
                            QStringLiteral("NICU-%1").arg(i % 40), at(-3600)});
        }
        return db::Recordset({"HospNum", "IDNum", "PatientName", "AdmDate", "DcrDate", "BillingDate", "CashBasis",
                              "CashBasisRemarks", "RoomID", "BirthDate"},
                             std::move(rows));
    }();
    return rs;
}

double heapMiB()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

std::unique_ptr<ui::FlexGrid> wardGrid()
{
    auto g = std::make_unique<ui::FlexGrid>();
    g->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    PatientListColumns().apply(*g); // the ward list's own columns, each naming its field
    return g;
}

// The ward list's banding: every data cell gets a back and a fore colour.
void colourRows(ui::FlexGrid &g)
{
    g.setRedraw(false);
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 1; c < g.Cols(); ++c) {
            g.setCellBackColor(r, c, r % 2 ? ui::RGB(255, 255, 255) : ui::RGB(235, 245, 255));
            g.setCellForeColor(r, c, r % 7 ? ui::SysColor::WindowText : ui::RGB(0, 0, 192));
        }
    g.setRedraw(true);
}

// The ward list's way for a long list: dates formatted and rows coloured as they are shown.
void lazyLook(ui::FlexGrid &g)
{
    for (int c : {4, 5, 6})
        g.setColFormat(c, [](const QString &t) { return ui::reformatDate(t, QStringLiteral("mm/dd/yyyy hh:mm AM/PM")); });
    g.setColFormat(10, [](const QString &t) { return ui::reformatDate(t, QStringLiteral("mm/dd/yyyy")); });
    const ui::FlexGrid *grid = &g;
    g.setRowColours([grid](int r) {
        const bool billed = !grid->TextMatrix(r, 6).isEmpty();
        return ui::FlexGrid::RowColours{billed ? ui::RGB(0, 0, 255) : ui::SysColor::WindowText,
                                        r % 2 ? ui::RGB(255, 255, 255) : ui::RGB(235, 245, 255)};
    });
}

enum class Look { None, EveryCell, OnDemand };

template <Look Colour>
void fill(benchmark::State &state)
{
    const db::Recordset &rs = wardRecords();
    bool measured = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = wardGrid();
        const double rss = residentMiB(), heap = heapMiB();
        state.ResumeTiming();
        g->setDataSource(rs, ui::FlexGrid::Headings::Keep);
        if (Colour == Look::EveryCell)
            colourRows(*g);
        else if (Colour == Look::OnDemand)
            lazyLook(*g);
        state.PauseTiming();
        if (!measured) { // later rounds reuse the freed heap: only the first shows what the grid takes
            state.counters["rss_MiB"] = residentMiB() - rss;
            state.counters["heap_MiB"] = heapMiB() - heap;
            measured = true;
        }
        g.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
}

void BM_GridFill100k(benchmark::State &state) { fill<Look::None>(state); }
BENCHMARK(BM_GridFill100k)->Unit(benchmark::kMillisecond);

void BM_GridFillColoured100k(benchmark::State &state) { fill<Look::EveryCell>(state); }
BENCHMARK(BM_GridFillColoured100k)->Unit(benchmark::kMillisecond);

void BM_GridFillColouredOnDemand100k(benchmark::State &state) { fill<Look::OnDemand>(state); }
BENCHMARK(BM_GridFillColouredOnDemand100k)->Unit(benchmark::kMillisecond);

// The first screen of a list just filled and given its look on demand.
void BM_GridFirstPaintOnDemand100k(benchmark::State &state)
{
    auto g = wardGrid();
    g->resize(1200, 800);
    g->show();
    QApplication::processEvents();
    for (auto _ : state) {
        g->setDataSource(wardRecords(), ui::FlexGrid::Headings::Keep);
        lazyLook(*g);
        benchmark::DoNotOptimize(g->grab().cacheKey());
    }
}
BENCHMARK(BM_GridFirstPaintOnDemand100k)->Unit(benchmark::kMillisecond);

void BM_GridFirstPaint100k(benchmark::State &state)
{
    auto g = wardGrid();
    g->setDataSource(wardRecords(), ui::FlexGrid::Headings::Keep);
    colourRows(*g);
    g->resize(1200, 800);
    g->show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming(); // each round paints a list just filled, as the nurse first sees it
        g->setDataSource(wardRecords(), ui::FlexGrid::Headings::Keep);
        state.ResumeTiming();
        benchmark::DoNotOptimize(g->grab().cacheKey());
    }
}
BENCHMARK(BM_GridFirstPaint100k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wardRecords(); // made before any grid is measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
