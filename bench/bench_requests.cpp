// The chart's request grids for an admission with 1,000 requests of each kind (pending,
// processed, processed with a result): the whole reload of the page beside the bare reads.
// The pharmacy and the supply saves of 20 rows, the reprint list of an admission with 500 saves and the
// request form's first page, each beside its bare SQL.
#include "chart/frmFinal.h"
#include "chart/requests/NurseActivityData.h"
#include "components/requests/NurseRequests.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/report/Report.h"
#include "requests/pharmacy/PharmacySaveData.h"
#include "requests/pharmacy/RequestForm.h"
#include "requests/pharmacy/RequestReprintData.h"
#include "server/hospital/Hospital.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

// The admission whose requests are replaced with 3,000 lab requests for the grid benchmarks.
const QString kAdmission = QStringLiteral("126009");
const QString kSaves = QStringLiteral("126010"); // 500 pharmacy saves of two items

// Inserts 1,000 pharmacy rows for kSaves with request numbers 900000 to 900999, alternating
// between items MED0 and MED1. The time is start plus 3,600 × (i / 2), so rows 0 and 1 share hour
// 0 and rows 998 and 999 share hour 499. That gives 500 distinct saves, the last about 20.8 days
// after a start 30 days back, so all are in the past.
void seedSaves(db::Connection &c)
{
    db::Transaction t(c);
    const QDateTime start = QDateTime::currentDateTime().addDays(-30);
    for (int i = 0; i < 1000; ++i)
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, ItemDescription, "
                                 "Quantity, Amount, Frequency, StationID, RequestDate, RequestBy, StatFlag, DoctorName) "
                                 "VALUES (?, ?, 'PH', ?, ?, 2, 21, 'TID', 'NIC', ?, 'N001', 'N', 'MACARAEG, LORNA')"),
                  {QString::number(900000 + i), kSaves, QStringLiteral("MED%1").arg(i % 2), QStringLiteral("MEDICINE %1").arg(i % 2),
                   start.addSecs(3600 * (i / 2))});
    t.commit();
}

db::Connection &hospital()
{
    // The seed lambda is passed to benchHospital, which returns the connection used by every
    // benchmark in this file.
    return benchHospital([](db::Connection &c) {
        seedSaves(c);
        // Removing whatever rows kAdmission already has leaves exactly the 3,000 inserted below.
        c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE IDNum = ?"), {kAdmission});
        db::Transaction t(c);
        const QDateTime start = QDateTime::currentDateTime().addDays(-5);
        for (int i = 0; i < 3000; ++i) {
            // i % 3 spreads the rows evenly, giving 1,000 of each kind.
            const int kind = i % 3; // 0 pending, 1 processed, 2 processed with a result
            // The rows are one minute apart, so the 3,000 of them span 50 hours from a start five
            // days back.
            const QDateTime asked = start.addSecs(60 * i);
            // RequestNum is "RB" plus i padded to six digits, so i = 42 gives "RB000042". ItemID
            // cycles through 97 codes. Rows of kinds 1 and 2 get status "X" and a processing time
            // 30 minutes after the request. Only kind 2 also gets a result, 2 hours after the
            // request. Null QVariants leave those columns empty for pending rows.
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, "
                                         "ItemDescription, Quantity, StationID, RequestDate, RequestBy, RecordStatus, ProcessBy, "
                                         "ProcessDate, ResultBy, ResultDate) VALUES (?, ?, 'LB', ?, ?, 1, 'NIC', ?, 'N001', ?, ?, ?, ?, ?)"),
                          {QStringLiteral("RB%1").arg(i, 6, 10, QLatin1Char('0')), kAdmission, QStringLiteral("LB%1").arg(i % 97),
                           QStringLiteral("LABORATORY EXAM NUMBER %1").arg(i), asked, kind ? QVariant("X") : QVariant(),
                           kind ? QVariant("MT01") : QVariant(), kind ? QVariant(asked.addSecs(1800)) : QVariant(),
                           kind == 2 ? QVariant("MT02") : QVariant(), kind == 2 ? QVariant(asked.addSecs(7200)) : QVariant()});
        }
        t.commit();
    });
}

void BM_RequestReads(benchmark::State &state)
{
    hospital();
    for (auto _ : state) {
        for (const char *kind : {"1", "2", "3"})
            benchmark::DoNotOptimize(ReadNurseRequests(kAdmission, QLatin1String(kind)));
        benchmark::DoNotOptimize(ReadAssessmentStatus(kAdmission));
    }
}
BENCHMARK(BM_RequestReads)->Unit(benchmark::kMillisecond);

void BM_Get_CanPenProc(benchmark::State &state)
{
    hospital();
    // The chart is a single shared instance. The admission is typed into its ID box before the
    // loop so that Get_CanPenProc reloads the grids for kAdmission.
    frmFinal &chart = frmFinal::instance();
    chart.txtId->setText(kAdmission);
    for (auto _ : state)
        chart.Get_CanPenProc();
}
BENCHMARK(BM_Get_CanPenProc)->Unit(benchmark::kMillisecond);

// Builds a pharmacy save of 20 rows for kAdmission. Calling hospital() here makes sure the seed
// has run before the admission is read.
pharmacy::RequestSave twentyRows()
{
    pharmacy::RequestSave s;
    s.admission = benchAdmission(hospital(), kAdmission);
    s.patientType = QStringLiteral("I");
    s.requested = QDateTime::currentDateTime();
    s.userId = QStringLiteral("N001");
    s.stationCode = QStringLiteral("NIC");
    s.doctorCode = QStringLiteral("D001");
    s.doctorName = QStringLiteral("MACARAEG, LORNA");
    // Each row's values follow the field order of pharmacy::RequestRow. Codes and descriptions run
    // from MED0 to MED19; every other field is the same on all twenty rows.
    for (int i = 0; i < 20; ++i)
        s.rows.push_back({QStringLiteral("MED%1").arg(i), QStringLiteral("MEDICINE %1").arg(i), QStringLiteral("TID"),
                          QStringLiteral("3"), QStringLiteral("31.5"), QString(), QStringLiteral("0"), QStringLiteral("N"),
                          QStringLiteral("1 DROP")});
    return s;
}

void BM_PharmacySave20Rows(benchmark::State &state)
{
    hospital();
    // The save is built once, outside the loop, so only SaveRequests is timed.
    const pharmacy::RequestSave s = twentyRows();
    for (auto _ : state)
        benchmark::DoNotOptimize(pharmacy::SaveRequests(s));
}
BENCHMARK(BM_PharmacySave20Rows)->Unit(benchmark::kMillisecond);

// The same rows as bare statements: the counter, both inserts and the dosage updates.
void BM_PharmacySave20Rows_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const pharmacy::RequestSave s = twentyRows();
    // Request numbers start at 5000001 and keep rising across iterations, so no two inserted rows
    // ever share one.
    qint64 n = 5000000;
    for (auto _ : state) {
        db::Transaction t(c);
        for (const pharmacy::RequestRow &r : s.rows) {
            // The counter table is updated the way a save updates it, but its value is never read
            // back. The numbers come from n instead.
            c.Execute(QStringLiteral("UPDATE STATION.tbNurseRequestCounter SET RequestNum = RequestNum + 1"));
            const QString number = QString::number(++n);
            // Both tables receive the same row under the same number.
            for (const char *table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"}) {
                c.Execute(QStringLiteral("INSERT INTO %1 (RequestNum, IDNum, HospNum, RevenueID, ItemID, ItemDescription, Quantity, "
                                         "Amount, Frequency, RequestDate, RequestBy, StationID, StatFlag) "
                                         "VALUES (?, ?, ?, 'PH', ?, ?, 3, 31.5, ?, ?, ?, ?, ?)")
                              .arg(QLatin1String(table)),
                          {number, s.admission.idNum, s.admission.hospNum, r.code, r.description, r.frequency, s.requested, s.userId, s.stationCode,
                           r.stat});
                // r.dosage is dereferenced without a check. This relies on twentyRows setting a
                // dosage on every row.
                c.Execute(QStringLiteral("UPDATE %1 SET Frequency = ? WHERE RequestNum = ? AND IDNum = ? AND ItemID = ?")
                              .arg(QLatin1String(table)),
                          {*r.dosage, number, s.admission.idNum, r.code});
            }
        }
        t.commit();
    }
}
BENCHMARK(BM_PharmacySave20Rows_BareSql)->Unit(benchmark::kMillisecond);

// Twenty supplies: no dosage, quantity and amount as typed.
pharmacy::RequestSave twentySupplies()
{
    pharmacy::RequestSave s = twentyRows();
    s.revenue = QStringLiteral("CS");
    s.typedNumbers = true;
    for (pharmacy::RequestRow &r : s.rows) {
        r.frequency.clear();
        // Clearing the dosage marks these rows as supplies. The supply bare SQL below therefore
        // runs no dosage update.
        r.dosage.reset();
    }
    return s;
}

void BM_SupplySave20Rows(benchmark::State &state)
{
    hospital();
    const pharmacy::RequestSave s = twentySupplies();
    for (auto _ : state)
        benchmark::DoNotOptimize(pharmacy::SaveRequests(s));
}
BENCHMARK(BM_SupplySave20Rows)->Unit(benchmark::kMillisecond);

// The same rows as bare statements: the counter and both inserts.
void BM_SupplySave20Rows_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const pharmacy::RequestSave s = twentySupplies();
    // This uses its own rising range, starting at 6000001, apart from the pharmacy benchmark's.
    qint64 n = 6000000;
    for (auto _ : state) {
        db::Transaction t(c);
        for (const pharmacy::RequestRow &r : s.rows) {
            c.Execute(QStringLiteral("UPDATE STATION.tbNurseRequestCounter SET RequestNum = RequestNum + 1"));
            const QString number = QString::number(++n);
            for (const char *table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
                c.Execute(QStringLiteral("INSERT INTO %1 (RequestNum, IDNum, HospNum, RevenueID, ItemID, ItemDescription, Quantity, "
                                         "Amount, Frequency, RequestDate, RequestBy, StationID, StatFlag) "
                                         "VALUES (?, ?, ?, 'CS', ?, ?, 3, 31.5, '', ?, ?, ?, ?)")
                              .arg(QLatin1String(table)),
                          {number, s.admission.idNum, s.admission.hospNum, r.code, r.description, s.requested, s.userId, s.stationCode, r.stat});
        }
        t.commit();
    }
}
BENCHMARK(BM_SupplySave20Rows_BareSql)->Unit(benchmark::kMillisecond);

void BM_ReprintList500Saves(benchmark::State &state)
{
    hospital();
    // Reads the pharmacy ("PH") reprint list for kSaves: its 1,000 rows, 500 saves of two items
    // each.
    for (auto _ : state)
        benchmark::DoNotOptimize(pharmacy::ReadRequestTransactions(QStringLiteral("PH"), kSaves));
}
BENCHMARK(BM_ReprintList500Saves)->Unit(benchmark::kMillisecond);

void BM_ReprintList500Saves_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT RequestNum, RequestDate, RequestBy FROM STATION.tbNurseCommunicationFile "
                                                        "WHERE IDNum = ? AND RevenueID = 'PH'"),
                                         {kSaves}));
}
BENCHMARK(BM_ReprintList500Saves_BareSql)->Unit(benchmark::kMillisecond);

// The statement the list's procedure runs, alone: every column it reads, with the nurse's name.
void BM_ReprintList500Saves_ProcedureSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Query(
            QStringLiteral("SELECT R.RequestNum, R.RequestDate, ISNULL(R.RequestBy, '') AS RequestBy, R.ItemID, R.ItemDescription, "
                           "R.Frequency, R.Quantity, R.Remarks, "
                           "ISNULL(U.LastName || ', ' || U.FirstName || ' ' || ISNULL(U.MiddleName, ''), '') AS NurseName "
                           "FROM STATION.tbNurseCommunicationFile R LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = R.RequestBy "
                           "WHERE R.IDNum = ? AND R.RevenueID = ? AND ISNULL(R.RecordStatus, '') <> 'R'"),
            {kSaves, QStringLiteral("PH")}));
}
BENCHMARK(BM_ReprintList500Saves_ProcedureSql)->Unit(benchmark::kMillisecond);

// The form of the nurse's latest save, opened and laid out to its first page.
void BM_RequestFormFirstPage(benchmark::State &state)
{
    hospital();
    // These lines set the globals the request form reads for kSaves and user N001.
    gCurrentChart.idNum = kSaves;
    gCurrentChart.admission = ReadAdmission(kSaves).value_or(Admission{}); // as the chart header reads it
    gValidatedUserId = QStringLiteral("N001");
    const QString path = QStringLiteral(NURSERY_SOURCE_DIR "/reports/PHCSRequest.RPT");
    for (auto _ : state) {
        OpenReport(path, RequestFormValues(false, QStringLiteral("PH"), QString(), QStringLiteral("NICU-01")));
        // This reads gReport, which the OpenReport call just before it is relied on to have set.
        // Taking the first page's texts forces the render.
        benchmark::DoNotOptimize(gReport->render()->pageTexts(0));
    }
}
BENCHMARK(BM_RequestFormFirstPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
