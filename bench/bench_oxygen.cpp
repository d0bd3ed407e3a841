// The PSI tank look-up over 200,000 readings (2,000 tanks of five items, a hundred readings
// each): the newest reading of one tank for its item, and for any item with the item's name
// (client "WEX"). Goal: under 5 ms.
#include "platform/db/Connection.h"
#include "billing/charges/oxygen/OxygenData.h"

#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

constexpr int kTanks = 2000, kReadingsPerTank = 100;

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        db::Transaction t(c);
        const QDateTime start = QDateTime::currentDateTime().addDays(-800);
        for (int i = 0; i < kTanks * kReadingsPerTank; ++i) {
            const int tank = i % kTanks, reading = i / kTanks;
            c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES (?, ?, ?, ?, ?)"),
                      {QStringLiteral("OX00%1").arg(1 + tank % 5), QString::number(10000 + tank), start.addSecs(600 * i),
                       2000 - reading * 10, 1990 - reading * 10});
        }
        t.commit();
    });
}

void BM_TankLookUp(benchmark::State &state)
{
    hospital();
    int tank = 0;
    for (auto _ : state) {
        const int t = tank++ % kTanks;
        benchmark::DoNotOptimize(ReadLatestTankReading(QStringLiteral("OX00%1").arg(1 + t % 5), QString::number(10000 + t), false));
    }
}
BENCHMARK(BM_TankLookUp)->Unit(benchmark::kMillisecond);

void BM_TankLookUpAnyItem(benchmark::State &state)
{
    hospital();
    int tank = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadLatestTankReading(QString(), QString::number(10000 + tank++ % kTanks), true));
}
BENCHMARK(BM_TankLookUpAnyItem)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
