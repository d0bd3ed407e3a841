// The clinical summary of a confinement with 1,000 medicine lines and 200 radiology results:
// the whole build into the summary box beside its reads alone.
#include "chart/summary/ClinicalSummaryData.h"
#include "chart/summary/ClinicalSummaryTab.h"
#include "components/Confinement.h"
#include "foundation/state/Components.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

// Admission number that every seeded row carries and every benchmark reads, so seeding and reads
// meet on the same confinement.
const QString kAdmission = QStringLiteral("126009");
const QString kHospNum = QStringLiteral("H100009");

db::Connection &hospital()
{
    db::Connection &c = benchHospital([](db::Connection &c) {
        db::Transaction t(c);
        const QDateTime start = QDateTime::currentDateTime().addDays(-9);
        const char *drugs[] = {"PH0001", "PH0002", "PH0003", "PH0004", "PH0005"};
        const char *dosages[] = {"Q12", "OD", "STAT", "Q8", "PRN"};
        // Seeds 1,000 medicine lines. Drug and dosage cycle with i % 5, so i = 7 gives PH0003 with
        // STAT. RefNum groups ten lines per reference through i / 10, so i = 7 falls in B0. Lines
        // are ten minutes apart: the last is 999 × 600 s, about 6.9 days after start, which still
        // lies before now.
        for (int i = 0; i < 1000; ++i)
            c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IdNum, LocationID, ItemID, RefNum, Quantity, "
                                     "RevenueID, DosageID, TransDate) VALUES (?, ?, 'PH01', ?, ?, 1, 'PH', ?, ?)"),
                      {kHospNum, kAdmission, QLatin1String(drugs[i % 5]), QStringLiteral("B%1").arg(i / 10),
                       QLatin1String(dosages[i % 5]), start.addSecs(600 * i)});
        const char *tables[] = {"RADIOLOGY.tbXRResult", "RADIOLOGY.tbUlResult", "RADIOLOGY.tbCTResult"};
        const char *exams[] = {"XR003", "US003", "CT01"};
        // Deals 200 results over the three tables by i % 3, giving 67, 67 and 66 rows. Results are
        // hourly, so the last is 199 h, about 8.3 days, after start.
        for (int i = 0; i < 200; ++i)
            c.Execute(QStringLiteral("INSERT INTO %1 (RequestNum, IDNum, HospNum, ItemCode, TransDate, Interpretation) "
                                     "VALUES (?, ?, ?, ?, ?, ?)")
                          .arg(QLatin1String(tables[i % 3])),
                      {QStringLiteral("BR%1").arg(i), kAdmission, kHospNum, QLatin1String(exams[i % 3]), start.addSecs(3600 * i),
                       QStringLiteral("Finding %1: no acute abnormality; lungs clear, heart not enlarged.").arg(i)});
        t.commit();
    });
    // Static, so the globals set below keep pointing at live objects after this function returns.
    static components::clsConfinement confinement;
    static components::clsConfinementResults results;
    // A static initialiser runs only on the first call, so connections and globals are set once,
    // from the connection that call returned.
    static bool ready = [&c] {
        confinement.InitConnection(c, QString());
        results.InitConnection(c, QString());
        gNurseConfinement = &confinement;
        gNurseConfinementResults = &results;
        return gPatientSearch->ValidateAdmission(kAdmission);
    }();
    Q_UNUSED(ready);
    return c;
}

// Every read of the summary: the confinement's admission and patient, its medicines and its
// three kinds of results.
void BM_ReadConfinementResults(benchmark::State &state)
{
    hospital();
    for (auto _ : state) {
        // Each round makes all five reads: the admission, then the medicines and the three result
        // kinds.
        benchmark::DoNotOptimize(gPatientSearch->ValidateAdmission(kAdmission));
        for (const QString &kind : {ConfinementResultKind::Medications, ConfinementResultKind::Xray,
                                    ConfinementResultKind::Ultrasound, ConfinementResultKind::CTScan})
            benchmark::DoNotOptimize(ReadConfinementResults(kAdmission, kind));
    }
}
BENCHMARK(BM_ReadConfinementResults)->Unit(benchmark::kMillisecond);

void BM_BuildClinicalSummary(benchmark::State &state)
{
    hospital();
    QLineEdit txtId(kAdmission), txtPno(kHospNum);
    ClinicalSummaryTab page(&txtId, &txtPno, nullptr);
    // Loaded once outside the loop, so only the summary build is timed.
    page.LoadClinicalSummary();
    for (auto _ : state)
        page.cmdClinical_Click(0);
}
BENCHMARK(BM_BuildClinicalSummary)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
