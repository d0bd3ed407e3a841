// The chart's exam set-up on catalogues of a real hospital's size (1,500 laboratory exams,
// 400 X-ray, 150 ultrasound, 100 to 300 per picker department): the whole set-up (grids and
// every exam list that exists) beside the bare reads of its catalogues. Goal: under 80 ms,
// within three times the bare reads.
// Saving a 20-exam order (10 laboratory, 4 X-ray, 3 ultrasound, 3 CT, every direct charging
// on) on the generated hospital with its request history, beside the bare statements of the
// save. Goal: under 50 ms on SQLite, 100 ms on PostgreSQL, within three times the bare SQL.
// One pick's queries (the gate's look-ups, pending, processed today, profile, price) on the
// generated hospital with about ten exam requests per admission, beside the bare SQL. Goal:
// under 10 ms on SQLite.
// A department line opening its picker of 300 exams and one exam ticked in it (the gate, the
// pick's checks, the rate class, the price, the remarks dialog answered, the row), then
// Close. Goal: under 30 ms on the generated hospital.
#include "BenchHospital.h"
#include "WidgetBench.h"
#include "chart/frmFinal.h"
#include "chart/orders/ExamCatalogueData.h"
#include "chart/orders/ExamOrderData.h"
#include "chart/orders/OrdersGrid.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/exams/frmRemarks.h"
#include "requests/pickers/frmExamPicker.h"
#include "components/CurrentUser.h"
#include "components/search/PatientSearch.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/exams/ExamPrice.h"
#include "foundation/exams/ExamRequestData.h"
#include "foundation/users/UserRights.h"
#include "platform/db/Recordset.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TickList.h"
#include "server/generators/DataGenerator.h"
#include "server/generators/ExamRequestGenerator.h"
#include "server/generators/GeneratedExamCatalogues.h"
#include "server/hospital/Hospital.h"
#include "server/Rows.h"
#include "server/generators/InventoryGenerator.h"
#include "server/generators/MedicineRequestGenerator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

db::Connection &hospital()
{
    // Seeding order: hospital, inventory, medicine requests, exam catalogues at their default
    // sizes, then exam requests. Every generator gets the same now, and all but the catalogue one
    // get benchAdmissions().
    return benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(c, now, {.admissions = benchAdmissions()});
        server::generateInventory(c, now, {.admissions = benchAdmissions()});
        server::generateMedicineRequests(c, now, {.admissions = benchAdmissions()});
        server::generateExamCatalogues(c);
        server::generateExamRequests(c, now, {.admissions = benchAdmissions()});
    });
}

void BM_CatalogueReads(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state)
        for (const ExamCatalogue &k : examCatalogues()) {
            db::Recordset rs = c.Call(QLatin1String(k.source));
            benchmark::DoNotOptimize(rs.RecordCount());
        }
}
BENCHMARK(BM_CatalogueReads)->Unit(benchmark::kMillisecond);

void BM_ChartSetUp(benchmark::State &state)
{
    hospital();
    frmFinal &chart = frmFinal::instance();
    // Form_Initialize runs again on the same chart instance each iteration.
    for (auto _ : state)
        chart.Form_Initialize();
}
BENCHMARK(BM_ChartSetUp)->Unit(benchmark::kMillisecond);

const QString kAdmission = QStringLiteral("90099990"); // a generated one still in the ward

// Builds 10 + 4 + 3 + 3 = 20 lines. The code is the department plus a three-digit index, for
// example LB000 to LB009 or CT002. Every line has quantity "1", amount " 250" with its leading
// space, section HEM and stat "N".
ExamOrderBatch twentyExams()
{
    ExamOrderBatch b;
    b.admission = benchAdmission(hospital(), kAdmission);
    b.userId = QStringLiteral("N001");
    b.doctorCode = QStringLiteral("D01");
    b.doctorName = QStringLiteral("CRUZ, JUAN");
    b.stationCode = QStringLiteral("NIC");
    b.transplantId = b.dialysisId = QStringLiteral("0");
    // All five direct chargings are switched on.
    b.charging = {true, true, true, true, true};
    const struct {
        const char *dept;
        int count;
    } parts[] = {{"LB", 10}, {"XR", 4}, {"US", 3}, {"CT", 3}};
    for (const auto &p : parts)
        for (int i = 0; i < p.count; ++i) {
            ExamOrderLine l;
            l.order.department = QLatin1String(p.dept);
            l.order.code = QStringLiteral("%1%2").arg(QLatin1String(p.dept)).arg(i, 3, 10, QLatin1Char('0'));
            l.order.description = QStringLiteral("EXAM ") + l.order.code;
            l.order.quantity = QStringLiteral("1");
            l.order.amount = QStringLiteral(" 250");
            l.order.section = QStringLiteral("HEM");
            l.order.stat = QStringLiteral("N");
            b.lines.push_back(l);
        }
    return b;
}

db::Connection &orderHospital()
{
    db::Connection &c = hospital();
    // The first request number ever taken looks over the stored ones; not the case measured.
    static bool warm = [&c] {
        WriteExamOrders(c, twentyExams());
        return true;
    }();
    Q_UNUSED(warm);
    return c;
}

void BM_SaveExamOrders(benchmark::State &state)
{
    db::Connection &c = orderHospital();
    // The same batch is saved every iteration, so each iteration adds another twenty requests to
    // the history.
    const ExamOrderBatch b = twentyExams();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteExamOrders(c, b));
}
BENCHMARK(BM_SaveExamOrders)->Unit(benchmark::kMillisecond);

// The same statements, written out without the procedures and the order's reading.
void BM_SaveExamOrders_BareSql(benchmark::State &state)
{
    db::Connection &c = orderHospital();
    const ExamOrderBatch b = twentyExams();
    for (auto _ : state) {
        db::Transaction t(c);
        // The server time is read once and reused for every inserted row and for the stat-request
        // count.
        const QDateTime now = c.Query(QStringLiteral("SELECT GETDATE() AS Tdate"))["Tdate"].toDateTime();
        // The per-user, per-host work tables are emptied first, so the charging pass below sees
        // only this iteration's lines.
        for (const char *table : {"STATION.tbNurse_StatRequest", "STATION.tbNurse_DepartmentCharging"})
            c.Execute(QStringLiteral("DELETE FROM %1 WHERE UserID = ? AND HostName = HOST_NAME()").arg(QLatin1String(table)), {b.userId});
        for (const ExamOrderLine &l : b.lines) {
            const ExamOrderRow &o = l.order;
            // One counter increment per line; the returned value, read as text, becomes the
            // request number. The next query counts its prior uses in both tables.
            const QString n = c.Query(QStringLiteral("UPDATE STATION.tbNurseRequestCounter SET RequestNum = RequestNum + 1 RETURNING RequestNum"))
                                  .field(0).text();
            c.Query(QStringLiteral("SELECT (SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ?) + "
                                   "(SELECT COUNT(*) FROM STATION.tbNurseLogBook WHERE RequestNum = ?) AS n"), {n, n});
            // The same 27-column row goes to both tables, with fixed patient type "I", amount
            // "250.00", quantity 1.0 and frequency " ".
            for (const char *table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
                c.Execute(QStringLiteral("INSERT INTO %1 (HospNum, IDNum, PatientType, ItemID, Amount, Quantity, Frequency, SectionID, "
                                         "RequestDate, RevenueID, DoctorID, RequestBy, Remarks, ItemDescription, StationID, StatFlag, "
                                         "GenericFlag, SpecimenID, TransplantID, DialysisID, AMPickUp, DoctorName, Portable, Reason, "
                                         "RemarksDoctor, ScheduleDate, RequestNum) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                              .arg(QLatin1String(table)),
                          {b.admission.hospNum, b.admission.idNum, "I", o.code, "250.00", 1.0, " ", o.section, now, o.department, b.doctorCode, b.userId,
                           o.remarks, o.description, b.stationCode, o.stat, "0", o.specimen, "0", "0", 0, b.doctorName, 0,
                           o.reason, o.requestingDoctor, QVariant(), n});
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurse_DepartmentCharging (UserID, HostName, IDNum, RevenueID, RequestNum) "
                                     "VALUES (?, HOST_NAME(), ?, ?, ?)"), {b.userId, b.admission.idNum, o.department, n});
            // Only laboratory lines get a stat-request row.
            if (o.department == QLatin1String("LB"))
                c.Execute(QStringLiteral("INSERT INTO STATION.tbNurse_StatRequest (UserID, HostName, ItemID, SpecimenID, SectionID, "
                                         "StatFlag, StationID, RequestDate) VALUES (?, HOST_NAME(), ?, ?, ?, ?, ?, ?)"),
                          {b.userId, o.code, o.specimen, o.section, o.stat, b.stationCode, now});
        }
        // Maps each department to its charge counter. Laboratory has its own counter table; X-ray,
        // ultrasound and CT share one table with a column each.
        const struct {
            const char *dept, *counter, *column;
        } charged[] = {{"LB", "LABORATORY.tbLabChargeCounter", "RefNum"}, {"XR", "STATION.tbNurseDeptChargeCounter", "XRRefNum"},
                       {"US", "STATION.tbNurseDeptChargeCounter", "USRefNum"}, {"CT", "STATION.tbNurseDeptChargeCounter", "CTRefNum"}};
        for (const auto &d : charged) {
            if (QLatin1String(d.dept) == QLatin1String("LB")) {
                // Ordering by length and then value puts "9" before "10", so LIMIT 1 gives the
                // lowest request number.
                c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNurse_DepartmentCharging WHERE UserID = ? AND HostName = HOST_NAME() "
                                       "AND IDNum = ? AND RevenueID = 'LB' ORDER BY LENGTH(RequestNum), RequestNum LIMIT 1"), {b.userId, b.admission.idNum});
                c.Query(QStringLiteral("SELECT COUNT(*) AS Summary FROM STATION.tbNurse_StatRequest WHERE RequestDate = ? AND StationID = ?"),
                        {now, b.stationCode});
            }
            // The laboratory read does not filter on the user, while the others add W.UserID = ?.
            // params gains the user only in that case, so the placeholders and arguments stay
            // matched.
            const bool lab = QLatin1String(d.dept) == QLatin1String("LB");
            QVariantList params{b.admission.idNum, QLatin1String(d.dept)};
            if (!lab)
                params << b.userId;
            // Only rows with no ReferenceNum and an empty or NULL RecordStatus are picked, so
            // lines already charged are left out.
            const db::Recordset rs = c.Query(
                QStringLiteral("SELECT F.RequestNum, F.ItemID, F.Quantity, F.Amount FROM STATION.tbNurse_DepartmentCharging W "
                               "CROSS JOIN STATION.tbNurseCommunicationFile F WHERE F.RequestNum = W.RequestNum AND F.IDNum = W.IDNum "
                               "AND F.RevenueID = W.RevenueID AND W.HostName = HOST_NAME() AND W.IDNum = ? AND W.RevenueID = ? "
                               "AND F.ReferenceNum IS NULL AND COALESCE(F.RecordStatus, '') = ''%1 ORDER BY LENGTH(F.RequestNum), F.RequestNum")
                    .arg(lab ? QString() : QStringLiteral(" AND W.UserID = ?")),
                params);
            // One slip number per department, taken even when the read returned no rows.
            const QString slip = c.Query(QStringLiteral("UPDATE %1 SET %2 = %2 + 1 RETURNING %2").arg(QLatin1String(d.counter), QLatin1String(d.column)))
                                     .field(0).text();
            // Each row gets a daily bill line, and its ReferenceNum is set in both tables. That
            // takes it out of any later read that requires ReferenceNum IS NULL.
            for (const QVariantList &r : rs.rows()) {
                c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate) "
                                         "VALUES (?, ?, ?, ?, ?, ?, GETDATE())"), {b.admission.idNum, slip, QLatin1String(d.dept), r[1], "1", "250.00"});
                for (const char *table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
                    c.Execute(QStringLiteral("UPDATE %1 SET ReferenceNum = ? WHERE RequestNum = ? AND IDNum = ?").arg(QLatin1String(table)),
                              {slip, r[0], b.admission.idNum});
            }
            // Reads back ReferenceNum with an empty request number as the argument.
            if (QLatin1String(d.dept) == QLatin1String("LB"))
                c.Query(QStringLiteral("SELECT ReferenceNum FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ? AND IDNum = ?"),
                        {QString(), b.admission.idNum});
        }
        // Commits the iteration's work as one transaction.
        t.commit();
    }
}
BENCHMARK(BM_SaveExamOrders_BareSql)->Unit(benchmark::kMillisecond);

// The admission's chart as a pick finds it: the nurse signed in, the admission loaded.
void pickReady()
{
    db::Connection &c = hospital();
    // The user object is static, so gCurrentUser stays valid for the rest of the process.
    static components::clsCurrentuser user;
    // Runs once per process. The rights row is deleted before it is inserted, so it holds exactly
    // '|1|3' for N001, and the admission is then loaded into the shared patient search.
    static bool ready = [&c] {
        user.EmployeeCode = QStringLiteral("N001");
        gCurrentUser = &user;
        c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseUserRights WHERE EmployeeID = 'N001'"));
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('N001', '|1|3')"));
        gPatientSearch->Admission.Load(kAdmission);
        return true;
    }();
    Q_UNUSED(ready);
}

const QString kPickedExam = QStringLiteral("G001");

void BM_PickQueries(benchmark::State &state)
{
    pickReady();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckUserRight(QStringLiteral("1")));
        // Every check is called in turn with the same admission, exam G001 and department LB; each
        // result goes through DoNotOptimize.
        gPatientSearch->Admission.Refresh(); // IsAccountClosed's read
        benchmark::DoNotOptimize(IsClearedByDepartment(kAdmission, QStringLiteral("LB")));
        benchmark::DoNotOptimize(IsDischargeNoticeSent(kAdmission));
        benchmark::DoNotOptimize(ReadPendingExamDate(kAdmission, kPickedExam, QStringLiteral("LB")));
        benchmark::DoNotOptimize(ReadProcessedTodayDate(kAdmission, kPickedExam, QStringLiteral("LB")));
        benchmark::DoNotOptimize(ReadProfileMembers(kPickedExam).RecordCount());
        benchmark::DoNotOptimize(ReadExamAmount(QStringLiteral("LB"), QStringLiteral("A"), kPickedExam));
    }
}
BENCHMARK(BM_PickQueries)->Unit(benchmark::kMillisecond);

// The same reads written out as plain statements (the admission's read as the component's).
void BM_PickQueries_BareSql(benchmark::State &state)
{
    pickReady();
    db::Connection &c = hospital();
    // Midnight today. The processed-today read below takes the range from today up to, but not
    // including, tomorrow's midnight.
    const QDateTime today = QDateTime::currentDateTime().date().startOfDay();
    for (auto _ : state) {
        c.Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"), {QStringLiteral("N001")});
        gPatientSearch->Admission.Refresh();
        c.Query(QStringLiteral("SELECT ClearDate FROM STATION.tbNurseClearance WHERE IDNum = ? AND DepartmentCode = ? LIMIT 1"),
                {kAdmission, QStringLiteral("LB")});
        c.Query(QStringLiteral("SELECT 1 FROM STATION.tbNurseDischargeNotice WHERE IDNum = ? AND (RecordStatus = 'F' OR RecordStatus = 'P') LIMIT 1"),
                {kAdmission});
        c.Query(QStringLiteral("SELECT RequestDate FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? "
                               "AND RecordStatus IS NULL"),
                {kAdmission, kPickedExam, QStringLiteral("LB")});
        c.Query(QStringLiteral("SELECT ProcessDate FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? "
                               "AND RecordStatus = 'X' AND ProcessDate >= ? AND ProcessDate < ?"),
                {kAdmission, kPickedExam, QStringLiteral("LB"), today, today.addDays(1)});
        c.Query(QStringLiteral("SELECT ExamID FROM BUILD_FILE.tbCoLabProfile WHERE ProfileID = ?"), {kPickedExam});
        c.Query(QStringLiteral("SELECT RateA AS Amount FROM BUILD_FILE.tbCoLabExam WHERE LabExamID = ?"), {kPickedExam});
    }
}
BENCHMARK(BM_PickQueries_BareSql)->Unit(benchmark::kMillisecond);

// Answers the windows a department line opens, as the nurse would: in the picker the exam
// `code` is ticked and the picker closed; the remarks dialog is entered as it stands.
class PickerNurse : public QObject {
public:
    // The filter is installed on the whole application for this object's lifetime and removed in
    // the destructor.
    explicit PickerNurse(QString code) : m_code(std::move(code)) { qApp->installEventFilter(this); }
    ~PickerNurse() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Only Show events are handled, and false is always returned, so every event still reaches
        // its target.
        if (e->type() != QEvent::Show)
            return false;
        if (auto *p = qobject_cast<frmExamPicker *>(o))
            QTimer::singleShot(0, p, [this, p] {
                ui::TickList &list = *p->list;
                for (int i = 0; i < list.ListCount(); ++i)
                    if (list.itemText(i).trimmed().endsWith(m_code)) {
                        emit list.itemClicked(list.item(i));
                        break;
                    }
                p->cmdClose->click();
            });
        else if (auto *r = qobject_cast<frmRemarks *>(o))
            QTimer::singleShot(0, r, [r] { r->Command1->click(); });
        return false;
    }

private:
    QString m_code;
};

// Returns the first row whose text starts with start, or -1 when none does.
int rowOf(ui::TickList &list, const QString &start)
{
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.itemText(i).startsWith(start))
            return i;
    return -1;
}

void BM_OpenPickerAndPick(benchmark::State &state)
{
    pickReady();
    // Holds the text of the last box shown; any box is treated as a set-up fault.
    QString box; // any message box is a fault of the set-up: named, and the run stops
    ui::setMessageHandler([&box](const ui::MessageRequest &r) {
        box = r.text;
        return ui::Answer::OK;
    });
    // The destructor resets the message handler on every exit path, including the early
    // SkipWithError returns.
    struct Restore {
        ~Restore() { ui::setMessageHandler({}); }
    } restore;
    // A patient whose account may take CT charges: the cash-basis warning is another path.
    db::Connection &c = hospital();
    // Allows CT charges on the admission, so the cash-basis warning path is not taken.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyCT = 1 WHERE IDNum = ?"), {kAdmission});
    // The CT picker topped up to 300 exams, the most a picker department holds here.
    frmFinal &chart = frmFinal::instance();
    chart.Form_Initialize();
    const int listed = frmExamPicker::instance(ExamPicker::CT).list->ListCount();
    // Inserts rows XCT{i} until the CT picker has 300 exams: with 120 listed, XCT120 to XCT299 are
    // added. With 300 or more, nothing is inserted. Form_Initialize then runs again.
    for (int i = listed; i < 300; ++i)
        server::insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                          {{"OtherRevenueID", QStringLiteral("XCT%1").arg(i, 3, 10, QLatin1Char('0'))}, {"OtherSectionID", "CT"},
                           {"SectionID", "CT"}, {"OtherRevenue", QStringLiteral("CT EXAM %1").arg(i)}, {"Status", "A"},
                           {"Common", "N"}, {"Unrestricted", 1}, {"RateA", 1500}, {"rateF", 1200}});
    chart.Form_Initialize();
    chart.openFor(QStringLiteral("H90099990"), kAdmission, 0);
    // Events are pumped until Timer1 stops, so the header load is finished before any pick.
    while (chart.Timer1->isActive()) // the header load, as the nurse waits for it
        QCoreApplication::processEvents();
    if (!box.isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("the chart said: ") + box));
        return;
    }
    gClientName = QStringLiteral("DEMO");
    gExamRateClass = QStringLiteral("A");
    gOrderRequestingDoctor = QStringLiteral("D01");
    ui::TickList &others = *chart.sendRequests->lstListOthers;
    ui::TickList &exams = *frmExamPicker::instance(ExamPicker::CT).list;
    const int line = rowOf(others, QStringLiteral("CT"));
    const QString exam = QStringLiteral("GCT150");
    // Requires both a CT line in the other-requests list and a CT picker of at least 300 exams.
    if (line < 0 || exams.ListCount() < 300) {
        state.SkipWithError("no CT line or CT catalogue on the generated hospital");
        return;
    }
    PickerNurse nurse(exam);
    for (auto _ : state) {
        // Clicking the line opens the picker, where PickerNurse ticks GCT150 and closes it, and
        // confirms the remarks dialog. Only this is timed.
        emit others.itemClicked(others.item(line));
        state.PauseTiming();
        // The exam must be in the first order row, with no box shown.
        if (!box.isEmpty() || OrderRowAt(*chart.mshflexOrders, 1).code != exam) {
            state.SkipWithError(qPrintable(QStringLiteral("the exam was not picked: ") + box));
            break;
        }
        // Un-ticked, its row leaves the orders: the next pick starts as this one did.
        for (int i = 0; i < exams.ListCount(); ++i)
            if (exams.isTicked(i) && exams.itemText(i).trimmed().endsWith(exam))
                emit exams.itemClicked(exams.item(i));
        state.ResumeTiming();
    }
    // Reports the CT picker's size after the last iteration.
    state.counters["exams"] = exams.ListCount();
}
BENCHMARK(BM_OpenPickerAndPick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Unlike the entry benchmarks, no callback is passed.
    return runWidgetBenchmarks(argc, argv);
}
