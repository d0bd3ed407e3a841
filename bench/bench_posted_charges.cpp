// The posted-charges list of an admission with 2,000 lines (200 of them tank lines, half of
// their tanks open, and returned lines among them), among 100,000 lines of other admissions:
// read, filled, marked and painted. Goal: under 100 ms. Beside it the bare SQL of the
// station's procedure.
#include "billing/engine/PostedChargesData.h"
#include "billing/engine/PostedChargesList.h"
#include "foundation/settings/HospitalSettings.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

// The admission and the 50 others each get kLines lines, so 102,000 lines in all; every
// kTankEvery-th line is a tank line.
constexpr int kLines = 2000, kOtherAdmissions = 50, kTankEvery = 10;
const QString kAdmission = QStringLiteral("BENCH001");

db::Connection &hospital()
{
    db::Connection &c = benchHospital([](db::Connection &c) {
        db::Transaction t(c);
        const QDateTime start = QDateTime::currentDateTime().addDays(-30);
        for (int a = 0; a <= kOtherAdmissions; ++a) {
            // Admission 0 is kAdmission, and the rest are OTHER1 to OTHER50.
            const QString idNum = a == 0 ? kAdmission : QStringLiteral("OTHER%1").arg(a);
            for (int i = 0; i < kLines; ++i) {
                const bool tank = i % kTankEvery == 0;
                // Slip numbers pair the admission with the line, so a = 3, i = 40 gives "3-40",
                // which is unique for each line.
                const QString slip = QStringLiteral("%1-%2").arg(a).arg(i);
                c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                                         "TransDate, StationID, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, 'NIC', 'N001')"),
                          {idNum, slip, tank ? QStringLiteral("OX") : QStringLiteral("NU"),
                           tank ? QStringLiteral("OX002") : QStringLiteral("NU01"), i % 7 == 3 ? -1 : 1, 350.0,
                           start.addSecs(60 * i)});
                if (tank)
                    c.Execute(QStringLiteral("INSERT INTO STATION.tbOpenClosetank (StationID, IDNum, ItemID, Refnum, Status, openingtime) "
                                             "VALUES ('NIC', ?, 'OX002', ?, ?, ?)"),
                              {idNum, slip, (i / kTankEvery) % 2, start.addSecs(60 * i)});
            }
        }
        t.commit();
    });
    // Settings are loaded once per process, after the hospital exists; the station code below is
    // set again on every call.
    static bool settings = [&c] { return LoadHospitalSettings(c); }();
    Q_UNUSED(settings);
    gStationCode = QStringLiteral("NIC");
    return c;
}

void BM_PostedListSql(benchmark::State &state)
{
    // Called only for its side effects, so the data, settings and station code are in place before
    // timing starts.
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListPostedCharges(QStringLiteral("H100001"), kAdmission, gStationCode));
}
BENCHMARK(BM_PostedListSql)->Unit(benchmark::kMillisecond);

void BM_LoadPostedList(benchmark::State &state)
{
    hospital();
    QWidget form;
    auto *list = new ui::FlexGrid(&form);
    auto *message = new QLineEdit(&form);
    auto *closeTank = new QPushButton(&form), *reprint = new QPushButton(&form), *revoke = new QPushButton(&form);
    // The lambda gives the list the hospital number and admission it loads.
    PostedChargesList posted(&form, list, message, closeTank, reprint, revoke,
                             [] { return std::pair{QStringLiteral("H100001"), kAdmission}; });
    form.show();
    for (auto _ : state) {
        posted.Load();
        // Expects kLines + 1 rows (2,001), so a list that missed lines or took in another
        // admission's lines is reported as an error.
        if (list->Rows() != kLines + 1)
            state.SkipWithError("the list is not the admission's");
    }
}
BENCHMARK(BM_LoadPostedList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
