// A report of 2,000 detail rows: from opening the report file to its first page on screen
// in the modeless viewer, and the fill-and-layout step alone.
// The laboratory request form of a 20-exam laboratory save on the generated hospital: the
// form's reads and writes (goal under 20 ms) beside their bare SQL.
#include "chart/frmFinal.h"
#include "chart/orders/ExamOrderData.h"
#include "chart/LabRequestForm.h"
#include "components/search/PatientSearch.h"
#include "foundation/reports/ReportCommand.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "server/generators/DataGenerator.h"
#include "components/CurrentUser.h"
#include "foundation/Globals.h"
#include "foundation/admission/Admission.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/SharedConnection.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "server/hospital/Hospital.h"
#include "server/Rows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include "BenchSeed.h"
#include "ReportSql.h"
#include "WidgetBench.h"

namespace {

// The one day every seeded log row falls on. The rows start at its midnight and are 40 seconds
// apart, so the last one (i = 1999) sits 79,960 seconds in, at 22:12:40. Passing this day as both
// the start and the end of the report's range therefore takes in all 2,000 rows.
const QDate kDay(2024, 3, 5);
const QString kReport = QStringLiteral(NURSERY_SOURCE_DIR "/tests/platform/report/reports/Station_Activity.RPT");

// Builds the report benchmarks' database on first call: an SQLite file in a temporary directory,
// holding 2,000 station log rows. Both objects are function-local statics. The directory is
// constructed before the connection, so it is destroyed after it when the process exits.
db::Connection &hospital()
{
    static QTemporaryDir dir;
    static std::unique_ptr<db::Connection> c = [] {
        auto conn = server::openHospital(QStringLiteral("sqlite:") + dir.path(), server::HospitalOpen::Create);
        // These three remarks are used in turn by i % 3, so each log row gets one of three lengths
        // of text.
        const QStringList remarks = {QStringLiteral("Fed 30 ml formula, tolerated well"), QStringLiteral("Bathed"),
                                     QStringLiteral("Phototherapy started as ordered; eyes covered, turned every 2 hours")};
        // All 2,000 inserts go into one transaction with a single commit at the end.
        db::Transaction t(*conn);
        // Each row is stamped i × 40 seconds after midnight. The values cycle as follows. Idnum is
        // "1260" followed by i % 40, so i = 0 gives "12600" and i = 39 gives "126039": 40 patients
        // with 50 rows each. UserID is "N" followed by i % 12 padded to three digits, so i = 7
        // gives "N007": twelve users.
        for (int i = 0; i < 2000; ++i)
            server::insertRow(*conn, "STATION.tbStationLogs", {{"Idnum", QStringLiteral("1260%1").arg(i % 40)},
                {"Transdate", QDateTime(kDay, QTime(0, 0)).addSecs(i * 40)}, {"Remarks", remarks[i % remarks.size()]},
                {"UserID", QStringLiteral("N%1").arg(i % 12, 3, 10, QChar(u'0'))}, {"StationID", QStringLiteral("NIC")}});
        t.commit();
        return conn;
    }();
    return *c;
}

// Closes the viewers the run opened; the page count of the last one.
int closeViewers()
{
    // Stays 0 when no viewer is open.
    int pages = 0;
    // Each frmReportViewer among the top-level widgets is deleted. The page count kept is the one
    // read from the last viewer found.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w)) {
            pages = v->CRViewer1->pageCount();
            delete v;
        }
    return pages;
}

// Times the path from opening the report file to showing it in the viewer. Closing the viewers is
// kept out of the measured time.
void BM_FirstPageInViewer(benchmark::State &state)
{
    auto &c = hospital();
    // The provider returns the static connection from hospital(). That connection lives to the end
    // of the process, so capturing it by reference outlives the benchmark.
    setSharedConnectionProvider([&c]() -> db::Connection & { return c; });
    gCompany = QStringLiteral("SAINT BRIGID MEDICAL CENTER");
    int pages = 0;
    for (auto _ : state) {
        // The three parameter values are the station and the start and end of the date range.
        OpenReport(kReport, {QStringLiteral("NIC"), kDay, kDay});
        ShowReport(true, QStringLiteral("Station Activity"), false, false);
        // Timing is paused so that deleting the viewers is not counted. Deleting them also keeps
        // viewers from piling up across iterations.
        state.PauseTiming();
        pages = closeViewers();
        state.ResumeTiming();
    }
    // This reports the page count of the last iteration's viewer only.
    state.counters["pages"] = pages;
}
BENCHMARK(BM_FirstPageInViewer)->Unit(benchmark::kMillisecond);

// Opens, logs on, fills and lays out the report with no viewer at all. The report file is parsed
// again on every iteration, so that cost is included in the time.
void BM_FillAndLayout(benchmark::State &state)
{
    auto &c = hospital();
    for (auto _ : state) {
        auto r = report::Report::open(kReport);
        r->logOn(c);
        r->setParameterValues({QStringLiteral("NIC"), kDay, kDay});
        // Reading pageCount through DoNotOptimize keeps the render result in use, so it counts as
        // measured work.
        benchmark::DoNotOptimize(r->render()->pageCount());
    }
}
BENCHMARK(BM_FillAndLayout)->Unit(benchmark::kMillisecond);

void BM_FillAndLayout_BareSql(benchmark::State &state)
{
    auto &c = hospital();
    // The definition is loaded once, before the loop, so parsing the file is left out of this
    // timing. Only the report's queries run inside the loop.
    const report::ReportDefinition def = report::loadReportDefinition(kReport);
    int rows = 0;
    for (auto _ : state)
        rows = runReportQueries(c, def, {QStringLiteral("NIC"), kDay, kDay});
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FillAndLayout_BareSql)->Unit(benchmark::kMillisecond);

const QString kAdmission = QStringLiteral("90099990"); // a generated one still in the ward

// The generated hospital after a save of 20 laboratory exams of two sections by N001, with
// the reprint setting on so that the print group is written too.
db::Connection &labFormHospital()
{
    static QTemporaryDir dir;
    static std::unique_ptr<db::Connection> c = [] {
        // The NURSERY_BENCH_DB environment variable can name another database. Without it, an
        // SQLite file in the temporary directory is used.
        const QString cs = qEnvironmentVariable("NURSERY_BENCH_DB", QStringLiteral("sqlite:") + dir.path());
        auto conn = server::openHospital(cs, server::HospitalOpen::CreateWithDemo);
        seedOnce(*conn, [](db::Connection &c) {
            server::generateHospital(c, QDateTime::currentDateTime(), {.admissions = benchAdmissions()});
            // This turns the NICUShowReprintLab setting on, which lets the save also write the
            // print group.
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('NICUShowReprintLab', '1', '1')"));
            ExamOrderBatch b;
            // The user is static so that the gCurrentUser pointer stays valid after the lambda
            // returns.
            static components::clsCurrentuser user;
            user.EmployeeCode = QStringLiteral("N001");
            gCurrentUser = &user;
            {
                // The transaction covers only the admission read. The optional result is
                // dereferenced without a check, so kAdmission must exist in the generated data.
                db::Transaction read(c);
                b.admission = *ReadAdmissionForWrite(c, kAdmission);
            }
            b.userId = QStringLiteral("N001");
            b.doctorCode = QStringLiteral("D01");
            b.doctorName = QStringLiteral("CRUZ, JUAN");
            b.stationCode = QStringLiteral("NIC");
            for (int i = 0; i < 20; ++i) {
                ExamOrderLine l;
                l.order.department = QStringLiteral("LB");
                // The code is "LB" plus i padded to three digits, so i = 5 gives "LB005". The
                // twenty codes run from LB000 to LB019.
                l.order.code = QStringLiteral("LB%1").arg(i, 3, 10, QLatin1Char('0'));
                l.order.description = QStringLiteral("EXAM ") + l.order.code;
                l.order.quantity = QStringLiteral("1");
                l.order.amount = QStringLiteral(" 250");
                // Odd i goes to HEM and even i to CHE, giving ten exams in each of the two
                // sections.
                l.order.section = i % 2 ? QStringLiteral("HEM") : QStringLiteral("CHE");
                l.order.specimen = QStringLiteral("BLD");
                // Only i = 0, 5, 10 and 15 have i % 5 equal to 0. That makes four STAT exams and
                // sixteen routine ones.
                l.order.stat = i % 5 ? QStringLiteral("N") : QStringLiteral("Y");
                b.lines.push_back(l);
            }
            WriteExamOrders(c, b);
        });
        // The server's clock is read once here. BM_LabFormWrites_BareSql uses this value for both
        // its print group and its RequestDate.
        gServerDate = conn->Query(QStringLiteral("SELECT GETDATE()"))[0].toDateTime();
        return conn;
    }();
    static components::clsPatientSearch patients;
    // This second static runs once, after the connection above exists. It points the shared
    // connection, the parameters, the patient search and the chart globals at kAdmission and N001,
    // which is the state that PrintLabRequestForm reads.
    static bool ready = [] {
        setSharedConnectionProvider([]() -> db::Connection & { return *c; });
        gParameters().LoadParameters(*c);
        patients.InitConnection(*c, QString());
        patients.Admission.Load(kAdmission);
        gPatientSearch = &patients;
        // If the admission cannot be read, an empty Admission is used instead.
        gCurrentChart.admission = ReadAdmission(kAdmission).value_or(Admission{}); // as the chart's header reads it
        gValidatedUserId = QStringLiteral("N001");
        gRequestingDoctorCode = QStringLiteral("D01");
        gRequestingDoctorName = QStringLiteral("CRUZ, JUAN");
        gReferenceNum.clear();
        return true;
    }();
    Q_UNUSED(ready);
    return *c;
}

void BM_LabFormWrites(benchmark::State &state)
{
    labFormHospital();
    frmFinal &chart = frmFinal::instance();
    chart.txtId->setText(kAdmission);
    // The report's open and show hooks are replaced with empty functions, so only the form's reads
    // and writes are timed. The hooks are restored once the loop ends.
    reportOutput().open = [](const QString &, const QVariantList &) {};
    reportOutput().show = [](bool, const QString &, bool) {};
    for (auto _ : state)
        PrintLabRequestForm(chart);
    resetReportOutput();
}
BENCHMARK(BM_LabFormWrites)->Unit(benchmark::kMillisecond);

// The whole form as the nurse meets it: the reads and writes above, then the report file
// opened and filled and its first page shown in the modeless viewer (goal under 300 ms).
void BM_LabFormFirstPage(benchmark::State &state)
{
    labFormHospital();
    frmFinal &chart = frmFinal::instance();
    chart.Timer1->stop(); // the header load it triggers is not part of the form, nor measured here
    chart.txtId->setText(kAdmission);
    int pages = 0;
    for (auto _ : state) {
        PrintLabRequestForm(chart);
        state.PauseTiming();
        pages = closeViewers();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LabFormFirstPage)->Unit(benchmark::kMillisecond);

// The same statements, written out without the procedures.
void BM_LabFormWrites_BareSql(benchmark::State &state)
{
    db::Connection &c = labFormHospital();
    // The group is the admission, then the user, then the server time as 14 digits: 8 + 4 + 14 =
    // 26 characters.
    const QString group = kAdmission + QStringLiteral("N001") + gServerDate.toString(QStringLiteral("yyyyMMddHHmmss"));
    for (auto _ : state) {
        // The WHERE clause turns the cross joins into equality joins on user, host, admission and
        // request. Sorting by LENGTH before RequestNum puts numeric strings in numeric order, for
        // example "9" before "10".
        const db::Recordset rs = c.Query(QStringLiteral(
            "SELECT S.StatFlag AS Stat, S.SectionID, S.ItemID AS ExamID, S.SpecimenID, C.RequestNum FROM STATION.tbNurse_DepartmentCharging W "
            "CROSS JOIN STATION.tbNurseCommunicationFile C CROSS JOIN STATION.tbNurse_StatRequest S "
            "WHERE W.UserID = ? AND W.HostName = HOST_NAME() AND W.IDNum = ? AND W.RevenueID = 'LB' "
            "AND C.RequestNum = W.RequestNum AND C.IDNum = W.IDNum AND C.RevenueID = 'LB' "
            "AND S.UserID = W.UserID AND S.HostName = W.HostName AND S.ItemID = C.ItemID ORDER BY LENGTH(C.RequestNum), C.RequestNum"),
            {QStringLiteral("N001"), kAdmission});
        db::Transaction t(c);
        // Clearing this user's rows for this host first means every iteration inserts into an
        // empty set rather than adding on top of the last one.
        c.Execute(QStringLiteral("DELETE FROM LABORATORY.tbLabRequestForm WHERE UserID = ? AND Workstation = HOST_NAME()"), {QStringLiteral("N001")});
        for (const QVariantList &r : rs.rows()) {
            // Columns from the read map as follows: r[0] is Stat and goes to Type, r[1] is the
            // section, r[2] is the exam, r[3] is the specimen and r[4] is the request number.
            c.Execute(QStringLiteral("INSERT INTO LABORATORY.tbLabRequestForm (Source, ExamCode, SpecimenID, UserID, SectionID, ProcessBy, "
                                     "Type, AccountNum, RequestNum, DoctorCode, RequestDate, EncodedBy, Workstation) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, HOST_NAME())"),
                      {"NS", r[2], r[3], "N001", r[1], "N001", r[0], "", r[4], "D01", gServerDate, "N001"});
            // Every request that goes on the form gets the same print group.
            c.Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintGroup = ? WHERE RequestNum = ? AND RevenueID = 'LB'"),
                      {group, r[4]});
        }
        t.commit();
    }
}
BENCHMARK(BM_LabFormWrites_BareSql)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
