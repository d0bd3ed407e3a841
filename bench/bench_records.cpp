// The administered-medicines form on a long stay of the generated hospital (180 days, 400
// medicine lines, 20,000 doses given): opening the form (the refresh and the list), a pick
// (the three lower grids), a dose saved, the medication sheet's first page; beside each its
// bare SQL. Goals: opening under 100 ms, a pick under 50 ms, a save under 50 ms (100 ms on
// PostgreSQL), the sheet's first page under a second. The same stay's fluid sheet of 60 days:
// one date loaded under 20 ms, the first page of every date printed under a second.
#include "BenchHospital.h"
#include "WidgetBench.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/CurrentChart.h"
#include "foundation/state/SignInAnswers.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "records/meds/AdministeredMedsData.h"
#include "records/fluid/FluidData.h"
#include "records/meds/frmAdministeredMeds.h"
#include "server/DataGenerator.h"
#include "server/InventoryGenerator.h"
#include "server/MedicineRequestGenerator.h"

#include <benchmark/benchmark.h>

namespace {

server::MedicineRequestOptions medicineOptions()
{
    return {.admissions = benchAdmissions()};
}

const QString &stay()
{
    static const QString id = server::longStayAdmission(medicineOptions(), 0);
    return id;
}

db::Connection &hospital()
{
    db::Connection &c = benchHospital([](db::Connection &conn) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(conn, now, {.admissions = benchAdmissions()});
        server::generateInventory(conn, now, {.admissions = benchAdmissions()});
        server::generateMedicineRequests(conn, now, medicineOptions());
    });
    gCurrentChart.idNum = stay();
    gCurrentChart.hospNum = c.Query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {stay()})[0].text();
    gValidatedUserId = QStringLiteral("N001");
    return c;
}

void BM_OpenForm(benchmark::State &state)
{
    hospital();
    int rows = 0;
    for (auto _ : state) {
        frmAdministeredMeds f;
        rows = f.MSHFlexList->Rows() - 1;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenForm)->Unit(benchmark::kMillisecond);

void BM_OpenForm_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state) {
        c.Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {stay()});
        benchmark::DoNotOptimize(c.Call(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), {stay()}).RecordCount());
    }
}
BENCHMARK(BM_OpenForm_BareSql)->Unit(benchmark::kMillisecond);

frmAdministeredMeds &form()
{
    static frmAdministeredMeds *f = [] {
        hospital();
        return new frmAdministeredMeds;
    }();
    return *f;
}

void BM_PickMedicine(benchmark::State &state)
{
    frmAdministeredMeds &f = form();
    const int rows = f.MSHFlexList->Rows() - 1;
    int n = 0;
    for (auto _ : state) {
        f.MSHFlexList->setRow(1 + n++ % rows);
        f.PickMedicine();
    }
    state.counters["doses shown"] = f.mshflexDetails->Rows() - 1;
}
BENCHMARK(BM_PickMedicine)->Unit(benchmark::kMillisecond);

void BM_PickMedicine_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const db::Recordset lines = c.Call(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), {stay()});
    const std::vector<QVariantList> &rows = lines.rows();
    size_t n = 0;
    for (auto _ : state) {
        const QVariantList &r = rows[n++ % rows.size()];
        const QString item = r[0].toString(), line = r[5].toString();
        c.Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_Administered_Medicines_PerItem"), {stay(), item});
        c.Call(QStringLiteral("INVENTORY.Drug_ListPostedDrugs"), {stay(), QStringLiteral("3"), item, line});
        benchmark::DoNotOptimize(c.Call(QStringLiteral("STATION.sp_Nurse_Get_AdministeredMeds_Details"), {stay(), item, line}).RecordCount());
    }
}
BENCHMARK(BM_PickMedicine_BareSql)->Unit(benchmark::kMillisecond);

void BM_SaveDose(benchmark::State &state)
{
    db::Connection &c = hospital();
    const db::Recordset line = c.Call(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), {stay()});
    Administration a;
    a.idNum = stay();
    a.drugId = line["Code"].text();
    a.requestNum = line["RequestNum"].text();
    a.transRequestNum = a.requestNum;
    a.nurseId = QStringLiteral("N001");
    a.quantity = 0.5;
    a.remarks = QStringLiteral("Half a vial.");
    a.advance = AdvanceEntry{a.idNum, a.drugId, QStringLiteral(" VIAL"), QStringLiteral("ml"), 10, 10, 5};
    for (auto _ : state) {
        a.administeredAt = QDateTime::currentDateTime();
        SaveAdministration(a);
    }
}
BENCHMARK(BM_SaveDose)->Unit(benchmark::kMillisecond);

void BM_SaveDose_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const db::Recordset line = c.Call(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), {stay()});
    const QString item = line["Code"].text(), number = line["RequestNum"].text();
    for (auto _ : state) {
        db::Transaction t(c);
        const qint64 transNum =
            c.Query(QStringLiteral("INSERT INTO STATION.tbNurse_AdministeredMedicines (IDNum, DrugID, Quantity, RequestNum, AdministeredDate, "
                                   "NurseID, EncodedBy, TransRequestNum, Remarks, EntryDate) VALUES (?, ?, 0.5, ?, ?, 'N001', 'N001', ?, "
                                   "'Half a vial.', GETDATE()) RETURNING TransNum"),
                    {stay(), item, number, QDateTime::currentDateTime(), number})["TransNum"]
                .value()
                .toLongLong();
        c.Execute(QStringLiteral("INSERT INTO STATION.tbAdvMedicineQty (IDNum, DrugID, DrugName, Unit, PostedAmount, CurrentAmount, "
                                 "AmountAdministered, NurseID, Transdate, Hostname, TransNo) "
                                 "VALUES (?, ?, ' VIAL', 'ml', 10, 10, 5, 'N001', GETDATE(), HOST_NAME(), ?)"),
                  {stay(), item, transNum});
        t.commit();
    }
}
BENCHMARK(BM_SaveDose_BareSql)->Unit(benchmark::kMillisecond);

void BM_SheetFirstPage(benchmark::State &state)
{
    hospital();
    int pages = 0;
    for (auto _ : state) {
        OpenReport(ReportFile(QStringLiteral("Medication_Sheet.rpt")), {stay(), gCurrentChart.hospNum, QStringLiteral("Rizal Ave.")});
        const auto doc = gReport->render();
        benchmark::DoNotOptimize(doc->pageTexts(0).size());
        pages = doc->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SheetFirstPage)->Unit(benchmark::kMillisecond);

// 60 days of the stay's fluid sheet, every shift and the 24-hour column filled; the last day.
QDate fluidSheet()
{
    static const QDate last = [] {
        db::Connection &c = hospital();
        const QDate today = QDate::currentDate();
        db::Transaction t(c);
        for (int d = 0; d < 60; ++d)
            for (int shift = 0; shift < 4; ++shift)
                c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseFluid (IDNum, DateEntered, Shift, Oral, Parenteral, InputTotal, Urine, "
                                         "Drainage, Others, OutputTotal, NurseID, Transdate) "
                                         "VALUES (?, ?, ?, '30', '45', '75', '40', '0', '2', '42', 'N001', GETDATE())"),
                          {stay(), today.addDays(-d), QString::number(shift)});
        t.commit();
        return today;
    }();
    return last;
}

void BM_FluidLoadDay(benchmark::State &state)
{
    const QDate day = fluidSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadFluidDay(stay(), day)[3][0].size());
}
BENCHMARK(BM_FluidLoadDay)->Unit(benchmark::kMillisecond);

void BM_FluidPrintAllFirstPage(benchmark::State &state)
{
    fluidSheet();
    for (auto _ : state) {
        OpenReport(ReportFile(QStringLiteral("FluidInOut.RPT")), {stay(), QStringLiteral("ALL"), QStringLiteral("BENCH, BABY")});
        benchmark::DoNotOptimize(gReport->render()->pageTexts(0).size());
    }
}
BENCHMARK(BM_FluidPrintAllFirstPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { hospital(); });
}
