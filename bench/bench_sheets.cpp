// The discharge instructions sheet (older form) on the generated hospital, its 60-baby ward
// all with discharge orders and half of all admissions with a sheet and a plan: the list load,
// a pick (sheet and plan read into the form) and a sheet save, and the newer form's list
// and pick. Goals: each under 50 ms (the save under 100 ms on PostgreSQL). The newer sheet's
// save with 30 medicines: under 50 ms (100 ms on PostgreSQL); its medicines into the grid:
// under 20 ms.
#include "foundation/state/RequestGate.h"
#include "records/DischargeSheetData.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "records/sheetnew/DischargeDrugGrid.h"
#include "records/sheetnew/NewerSheetData.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "server/generators/DataGenerator.h"
#include "platform/ui/FlexGrid.h"

#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(c, now, {.admissions = benchAdmissions()});
        QStringList ward, all;
        for (db::Recordset rs = c.Query(QStringLiteral("SELECT IDNum, DcrDate FROM PATIENT_DATA.tbPatient ORDER BY IDNum")); !rs.IsEOF();
             rs.MoveNext()) {
            all << rs[0].text();
            if (rs[1].isNull())
                ward << rs[0].text();
        }
        db::Transaction t(c);
        for (const QString &id : ward)
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate) SELECT ?, 'F', ? "
                                     "WHERE NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?)"),
                      {id, now.addSecs(-3600), id}); // the generator gives some babies a notice already
        for (int i = 0; i < all.size(); i += 2) {
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeSheet (IDNum, Instructions, Medications, CheckUpTo, "
                                     "CheckUpInOn, EncodedBy, EncodeDate) VALUES (?, ?, ?, 'DR. REYES', '1 week', 'N001', ?)"),
                      {all[i], QStringLiteral("Breastfeed every 2 to 3 hours. Keep the cord dry."),
                       QStringLiteral("Multivitamin drops 0.5 mL once a day."), now.addDays(-1)});
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseHomeCarePlan (IDNum, PatientName, Age, OrderDate, Activitylevel, "
                                     "dietinstruction, treatment, whattoobserve, consideration, descriptionid, docname, docdate, "
                                     "receivedby, receiveddate, guardianname, dischargenurse, UserID, EncodeDate) "
                                     "VALUES (?, 'BABY', '3 D', ?, 'Rest', 'Breast milk', 'Cord care', 'Fever', 'None', 'HCP01', "
                                     "'REYES, ANA', ?, 'MOTHER', ?, 'MOTHER', 'N001', 'N001', ?)"),
                      {all[i], now, now.addDays(7), now, now});
        }
        t.commit();
        c.Execute(QStringLiteral("ANALYZE"));
    });
}

// The sheet in list mode, opened from the main window, on the generated hospital.
frmDCRInstructionMedicationSheet &sheet()
{
    static frmDCRInstructionMedicationSheet *f = [] {
        hospital();
        gStationCode = QStringLiteral("NIC");
        gClientName = QStringLiteral("ZOR");
        gDcrFromChart = false;
        return new frmDCRInstructionMedicationSheet;
    }();
    return *f;
}

void BM_SheetList(benchmark::State &state)
{
    frmDCRInstructionMedicationSheet &f = sheet();
    for (auto _ : state)
        f.LoadSheetPatientList();
    state.counters["rows"] = f.mshFlexDcrList->Rows() - 1;
}
BENCHMARK(BM_SheetList)->Unit(benchmark::kMillisecond);

void BM_SheetPick(benchmark::State &state)
{
    frmDCRInstructionMedicationSheet &f = sheet();
    f.LoadSheetPatientList();
    const int rows = f.mshFlexDcrList->Rows() - 1;
    int n = 0;
    for (auto _ : state) {
        f.mshFlexDcrList->setRow(1 + n++ % rows);
        f.PickPatient();
    }
}
BENCHMARK(BM_SheetPick)->Unit(benchmark::kMillisecond);

void BM_SheetSave(benchmark::State &state)
{
    frmDCRInstructionMedicationSheet &f = sheet();
    f.LoadSheetPatientList();
    const QString idNum = f.mshFlexDcrList->TextMatrix(1, 1);
    int n = 0;
    for (auto _ : state) {
        DischargeSheetSave s;
        s.admission = *ReadAdmission(idNum);
        s.instructions = QStringLiteral("Breastfeed every 2 to 3 hours. Visit %1.").arg(++n);
        s.medications = QStringLiteral("Multivitamin drops 0.5 mL once a day.");
        s.userId = QStringLiteral("N001");
        s.changed = true;
        // the sheet as the window read it when the nurse picked the baby, outside the timing
        state.PauseTiming();
        s.shown = *ReadDischargeSheet(idNum);
        s.transNum = s.shown.transNum;
        state.ResumeTiming();
        SaveDischargeSheet(s);
    }
}
BENCHMARK(BM_SheetSave)->Unit(benchmark::kMillisecond);

// The newer form in list mode, opened from the main window's alert.
frmDCRInstructionMedicationSheetNew &newSheet()
{
    static frmDCRInstructionMedicationSheetNew *f = [] {
        sheet();
        gDcrFromChart = false;
        auto *form = new frmDCRInstructionMedicationSheetNew;
        form->Form_Load();
        return form;
    }();
    return *f;
}

void BM_NewSheetList(benchmark::State &state)
{
    frmDCRInstructionMedicationSheetNew &f = newSheet();
    for (auto _ : state)
        f.LoadDischargeSheetList();
    state.counters["rows"] = f.mshFlexDcrList->Rows() - 1;
}
BENCHMARK(BM_NewSheetList)->Unit(benchmark::kMillisecond);

void BM_NewSheetPick(benchmark::State &state)
{
    frmDCRInstructionMedicationSheetNew &f = newSheet();
    f.LoadDischargeSheetList();
    const int rows = f.mshFlexDcrList->Rows() - 1;
    int n = 0;
    for (auto _ : state) {
        f.mshFlexDcrList->setRow(1 + n++ % rows);
        f.PickPatient();
    }
}
BENCHMARK(BM_NewSheetPick)->Unit(benchmark::kMillisecond);

// A sheet of 30 medicines for the first listed baby.
NewerSheetSave newSheetOf30()
{
    frmDCRInstructionMedicationSheetNew &f = newSheet();
    f.LoadDischargeSheetList();
    NewerSheetSave s;
    s.admission = *ReadAdmission(f.mshFlexDcrList->TextMatrix(1, 1));
    s.instructions = QStringLiteral("Breastfeed every 2 to 3 hours.");
    s.checkUpTo = QStringLiteral("REYES, ANA");
    s.followUp = QDate::currentDate().addDays(7);
    s.userId = QStringLiteral("N001");
    s.changed = true;
    for (int i = 1; i <= 30; ++i)
        s.drugs.push_back({QStringLiteral("MEDICINE %1 DROPS").arg(i), QStringLiteral("0.5 ML"), QStringLiteral("BID"),
                           QStringLiteral("7 DAYS"), QStringLiteral("8"), QStringLiteral("8"), QString(), QString()});
    return s;
}

// What the window shows of `s`'s baby before a save: her sheet and medicines as stored.
void shownAsStored(NewerSheetSave &s)
{
    if (const std::optional<DischargeSheet> sheet = ReadDischargeSheet(s.admission.idNum))
        s.shownSheet = *sheet;
    s.shownDrugs = drugsOf(LoadNurseMedications(s.admission.idNum));
}

void BM_NewSheetSave(benchmark::State &state)
{
    NewerSheetSave s = newSheetOf30();
    for (auto _ : state) {
        state.PauseTiming();
        shownAsStored(s);
        state.ResumeTiming();
        SaveNewerSheet(s);
    }
}
BENCHMARK(BM_NewSheetSave)->Unit(benchmark::kMillisecond);

void BM_DrugGridLoad(benchmark::State &state)
{
    NewerSheetSave s = newSheetOf30();
    shownAsStored(s);
    SaveNewerSheet(s);
    DischargeDrugGrid grid;
    grid.resize(1000, 400);
    grid.show();
    for (auto _ : state)
        grid.LoadDischargeMedications(s.admission.idNum);
    state.counters["rows"] = grid.grdDrugs->Rows() - 1;
}
BENCHMARK(BM_DrugGridLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
