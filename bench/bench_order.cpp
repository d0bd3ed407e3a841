// The plain discharge order on the generated hospital, every admission with a notice: the
// form's opening (notice, admission, billing date) and the data work of a final send (the
// unpaid-assessment, tank and status checks, then the send in its transaction), each beside
// its bare SQL (for a form's opening: every statement the opening ran, recorded from it). Goals: opening under 50 ms; the send under 50 ms on SQLite, 100 ms on
// PostgreSQL.
// The case-rate order of 126010 with ten saved diagnoses and five posted procedures: the load
// of its three grids and the diagnosis grid under 50 ms, the totals over 30 rows under 5 ms, the
// Enter handling of a code under 30 ms, a tagging pass over 30 rows under 30 ms.
// The case-rate order's save and send with 10 diagnosis rows, 6 doctors and 8 done checklist
// items (the first code's check, the PhilHealth or tank check, every row replaced, the
// notice): under 50 ms on SQLite, 100 ms on PostgreSQL, each beside its bare SQL.
#include "BenchHospital.h"
#include "WidgetBench.h"
#include "components/search/CodeSearch.h"
#include "components/search/ICDCodeSearch.h"
#include "components/CurrentUser.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "discharge/order/CaseRateOrderSend.h"
#include "discharge/order/DischargeOrderData.h"
#include "discharge/order/frmHBPS.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/state/ChartAdmission.h"
#include "foundation/state/Components.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/generators/DataGenerator.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

const QString kOpened = QStringLiteral("126014"); // a sent order with an operation
const QString kSent = QStringLiteral("126016");   // the nurse's order, sent again and again

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(c, now, {.admissions = benchAdmissions()});
        db::Transaction t(c);
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, BillUpTo, OrderedDate, "
                                 "FinalDiagnosis, UserID, PatientType, StationID) "
                                 "SELECT IDNum, 'P', AdmDate, AdmDate, AdmDate, 'TERM NEWBORN', 'N001', 'I', 'NIC' "
                                 "FROM PATIENT_DATA.tbPatient p WHERE NOT EXISTS "
                                 "(SELECT 1 FROM STATION.tbNurseDischargeNotice n WHERE n.IDNum = p.IDNum)"));
        c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"), {kSent});
        t.commit();
    });
}

using Statements = std::vector<std::pair<QString, QVariantList>>;

// Every statement `act` runs (procedures' own among them), as it ran them.
Statements statementsOf(db::Connection &c, const std::function<void()> &act)
{
    Statements statements;
    c.setStatementObserver([&](const QString &sql, const QVariantList &params) { statements.emplace_back(sql, params); });
    act();
    c.setStatementObserver({});
    return statements;
}

// A window's statements without the window: its bare SQL.
void runBare(benchmark::State &state, db::Connection &c, const Statements &statements)
{
    const qint64 before = c.roundTrips();
    for (auto _ : state)
        for (const auto &[sql, params] : statements)
            benchmark::DoNotOptimize(c.Query(sql, params));
    state.counters["statements"] = double(statements.size());
    state.counters["trips"] = double(c.roundTrips() - before) / double(state.iterations());
}

void BM_PlainOrderOpenBareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    gCurrentChart.idNum = kOpened;
    gCurrentChart.admission = ReadAdmission(kOpened).value_or(Admission{}); // as the chart header reads it
    runBare(state, c, statementsOf(c, [] {
                frmHBPS f;
                f.Form_Load();
            }));
}
BENCHMARK(BM_PlainOrderOpenBareSql)->Unit(benchmark::kMillisecond);

// Goal: under 50 ms.
void BM_PlainOrderOpen(benchmark::State &state)
{
    db::Connection &c = hospital();
    gCurrentChart.idNum = kOpened;
    gCurrentChart.admission = ReadAdmission(kOpened).value_or(Admission{}); // as the chart header reads it
    const qint64 before = c.roundTrips();
    for (auto _ : state) {
        frmHBPS f;
        f.Form_Load();
        benchmark::DoNotOptimize(f.strNoticeStatus);
    }
    state.counters["trips"] = double(c.roundTrips() - before) / double(state.iterations());
}
BENCHMARK(BM_PlainOrderOpen)->Unit(benchmark::kMillisecond);

DischargeOrderSend order()
{
    static components::clsCurrentuser nurse; // the logged-in nurse whose rights the gate reads
    nurse.EmployeeCode = QStringLiteral("N001");
    gCurrentUser = &nurse;
    DischargeOrderSend s;
    s.admission = *ReadAdmission(kSent);
    s.user = QStringLiteral("N001");
    s.sent = s.ordered = s.operation = QDateTime::currentDateTime();
    s.billUpTo = QDate::currentDate().startOfDay();
    s.diagnosis = QStringLiteral("TERM NEWBORN, HYPERBILIRUBINEMIA");
    s.status = QStringLiteral("F");
    s.patientName = QStringLiteral("OCAMPO, BABY GIRL MANALO");
    s.patientType = QStringLiteral("I");
    s.station = QStringLiteral("NIC");
    return s;
}

void BM_PlainOrderSendBareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const DischargeOrderSend s = order();
    SendDischargeOrder(s, MarkOf(ReadDischargeOrderNotice(kSent))); // the notice exists from here on
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT RefNum FROM BILLING.tbCashAssessment WHERE IDNum = ? AND AssessType = 'NU'"),
                                         {kSent}));
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT 1 FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Status = 1"), {kSent}));
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT RecordStatus FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"), {kSent}));
        db::Transaction t(c);
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'F', NoticeDate = ?, BillUpTo = ?, "
                                 "OrderedDate = ?, OperationDate = ?, FinalDiagnosis = ?, UserID = ? WHERE IDNum = ?"),
                  {s.sent, s.billUpTo, s.ordered, s.operation, s.diagnosis, s.user, kSent});
        t.commit();
    }
}
BENCHMARK(BM_PlainOrderSendBareSql)->Unit(benchmark::kMillisecond);

// Goal: under 50 ms on SQLite, 100 ms on PostgreSQL.
void BM_PlainOrderSend(benchmark::State &state)
{
    hospital();
    const DischargeOrderSend s = order();
    for (auto _ : state) {
        benchmark::DoNotOptimize(HasUnpaidAssessments(kSent, QStringLiteral("NU")));
        benchmark::DoNotOptimize(HasOpenOxygenTank(kSent));
        // the form sends over the order it read, as it stands
        const std::optional<DischargeOrderNotice> notice = ReadDischargeOrderNotice(kSent);
        benchmark::DoNotOptimize(notice);
        SendDischargeOrder(s, MarkOf(notice));
    }
}
BENCHMARK(BM_PlainOrderSend)->Unit(benchmark::kMillisecond);

const QString kCaseRate = QStringLiteral("126010"); // the demo's saved case-rate order

const ui::ColumnTable &icd() { return caseRateDiagnosisColumns(); }

// 126010 with ten saved diagnoses and five posted procedures, the case-rate form's settings on
// and its two code searches running; a database kept from an earlier run has the rows already.
void caseRateOrder()
{
    static components::clsCodeSearch search;
    static components::clsICDCodeSearch icdSearch;
    static const bool ready = [] {
        db::Connection &c = hospital();
        if (c.Query(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = 'BN90001'"))[0].toInt32() == 0) {
            db::Transaction t(c);
            const char *codes[] = {"P22.0", "P07.3", "Z38.0", "P22.1"};
            for (int order = 3; order <= 10; ++order)
                c.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) "
                                         "VALUES (?, ?, ?, 'N')"),
                          {kCaseRate, QLatin1String(codes[order % 4]), order});
            for (int i = 1; i <= 5; ++i) {
                const QString rvs = QStringLiteral("9000%1").arg(i), item = QStringLiteral("BN") + rvs;
                c.Execute(QStringLiteral("INSERT INTO MEDICARE.tbmedrvs (node_key, description, Unit) VALUES (?, ?, 4)"),
                          {rvs, QStringLiteral("BENCH PROCEDURE %1").arg(i)});
                c.Execute(QStringLiteral("INSERT INTO MEDICARE.tbMed_Procedures (rvscode, PackageID) VALUES (?, 'ET01')"), {rvs});
                c.Execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherSectionID, SectionID, OtherRevenue, "
                                         "RateA, RVSCode) VALUES (?, 'OR', 'OR', ?, 9500, ?)"),
                          {item, QStringLiteral("BENCH PROCEDURE %1").arg(i), rvs});
                c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
                                         "StationID, UserID) VALUES (?, '0996', 'OR', ?, 1, 9500, GETDATE(), 'NIC', 'N001')"),
                          {kCaseRate, item});
            }
            t.commit();
        }
        search.InitConnection(c, QString());
        gCodeSearch = &search;
        icdSearch.InitConnection(c, QString());
        gICDSearch = &icdSearch;
        gUseICDNurseDischarge = true;
        gDOrderCaseRate = true;
        return true;
    }();
    Q_UNUSED(ready);
    gCurrentChart.idNum = kCaseRate;
    gCurrentChart.admission = ReadAdmission(kCaseRate).value_or(Admission{}); // as the chart header reads it
    gAttendingDoctorCode =
        hospital().Query(QStringLiteral("SELECT AttendingDr1 FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {kCaseRate})[0].text();
}

void BM_CaseRateLoad(benchmark::State &state)
{
    caseRateOrder();
    int rows = 0;
    for (auto _ : state) {
        frmHBPSCaseRate f;
        f.Form_Load();
        rows = f.mshflxICD->Rows() - 1;
    }
    state.counters["diagnosis rows"] = rows;
}
BENCHMARK(BM_CaseRateLoad)->Unit(benchmark::kMillisecond);

// What the nurse waits for: the form built, loaded, shown and painted. No goal of its own;
// set beside the load, it shows what the load leaves for the showing.
void BM_CaseRateOpenShown(benchmark::State &state)
{
    caseRateOrder();
    for (auto _ : state) {
        frmHBPSCaseRate f;
        f.Form_Load();
        f.show();
        benchmark::DoNotOptimize(f.grab().cacheKey());
    }
}
BENCHMARK(BM_CaseRateOpenShown)->Unit(benchmark::kMillisecond);

void BM_CaseRateLoad_BareSql(benchmark::State &state)
{
    caseRateOrder();
    db::Connection &c = hospital();
    runBare(state, c, statementsOf(c, [] {
                frmHBPSCaseRate f;
                f.Form_Load();
            }));
}
BENCHMARK(BM_CaseRateLoad_BareSql)->Unit(benchmark::kMillisecond);

// The loaded form with its diagnosis grid grown to 30 rows, the loaded rows repeated with
// their tags.
frmHBPSCaseRate &thirtyRowForm()
{
    static frmHBPSCaseRate *f = [] {
        caseRateOrder();
        auto *form = new frmHBPSCaseRate;
        form->Form_Load();
        ui::FlexGrid &g = *form->mshflxICD;
        const int loaded = g.Rows() - 1;
        g.setRows(31);
        for (int row = loaded + 1; row <= 30; ++row) {
            const int from = 1 + (row - 1) % loaded;
            for (int col = 0; col < g.Cols(); ++col) {
                g.setTextMatrix(row, col, g.TextMatrix(from, col));
                g.setCellBackColor(row, col, g.CellBackColor(from, col));
            }
        }
        return form;
    }();
    return *f;
}

void BM_CaseRateTotals(benchmark::State &state)
{
    frmHBPSCaseRate &f = thirtyRowForm();
    for (auto _ : state)
        f.ComputeCaseRateTotals();
    state.counters["rows"] = f.mshflxICD->Rows() - 1;
}
BENCHMARK(BM_CaseRateTotals)->Unit(benchmark::kMillisecond);

// A code with a package and no specific descriptions, so no dialog opens.
const QString kTyped = QStringLiteral("P59.9");

void BM_DiagnosisEnter(benchmark::State &state)
{
    caseRateOrder();
    frmHBPSCaseRate f;
    f.Form_Load();
    ui::FlexGrid &g = *f.mshflxICD;
    // a blank row before the last, so the code adds no row; the demo has P59.9 in row 2
    const int row = g.Rows() - 2;
    icd().setText(g, 2, "ICD", QString());
    for (auto _ : state) {
        g.setRow(row);
        g.setCol(icd().col("ICD"));
        f.txtDiagEntry->setText(kTyped);
        f.txtDiagEntry_Enter();
    }
    state.counters["rows"] = g.Rows() - 1;
    if (icd().text(g, row, "ICD") != kTyped)
        state.SkipWithError("the code did not reach its row");
}
BENCHMARK(BM_DiagnosisEnter)->Unit(benchmark::kMillisecond);

void BM_DiagnosisEnter_BareSql(benchmark::State &state)
{
    caseRateOrder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(IsValidICDCode(kTyped));
        const QString package = GetICDCaseRatePackage(kTyped);
        benchmark::DoNotOptimize(GetICDCaseRateDescription(kTyped));
        benchmark::DoNotOptimize(GetCaseRatePackageName(package));
        benchmark::DoNotOptimize(GetCaseRateHospitalFee(package, 1));
        benchmark::DoNotOptimize(GetCaseRateProfessionalFee(package, 1));
    }
}
BENCHMARK(BM_DiagnosisEnter_BareSql)->Unit(benchmark::kMillisecond);

// Right-clicks `row` of the diagnosis grid and picks "PHIC First Case Rate" from its menu: the
// tag passes over every row of the grid, pricing each again.
void tagFirst(frmHBPSCaseRate &f, int row)
{
    QTimer::singleShot(0, &f, [&f] {
        f.mnuCase1->trigger();
        f.mnuPop->close();
    });
    ui::FlexGrid &g = *f.mshflxICD;
    QWidget *viewport = g.view()->viewport();
    const QPointF at = viewport->mapFrom(&g, g.cellRect(row, 3).center());
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::RightButton, Qt::RightButton, {});
    QApplication::sendEvent(viewport, &press);
}

void BM_CaseRateTagging(benchmark::State &state)
{
    frmHBPSCaseRate &f = thirtyRowForm();
    f.show();
    f.mshflxICD->setTopRow(1);
    int n = 0;
    for (auto _ : state)
        tagFirst(f, 1 + n++ % 2); // the sepsis and the jaundice in turn, both with a package
    state.counters["rows"] = f.mshflxICD->Rows() - 1;
    if (n > 0 && f.mshflxICD->CellBackColor(1 + (n - 1) % 2, icd().col("ICD")) != kFirstCaseRateColour)
        state.SkipWithError("the picked row was not tagged");
}
BENCHMARK(BM_CaseRateTagging)->Unit(benchmark::kMillisecond);

void BM_CaseRateTagging_BareSql(benchmark::State &state)
{
    frmHBPSCaseRate &f = thirtyRowForm();
    const ui::FlexGrid &g = *f.mshflxICD;
    std::vector<std::pair<QString, QString>> codes;
    for (int row = 1; row < g.Rows(); ++row)
        codes.emplace_back(icd().text(g, row, "ICD"), icd().text(g, row, "RVS"));
    for (auto _ : state)
        for (const auto &[code, rvs] : codes) {
            const QString package = rvs.isEmpty() ? GetICDCaseRatePackage(code) : GetRVSCaseRatePackage(rvs);
            benchmark::DoNotOptimize(GetCaseRateHospitalFee(package, 1));
            benchmark::DoNotOptimize(GetCaseRateProfessionalFee(package, 1));
        }
}
BENCHMARK(BM_CaseRateTagging_BareSql)->Unit(benchmark::kMillisecond);

const char *const kCodes[] = {"P22.0", "P59.9", "P36.9", "P07.3", "Z38.0"};

// Eight diagnoses, two of them with a procedure, and two procedures alone; two doctors in
// each fee grid; on a send all eight checklist items done.
CaseRateOrder caseRateSend(const QString &status)
{
    CaseRateOrder o;
    o.notice = order();
    o.notice.status = status;
    o.notice.station = QVariant();
    o.notice.autoDate = 0;
    o.writeFees = o.writeDiagnoses = true;
    for (int i = 0; i < 10; ++i) {
        const QString code = i < 8 ? QLatin1String(kCodes[i % 5]) : QString();
        const QString rvs = i >= 6 ? QStringLiteral("3645%1").arg(i) : QString();
        if (!code.isEmpty())
            o.diagnosisCodes << code;
        o.codeRows.push_back({i == 0 ? QStringLiteral("1") : QString(), rvs, code, QStringLiteral("DIAGNOSIS %1").arg(i),
                              rvs.isEmpty() ? QString() : QStringLiteral("PROCEDURE %1").arg(i)});
    }
    for (int i = 0; i < 6; ++i)
        o.fees[size_t(i % 3)].push_back({QStringLiteral("D00%1").arg(i + 1), QStringLiteral("DOCTOR, O'NEIL"),
                                         db::Money::fromCentavos(1250000), i / 3 + 1});
    if (status == u"F") {
        o.checkTank = true;
        o.doneItems = std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8};
    }
    return o;
}

void caseRateSendBareSql(benchmark::State &state, bool send)
{
    db::Connection &c = hospital();
    const CaseRateOrder o = caseRateSend(send ? QStringLiteral("F") : QStringLiteral("S"));
    SaveCaseRateOrder(o); // the notice exists from here on
    const DischargeOrderSend &n = o.notice;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbICDDiagMain WHERE Code = ?"), {kCodes[0]}));
        if (!send)
            benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT 1 FROM MEDICARE.TBMEDACTUAL WHERE IDNUM = ?"), {kSent}));
        db::Transaction t(c);
        if (send)
            benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT 1 FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Status = 1"), {kSent}));
        c.Execute(QStringLiteral("DELETE FROM PATIENT_DATA.TBPATIENTDIAGNOSIS WHERE IDNUM = ?"), {kSent});
        for (int i = 0; i < o.diagnosisCodes.size(); ++i)
            c.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) "
                                     "VALUES (?, ?, ?, 'N')"),
                      {kSent, o.diagnosisCodes[i], i + 1});
        c.Execute(QStringLiteral("DELETE FROM STATION.tbPxICDRVS WHERE IDNUM = ?"), {kSent});
        for (const CaseRateCodeRow &r : o.codeRows)
            c.Execute(QStringLiteral("INSERT INTO STATION.tbPxICDRVS (IDNUM, CASETYPE, RVS, ICD, ICDDescription, RVSDescription) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {kSent, r.caseType, r.rvs, r.icd, r.icdDescription, r.rvsDescription});
        for (int type = 0; type < 3; ++type) {
            const QString caseType = type == 2 ? QString() : QString::number(type + 1);
            c.Execute(QStringLiteral("DELETE FROM STATION.TBNURSEPROFFEES WHERE IDNUM = ? AND COALESCE(CASETYPE, '') = ?"), {kSent, caseType});
            for (const CaseRateFee &f : o.fees[size_t(type)])
                c.Execute(QStringLiteral("INSERT INTO STATION.TBNURSEPROFFEES (IDNUM, DOCTORID, DOCTORNAME, PF, ORDERNUMBER, CASETYPE) "
                                         "VALUES (?, ?, ?, 12500, ?, ?)"),
                          {kSent, f.doctorId, f.doctorName, f.orderNumber, caseType});
        }
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = ?, NoticeDate = ?, BillUpTo = ?, "
                                 "OrderedDate = ?, OperationDate = ?, FinalDiagnosis = ?, UserID = ? WHERE IDNum = ?"),
                  {n.status, n.sent, n.billUpTo, n.ordered, n.operation, n.diagnosis, n.user, kSent});
        if (send) {
            c.Execute(QStringLiteral("DELETE FROM STATION.tbNurse_BillingCheckList WHERE IDNum = ?"), {kSent});
            for (int item : *o.doneItems)
                c.Execute(QStringLiteral("INSERT INTO STATION.tbNurse_BillingCheckList (IDNum, ItemNo, Status, UserID, TransDate) "
                                         "VALUES (?, ?, 2, 'N001', GETDATE())"),
                          {kSent, item});
        }
        t.commit();
    }
}

void caseRateSave(benchmark::State &state, bool send)
{
    db::Connection &c = hospital();
    const CaseRateOrder o = caseRateSend(send ? QStringLiteral("F") : QStringLiteral("S"));
    for (auto _ : state) {
        // the order stands saved, not sent: every send (or save) timed is one the station takes,
        // never the refusal of an order already sent
        state.PauseTiming();
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'S' WHERE IDNum = ?"), {kSent});
        state.ResumeTiming();
        benchmark::DoNotOptimize(IsValidICDCode(QLatin1String(kCodes[0])));
        if (!send)
            benchmark::DoNotOptimize(IsPhilHealthComputed(kSent));
        if (SaveCaseRateOrder(o) != CaseRateOrderResult::Saved) {
            state.SkipWithError("the order was refused");
            break;
        }
    }
}

void BM_CaseRateSend_BareSql(benchmark::State &state) { caseRateSendBareSql(state, true); }
BENCHMARK(BM_CaseRateSend_BareSql)->Unit(benchmark::kMillisecond);
// Goal: under 50 ms on SQLite, 100 ms on PostgreSQL.
void BM_CaseRateSend(benchmark::State &state) { caseRateSave(state, true); }
BENCHMARK(BM_CaseRateSend)->Unit(benchmark::kMillisecond);

void BM_CaseRateSave_BareSql(benchmark::State &state) { caseRateSendBareSql(state, false); }
BENCHMARK(BM_CaseRateSave_BareSql)->Unit(benchmark::kMillisecond);
// Goal: under 50 ms on SQLite, 100 ms on PostgreSQL.
void BM_CaseRateSave(benchmark::State &state) { caseRateSave(state, false); }
BENCHMARK(BM_CaseRateSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { hospital(); });
}
