// The package picker on the demo hospital with the stock rule on: choosing a package of 80
// items (stock of each read at its revenue's location), beside the bare statements the load
// makes; Accept of that package into a charge grid of 100 lines. Goals: under 50 ms a load,
// under 20 ms an Accept.
#include "billing/engine/EntryGridColumns.h"
#include "BenchHospital.h"
#include "WidgetBench.h"
#include "billing/charges/entry/frmCharge.h"
#include "billing/packages/PackageData.h"
#include "billing/packages/frmListPackage.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "server/Rows.h"

#include <QHash>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

const QString kPackage = QStringLiteral("BENCH80");
constexpr int kItems = 80;

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        // every stocked item of the demo, then services, to 80 lines
        const db::Recordset stocked = c.Query(QStringLiteral(
            "SELECT M.ItemID, M.ItemName, M.ItemClass FROM INVENTORY.tbInvMaster M JOIN INVENTORY.tbInvOnHand H ON H.ItemID = M.ItemID "
            "WHERE H.OnHand > 0 ORDER BY M.ItemID"));
        server::insertRow(c, "BUILD_FILE.tbCoAdmPackage",
                          {{"PackageID", kPackage}, {"Package", "BENCHMARK PACKAGE"}, {"GrossAmount", 9999.0}, {"PackageType", 5}});
        int line = 0;
        for (const QVariantList &r : stocked.rows()) {
            if (line == kItems)
                break;
            ++line;
            server::insertRow(c, "BUILD_FILE.tbCoAdmPackageItem",
                              {{"PackageID", kPackage}, {"LineNum", line}, {"RevenueID", r[2].toString() == "20" ? "PH" : "CS"},
                               {"ItemID", r[0]}, {"Description", r[1]}, {"Quantity", 1 + line % 3}, {"Amount", 100.0 / 3 * line},
                               {"DosageID", r[2].toString() == "20" ? "OD" : ""}});
        }
        while (line < kItems) {
            ++line;
            server::insertRow(c, "BUILD_FILE.tbCoAdmPackageItem",
                              {{"PackageID", kPackage}, {"LineNum", line}, {"RevenueID", "NR"}, {"ItemID", "NR01"},
                               {"Description", "PHOTOTHERAPY PER DAY"}, {"Quantity", 1}, {"Amount", 1200.0}, {"DosageID", ""}});
        }
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET AllowZeroOnHand = 1"));
    });
}

struct Picker {
    int boxes = 0;
    frmListPackage p;
    int row = 0;

    Picker()
    {
        hospital();
        ui::setMessageHandler([this](const ui::MessageRequest &m) {
            if (boxes++ == 0)
                qWarning("first box: %s", qPrintable(m.text)); // no item should be short
            return ui::Answer::OK;
        });
        p.Form_Load();
        for (int r = 1; r < p.mshflexPackage->Rows(); ++r)
            if (frmListPackage::packageColumns().text(*p.mshflexPackage, r, "Code") == kPackage)
                row = r;
    }
    ~Picker() { ui::setMessageHandler({}); }
    void choose()
    {
        p.mshflexPackage->setRow(row);
        p.ChoosePackage();
    }
};

void BM_ChoosePackage80(benchmark::State &state)
{
    Picker w;
    for (auto _ : state)
        w.choose();
    state.counters["items"] = w.p.mshflexPackageItems->Rows() - 1;
    state.counters["boxes"] = w.boxes;
}
BENCHMARK(BM_ChoosePackage80)->Unit(benchmark::kMillisecond);

// The statements of a load without the window: the items, each revenue's location once,
// then each stocked item's stock there.
void BM_ChoosePackage80_BareSQL(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state) {
        const db::Recordset items = c.Call(QStringLiteral("STATION.sp_Get_ADMPackage_Items"), {kPackage, 5});
        QHash<QString, QString> locations;
        for (const QVariantList &r : items.rows()) {
            const QString revenue = r[2].toString();
            if (!locations.contains(revenue)) {
                const db::Recordset loc = c.Query(QStringLiteral("SELECT ISNULL(LocationID, '') AS LocationID FROM BUILD_FILE.tbCoRevenueCode "
                                                                 "WHERE RevenueID = ?"),
                                                  {revenue});
                locations.insert(revenue, loc.IsEOF() ? QString() : loc["LocationID"].text());
            }
            if (!locations[revenue].isEmpty())
                benchmark::DoNotOptimize(c.Call(QStringLiteral("INVENTORY.Drug_Invent"), {locations[revenue], r[1]}));
        }
    }
}
BENCHMARK(BM_ChoosePackage80_BareSQL)->Unit(benchmark::kMillisecond);

// Accept into a grid of 100 typed lines (the grid is set up again outside the timing).
void BM_Accept80Into100Lines(benchmark::State &state)
{
    Picker w;
    w.choose();
    ui::FlexGrid source, leftOut;
    w.p.setSourceGrid(&source);
    w.p.setPackageGrid(&leftOut);
    const ui::ColumnTable &t = EntryGridColumns();
    for (auto _ : state) {
        state.PauseTiming();
        source.Clear();
        t.apply(source);
        source.setRows(101);
        for (int r = 1; r <= 100; ++r) {
            t.setText(source, r, "Dept", QStringLiteral("NR"));
            t.setText(source, r, "Item", QStringLiteral("NR%1").arg(r));
        }
        leftOut.Clear();
        leftOut.setRows(2);
        ExcludedPackageItemColumns().apply(leftOut);
        state.ResumeTiming();
        w.p.cmdOption[1]->click();
    }
    state.counters["lines"] = source.Rows() - 1;
    state.counters["boxes"] = w.boxes;
}
BENCHMARK(BM_Accept80Into100Lines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
