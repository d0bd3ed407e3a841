// Item look-ups and stock-card postings on the generated hospital with its generated item
// master: each component call beside the bare statements it runs.
#include "BenchHospital.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "server/generators/DataGenerator.h"
#include "server/hospital/Hospital.h"
#include "server/generators/InventoryGenerator.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "WidgetBench.h"

namespace {

const QString kAdmission = QStringLiteral("90099990"); // a generated one still in the ward

// Generates the hospital and then its inventory, both with the same time and the same admission
// count.
db::Connection &hospital()
{
    return benchHospital([](db::Connection &conn) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(conn, now, {.admissions = benchAdmissions()});
        server::generateInventory(conn, now, {.admissions = benchAdmissions()});
    });
}

// One clsDrug serves the whole program. The comma expression runs InitConnection only on the first
// call, which is also where hospital() is first reached. Later calls only hand back its Drug().
components::DrugItem &drug()
{
    static components::clsDrug d;
    static bool ready = (d.InitConnection(hospital(), QString()), true);
    Q_UNUSED(ready);
    return d.Drug();
}

QString itemCode(int i)
{
    // Steps by 7919 through 0 to 15999, rounds down to a multiple of five and pads to six digits.
    // For example, i = 1 gives 7919, rounded to 7915, so X007915; i = 2 gives X015835.
    return QStringLiteral("X%1").arg((i * 7919) % 16000 / 5 * 5, 6, 10, QLatin1Char('0')); // medicines only
}

void BM_SearchDrug(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(drug().SearchDrug(itemCode(i++), QStringLiteral("20")));
}
BENCHMARK(BM_SearchDrug)->Unit(benchmark::kMicrosecond);

void BM_SearchDrugByAdmission(benchmark::State &state)
{
    int i = 0;
    // Same as BM_SearchDrug, but with kAdmission as the fourth argument and the third left empty.
    for (auto _ : state)
        benchmark::DoNotOptimize(drug().SearchDrug(itemCode(i++), QStringLiteral("20"), {}, kAdmission));
}
BENCHMARK(BM_SearchDrugByAdmission)->Unit(benchmark::kMicrosecond);

void BM_SearchDrug_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    int i = 0;
    for (auto _ : state) {
        // The two statements the search runs: the class's location, then the item.
        const db::Recordset l = c.Query(QStringLiteral("SELECT MIN(LocationID) AS LocationID FROM INVENTORY.tbInvLocation "
                                                       "WHERE InventoryType = ?"),
                                        {QStringLiteral("P")});
        // The first row's LocationID from the query above feeds this item query, whose subquery
        // reads the item's OnHand at that location.
        const db::Recordset rs = c.Query(
            QStringLiteral("SELECT M.ItemID, M.ItemName, M.Description, M.Inactive, M.ListPrice, M.AverageCost, "
                           "(SELECT H.OnHand FROM INVENTORY.tbInvOnHand H WHERE H.LocationID = ? AND H.ItemID = M.ItemID) AS OnHand "
                           "FROM INVENTORY.tbInvMaster M WHERE M.ItemID = ? AND M.ItemClass = ?"),
            {l["LocationID"].text(), itemCode(i++), QStringLiteral("20")});
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_SearchDrug_BareSql)->Unit(benchmark::kMicrosecond);

void BM_PickListTwoLetters(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state) {
        // The pick list is built anew each round, so its construction counts in the time along
        // with Search.
        components::frmDrugList list(c, QStringLiteral("AM"));
        list.Search();
        benchmark::DoNotOptimize(list.grdItems->Rows());
    }
}
BENCHMARK(BM_PickListTwoLetters)->Unit(benchmark::kMillisecond);

void BM_PickListTwoLetters_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    // Times the item read alone for the same two letters, with no window or grid.
    for (auto _ : state)
        benchmark::DoNotOptimize(components::ReadDrugListItems(c, QStringLiteral("AM")).size());
}
BENCHMARK(BM_PickListTwoLetters_BareSql)->Unit(benchmark::kMillisecond);

// Lines posted inside one transaction per 100, as a long charge slip; rolled back so the
// stock stays put between runs.
void BM_AppendStockCard(benchmark::State &state)
{
    db::Connection &c = hospital();
    components::DrugItem &d = drug();
    // This is set on the shared static component, so it stays off for anything that uses drug()
    // after this benchmark.
    d.LimitToOnHand = false;
    int i = 0;
    auto t = std::make_unique<db::Transaction>(c);
    // the lock a charge save takes once for its lines
    auto lockNow = [&c] { return AdmissionGate::take(c, *ReadAdmissionForWrite(c, kAdmission), Act::Dose); };
    // The lock comes from the admission read for writing inside the open transaction. A new lock
    // is taken each time the transaction is replaced.
    std::optional<db::AdmissionLock> lock = lockNow();
    for (auto _ : state) {
        // Posts one unit of itemCode(i) at 4,500 centavos. i advances only after the posting, so
        // consecutive lines get different codes.
        d.AppendStockCard(*lock, itemCode(i), "12/10/2026 02:30:00 PM", "900001", db::Quantity::whole(1), 0, db::Money::fromCentavos(4500),
                          "N001", "BID", "", "PH01", "", 1, "PH", "PH", {}, {}, {}, {}, "I", {}, {}, {}, 0);
        if (++i % 100 == 0) {
            state.PauseTiming();
            // The batch of 100 ends here uncommitted, and a new transaction with a new lock opens,
            // all outside the timing.
            t.reset();
            t = std::make_unique<db::Transaction>(c);
            lock = lockNow();
            state.ResumeTiming();
        }
    }
    // The last, partial batch is dropped the same way when the loop ends.
    t.reset();
}
BENCHMARK(BM_AppendStockCard)->Unit(benchmark::kMicrosecond);

void BM_AppendStockCard_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    int i = 0;
    auto t = std::make_unique<db::Transaction>(c);
    for (auto _ : state) {
        // A posting in bare SQL: one unit off PH01's on-hand count for the item, then the
        // stock-card line.
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = OnHand - 1 WHERE LocationID = ? AND ItemID = ?"),
                  {QStringLiteral("PH01"), itemCode(i)});
        c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (SequenceNumber, IdNum, ItemID, RefNum, PackageID, Quantity, "
                                 "Amount, LocationID) VALUES (?, ?, ?, '900001', '', 1, 45, 'PH01')"),
                  {qint64(-1 - i), kAdmission, itemCode(i)});
        if (++i % 100 == 0) {
            state.PauseTiming();
            t.reset();
            t = std::make_unique<db::Transaction>(c);
            state.ResumeTiming();
        }
    }
    t.reset();
}
BENCHMARK(BM_AppendStockCard_BareSql)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The callback handed over builds the shared drug component, and through it the seeded
    // hospital.
    return runWidgetBenchmarks(argc, argv, [] { drug(); });
}
