// The chart's results on a generated hospital of 100,000 admissions, a share of them with
// radiology and laboratory results: the X-ray list of an admission with 200 results (goal:
// under 50 ms), a "View" up to its first rendered page (goal: under 300 ms), and the
// Laboratory page of a 60-day stay of daily 30-exam panels (goal: under 300 ms), each beside
// the bare SQL of the same statements. The heart station list and each department list of
// an admission with 100 results (goal: under 50 ms each), beside their bare procedures.
#include "components/CurrentUser.h"
#include "components/NurseResults.h"
#include "foundation/Globals.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "results/LaboratoryPage.h"
#include "results/departments/DepartmentPages.h"
#include "results/heart/HeartStationPage.h"
#include "results/RadiologyPages.h"
#include "server/DataGenerator.h"
#include "server/HeartResultsGenerator.h"
#include "server/ResultsGenerator.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "WidgetBench.h"

namespace {

QString busyAdmission()
{
    return QStringLiteral("9%1").arg(benchAdmissions() - 1, 7, 10, QLatin1Char('0'));
}

db::Connection &hospital()
{
    db::Connection &c = benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        if (c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA.tbPatient"))["n"].toInt32() < 1000)
            server::generateHospital(c, now, {.admissions = benchAdmissions()});
        server::generateRadiologyResults(c, now, {.admissions = benchAdmissions(), .busy = busyAdmission()});
        server::generateLaboratoryResults(c, now, {.admissions = benchAdmissions(), .busy = busyAdmission()});
        server::generateHeartResults(c, now, {.admissions = benchAdmissions(), .busy = busyAdmission()});
    });
    static components::clsResults results;
    static components::clsCurrentuser user;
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
    state.counters["rows"] = chart.pages->mshflexXray->Rows() - 1;
}
BENCHMARK(BM_XrayList)->Unit(benchmark::kMillisecond);

void BM_XrayViewSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const QString id = busyAdmission();
    for (auto _ : state) {
        const QString request = c.Query(QStringLiteral("SELECT MIN(RequestNum) AS r FROM RADIOLOGY.tbXRResult WHERE IDNum = ?"), {id})["r"].text();
        benchmark::DoNotOptimize(c.Call(QStringLiteral("STATION.sp_Nurse_Get_RadiologyResults"), {request, 1}).RecordCount());
        db::Transaction t(c);
        c.Execute(QStringLiteral("DELETE FROM RADIOLOGY.tbRadioResult WHERE UserID = 'N001' AND AdmNum = ? AND Workstation = HOST_NAME()"), {id});
        QVariantList values;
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
    chart.pages->Get_XrayResults();
    for (auto _ : state) {
        chart.pages->mshflexXray->setRow(1);
        chart.pages->ButtonClick(0, 2);
        state.PauseTiming();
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
    state.counters["days"] = chart.laboratory->mshflexLabTabular->Cols() - 3;
}
BENCHMARK(BM_LabPage)->Unit(benchmark::kMillisecond);

const char *const kListProcedures[] = {"STATION.Nurse_GetHrt", "STATION.Nurse_GetPT", "STATION.Nurse_GetNuclear",
                                       "STATION.Nurse_GetPulmo", "STATION.Nurse_GetNeuro"};

// Arg: 0 heart station, 1 to 4 rehabilitation, nuclear, pulmonary, neurology.
void BM_HeartAndDepartmentListSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const QString procedure = QLatin1String(kListProcedures[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Call(procedure, {busyAdmission()}).RecordCount());
}
BENCHMARK(BM_HeartAndDepartmentListSql)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_HeartAndDepartmentList(benchmark::State &state)
{
    hospital();
    Chart chart;
    const std::function<void()> loaders[] = {
        [&] { chart.heart->Get_HeartResults(); }, [&] { chart.departments->Get_PTResults(); },
        [&] { chart.departments->Get_NuclearResults(); }, [&] { chart.departments->Get_PulmoResults(); },
        [&] { chart.departments->Get_NeuroResults(); }};
    const auto &load = loaders[state.range(0)];
    for (auto _ : state)
        load();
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
