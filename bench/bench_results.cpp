// The chart's results on a generated hospital of 100,000 admissions, a share of them with
// radiology and laboratory results: the X-ray list of an admission with 200 results (goal:
// under 50 ms), a "View" up to its first rendered page (goal: under 300 ms), and the
// Laboratory page of a 60-day stay of daily 30-exam panels (goal: under 300 ms), the four
// verified-results lists with 500 results waiting (goal: under 100 ms), one radiology print to
// PDF in Print All (goal: under 300 ms) and the 60-day tabular report's first page (goal: under
// a second), each beside the bare SQL of the same statements. The heart station list and each
// department list of an admission with 100 results (goal: under 50 ms each), beside their bare
// procedures.
#include "components/CurrentUser.h"
#include "components/requests/NurseResults.h"
#include "foundation/Globals.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "results/LaboratoryPage.h"
#include "results/departments/DepartmentPages.h"
#include "results/heart/HeartStationPage.h"
#include "results/RadiologyPages.h"
#include "results/frmAutoPrint.h"
#include "server/generators/DataGenerator.h"
#include "server/generators/HeartResultsGenerator.h"
#include "server/generators/ResultsGenerator.h"
#include "server/Rows.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

// "9" followed by benchAdmissions() − 1 padded to seven digits. For example, 100,000 admissions
// give "90099999", the last admission generated.
QString busyAdmission()
{
    return QStringLiteral("9%1").arg(benchAdmissions() - 1, 7, 10, QLatin1Char('0'));
}

// Four departments at 125 each give the 500 waiting results.
constexpr int kWaitingPerDepartment = 125;

// 500 more verified results of the NICU's admissions waiting to be printed, a quarter of each
// department, on results the demo has not queued already.
void queueWaitingResults(db::Connection &c, const QDateTime &now)
{
    // Each department code is paired with the result table its requests are taken from.
    const std::pair<const char *, const char *> departments[] = {
        {"LB", "LABORATORY.tbLabResult"}, {"XR", "RADIOLOGY.tbXRResult"}, {"CT", "RADIOLOGY.tbCTResult"}, {"US", "RADIOLOGY.tbUlResult"}};
    db::Transaction t(c);
    int minutes = 0;
    for (const auto &[department, results] : departments) {
        // For each table, this selects request numbers of patients whose room belongs to station
        // NIC and that are not already in the print queue. Each number appears once, with its
        // smallest IDNum, in ascending order and capped at 125. If fewer qualify, fewer are
        // queued.
        const db::Recordset rs = c.Query(
            QStringLiteral("SELECT R.RequestNum, MIN(R.IDNum) AS IDNum FROM %1 R JOIN PATIENT_DATA.tbPatient p ON p.IDNum = R.IDNum "
                           "JOIN BUILD_FILE.tbCoRoom m ON m.RoomID = p.RoomID WHERE m.StationID = 'NIC' "
                           "AND R.RequestNum NOT IN (SELECT RequestNum FROM STATION.tbNurseResultsAutoPrint) GROUP BY R.RequestNum ORDER BY R.RequestNum LIMIT %2")
                .arg(QLatin1String(results))
                .arg(kWaitingPerDepartment));
        // The minutes counter keeps going across departments, so the verified times are all
        // distinct. The first row is 1 minute ago and the 500th is 500 minutes ago.
        for (const QVariantList &row : rs.rows())
            server::insertRow(c, "STATION.tbNurseResultsAutoPrint",
                              {{"RequestNum", row[0]}, {"IDNum", row[1]}, {"DepartmentCode", department},
                               {"VerifiedDate", now.addSecs(-60 * ++minutes)}});
    }
    t.commit();
}

db::Connection &hospital()
{
    // The order matters here. The hospital is generated only when it has fewer than 1,000
    // patients. Radiology and laboratory results are generated before queueing, so the queue can
    // draw on them. Heart results come last.
    db::Connection &c = benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        if (c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA.tbPatient"))["n"].toInt32() < 1000)
            server::generateHospital(c, now, {.admissions = benchAdmissions()});
        server::generateRadiologyResults(c, now, {.admissions = benchAdmissions(), .busy = busyAdmission()});
        server::generateLaboratoryResults(c, now, {.admissions = benchAdmissions(), .busy = busyAdmission()});
        queueWaitingResults(c, now);
        server::generateHeartResults(c, now, {.admissions = benchAdmissions(), .busy = busyAdmission()});
    });
    static components::clsResults results;
    static components::clsCurrentuser user;
    // This runs once per process and captures the connection by reference. It points the results
    // object, the current user N001 and the company name at that connection for all the page
    // classes.
    static bool ready = [&c] {
        results.InitConnection(c, QString());
        gNurseResults = &results;
        user.EmployeeCode = QStringLiteral("N001");
        gCurrentUser = &user;
        gCompany = QStringLiteral("SAN ISIDRO MEDICAL CENTER");
        return true;
    }();
    Q_UNUSED(ready);
    return c;
}

// The chart's results sub-tabs and header, for the busy admission.
struct Chart {
    QTabWidget tabs;
    QLineEdit txtId{busyAdmission()}, txtPno, txtPatient{QStringLiteral("GARCIA, BABY BOY SANTOS")}, txtDoctor2, txtStatus,
        txtAge, txtSex, txtRoom;
    results::RadiologyPages *pages;
    results::LaboratoryPage *laboratory;
    results::HeartStationPage *heart;
    results::DepartmentPages *departments;
    Chart()
    {
        for (int i = 0; i < 9; ++i)
            tabs.addTab(new QWidget, QString::number(i));
        // The header holds pointers to the line edits, which are members of Chart and so last as
        // long as the pages.
        const results::ChartHeaderBoxes header{&txtId, &txtPno, &txtPatient, &txtDoctor2, &txtStatus, &txtAge, &txtSex, &txtRoom};
        pages = new results::RadiologyPages(tabs, header);
        laboratory = new results::LaboratoryPage(tabs, header);
        heart = new results::HeartStationPage(tabs, header);
        departments = new results::DepartmentPages(tabs, header);
    }
};

void BM_XrayListSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    // The LEFT JOINs keep results whose exam or radiologist has no catalogue row. COALESCE then
    // shows the item code in place of the missing description.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            c.Query(QStringLiteral("SELECT R.RequestNum, COALESCE(E.Description, R.ItemCode), R.TransDate, R.ResultDate, D.LastName, "
                                   "D.FirstName, D.MiddleName, R.Interpretation FROM RADIOLOGY.tbXRResult R "
                                   "LEFT JOIN BUILD_FILE.tbCoXrayExam E ON E.XrayExamID = R.ItemCode "
                                   "LEFT JOIN BUILD_FILE.tbCoDoctor D ON D.DoctorID = R.Radiologist "
                                   "WHERE R.IDNum = ? ORDER BY R.TransDate, R.RequestNum"),
                    {busyAdmission()})
                .RecordCount());
}
BENCHMARK(BM_XrayListSql)->Unit(benchmark::kMillisecond);

void BM_XrayList(benchmark::State &state)
{
    hospital();
    Chart chart;
    for (auto _ : state)
        chart.pages->Get_XrayResults();
    // The counter takes the grid's row count less one.
    state.counters["rows"] = chart.pages->mshflexXray->Rows() - 1;
}
BENCHMARK(BM_XrayList)->Unit(benchmark::kMillisecond);

void BM_XrayViewSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const QString id = busyAdmission();
    for (auto _ : state) {
        // Each iteration takes the admission's lowest X-ray request number, then runs the same
        // sequence a View runs: read the result, replace the print rows and read them back.
        const QString request = c.Query(QStringLiteral("SELECT MIN(RequestNum) AS r FROM RADIOLOGY.tbXRResult WHERE IDNum = ?"), {id})["r"].text();
        benchmark::DoNotOptimize(c.Call(QStringLiteral("STATION.sp_Nurse_Get_RadiologyResults"), {request, 1}).RecordCount());
        db::Transaction t(c);
        c.Execute(QStringLiteral("DELETE FROM RADIOLOGY.tbRadioResult WHERE UserID = 'N001' AND AdmNum = ? AND Workstation = HOST_NAME()"), {id});
        QVariantList values;
        // The procedure gets 24 arguments. values[7] and values[17] carry the admission and user
        // that the surrounding DELETE and SELECT filter on.
        for (int i = 0; i < 24; ++i)
            values << QStringLiteral("value %1").arg(i);
        values[7] = id;
        values[17] = QStringLiteral("N001");
        c.Call(QStringLiteral("RADIOLOGY.SPRADIO_ResultPrint"), values);
        t.commit();
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT * FROM RADIOLOGY.tbRadioResult WHERE UserID = 'N001' AND AdmNum = ? "
                                                        "AND Workstation = HOST_NAME()"),
                                         {id})
                                     .RecordCount());
    }
}
BENCHMARK(BM_XrayViewSql)->Unit(benchmark::kMillisecond);

void BM_XrayView(benchmark::State &state)
{
    hospital();
    Chart chart;
    // The list is loaded once, before the loop, so row 1 exists to be selected. Only the click
    // that opens the view is timed.
    chart.pages->Get_XrayResults();
    for (auto _ : state) {
        chart.pages->mshflexXray->setRow(1);
        chart.pages->ButtonClick(0, 2);
        state.PauseTiming();
        // The viewers are deleted with timing paused, so one does not pile up per iteration.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmReportViewer *>(w))
                delete w;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_XrayView)->Unit(benchmark::kMillisecond);

void BM_LabListSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            c.Query(QStringLiteral("SELECT R.RequestNum, R.ResultDate, R.LabExamID, COALESCE(E.Description, R.LabExamID), S.Description, "
                                   "R.ChargeSlip FROM LABORATORY.tbLabResult R "
                                   "LEFT JOIN BUILD_FILE.tbCoLabExam E ON E.LabExamID = R.LabExamID "
                                   "LEFT JOIN BUILD_FILE.tbCoLabSection S ON S.LabSectionID = E.LabSectionID "
                                   "WHERE R.IDNum = ? ORDER BY R.ResultDate, R.RequestNum, R.LabExamID"),
                    {busyAdmission()})
                .RecordCount());
}
BENCHMARK(BM_LabListSql)->Unit(benchmark::kMillisecond);

void BM_LabDaysSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Call(QStringLiteral("STATION.sp_Nurse_GetPatient_LabResult_MaxCol"), {busyAdmission()}).RecordCount());
}
BENCHMARK(BM_LabDaysSql)->Unit(benchmark::kMillisecond);

void BM_LabValuesSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Call(QStringLiteral("STATION.sp_Nurse_GetPatient_LabResult_NormalValues"), {busyAdmission()}).RecordCount());
}
BENCHMARK(BM_LabValuesSql)->Unit(benchmark::kMillisecond);

// The list, its colour pass and the day-by-day table of the 60-day stay.
void BM_LabPage(benchmark::State &state)
{
    hospital();
    Chart chart;
    for (auto _ : state)
        chart.laboratory->LoadLaboratoryResults();
    state.counters["rows"] = chart.laboratory->mshflexLab->Rows() - 1;
    // The days counter takes the tabular grid's column count less three.
    state.counters["days"] = chart.laboratory->mshflexLabTabular->Cols() - 3;
}
BENCHMARK(BM_LabPage)->Unit(benchmark::kMillisecond);

void BM_AutoPrintListsSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    int rows = 0;
    for (auto _ : state) {
        // rows is reassigned at the start of each iteration, so the counter reports one pass: the
        // lab list plus the radiology lists for kinds 1 to 3.
        rows = c.Call(QStringLiteral("STATION.sp_Nurse_Get_LabAutoPrint"), {QStringLiteral("NIC")}).RecordCount();
        for (int kind = 1; kind <= 3; ++kind)
            rows += c.Call(QStringLiteral("STATION.sp_Nurse_Get_RadiologyAutoPrint"), {QStringLiteral("NIC"), kind}).RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AutoPrintListsSql)->Unit(benchmark::kMillisecond);

// The four lists of "Verified Results" loaded and bound.
void BM_AutoPrintLists(benchmark::State &state)
{
    hospital();
    // The lists are read for the station held in gStationCode, so it must be set before
    // frmAutoPrint loads them.
    gStationCode = QStringLiteral("NIC");
    results::frmAutoPrint w;
    for (auto _ : state)
        w.LoadAllLists();
    int rows = 0;
    for (int tab = 0; tab < 4; ++tab)
        rows += (tab == 0 ? w.grdResults : w.mshflexRadiology[tab - 1])->Rows() - 1;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AutoPrintLists)->Unit(benchmark::kMillisecond);

// The demo's X-ray XR-0107 the only one waiting in its tab; a laboratory result keeps the
// window from emptying.
void waitForOneXray(db::Connection &c)
{
    // The order matters. First every other X-ray row is marked printed, then XR-0107's printed
    // date is cleared. Each call thereby restores the single waiting X-ray that the previous print
    // marked.
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseResultsAutoPrint SET PrintedDate = GETDATE() "
                             "WHERE DepartmentCode = 'XR' AND RequestNum <> 'XR-0107'"));
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseResultsAutoPrint SET PrintedDate = NULL WHERE RequestNum = 'XR-0107'"));
}

void BM_AutoPrintXrayPdfSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state) {
        state.PauseTiming();
        waitForOneXray(c);
        state.ResumeTiming();
        // This is the same sequence as BM_XrayViewSql, for XR-0107 on admission 126005.
        benchmark::DoNotOptimize(c.Call(QStringLiteral("STATION.sp_Nurse_Get_RadiologyResults"), {QStringLiteral("XR-0107"), 1}).RecordCount());
        db::Transaction t(c);
        c.Execute(QStringLiteral("DELETE FROM RADIOLOGY.tbRadioResult WHERE UserID = 'N001' AND AdmNum = '126005' AND Workstation = HOST_NAME()"));
        QVariantList values;
        for (int i = 0; i < 24; ++i)
            values << QStringLiteral("value %1").arg(i);
        values[7] = QStringLiteral("126005");
        values[17] = QStringLiteral("N001");
        c.Call(QStringLiteral("RADIOLOGY.SPRADIO_ResultPrint"), values);
        t.commit();
        // The final update marks XR-0107 printed only while it is still unprinted, as the form
        // does after printing.
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseResultsAutoPrint SET PrintedDate = GETDATE() "
                                 "WHERE RequestNum = 'XR-0107' AND DepartmentCode = 'XR' AND PrintedDate IS NULL"));
    }
}
BENCHMARK(BM_AutoPrintXrayPdfSql)->Unit(benchmark::kMillisecond);

// Print All of the X-ray tab with one result: its report printed to a PDF file and marked.
void BM_AutoPrintXrayPdf(benchmark::State &state)
{
    db::Connection &c = hospital();
    gStationCode = QStringLiteral("NIC");
    QTemporaryDir pdfs;
    // The environment variable is set before frmAutoPrint is built and cleared after the loop, so
    // the PDFs land in the temporary directory and are deleted with it.
    qputenv("NURSERY_PRINT_DIR", pdfs.path().toLocal8Bit());
    results::frmAutoPrint w;
    for (auto _ : state) {
        state.PauseTiming();
        waitForOneXray(c);
        // Reloading the lists with timing paused makes PrintAll(1) find the one waiting X-ray on
        // every iteration.
        w.LoadAllLists();
        state.ResumeTiming();
        w.PrintAll(1);
    }
    qunsetenv("NURSERY_PRINT_DIR");
    // This counts every file in the directory, so it covers all iterations, not just the last.
    state.counters["pdfs"] = QDir(pdfs.path()).entryList(QDir::Files).size();
}
BENCHMARK(BM_AutoPrintXrayPdf)->Unit(benchmark::kMillisecond);

QString tabularReport()
{
    // The path is resolved from the executable's directory, so the report must sit in a Reports
    // folder next to the benchmark binary.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/LabResultPrinting-Tabular.rpt");
}

void BM_LabTabularReportSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const report::ReportDefinition def = report::loadReportDefinition(tabularReport());
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Query(def.body.detail->boundSql, {busyAdmission()}).RecordCount());
}
BENCHMARK(BM_LabTabularReportSql)->Unit(benchmark::kMillisecond);

// The tabular report of the 60-day stay opened, filled and its first page drawn.
void BM_LabTabularReport(benchmark::State &state)
{
    db::Connection &c = hospital();
    // With the painter's scale of 100 over kUnitsPerInch, report units are drawn at 100 pixels per
    // inch. The 1100 by 850 image therefore holds an 11 by 8.5 inch page.
    QImage page(1100, 850, QImage::Format_RGB32);
    for (auto _ : state) {
        auto r = report::Report::open(tabularReport());
        r->logOn(c);
        // There are ten parameter values. The last is the admission that selects the 60-day stay.
        r->setParameterValues({QString(), QStringLiteral("GARCIA, BABY BOY SANTOS"), QStringLiteral("M"), QString(), QString(),
                               QString(), QString(), QString(), QString(), busyAdmission()});
        const auto doc = r->render();
        QPainter p(&page);
        p.scale(100 / report::kUnitsPerInch, 100 / report::kUnitsPerInch);
        doc->paintPage(p, 0);
        // The page count is taken inside the timed loop, so the layout it triggers is part of the
        // measured time.
        state.counters["pages"] = doc->layOutPages(1000);
    }
}
BENCHMARK(BM_LabTabularReport)->Unit(benchmark::kMillisecond);
// Indexes 0 to 4 must stay in step with the Arg comment below and with the loaders and grids
// arrays in BM_HeartAndDepartmentList.
const char *const kListProcedures[] = {"STATION.Nurse_GetHrt", "STATION.Nurse_GetPT", "STATION.Nurse_GetNuclear",
                                       "STATION.Nurse_GetPulmo", "STATION.Nurse_GetNeuro"};

// Arg: 0 heart station, 1 to 4 rehabilitation, nuclear, pulmonary, neurology.
void BM_HeartAndDepartmentListSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    // DenseRange(0, 4) gives one benchmark run for each index, which selects the procedure.
    const QString procedure = QLatin1String(kListProcedures[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Call(procedure, {busyAdmission()}).RecordCount());
}
BENCHMARK(BM_HeartAndDepartmentListSql)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_HeartAndDepartmentList(benchmark::State &state)
{
    hospital();
    Chart chart;
    // These loaders use the same index order as kListProcedures, so Arg n times the same list in
    // both benchmarks.
    const std::function<void()> loaders[] = {
        [&] { chart.heart->Get_HeartResults(); }, [&] { chart.departments->Get_PTResults(); },
        [&] { chart.departments->Get_NuclearResults(); }, [&] { chart.departments->Get_PulmoResults(); },
        [&] { chart.departments->Get_NeuroResults(); }};
    const auto &load = loaders[state.range(0)];
    for (auto _ : state)
        load();
    // The grids array is in the same order, so the counter reads the grid that the selected loader
    // filled.
    const ui::FlexGrid *grids[] = {chart.heart->mshflexHeart, chart.departments->mshflexPT, chart.departments->mshflexNuclear,
                                   chart.departments->mshflexPulmo, chart.departments->mshflexNeuro};
    state.counters["rows"] = grids[state.range(0)]->Rows() - 1;
}
BENCHMARK(BM_HeartAndDepartmentList)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
