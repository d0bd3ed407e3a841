// The CDF bill summary of a long stay: 5,000 bill lines (and stock-card issues) and 20 CDF
// rows, among 50 other admissions' lines. Goal: under 50 ms. Beside it the bare time of its
// three reads. The cash assessment window on the same stay with 500 assessment lines:
// opened (goal: under 150 ms) and its list reloaded on activation (goal: under 30 ms), each
// beside its bare procedures. All on the generated hospital and its item master, where Enter
// on a typed item code and on a service in the cash window's grid takes its one-row look-ups
// (goal: under 10 ms each), beside those look-ups alone. A cash save of 10 lines on the long
// stay, its writing with the commit and the list reload: under 200 ms; with
// NURSERY_BENCH_TAKEN set, each number it committed is appended to that file, so that two
// processes saving on one database can be compared.
#include "billing/cash/CashAssessmentData.h"
#include "billing/cash/CashAssessmentSave.h"
#include "billing/cash/frmCashAssessment.h"
#include "billing/cdf/CdfSummary.h"
#include "components/search/CodeSearch.h"
#include "foundation/Globals.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/generators/DataGenerator.h"
#include "server/Rows.h"
#include "server/generators/InventoryGenerator.h"

#include <QFile>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "EntryBench.h"
#include "WidgetBench.h"

namespace {

constexpr int kLines = 5000, kCdfRows = 20, kOtherAdmissions = 50, kAssessmentLines = 500, kLinesPerAssessment = 5;
const QString kAdmission = QStringLiteral("CDF00001"), kHospNum = QStringLiteral("HCDF00001");

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(c, now, {.admissions = benchAdmissions()});
        server::generateInventory(c, now, {.admissions = benchAdmissions()});
        db::Transaction t(c);
        const QDateTime start = now.addDays(-120);
        // the long stay is an admitted baby: a save takes her admission as it is now
        server::insertRow(c, "PATIENT_DATA.tbMaster", {{"HospNum", kHospNum}, {"LastName", "CDF"}, {"FirstName", "LONG STAY"},
                                                       {"Sex", "F"}, {"BirthDate", start}, {"AccountNum", kHospNum}});
        server::insertRow(c, "PATIENT_DATA.tbPatient", {{"IDNum", kAdmission}, {"HospNum", kHospNum}, {"AdmDate", start},
                                                        {"RoomID", "NICU-01"}, {"RoomRate", 1500.0}, {"AccountNum", kHospNum}});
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
            // cash assessments: some paid, a few revoked
            for (int i = 0; i < (a == 0 ? kAssessmentLines : kAssessmentLines / 10); ++i) {
                const int number = i / kLinesPerAssessment;
                c.Execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, IDNum, AssessType, RevenueID, ItemID, Amount, "
                                         "ORNumber, RecordStatus, UserID, AssessDate) VALUES (?, ?, 'NU', ?, ?, 85.5, ?, ?, 'N001', ?)"),
                          {QStringLiteral("A%1-%2").arg(a).arg(number), idNum, QLatin1String(codes[i % 10]), QStringLiteral("I%1").arg(i),
                           number % 3 == 0 ? QStringLiteral("OR%1").arg(number) : QString(), number % 17 == 0 ? QStringLiteral("R") : QString(),
                           start.addSecs(3600 * i)});
            }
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

void readCDFSummary(db::Connection &c)
{
    benchmark::DoNotOptimize(c.Call(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"), {kAdmission, QString()}));
    benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT Amount FROM BILLING.tbParsCDFTransaction WHERE hospnum = ?"), {kHospNum}));
    benchmark::DoNotOptimize(
        c.Query(QStringLiteral("SELECT SUM(Amount) AS Amount FROM BILLING.tbParsCDFTransaction WHERE hospnum = ?"), {kHospNum}));
    benchmark::DoNotOptimize(c.Call(QStringLiteral("BILLING.sp_Pars_Get_UtilizedCDF"), {kHospNum}));
}

void BM_CDFSummarySql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state)
        readCDFSummary(c);
}
BENCHMARK(BM_CDFSummarySql)->Unit(benchmark::kMillisecond);

// What the chart hands over for the long stay.
ChargeWindowSetup cashSetup()
{
    ChargeWindowSetup s;
    s.idNum = kAdmission;
    s.hospNum = kHospNum;
    s.caption = QStringLiteral("CASH Assessment Entry");
    s.deptCode = QStringLiteral("NIC");
    s.departments = {{QStringLiteral("LB"), QStringLiteral("LABORATORY")}, {QStringLiteral("XR"), QStringLiteral("X-RAY")}};
    s.header = {.patient = QStringLiteral("CDF, LONG STAY"), .idNum = kAdmission, .hospNum = kHospNum};
    return s;
}

bool listsTheStay(const frmCashAssessment &w)
{
    return w.MSHFlexList->Rows() == kAssessmentLines + 1;
}

// As the chart's hand-over: load steps with the CDF, shown, then the list.
void BM_CashWindow(benchmark::State &state)
{
    hospital();
    gStationCode = QStringLiteral("NIC");
    const ChargeWindowSetup setup = cashSetup();
    for (auto _ : state) {
        frmCashAssessment &w = frmCashAssessment::instance();
        w.Open(setup);
        const bool loaded = w.Form_Load();
        w.show();
        w.LoadAssessmentList();
        state.PauseTiming();
        const bool ok = loaded && listsTheStay(w);
        frmCashAssessment::unload();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the window did not load the stay");
            break; // timing may not resume after an error
        }
    }
}
BENCHMARK(BM_CashWindow)->Unit(benchmark::kMillisecond);

void BM_CashWindowSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state) {
        readCDFSummary(c);
        benchmark::DoNotOptimize(ListCashAssessments(kAdmission));
    }
}
BENCHMARK(BM_CashWindowSql)->Unit(benchmark::kMillisecond);

void BM_CashListReload(benchmark::State &state)
{
    hospital();
    frmCashAssessment &w = frmCashAssessment::instance();
    w.Open(cashSetup());
    if (!w.Form_Load())
        state.SkipWithError("the window did not load");
    w.show();
    for (auto _ : state) {
        w.LoadAssessmentList();
        if (!listsTheStay(w))
            state.SkipWithError("the list is not the stay's");
    }
    frmCashAssessment::unload();
}
BENCHMARK(BM_CashListReload)->Unit(benchmark::kMillisecond);

void BM_CashListReloadSql(benchmark::State &state)
{
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListCashAssessments(kAdmission));
}
BENCHMARK(BM_CashListReloadSql)->Unit(benchmark::kMillisecond);

// The writing step of a save of ten lines, one a PSI oxygen line, with its commit and the
// list reload, as the window runs it after its questions.
void BM_CashSave(benchmark::State &state)
{
    hospital();
    gStationCode = QStringLiteral("NIC");
    frmCashAssessment &w = frmCashAssessment::instance();
    w.Open(cashSetup());
    if (!w.Form_Load())
        state.SkipWithError("the window did not load");
    QFile taken(qEnvironmentVariable("NURSERY_BENCH_TAKEN"));
    if (!taken.fileName().isEmpty() && !taken.open(QIODevice::Append | QIODevice::Text))
        state.SkipWithError("NURSERY_BENCH_TAKEN cannot be written");
    std::vector<AssessmentRow> rows;
    for (int i = 0; i < 10; ++i) {
        AssessmentRow r;
        r.line = {kHospNum, kAdmission, QStringLiteral("CDF, LONG STAY"), QStringLiteral("12/12/2026 09:30:00 AM"),
                  i == 0 ? QStringLiteral("OX001") : QStringLiteral("I%1").arg(i), db::Quantity::read(QStringLiteral("1")), QString(),
                  db::Money::parse(QStringLiteral("85.50")),
                  QStringLiteral("N001"), i == 0 ? QStringLiteral("OX") : QStringLiteral("NU")};
        r.oxygen = i == 0;
        r.initialReading = QStringLiteral("500");
        r.lastReading = QStringLiteral("460");
        r.tankNum = QStringLiteral("7");
        rows.push_back(r);
    }
    for (auto _ : state) {
        const QString number = SaveCashAssessment(SharedConnection(), rows, gStationCode, *ReadAdmission(kAdmission));
        w.LoadAssessmentList();
        if (taken.isOpen())
            taken.write((number + u'\n').toUtf8());
    }
    taken.close();
    frmCashAssessment::unload();
}
BENCHMARK(BM_CashSave)->Unit(benchmark::kMillisecond);

// Row 1 of the cash window of a generated in-patient, Enter pressed on its item code; a box
// is counted, since it means the look-up stopped short.
struct CashEntry {
    components::clsCodeSearch search;
    BenchDrug drug{hospital()};
    BenchBoxes boxes;
    QString item; // a medicine of the pharmacy's stock, typed by its code
    frmCashAssessment &f = frmCashAssessment::instance();

    CashEntry()
    {
        db::Connection &c = hospital();
        gParameters().LoadParameters(c);
        LoadHospitalSettings(c);
        gStationCode = QStringLiteral("NIC");
        search.InitConnection(c, QString());
        gCodeSearch = &search;
        item = c.Query(QStringLiteral("SELECT MIN(ItemID) AS ItemID FROM INVENTORY.tbInvOnHand WHERE LocationID = 'PH01' AND OnHand > 0"))["ItemID"]
                   .text();
        const db::Recordset patient = c.Query(QStringLiteral("SELECT IDNum, RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = "
                                                             "(SELECT MAX(IDNum) FROM PATIENT_DATA.tbPatient WHERE IDNum LIKE '9%')"));
        ChargeWindowSetup s = cashSetup();
        s.idNum = patient["IDNum"].text();
        s.departments = {{QStringLiteral("PH"), QStringLiteral("PHARMACY")}, {QStringLiteral("NR"), QStringLiteral("NURSING")}};
        s.header = {.idNum = s.idNum, .room = patient["RoomID"].text()};
        f.Open(s);
        f.Form_Load();
        f.show();
    }
    ~CashEntry()
    {
        frmCashAssessment::unload();
        gCodeSearch = nullptr;
    }
};

void BM_CashLookup(benchmark::State &state)
{
    CashEntry w;
    const bool service = state.range(0) == 1;
    for (auto _ : state)
        enterOnItem(w.f, service ? QStringLiteral("NR") : QStringLiteral("PH"), service ? QStringLiteral("NR01") : w.item);
    if (frmCashAssessment::columns().text(*w.f.mshflexEntry, 1, "UnitPrice").toDouble() <= 0)
        state.SkipWithError("the row was not priced");
    state.counters["boxes"] = w.boxes.count;
    state.SetLabel(service ? "service" : "typed item code");
}
BENCHMARK(BM_CashLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The one-row look-ups of the same Enter, without the window.
void BM_CashLookupSql(benchmark::State &state)
{
    CashEntry w;
    const bool service = state.range(0) == 1;
    const QString dept = service ? QStringLiteral("NR") : QStringLiteral("PH");
    const QString room = w.f.txtRoom->text();
    for (auto _ : state) {
        if (LookupRevenueLocation(dept)) {
            w.drug.drug.Drug().SearchDrug(w.item, gRevenueLocationId, {}, QString());
        } else {
            IsDrCrPRevenue(dept);
            w.search.OtherSectionID = dept;
            w.search.SearchListing(QStringLiteral("NR01"), 21);
            benchmark::DoNotOptimize(GetRoomClass(room));
        }
        benchmark::DoNotOptimize(GetARCode(dept, QStringLiteral("ERM"), QStringLiteral("1")));
    }
    state.SetLabel(service ? "service" : "typed item code");
}
BENCHMARK(BM_CashLookupSql)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
