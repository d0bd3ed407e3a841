// The administered-medicines form on a long stay of the generated hospital (180 days, 400
// medicine lines, 20,000 doses given): opening the form (the refresh and the list), a pick
// (the three lower grids), a dose saved, the medication sheet's first page; beside each its
// bare SQL. Goals: opening under 100 ms, a pick under 50 ms, a save under 50 ms (100 ms on
// PostgreSQL), the sheet's first page under 100 ms (read from its first rows), every page of it
// beside its whole query. The same stay's fluid sheet of 60 days:
// one date loaded under 20 ms, the first page of every date printed under a second.
// The stay's 2,000 postings listed under 50 ms, a 30-line credit memo reprinted to its first
// page under a second; a transcription save of 30 rows under 50 ms (100 ms on PostgreSQL), the
// stay's transcription status list of 500 notes under 50 ms. A direct return of 30 lines on one
// credit memo under 50 ms (100 ms on PostgreSQL).
#include "BenchHospital.h"
#include "ReportSql.h"
#include "WidgetBench.h"
#include "components/search/PatientInfo.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/state/Settings.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "records/meds/AdministeredMedsData.h"
#include "records/fluid/FluidData.h"
#include "records/meds/frmAdministeredMeds.h"
#include "records/posted/PostedItemsData.h"
#include "records/posted/frmListPosted.h"
#include "records/returns/ReturnsPostData.h"
#include "records/transcription/TranscriptionData.h"
#include "records/transcription/frmTranscriptionStatus.h"
#include "server/generators/DataGenerator.h"
#include "server/generators/InventoryGenerator.h"
#include "server/generators/MedicineRequestGenerator.h"

#include <QPainter>
#include <QPicture>
#include <QSet>
#include <benchmark/benchmark.h>

namespace {

server::MedicineRequestOptions medicineOptions()
{
    // The same options feed both the medicine-request generator and `stay()`, so the long stay is
    // looked up among the admissions those requests were generated for.
    return {.admissions = benchAdmissions()};
}

const QString &stay()
{
    // A function-local static, computed on the first call only, so every benchmark and every setup
    // step in the process works on the same admission, the one at index 0.
    static const QString id = server::longStayAdmission(medicineOptions(), 0);
    return id;
}

db::Connection &hospital()
{
    // The generators run in this order inside the callback handed to `benchHospital`: hospital,
    // then inventory, then medicine requests, all stamped with the same `now`.
    db::Connection &c = benchHospital([](db::Connection &conn) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(conn, now, {.admissions = benchAdmissions()});
        server::generateInventory(conn, now, {.admissions = benchAdmissions()});
        server::generateMedicineRequests(conn, now, medicineOptions());
    });
    // the long stay is still in the ward: a dose is refused for a baby who has gone home
    static const bool admitted = [&c] {
        // The enclosing static initializer runs once per process, so the discharge date is cleared
        // a single time however often `hospital()` is called.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = NULL WHERE IDNum = ?"), {stay()});
        return true;
    }();
    Q_UNUSED(admitted);
    // These globals are reset on every call, not only the first, so whichever benchmark runs
    // first, the current chart and the signed-in user point at the long stay.
    gCurrentChart.idNum = stay();
    // A missing admission gives an empty `Admission` here rather than an error; the save
    // benchmarks dereference `ReadAdmission` directly instead.
    gCurrentChart.admission = ReadAdmission(stay()).value_or(Admission{}); // as the chart header reads it
    // Takes the first column of the first row, so the stay's patient row must exist.
    gCurrentChart.hospNum = c.Query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {stay()})[0].text();
    gValidatedUserId = QStringLiteral("N001");
    return c;
}

// A fresh form is built and destroyed in every iteration, so the time includes whatever its
// construction does. The row count drops one grid row for the header and is kept from the last
// iteration.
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
        // The same two procedures in order: the insert into the nurse's medicine table, then the
        // read. Only the second result's count is kept from the optimizer.
        c.Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {stay()});
        benchmark::DoNotOptimize(c.Call(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), {stay()}).RecordCount());
    }
}
BENCHMARK(BM_OpenForm_BareSql)->Unit(benchmark::kMillisecond);

// One form, created on first use and kept for the whole process, so the pick benchmark times
// `PickMedicine` alone and not the form's construction.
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
        // Cycles through the data rows 1 to `rows`, skipping the header row 0. With 400 lines, n =
        // 0 picks row 1, n = 399 picks row 400, and n = 400 wraps back to row 1.
        f.MSHFlexList->setRow(1 + n++ % rows);
        f.PickMedicine();
    }
    // Read once after the loop, so it counts the details grid of the last pick only.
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
        // Cycles through the medicine lines as the form's pick does. Columns 0 and 5 of the
        // procedure's rows supply the item and the line passed to the three detail procedures.
        const QVariantList &r = rows[n++ % rows.size()];
        const QString item = r[0].toString(), line = r[5].toString();
        // One call for each of the three lower grids of the form, in the order the bare pick
        // issues them.
        c.Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_Administered_Medicines_PerItem"), {stay(), item});
        c.Call(QStringLiteral("INVENTORY.Drug_ListPostedDrugs"), {stay(), QStringLiteral("3"), item, line});
        benchmark::DoNotOptimize(c.Call(QStringLiteral("STATION.sp_Nurse_Get_AdministeredMeds_Details"), {stay(), item, line}).RecordCount());
    }
}
BENCHMARK(BM_PickMedicine_BareSql)->Unit(benchmark::kMillisecond);

void BM_SaveDose(benchmark::State &state)
{
    db::Connection &c = hospital();
    // `line[...]` reads from this recordset, so the save below uses the first medicine line the
    // procedure returns.
    const db::Recordset line = c.Call(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), {stay()});
    // the generated doses use up what was posted; enough more for every save measured
    c.Execute(QStringLiteral("UPDATE STATION.tbNursePatientMedicines SET Requested = Requested + 100000 WHERE IDNum = ? AND RequestNum = ?"),
              {stay(), line["RequestNum"].value()});
    // Built once outside the loop; only `administeredAt` changes per iteration. The half dose and
    // the advance figures of 10, 10 and 5 are repeated as literals in the bare-SQL save.
    Administration a;
    a.admission = *ReadAdmission(stay());
    a.drugId = line["Code"].text();
    a.requestNum = line["RequestNum"].text();
    a.transRequestNum = a.requestNum;
    a.nurseId = QStringLiteral("N001");
    a.quantity = db::Dose::read(QStringLiteral("1/2"));
    a.remarks = QStringLiteral("Half a vial.");
    a.advance = AdvanceEntry{stay(), a.drugId, QStringLiteral(" VIAL"), QStringLiteral("ml"), db::Dose::whole(10), db::Dose::whole(10), db::Dose::whole(5)};
    StatementTally tally(c);
    for (auto _ : state) {
        a.administeredAt = QDateTime::currentDateTime();
        // The tally brackets only the save call, so changing the timestamp is left out of the
        // statement count.
        tally.begin();
        const bool saved = SaveAdministration(a).transNum.has_value();
        tally.end();
        // A save without a transaction number is treated as refused. The loop stops there instead
        // of timing refusals, and the tally is still reported below.
        if (!saved) {
            state.SkipWithError("the dose was refused: nothing left of the medicine");
            break;
        }
    }
    tally.report(state);
}
BENCHMARK(BM_SaveDose)->Unit(benchmark::kMillisecond);

void BM_SaveDose_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const db::Recordset line = c.Call(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), {stay()});
    const QString item = line["Code"].text(), number = line["RequestNum"].text();
    // the rows the save locks: the admission, the medicine row and its slip's stock lines
    const QString lockMedicine = QStringLiteral("SELECT M.RequestNum FROM STATION.tbNursePatientMedicines M "
                                                "JOIN INVENTORY.tbInvStockcard S ON S.IdNum = M.IDNum AND S.ItemID = M.ItemID "
                                                "AND S.RefNum = M.RefNum WHERE M.IDNum = ? AND M.RequestNum = ?")
                                 + c.dialect().lockRows();
    StatementTally tally(c);
    for (auto _ : state) {
        tally.begin();
        // One transaction per iteration, committed at its end, so every save's locks are released
        // before the next save takes them again.
        db::Transaction t(c);
        // Lock order matches the comment above: the admission first, then the medicine row joined
        // to its stock lines, then the writes.
        lockAdmissionRow(c, stay());
        c.Query(lockMedicine, {stay(), line["RequestNum"].value()});
        // The new `TransNum` comes back from the insert itself and is needed as `TransNo` of the
        // advance-quantity row written next.
        const qint64 transNum =
            c.Query(QStringLiteral("INSERT INTO STATION.tbNurse_AdministeredMedicines (IDNum, DrugID, Quantity, RequestNum, AdministeredDate, "
                                   "NurseID, EncodedBy, TransRequestNum, Remarks, EntryDate) VALUES (?, ?, 0.5, ?, ?, 'N001', 'N001', ?, "
                                   "'Half a vial.', GETDATE()) RETURNING TransNum"),
                    {stay(), item, number, QDateTime::currentDateTime(), number})["TransNum"]
                .value()
                .toLongLong();
        // The advance row repeats the values `BM_SaveDose` gives its `AdvanceEntry`: 10 posted, 10
        // current, 5 administered.
        c.Execute(QStringLiteral("INSERT INTO STATION.tbAdvMedicineQty (IDNum, DrugID, DrugName, Unit, PostedAmount, CurrentAmount, "
                                 "AmountAdministered, NurseID, Transdate, Hostname, TransNo) "
                                 "VALUES (?, ?, ' VIAL', 'ml', 10, 10, 5, 'N001', GETDATE(), HOST_NAME(), ?)"),
                  {stay(), item, transNum});
        t.commit();
        tally.end();
    }
    tally.report(state);
}
BENCHMARK(BM_SaveDose_BareSql)->Unit(benchmark::kMillisecond);

// The sheet's first page as the viewer shows it: filled, the first page laid out and drawn;
// the later pages wait until the nurse turns to them or prints.
void BM_SheetFirstPage(benchmark::State &state)
{
    hospital();
    // Kept outside the loop so the last rendered document can be checked and counted after timing
    // ends.
    std::shared_ptr<const report::ReportDocument> doc;
    for (auto _ : state) {
        // `OpenReport` is followed by `gReport->render()`, so the report rendered is the one just
        // opened with the stay, its hospital number and the address.
        OpenReport(ReportFile(QStringLiteral("Medication_Sheet.rpt")), {stay(), gCurrentChart.hospNum, QStringLiteral("Rizal Ave.")});
        doc = gReport->render();
        // Painting page 0 into a `QPicture` makes the first page actually draw without a window,
        // as the viewer's first view would.
        QPicture page;
        QPainter p(&page);
        doc->paintPage(p, 0);
    }
    // Only the last iteration's document is checked. A first page without the word "Given" marks
    // the run as an error, not a timing.
    if (doc && !doc->pageTexts(0).contains(QStringLiteral("Given")))
        state.SkipWithError("the first page lists no dose");
    state.counters["pages"] = doc ? doc->pageCount() : 0;
}
BENCHMARK(BM_SheetFirstPage)->Unit(benchmark::kMillisecond);

// The sheet's own queries, as its report file holds them, up to the rows its first page is
// laid out from.
void BM_SheetFirstPage_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const report::ReportDefinition def = report::loadReportDefinition(ReportFile(QStringLiteral("Medication_Sheet.rpt")));
    const QVariantList values = {stay(), gCurrentChart.hospNum, QStringLiteral("Rizal Ave.")};
    int rows = 0;
    for (auto _ : state)
        rows = runReportQueries(c, def, values, report::ReportDocument::firstRows);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SheetFirstPage_BareSql)->Unit(benchmark::kMillisecond);

// Every page of the sheet laid out, as printing it does.
void BM_SheetAllPages(benchmark::State &state)
{
    hospital();
    int pages = 0;
    // Only the page count is taken, with no page painted, so this times filling and laying out
    // every page.
    for (auto _ : state) {
        OpenReport(ReportFile(QStringLiteral("Medication_Sheet.rpt")), {stay(), gCurrentChart.hospNum, QStringLiteral("Rizal Ave.")});
        pages = gReport->render()->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SheetAllPages)->Unit(benchmark::kMillisecond);

void BM_SheetAllPages_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const report::ReportDefinition def = report::loadReportDefinition(ReportFile(QStringLiteral("Medication_Sheet.rpt")));
    const QVariantList values = {stay(), gCurrentChart.hospNum, QStringLiteral("Rizal Ave.")};
    int rows = 0;
    for (auto _ : state)
        rows = runReportQueries(c, def, values);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SheetAllPages_BareSql)->Unit(benchmark::kMillisecond);

// 60 days of the stay's fluid sheet, every shift and the 24-hour column filled; the last day.
QDate fluidSheet()
{
    // The sheet is inserted once per process, in one transaction: 60 days times 4 shifts gives 240
    // rows, from today back to 59 days ago. Each row's totals agree with its parts: input 30 + 45
    // = 75, output 40 + 0 + 2 = 42.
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
        // The newest date filled is today, and that is the day `BM_FluidLoadDay` loads.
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
        // "ALL" asks for every date of the sheet; only the first page's texts are read back.
        OpenReport(ReportFile(QStringLiteral("FluidInOut.RPT")), {stay(), QStringLiteral("ALL"), QStringLiteral("BENCH, BABY")});
        benchmark::DoNotOptimize(gReport->render()->pageTexts(0).size());
    }
}
BENCHMARK(BM_FluidPrintAllFirstPage)->Unit(benchmark::kMillisecond);

// The drug and patient-info components, as the returns window finds them.
void postingComponents()
{
    // Statics, so the drug component and the patient-info object are built once and live until the
    // process exits. This keeps the `gPatientInfo` pointer set below valid for every later
    // benchmark.
    static BenchDrug drug(hospital());
    static components::clsPatient info;
    static bool ready = [] {
        // The guarded initializer connects the patient-info object and publishes it only once, on
        // the first call.
        info.InitConnection(hospital(), QString());
        gPatientInfo = &info;
        return true;
    }();
    Q_UNUSED(ready);
}

// The credit-memo number of the 30 returned lines. Its presence on the stock card tells
// `postings()` that a kept database already holds the setup.
const QString kMemo = QStringLiteral("CMB0001");

// The stay's stock card topped up to 2,000 medicine lines, the last 30 returned on one credit
// memo; a database kept from an earlier run already has them.
void postings()
{
    static const bool done = [] {
        db::Connection &c = hospital();
        // Called before the early return so the components are ready even when the rows already
        // exist.
        postingComponents();
        if (c.Query(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvStockcard WHERE CreditMemoNum = ?"), {kMemo})[0].toInt32() > 0)
            return true;
        const db::Recordset items = c.Query(QStringLiteral("SELECT ItemID FROM INVENTORY.tbInvMaster WHERE ItemClass = ? ORDER BY ItemID"),
                                            {QLatin1String(components::kMedicineClass)});
        const std::vector<QVariantList> &ids = items.rows();
        const int have = c.Query(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvStockcard WHERE IdNum = ?"), {stay()})[0].toInt32();
        const QDateTime now = QDateTime::currentDateTime();
        db::Transaction t(c);
        // Tops the stay up to 2,000 stock-card lines, the last 30 being returns. For example, with
        // 1,200 lines already present, 770 are issued and 30 returned, for 2,000 in all. At 1,970
        // or more, nothing is issued but the 30 returns are still written.
        const int issued = std::max(0, 2000 - 30 - have);
        for (int i = 0; i < issued + 30; ++i) {
            const bool returned = i >= issued;
            // Each group of ten consecutive lines shares a charge slip: i = 0 to 9 go on
            // `SB00000`, 10 to 19 on `SB00001`. Issued lines carry 2 units for 90, returned lines
            // −1 unit for −45, mark "C" and the memo. Dates step one minute apart, the last line
            // one minute before `now`.
            c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IdNum, LocationID, ItemID, RefNum, Quantity, Amount, "
                                     "RevenueID, UserID, ReturnMark, CreditMemoNum, TransDate) VALUES (?, ?, 'PH01', ?, ?, ?, ?, 'PH', 'N001', ?, ?, ?)"),
                      {gCurrentChart.hospNum, stay(), ids[i % ids.size()][0], QStringLiteral("SB%1").arg(i / 10, 5, 10, QLatin1Char('0')),
                       returned ? -1 : 2, returned ? -45.0 : 90.0, returned ? QStringLiteral("C") : QString(),
                       returned ? kMemo : QString(), now.addSecs(-60 * (issued + 30 - i))});
        }
        t.commit();
        return true;
    }();
    Q_UNUSED(done);
}

void BM_PostedList(benchmark::State &state)
{
    postings();
    int rows = 0;
    for (auto _ : state) {
        // A fresh window for every iteration, given the stay before `show()`, so each run times
        // the list being filled from scratch.
        frmListPosted f;
        f.setIdNum(stay());
        f.show();
        rows = f.flexMSHList->Rows() - 1;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PostedList)->Unit(benchmark::kMillisecond);

void BM_PostedList_BareSql(benchmark::State &state)
{
    postings();
    db::Connection &c = hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            c.Query(QStringLiteral("SELECT S.TransDate, S.RefNum, S.ItemID, M.ItemName, S.Quantity, S.Amount, S.CreditMemoNum "
                                   "FROM INVENTORY.tbInvStockcard S LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = S.ItemID "
                                   "WHERE S.IdNum = ? AND COALESCE(M.ItemClass, '') <> ? ORDER BY S.TransDate, S.SequenceNumber"),
                    {stay(), QLatin1String(components::kSupplyClass)})
                .RecordCount());
}
BENCHMARK(BM_PostedList_BareSql)->Unit(benchmark::kMillisecond);

// The list's own statement (its fourteen columns, issuer, encoder, dosage and a return's
// remark), bare: what the window reads before it converts and shows anything.
void BM_PostedList_ListSql(benchmark::State &state)
{
    postings();
    db::Connection &c = hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            c.Query(components::DrugItem::PostedListStatement(false),
                    {stay(), QLatin1String(components::kSupplyClass)})
                .RecordCount());
}
BENCHMARK(BM_PostedList_ListSql)->Unit(benchmark::kMillisecond);

// The reprint's print lines rebuilt and the slip's first page, without the viewer.
void BM_CreditMemoReprintFirstPage(benchmark::State &state)
{
    postings();
    int lines = 0;
    for (auto _ : state) {
        // A memo with no lines gives no header; the run then stops with an error instead of timing
        // nothing.
        const std::optional<CreditMemoSlipHeader> slip = RebuildCreditMemoLines(stay(), kMemo, QStringLiteral("N001"), false);
        if (!slip) {
            state.SkipWithError("the credit memo has no line");
            break;
        }
        components::clsPatient &info = *PatientInfo();
        // Reloaded in every iteration, so reading the patient's details counts toward the reprint
        // time, as it does before the slip opens.
        info.LoadInfo(stay());
        OpenReport(ReportFile(QStringLiteral("CMSlip.rpt")),
                   {info.Patientname, info.AdmissionNumber, info.RoomNumber, info.HospitalNumber, slip->dispenser, slip->encoder,
                    QStringLiteral("N001"), kMemo, gCompany, gAddress1, slip->remark});
        benchmark::DoNotOptimize(gReport->render()->pageTexts(0).size());
    }
    // Counted after the loop from the print table, so it reports the lines the last rebuild left
    // under the memo.
    lines = hospital().Query(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvCMPrint WHERE RefNum = ?"), {kMemo})[0].toInt32();
    state.counters["slip lines"] = lines;
}
BENCHMARK(BM_CreditMemoReprintFirstPage)->Unit(benchmark::kMillisecond);

void BM_CreditMemoReprint_BareSql(benchmark::State &state)
{
    postings();
    db::Connection &c = hospital();
    for (auto _ : state) {
        // Read outside the transaction, then the user's print lines for the memo are replaced in
        // one transaction: deleted, then one insert per row.
        const db::Recordset lines = c.Call(QStringLiteral("INVENTORY.Pharma_GetCMPrint"), {stay(), kMemo});
        db::Transaction t(c);
        c.Execute(QStringLiteral("DELETE FROM INVENTORY.tbInvCMPrint WHERE UserID = 'N001' AND RefNum = ?"), {kMemo});
        for (const QVariantList &r : lines.rows())
            c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvCMPrint (UserID, RefNum, Description, Quantity, Amount, IDNum) "
                                     "VALUES ('N001', ?, (SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = ?), ?, ?, ?)"),
                      {kMemo, r[0], r[1], r[2], stay()});
        t.commit();
    }
}
BENCHMARK(BM_CreditMemoReprint_BareSql)->Unit(benchmark::kMillisecond);

// One unit given back of each of 30 issued lines of the stay, two issued on each.
const std::vector<ReturnLine> &returnLines()
{
    // Runs first so the issued `SB` slips exist before they are read.
    postings();
    static const std::vector<ReturnLine> lines = [] {
        const db::Recordset rs = hospital().Query(QStringLiteral("SELECT RefNum, ItemID FROM INVENTORY.tbInvStockcard WHERE IdNum = ? "
                                                                 "AND RefNum LIKE 'SB%' AND Quantity > 0 ORDER BY SequenceNumber"),
                                                  {stay()});
        std::vector<ReturnLine> out;
        QSet<QString> taken;
        for (const QVariantList &r : rs.rows()) {
            // Stops at 30 lines; a stay with fewer distinct slip-item pairs gives fewer.
            if (out.size() == 30)
                break;
            // Keyed on slip and item together, so no pair is returned twice. Several items of one
            // slip can each be picked.
            const QString key = r[0].toString() + u'/' + r[1].toString();
            if (taken.contains(key))
                continue;
            taken.insert(key);
            // Lines are numbered from 1. Each gives back 1 of the 2 issued at 45.00, half the 90
            // an issued line of `postings()` carries.
            out.push_back({int(out.size()) + 1, r[0].toString(), r[1].toString(), db::Quantity::whole(2), db::Quantity::whole(1),
                               db::Money::parse(QStringLiteral("45.00"))});
        }
        return out;
    }();
    return lines;
}

// Removes what a return wrote under `memo`, so the same lines may be given back again.
void removeReturn(const QString &memo)
{
    db::Connection &c = hospital();
    // The first four deletes are scoped to the memo. The log-book delete is scoped to the stay and
    // removes every `PC` row of it that refers to an `SB` slip.
    c.Execute(QStringLiteral("DELETE FROM INVENTORY.tbInvStockcard WHERE CreditMemoNum = ?"), {memo});
    c.Execute(QStringLiteral("DELETE FROM INVENTORY.TBPHARMACOMMUNICATION WHERE CreditMemo = ?"), {memo});
    c.Execute(QStringLiteral("DELETE FROM STATION.tbBillAdjustInfo WHERE RequestNum = ?"), {memo});
    c.Execute(QStringLiteral("DELETE FROM INVENTORY.tbInvCMPrint WHERE RefNum = ?"), {memo});
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook WHERE IDNum = ? AND RevenueID = 'PC' AND ReferenceNum LIKE 'SB%'"), {stay()});
}

// What the returns of earlier runs left behind, cleared before the timed loop; not after each
// post, as a vacuum makes every statement of the tables it touched plan again.
void settleReturns()
{
    // Covers every table a return writes or counts through, including the on-hand stock and the
    // four number counters.
    settleTables(hospital(), {"INVENTORY.tbInvStockcard", "INVENTORY.TBPHARMACOMMUNICATION", "STATION.tbBillAdjustInfo",
                              "INVENTORY.tbInvCMPrint", "STATION.tbNurseLogBook", "STATION.tbNurseCommunicationFile",
                              "INVENTORY.tbInvOnHand", "INVENTORY.tbInvStockcardCounter", "STATION.tbNurseRequestCounter",
                              "INVENTORY.tbInvCreditMemoCounter"});
}

void BM_ReturnPost(benchmark::State &state)
{
    const std::vector<ReturnLine> &lines = returnLines();
    ReturnPost post;
    // The post's fields are fixed once, including `when`, so every iteration posts the same return
    // at the same time.
    post.admission = *ReadAdmission(stay());
    post.doctor = QStringLiteral("D001");
    post.userId = QStringLiteral("N001");
    post.reason = QStringLiteral("WRONG ITEM");
    post.stationId = QStringLiteral("ST01");
    post.when = QDateTime::currentDateTime();
    // Settled before timing starts; `removeReturn` below runs with timing paused, so neither the
    // settling nor the cleanup is in the measured time.
    settleReturns();
    qint64 trips = 0;
    for (auto _ : state) {
        // Round trips are counted around the post alone and summed across iterations, then turned
        // into a per-save figure.
        const qint64 before = hospital().roundTrips();
        const QString memo = PostReturnLines(post, lines);
        state.PauseTiming();
        trips += hospital().roundTrips() - before;
        removeReturn(memo);
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines.size());
    state.counters["round_trips"] = roundTripsPerSave(state, trips);
}
BENCHMARK(BM_ReturnPost)->Unit(benchmark::kMillisecond);

// The rows the post writes, straight: what the slips hold read once, then per line the stock
// coming back, the stock card, the log book, the slip's print line, the request row and the
// bill note.
void BM_ReturnPost_BareSql(benchmark::State &state)
{
    const std::vector<ReturnLine> &lines = returnLines();
    db::Connection &c = hospital();
    const QDateTime when = QDateTime::currentDateTime();
    QStringList marks;
    // The stay comes first so the values bind in the statement's order: `IdNum = ?`, then one
    // placeholder per line in the `IN` list. Thirty lines give 31 values.
    QVariantList slips{stay()};
    for (const ReturnLine &l : lines) {
        marks << QStringLiteral("?");
        slips << l.chargeSlip;
    }
    const QString held = QStringLiteral("SELECT RefNum, ItemID, SUM(Quantity) FROM INVENTORY.tbInvStockcard WHERE IdNum = ? "
                                        "AND RefNum IN (%1) GROUP BY RefNum, ItemID")
                             .arg(marks.join(QStringLiteral(", ")));
    settleReturns();
    qint64 trips = 0;
    for (auto _ : state) {
        const qint64 before = c.roundTrips();
        db::Transaction t(c);
        // The counter is bumped and then read inside the transaction, so the memo number used is
        // the one this iteration just took.
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvCreditMemoCounter SET CreditMemoNum = CreditMemoNum + 1"));
        const QString memo = QStringLiteral("CMX") + c.Query(QStringLiteral("SELECT CreditMemoNum FROM INVENTORY.tbInvCreditMemoCounter"))[0].text();
        benchmark::DoNotOptimize(c.Query(held, slips).RecordCount());
        // Six statements per line plus three before and one after. Thirty lines make 184
        // statements in each transaction.
        for (const ReturnLine &l : lines) {
            c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = OnHand + 1 WHERE LocationID = 'PH01' AND ItemID = ?"), {l.code});
            c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IdNum, LocationID, ItemID, RefNum, Quantity, Amount, "
                                     "RevenueID, UserID, ReturnMark, CreditMemoNum, TransDate) VALUES (?, ?, 'PH01', ?, ?, -1, -45, 'PH', "
                                     "'N001', 'C', ?, ?)"),
                      {gCurrentChart.hospNum, stay(), l.code, l.chargeSlip, memo, when});
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (RequestNum, IDNum, HospNum, PatientType, RevenueID, ItemID, "
                                     "Amount, Quantity, RequestDate, RequestBy, StationID, ReferenceNum) "
                                     "VALUES (?, ?, ?, 'I', 'PC', ?, 45, 1, ?, 'N001', 'ST01', ?)"),
                      {memo, stay(), gCurrentChart.hospNum, l.code, when, l.chargeSlip});
            c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvCMPrint (UserID, RefNum, Description, Quantity, Amount, ChargeSlip, "
                                     "QtyIssued, IDNum) VALUES ('N001', ?, ?, 1, 45, ?, 2, ?)"),
                      {memo, l.code, l.chargeSlip, stay()});
            c.Execute(QStringLiteral("INSERT INTO INVENTORY.TBPHARMACOMMUNICATION (HospNum, IDNum, RevenueID, ItemID, QtyIssued, Quantity, "
                                     "Amount, ChargeSlip, CreditMemo, RecordStatus, UserID, StationID, Remarks, TransDate) "
                                     "VALUES (?, ?, 'PC', ?, 2, 1, 45, ?, ?, '', 'N001', 'ST01', 'WRONG ITEM', ?)"),
                      {gCurrentChart.hospNum, stay(), l.code, l.chargeSlip, memo, when});
            c.Execute(QStringLiteral("INSERT INTO STATION.tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, "
                                     "RequestNum, Remarks, AdjustDate) VALUES (?, 'PC', ?, 45, '', 1, ?, 'WRONG ITEM', ?)"),
                      {stay(), l.code, memo, when});
        }
        // One update after the inserts gives every stock-card row of this memo the reason, instead
        // of setting it in each insert.
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET Remarks = 'WRONG ITEM' WHERE CreditMemoNum = ?"), {memo});
        t.commit();
        state.PauseTiming();
        trips += c.roundTrips() - before;
        removeReturn(memo);
        state.ResumeTiming();
    }
    state.counters["round_trips"] = roundTripsPerSave(state, trips);
}
BENCHMARK(BM_ReturnPost_BareSql)->Unit(benchmark::kMillisecond);

// Another admission of the hospital takes the saves, so the stay keeps its 500 notes.
const QString &saveAdmission()
{
    // The first admission by `IDNum` other than the stay, trimmed and kept for the whole process.
    static const QString id = hospital()
                                  .Query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA.tbPatient WHERE IDNum <> ? ORDER BY IDNum"), {stay()})[0]
                                  .text()
                                  .trimmed();
    return id;
}

// Removes the notes a save benchmark wrote, so a kept database measures the same table again.
class SavedNotesRemoved {
public:
    SavedNotesRemoved()
        : m_last(hospital().Query(QStringLiteral("SELECT COALESCE(MAX(NoteID), 0) FROM STATION.tbNurseTranscriptionNotes"))[0].value().toLongLong())
    {
    }
    ~SavedNotesRemoved()
    {
        // Only the save admission's notes above the mark are deleted; the stay's notes and other
        // admissions' notes stay.
        hospital().Execute(QStringLiteral("DELETE FROM STATION.tbNurseTranscriptionNotes WHERE IDNum = ? AND NoteID > ?"), {saveAdmission(), m_last});
    }

private:
    qint64 m_last;
};

std::vector<TranscriptionRow> thirtyRows()
{
    const db::Recordset items = hospital().Query(QStringLiteral("SELECT ItemID, ItemName FROM INVENTORY.tbInvMaster WHERE ItemClass = ? ORDER BY ItemID"),
                                                 {QLatin1String(components::kMedicineClass)});
    std::vector<TranscriptionRow> rows;
    // Cycles through the medicine items by `ItemID`, so with fewer than 30 items some repeat. For
    // example, 12 items put items 1 to 6 in rows 25 to 30 again.
    for (int i = 0; i < 30; ++i) {
        const QVariantList &r = items.rows()[i % items.rows().size()];
        rows.push_back({r[0].toString(), QStringLiteral("90.00"), QStringLiteral("2"), QStringLiteral("D01"), QStringLiteral("MOTHER'S MILK"),
                        r[1].toString(), QString()});
    }
    return rows;
}

void BM_TranscriptionSave(benchmark::State &state)
{
    hospital();
    const std::vector<TranscriptionRow> rows = thirtyRows();
    // The save goes to the other admission, so the stay's 500 notes used by the status list are
    // left as they are.
    const TranscriptionSave save{*ReadAdmission(saveAdmission()), QStringLiteral("D001"), QStringLiteral("N001"), QStringLiteral("ST01"),
                                 QDateTime::currentDateTime()};
    const SavedNotesRemoved removed;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveTranscriptionNotes(save, rows));
}
BENCHMARK(BM_TranscriptionSave)->Unit(benchmark::kMillisecond);

void BM_TranscriptionSave_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const std::vector<TranscriptionRow> rows = thirtyRows();
    const QDateTime when = QDateTime::currentDateTime();
    const SavedNotesRemoved removed;
    for (auto _ : state) {
        db::Transaction t(c);
        // The assessment counter is bumped and read once per save, and all 30 rows of that save
        // share the resulting transcription number.
        c.Execute(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = AssessmentNum + 1"));
        const QString number = QStringLiteral("AS") + c.Query(QStringLiteral("SELECT AssessmentNum FROM BILLING.tbAssessmentNum"))[0].text();
        for (const TranscriptionRow &r : rows)
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseTranscriptionNotes (HospNum, IDNum, PatientType, ItemID, Amount, Quantity, "
                                     "DosageID, TransDate, RevenueID, DoctorID, UserID, Remarks, ItemDescription, StationID, ForPharmacy, "
                                     "TranscriptionNum, RoomID) VALUES ('H100001', ?, 'I', ?, 90, 2, 'D01', ?, 'PH', 'D001', 'N001', ?, ?, "
                                     "'ST01', 'Y', ?, 'R101')"),
                      {saveAdmission(), r.code, when, r.remarks, r.description, number});
        t.commit();
    }
}
BENCHMARK(BM_TranscriptionSave_BareSql)->Unit(benchmark::kMillisecond);

// The stay's notes topped up to 500, a tenth of them revoked, among three notes of every other
// admission.
void transcriptionNotes()
{
    static const bool done = [] {
        db::Connection &c = hospital();
        const int have = c.Query(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseTranscriptionNotes WHERE IDNum = ?"), {stay()})[0].toInt32();
        std::vector<TranscriptionRow> rows = thirtyRows();
        const TranscriptionSave save{*ReadAdmission(stay()), QStringLiteral("D001"), QStringLiteral("N001"), QStringLiteral("ST01"),
                                     QDateTime::currentDateTime()};
        // Saves 30 rows at a time until the stay has 500. For example, from 0: 16 saves of 30
        // reach 480, then the rows shrink to 20 and one last save ends at 500. From 490 a single
        // save of 10 runs.
        for (int left = 500 - have; left > 0; left -= int(rows.size())) {
            rows.resize(std::min<size_t>(rows.size(), size_t(left)));
            SaveTranscriptionNotes(save, rows);
        }
        // Runs only when notes were added this time, so a database already holding 500 notes is
        // not revoked or filled again.
        if (have < 500) {
            // Every note whose `NoteID` is a multiple of 10 is revoked, about a tenth of them.
            c.Execute(QStringLiteral("UPDATE STATION.tbNurseTranscriptionNotes SET Status = 'REVOKED' WHERE IDNum = ? AND NoteID % 10 = 0"),
                      {stay()});
            // the other admissions' notes, three each, so the list is read out of a hospital's table
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseTranscriptionNotes (HospNum, IDNum, PatientType, ItemID, Amount, Quantity, "
                                     "TransDate, RevenueID, UserID, ItemDescription, StationID, ForPharmacy, TranscriptionNum) "
                                     "SELECT P.HospNum, P.IDNum, 'I', '10001', 90, 2, GETDATE(), 'PH', 'N001', 'BENCH NOTE', 'ST01', 'Y', 'AS1' "
                                     "FROM PATIENT_DATA.tbPatient P CROSS JOIN (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3) X "
                                     "WHERE P.IDNum <> ?"),
                      {stay()});
        }
        return true;
    }();
    Q_UNUSED(done);
}

void BM_TranscriptionStatusList(benchmark::State &state)
{
    transcriptionNotes();
    int rows = 0;
    for (auto _ : state) {
        // A fresh form each iteration; the count drops the header row and is kept from the last
        // one.
        frmTranscriptionStatus f;
        rows = f.MSHFlexAssess->Rows() - 1;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_TranscriptionStatusList)->Unit(benchmark::kMillisecond);

void BM_TranscriptionStatusList_BareSql(benchmark::State &state)
{
    transcriptionNotes();
    db::Connection &c = hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT N.NoteID, M.LastName, N.ItemID, N.ItemDescription, N.TranscriptionNum, "
                                                        "N.Amount, N.Status FROM STATION.tbNurseTranscriptionNotes N "
                                                        "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = N.HospNum "
                                                        "WHERE N.IDNum = ? ORDER BY N.NoteID DESC"),
                                         {stay()})
                                     .RecordCount());
}
BENCHMARK(BM_TranscriptionStatusList_BareSql)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The callback given to the runner builds the hospital and sets the chart globals; when it is
    // called is decided by `runWidgetBenchmarks`.
    return runWidgetBenchmarks(argc, argv, [] { hospital(); });
}
