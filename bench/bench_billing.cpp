// The CDF bill summary of a long stay: 5,000 bill lines (and stock-card issues) and 20 CDF
// rows, among 50 other admissions' lines. Goal: under 50 ms. Beside it the bare time of its
// three reads.
#include "billing/cdf/CdfSummary.h"
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

constexpr int kLines = 5000, kCdfRows = 20, kOtherAdmissions = 50;
const QString kAdmission = QStringLiteral("CDF00001"), kHospNum = QStringLiteral("HCDF00001");

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        db::Transaction t(c);
        const QDateTime start = QDateTime::currentDateTime().addDays(-120);
        const char *codes[] = {"RM", "LB", "NU", "XR", "OX", "Z1", "SS", "CP", "MD", "AD"};
        for (int a = 0; a <= kOtherAdmissions; ++a) {
            const QString idNum = a == 0 ? kAdmission : QStringLiteral("CDFOTHER%1").arg(a);
            for (int i = 0; i < (a == 0 ? kLines : kLines / 10); ++i) {
                const QString code = QLatin1String(codes[i % 10]);
                c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                                         "TransDate, StationID, DrCr, LGRP) VALUES (?, ?, ?, ?, 1, ?, ?, 'BIL', ?, ?)"),
                          {idNum, QStringLiteral("C%1").arg(i), code, code == u"SS" ? QStringLiteral("SS2") : QStringLiteral("I%1").arg(i % 97),
                           code == u"Z1" || code == u"SS" ? -25.5 : 125.25, start.addSecs(600 * i), QStringLiteral("P"),
                           QStringLiteral("D")});
                if (i % 5 == 0)
                    c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (IdNum, LocationID, ItemID, RefNum, Quantity, Amount, "
                                             "RevenueID, TransDate) VALUES (?, 'PH01', '10001', ?, 1, 45.0, 'PH', ?)"),
                              {idNum, QStringLiteral("S%1").arg(i), start.addSecs(600 * i + 1)});
            }
            for (int r = 0; r < kCdfRows; ++r)
                c.Execute(QStringLiteral("INSERT INTO BILLING.tbParsCDFTransaction (hospnum, Amount, Utilized) VALUES (?, 1000.0, ?)"),
                          {a == 0 ? kHospNum : QStringLiteral("HCDFOTHER%1").arg(a), r % 4 == 0 ? 250.0 : 0.0});
        }
        t.commit();
    });
}

void BM_CDFSummary(benchmark::State &state)
{
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeCDFSummary(kAdmission, kHospNum));
}
BENCHMARK(BM_CDFSummary)->Unit(benchmark::kMillisecond);

void BM_CDFSummarySql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Call(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"), {kAdmission, QString()}));
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT Amount FROM BILLING.tbParsCDFTransaction WHERE hospnum = ?"), {kHospNum}));
        benchmark::DoNotOptimize(
            c.Query(QStringLiteral("SELECT SUM(Amount) AS Amount FROM BILLING.tbParsCDFTransaction WHERE hospnum = ?"), {kHospNum}));
        benchmark::DoNotOptimize(c.Call(QStringLiteral("BILLING.sp_Pars_Get_UtilizedCDF"), {kHospNum}));
    }
}
BENCHMARK(BM_CDFSummarySql)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
