// The receivable update window on the generated hospital, its admissions billed more than
// six months ago invoiced: a last-name search listing a few hundred open admissions with
// their colour marks (goal: under 150 ms), and the posted lines of a long stay, 5,000 lines
// under 500 slips among 50 other admissions' lines (goal: under 200 ms). Beside each the
// bare procedure.
#include "billing/charges/posted/PostedChargesData.h"
#include "billing/receivable/ReceivableData.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "foundation/Globals.h"
#include "foundation/settings/HospitalSettings.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "server/DataGenerator.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

constexpr int kLines = 5000, kLinesPerSlip = 10, kOtherAdmissions = 50;
const QString kLastName = QStringLiteral("GAR"); // one family-name head in thirty

// The last generated admission: still in the ward, made a stay of 180 days.
QString generated(const char *prefix, int i)
{
    return QLatin1String(prefix) + QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
}
QString longStay()
{
    return generated("9", benchAdmissions() - 1);
}
QString longStayHospNum()
{
    return generated("G", benchAdmissions() - 1);
}

db::Connection &hospital()
{
    db::Connection &c = benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(c, now, {.admissions = benchAdmissions()});
        db::Transaction t(c);
        // billing closed the accounts it billed long ago
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET InvoiceDate = BillingDate WHERE BillingDate < ?"),
                  {now.addMonths(-6)});
        const QDateTime start = now.addDays(-180);
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AdmDate = ? WHERE IDNum = ?"), {start, longStay()});
        const char *codes[] = {"NU", "RM", "LB", "XR", "OX"};
        for (int a = 0; a <= kOtherAdmissions; ++a) {
            const QString idNum = a == 0 ? longStay() : generated("9", benchAdmissions() - 2 - a);
            const int lines = a == 0 ? kLines : kLines / 10;
            for (int i = 0; i < lines; ++i)
                c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                                         "TransDate, StationID, UserID) VALUES (?, ?, ?, ?, 1, ?, ?, 'NIC', 'N001')"),
                          {idNum, QStringLiteral("R%1-%2").arg(a).arg(i / kLinesPerSlip), QLatin1String(codes[i % 5]),
                           QStringLiteral("NU01"), 125.5, start.addSecs(qint64(180) * 86400 * i / lines)});
        }
        t.commit();
    });
    static bool settings = [&c] { return LoadHospitalSettings(c); }();
    Q_UNUSED(settings);
    gStationCode = QStringLiteral("NIC");
    return c;
}

void BM_ReceivableSearch(benchmark::State &state)
{
    hospital();
    ReceivablePatient patient;
    frmSearchRecievable search(patient, [](const char *, bool) {});
    search.show();
    search.txtSearch[0]->setText(kLastName);
    for (auto _ : state) {
        search.LoadReceivablePatients();
        if (search.MSHFlexList->Rows() < 101)
            state.SkipWithError("the search did not list a few hundred admissions");
    }
    state.counters["rows"] = search.MSHFlexList->Rows() - 1;
}
BENCHMARK(BM_ReceivableSearch)->Unit(benchmark::kMillisecond);

void BM_ReceivableSearchSql(benchmark::State &state)
{
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListReceivablePatients(kLastName, QString(), QString()));
}
BENCHMARK(BM_ReceivableSearchSql)->Unit(benchmark::kMillisecond);

void BM_ReceivablePostedList(benchmark::State &state)
{
    hospital();
    frmRecievable &window = frmRecievable::instance();
    window.txtPno->setText(longStayHospNum());
    window.txtId->setText(longStay());
    window.show();
    for (auto _ : state) {
        window.LoadPostedCharges();
        if (window.MSHFlexList->Rows() != kLines + 1)
            state.SkipWithError("the list is not the long stay's");
    }
    frmRecievable::unload();
}
BENCHMARK(BM_ReceivablePostedList)->Unit(benchmark::kMillisecond);

void BM_ReceivablePostedListSql(benchmark::State &state)
{
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListPostedCharges(longStayHospNum(), longStay(), gStationCode));
}
BENCHMARK(BM_ReceivablePostedListSql)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // the generated hospital is made before the first timing
    return runWidgetBenchmarks(argc, argv, [] { hospital(); });
}
