// The clinical assessment on the generated hospital: the form opened with 30 departments,
// entering a cell, Enter on an exam or a service code among 5,000 of each and on an inventory
// code among 5,000 items (beside each the bare searches), a save of 20 lines with an oxygen line up to its commit, and the list of an
// admission with 500 assessment lines (beside it the bare read). Goals: open under 100 ms, a
// cell under 5 ms, the look-up under 20 ms, the save under 150 ms, the list under 50 ms.
#include "BenchHospital.h"
#include "WidgetBench.h"
#include "billing/assessment/AssessmentListData.h"
#include "billing/assessment/AssessmentSave.h"
#include "billing/assessment/frmAssessmentClinical.h"
#include "billing/assessment/frmClinicalAssessmentRemarks.h"
#include "components/search/CodeSearch.h"
#include "components/drugs/Drug.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "platform/ui/Keys.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "server/generators/DataGenerator.h"
#include "server/Rows.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

// Every benchmark's hospital() call runs the seed for this admission only when benchHospital
// created the database; later runs on a kept NURSERY_BENCH_DB find it as it was left.
const QString kAdmission = QStringLiteral("90099990"); // a generated one still in the ward
// The seed gives this admission 500 assessment lines, read by BM_AssessmentList and its bare twin.
const QString kListed = QStringLiteral("90099991");
// The 5,000 medicines get the numeric codes 300000 to 304999; the inventory benchmarks cycle
// through them with i % 5000.
constexpr int kFirstItem = 300000;

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(c, now, {.admissions = benchAdmissions()});
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsShowAmount = 1"));
        // priced by the assessment's own letter "A"
        server::insertRow(c, "STATION.tbNurseSetup", {{"Field", "NICUClinicalAssessmentRateByAccomodation"}, {"value", "0"}, {"status", "1"}});
        // catalogues of 5,000 laboratory exams and 5,000 laboratory services
        for (int i = 0; i < 5000; ++i) {
            // Codes are padded to four digits, LBX0000 to LBX4999 and SVC0000 to SVC4999, the same
            // form the look-up benchmarks build from i % 5000.
            server::insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", QStringLiteral("LBX%1").arg(i, 4, 10, QLatin1Char('0'))},
                                                            {"Description", QStringLiteral("EXAM %1").arg(i)}, {"RateA", 200.0}});
            server::insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                              {{"OtherRevenueID", QStringLiteral("SVC%1").arg(i, 4, 10, QLatin1Char('0'))}, {"OtherSectionID", "LB"},
                               {"SectionID", "LB"}, {"OtherRevenue", QStringLiteral("SERVICE %1").arg(i)}, {"RateA", 150.0}});
        }
        // and 5,000 medicines typed by their numeric codes, in stock at the pharmacy
        db::Transaction t(c);
        // These 10,000 master and on-hand inserts share one transaction, committed once after the
        // loop.
        for (int i = 0; i < 5000; ++i) {
            const QString id = QString::number(kFirstItem + i);
            server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", id}, {"ItemName", QStringLiteral("MEDICINE %1").arg(i)}, {"Inactive", 0},
                                                           {"ItemClass", "20"}, {"Unrestricted", 1}, {"ListPrice", "85.00"}, {"SellingPriceOut", "95.00"},
                                                           {"AverageCost", "60.00"}});
            // Each item gets one on-hand row of 1000 at location PH01.
            server::insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "PH01"}, {"ItemID", id}, {"OnHand", "1000"}});
        }
        t.commit();
        for (int i = 0; i < 500; ++i)
            server::insertRow(c, "BILLING.tbCashAssessment",
                              {{"RefNum", QStringLiteral("NU%1").arg(9000 + i / 5)}, {"IDNum", kListed}, {"AssessType", "NU"},
                               {"ItemID", QStringLiteral("IT%1").arg(i)}, {"Amount", 100.0 + i}, {"AssessDate", now.addSecs(-i * 60)},
                               {"RevenueID", "LB"}, {"UserID", "N001"}, {"Quantity", 1.0}, {"Remarks", "R"}});
    });
}

// The chart's hand-over for kAdmission in NIC with departments D00 to D29; callers may append LB
// and PH or replace the header.
ChargeWindowSetup setup()
{
    ChargeWindowSetup s;
    s.idNum = kAdmission;
    s.deptCode = QStringLiteral("NIC");
    for (int i = 0; i < 30; ++i)
        s.departments.append({QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("DEPARTMENT %1").arg(i)});
    s.header = {.patient = "GENERATED BABY", .idNum = kAdmission};
    return s;
}

// Each iteration builds, opens, lists and then destroys its own form, so construction and teardown
// are timed with the open.
void BM_AssessmentOpen(benchmark::State &state)
{
    hospital();
    const ChargeWindowSetup s = setup();
    for (auto _ : state) {
        frmAssessmentClinical f;
        f.Form_Load();
        f.Open(s);
        f.LoadAssessmentList();
        benchmark::DoNotOptimize(f.mshflexEntry->Rows());
    }
}
BENCHMARK(BM_AssessmentOpen)->Unit(benchmark::kMillisecond);

void BM_AssessmentCellEntry(benchmark::State &state)
{
    hospital();
    frmAssessmentClinical f;
    f.Form_Load();
    f.Open(setup());
    f.setCell(1, "Dept", QStringLiteral("D01"));
    f.setCell(1, "Description", QStringLiteral("ITEM"));
    // (i % 2) * 3 is 0 or 3, so Go alternates between cells (1,1) and (1,4).
    int i = 0;
    for (auto _ : state)
        f.entry().Go(1, 1 + (i++ % 2) * 3); // Dept.Code and Quantity in turn
}
BENCHMARK(BM_AssessmentCellEntry)->Unit(benchmark::kMillisecond);

void BM_AssessmentSave(benchmark::State &state)
{
    db::Connection &c = hospital();
    // The save is timed with N001 as the validated user.
    gValidatedUserId = QStringLiteral("N001");
    std::vector<AssessmentRow> rows;
    for (int i = 0; i < 20; ++i) {
        AssessmentRow r;
        r.line = {QStringLiteral("H1"), kAdmission, QStringLiteral("GENERATED BABY"), QStringLiteral("12/12/2026 09:00:00 AM"),
                  QStringLiteral("IT%1").arg(i), db::Quantity::read(QStringLiteral("1")), QString(), db::Money::parse(QStringLiteral("100")),
                  QStringLiteral("N001"),
                  i ? QStringLiteral("LB") : QStringLiteral("OX"), {}, {}, {}, {}};
        // Only row 0 is the oxygen line, with revenue OX; the other rows carry the same readings
        // and tank but are not marked oxygen.
        r.oxygen = i == 0;
        r.initialReading = QStringLiteral("500");
        r.lastReading = QStringLiteral("350");
        r.tankNum = QStringLiteral("300");
        rows.push_back(r);
    }
    // Each iteration saves the same twenty rows again and reads the admission afresh inside the
    // timed loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveAssessment(rows, QStringLiteral("NIC"), true, *ReadAdmission(kAdmission)));
    // Removes every line the iterations wrote for kAdmission, so a kept database starts the next
    // run without them.
    c.Execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment WHERE IDNum = ?"), {kAdmission});
}
BENCHMARK(BM_AssessmentSave)->Unit(benchmark::kMillisecond);

// OK on each remarks dialog as soon as it shows, so the look-up runs to its end.
class AnswerRemarks : public QObject {
public:
    // Filters the events of every object in the application while it lives; the destructor takes
    // the filter away again.
    AnswerRemarks() { qApp->installEventFilter(this); }
    ~AnswerRemarks() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *d = qobject_cast<frmClinicalAssessmentRemarks *>(o))
                QMetaObject::invokeMethod(d, [d] { d->Ok(); }, Qt::QueuedConnection);
        // Returning false passes every event, Show included, on to its receiver.
        return false;
    }
};

// The form on the admission with the laboratory and the pharmacy listed; a box is counted,
// since it means the look-up stopped short.
struct LookUpWindow {
    components::clsCodeSearch search;
    // Members are built in declaration order, so hospital() and the drug component exist before
    // the form below is built.
    BenchDrug drug{hospital()};
    AnswerRemarks answer;
    int boxes = 0;
    // Declared last, so it is built after the search, drug and event filter and destroyed before
    // them.
    frmAssessmentClinical f;

    LookUpWindow()
    {
        db::Connection &c = hospital();
        search.InitConnection(c, QString());
        gCodeSearch = &search;
        // The parameters are loaded from the benchmark's connection before the form loads.
        gParameters().LoadParameters(c);
        // Same counting as BenchBoxes: every box is answered OK and only the first is logged.
        ui::setMessageHandler([this](const ui::MessageRequest &m) {
            if (boxes++ == 0)
                qWarning("first box: %s", qPrintable(m.text));
            return ui::Answer::OK;
        });
        f.Form_Load();
        ChargeWindowSetup s = setup();
        s.departments.append({QStringLiteral("LB"), QStringLiteral("LABORATORY")});
        s.departments.append({QStringLiteral("PH"), QStringLiteral("MAIN PHARMACY")});
        // The header keeps only the admission number.
        s.header = {.idNum = kAdmission};
        f.Open(s);
    }
    ~LookUpWindow()
    {
        // The box handler and gCodeSearch are cleared here; BenchDrug's destructor clears gDrug.
        ui::setMessageHandler({});
        gCodeSearch = nullptr;
    }
    void enter(const QString &dept, const QString &code)
    {
        // The same steps as enterOnItem: set the department, go to column 2 of row 1, type the
        // code and press Return.
        f.setCell(1, "Dept", dept);
        f.entry().Go(1, 2);
        f.txtEntry->setText(code);
        int key = ui::KeyCode::Return;
        f.entry().KeyDown(key);
    }
};

// Enter on an item code: an exam code (the services searched first) and a service code.
void BM_AssessmentLookUp(benchmark::State &state)
{
    LookUpWindow w;
    int i = 0;
    for (auto _ : state) {
        // Odd i types a service code and even i an exam code, each from i % 5000: i = 5003 gives
        // SVC0003, i = 5004 gives LBX0004.
        w.enter(QStringLiteral("LB"), i % 2 ? QStringLiteral("SVC%1").arg(i % 5000, 4, 10, QLatin1Char('0'))
                                            : QStringLiteral("LBX%1").arg(i % 5000, 4, 10, QLatin1Char('0')));
        ++i;
    }
    // Both counters are read after the loop, so the price is the last entered row's.
    state.counters["price"] = w.f.cell(1, "UnitPrice").toDouble();
    state.counters["boxes"] = w.boxes;
}
BENCHMARK(BM_AssessmentLookUp)->Unit(benchmark::kMillisecond);

void BM_AssessmentLookUp_BareSearch(benchmark::State &state)
{
    components::clsCodeSearch search;
    search.InitConnection(hospital(), QString());
    search.OtherSectionID = QStringLiteral("LB");
    int i = 0;
    for (auto _ : state) {
        // Pads the number as the seed did: 7 becomes 0007, so the search is for LBX0007.
        const QString n = QString::number(i++ % 5000).rightJustified(4, u'0');
        // Two listings per iteration, with the arguments 21 and 18; only the second's result is
        // kept.
        search.SearchListing(QStringLiteral("LBX") + n, 21);
        benchmark::DoNotOptimize(search.SearchListing(QStringLiteral("LBX") + n, 18));
    }
}
BENCHMARK(BM_AssessmentLookUp_BareSearch)->Unit(benchmark::kMillisecond);

// Enter on a pharmacy item's numeric code.
void BM_AssessmentLookUp_Inventory(benchmark::State &state)
{
    LookUpWindow w;
    int i = 0;
    for (auto _ : state)
        w.enter(QStringLiteral("PH"), QString::number(kFirstItem + i++ % 5000));
    state.counters["price"] = w.f.cell(1, "UnitPrice").toDouble();
    state.counters["boxes"] = w.boxes;
}
BENCHMARK(BM_AssessmentLookUp_Inventory)->Unit(benchmark::kMillisecond);

void BM_AssessmentLookUp_InventoryBareSearch(benchmark::State &state)
{
    components::clsDrug drug;
    drug.InitConnection(hospital(), QString());
    int i = 0;
    for (auto _ : state) {
        // The revenue-location look-up is timed together with each search, which takes
        // gRevenueLocationId after it.
        LookupRevenueLocation(QStringLiteral("PH"));
        benchmark::DoNotOptimize(drug.Drug().SearchDrug(QString::number(kFirstItem + i++ % 5000), gRevenueLocationId));
    }
}
BENCHMARK(BM_AssessmentLookUp_InventoryBareSearch)->Unit(benchmark::kMillisecond);

void BM_AssessmentList(benchmark::State &state)
{
    hospital();
    frmAssessmentClinical f;
    f.Form_Load();
    ChargeWindowSetup s = setup();
    s.header = {.idNum = kListed};
    f.Open(s);
    for (auto _ : state)
        f.LoadAssessmentList();
    // One less than the grid's Rows(); the seed's 500 lines are expected.
    state.counters["rows"] = f.MSHFlexList->Rows() - 1;
}
BENCHMARK(BM_AssessmentList)->Unit(benchmark::kMillisecond);

void BM_AssessmentList_BareRead(benchmark::State &state)
{
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAssessmentList(kListed).RecordCount());
}
BENCHMARK(BM_AssessmentList_BareRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // No prepare step is given, so the first benchmark's hospital() call seeds the database before
    // its timed loop.
    return runWidgetBenchmarks(argc, argv);
}
