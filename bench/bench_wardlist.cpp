// The ward list and the chart header on a generated hospital of 100,000 admissions:
// the window's time (query, grid fill, colours; header load) beside the bare SQL time of
// the same statements.
#include "chart/frmFinal.h"
#include "chart/requests/NurseActivityData.h"
#include "components/requests/NurseRequests.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "server/generators/DataGenerator.h"
#include "server/hospital/Hospital.h"
#include "platform/ui/FlexGrid.h"
#include "shell/ListInParts.h"
#include "shell/frmSearch.h"
#include "shell/newborn/NewBornData.h"
#include "shell/newborn/frmSearchCurrentPatients.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "BenchMemory.h"
#include "WidgetBench.h"

namespace {

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        if (c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA.tbPatient"))["n"].toInt32() < 1000)
            server::generateHospital(c, QDateTime::currentDateTime(), {.admissions = benchAdmissions()});
    });
}

const QVariantList kWard = {QStringLiteral("C"), QString(), QString(), QString()};
const QVariantList kSearch = {QStringLiteral("A"), QStringLiteral("BAUTISTA"), QString(), QString()};
// Typed in another case, and a text of wildcards only (searches nothing, as an empty box).
const QVariantList kSearchLower = {QStringLiteral("A"), QStringLiteral("bautista"), QString(), QString()};
const QVariantList kWildcardOnly = {QStringLiteral("A"), QStringLiteral("%"), QString(), QString()};

void BM_WardListSql(benchmark::State &state)
{
    auto &c = hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"), kWard).RecordCount());
}
BENCHMARK(BM_WardListSql)->Unit(benchmark::kMillisecond);

void BM_WardListWindow(benchmark::State &state)
{
    hospital();
    frmSearch &list = frmSearch::instance();
    for (auto _ : state)
        list.Search();
}
BENCHMARK(BM_WardListWindow)->Unit(benchmark::kMillisecond);

void BM_LastNameSearchSql(benchmark::State &state, const QVariantList &args)
{
    auto &c = hospital();
    int rows = 0;
    for (auto _ : state)
        rows = c.Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"), args).RecordCount();
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_LastNameSearchSql, AsTyped, kSearch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastNameSearchSql, OtherCase, kSearchLower)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastNameSearchSql, WildcardOnly, kWildcardOnly)->Unit(benchmark::kMillisecond);

void BM_LastNameSearchWindow(benchmark::State &state)
{
    hospital();
    frmSearch &list = frmSearch::instance();
    list.optSearchType[1]->setChecked(true);
    list.txtSearch[0]->setText(QStringLiteral("BAUTISTA"));
    for (auto _ : state)
        list.Search();
    list.txtSearch[0]->clear();
    list.optSearchType[0]->setChecked(true);
}
BENCHMARK(BM_LastNameSearchWindow)->Unit(benchmark::kMillisecond);

// Every admission still in the house: the whole list of 100,000 rows. The discharges are
// lifted and committed, as a hospital with that many in the house has them, and put back
// after, so the hospital is left as it was. Lifted only inside an open transaction, each row
// would stand in two versions, the visits' index could not answer alone and the planner's
// figures would be stale: every count and read slower than any station finds them. On
// PostgreSQL the tables are then vacuumed and analysed, as its autovacuum leaves them; with
// NURSERY_BENCH_ANALYZE set, SQLite's statistics are brought up to date too. What a benchmark
// changes besides is rolled back.
const QVariantList kEveryone = {QStringLiteral("A"), QString(), QString(), QString()};

class EveryoneAdmitted {
public:
    explicit EveryoneAdmitted(db::Connection &c) : m_c(c)
    {
        m_c.Execute(QStringLiteral("CREATE TEMP TABLE bench_discharges (N INTEGER PRIMARY KEY, IDNum VARCHAR(20) UNIQUE, DcrDate TIMESTAMP)"));
        m_c.Execute(QStringLiteral("INSERT INTO bench_discharges (N, IDNum, DcrDate) "
                                   "SELECT ROW_NUMBER() OVER (ORDER BY IDNum), IDNum, DcrDate FROM PATIENT_DATA.tbPatient "
                                   "WHERE DcrDate IS NOT NULL"));
        m_count = m_c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM bench_discharges"))["n"].value().toLongLong();
        inBatches(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = NULL WHERE IDNum IN "
                                 "(SELECT IDNum FROM bench_discharges WHERE N > ? AND N <= ?)"));
        settle();
    }
    ~EveryoneAdmitted()
    {
        try {
            inBatches(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = (SELECT K.DcrDate FROM bench_discharges K "
                                     "WHERE K.IDNum = tbPatient.IDNum) WHERE IDNum IN "
                                     "(SELECT IDNum FROM bench_discharges WHERE N > ? AND N <= ?)"));
            m_c.Execute(QStringLiteral("DROP TABLE bench_discharges"));
            settle();
        } catch (const db::DbError &e) {
            qFatal("The discharges were not put back: %s", qPrintable(e.description()));
        }
    }
    EveryoneAdmitted(const EveryoneAdmitted &) = delete;
    EveryoneAdmitted &operator=(const EveryoneAdmitted &) = delete;

private:
    // A million rows in one statement would meet the statement limit: a batch at a time,
    // each committed.
    void inBatches(const QString &sql)
    {
        constexpr qint64 kBatch = 50000;
        for (qint64 from = 0; from < m_count; from += kBatch)
            m_c.Execute(sql, {from, from + kBatch});
    }

    void settle()
    {
        if (m_c.dialect().databasesAreSchemas()) {
            settleTables(m_c, {"PATIENT_DATA.tbPatient", "PATIENT_DATA.tbMaster", "PATIENT_DATA.tbPatient2"}, true);
        } else if (qEnvironmentVariableIsSet("NURSERY_BENCH_ANALYZE")) {
            m_c.Execute(QStringLiteral("ANALYZE"));
        }
    }
    db::Connection &m_c;
    qint64 m_count = 0;
};

template <typename Body>
void withEveryoneAdmitted(benchmark::State &state, Body body)
{
    auto &c = hospital();
    EveryoneAdmitted everyone(c);
    {
        db::Transaction tx(c);
        body();
        state.counters["rows"] = c.Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"), kEveryone).RecordCount();
    }
}

void BM_WholeListSql(benchmark::State &state)
{
    withEveryoneAdmitted(state, [&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(hospital().Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"), kEveryone).RecordCount());
    });
}
BENCHMARK(BM_WholeListSql)->Unit(benchmark::kMillisecond);

void BM_WholeListWindow(benchmark::State &state)
{
    withEveryoneAdmitted(state, [&] {
        frmSearch &list = frmSearch::instance();
        list.optSearchType[1]->setChecked(true);
        list.txtSearch[0]->clear();
        for (auto _ : state)
            list.Search();
        list.optSearchType[0]->setChecked(true);
        list.Search(); // the ward again, so the window does not keep 100,000 rows alive
    });
}
BENCHMARK(BM_WholeListWindow)->Unit(benchmark::kMillisecond);

// The window on screen, as the nurse has it, for the cases that paint.
frmSearch &shownList()
{
    frmSearch &list = frmSearch::instance();
    list.resize(1100, 560);
    list.show();
    QApplication::processEvents();
    return list;
}

// "All Patients" over every admission: from the search to the first screen of rows painted.
void BM_WholeListFirstScreen(benchmark::State &state)
{
    withEveryoneAdmitted(state, [&] {
        frmSearch &list = shownList();
        list.optSearchType[1]->setChecked(true);
        list.txtSearch[0]->clear();
        for (auto _ : state) {
            list.Search();
            benchmark::DoNotOptimize(list.MSHFlexList->grab().cacheKey());
        }
        list.optSearchType[0]->setChecked(true);
        list.Search();
    });
}
BENCHMARK(BM_WholeListFirstScreen)->Unit(benchmark::kMillisecond);

// From the search to the whole list in the grid, its last row painted; and the memory the
// list adds to the program (resident set, first round).
void BM_WholeListScrollable(benchmark::State &state)
{
    withEveryoneAdmitted(state, [&] {
        frmSearch &list = shownList();
        list.optSearchType[1]->setChecked(true);
        list.txtSearch[0]->clear();
        const int all = hospital().Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"), kEveryone).RecordCount();
        ui::FlexGrid &g = *list.MSHFlexList;
        double before = -1;
        for (auto _ : state) {
            state.PauseTiming();
            list.optSearchType[0]->setChecked(true);
            list.Search(); // the ward's few rows between rounds
            QApplication::processEvents();
            if (before < 0)
                before = residentMiB();
            list.optSearchType[1]->setChecked(true);
            state.ResumeTiming();
            list.Search();
            while (g.Rows() - 1 < all)
                QApplication::processEvents();
            g.setTopRow(g.Rows() - 1);
            benchmark::DoNotOptimize(g.grab().cacheKey());
            state.PauseTiming();
            if (!state.counters.count("rss_MiB"))
                state.counters["rss_MiB"] = residentMiB() - before;
            state.ResumeTiming();
        }
        list.optSearchType[0]->setChecked(true);
        list.Search();
    });
}
BENCHMARK(BM_WholeListScrollable)->Unit(benchmark::kMillisecond);

// "Search Mother" over every woman in the house (half of 100,000 admissions, their birth
// dates made a mother's inside the same rolled-back transaction): the whole list's and the
// first part's bare SQL, and the picker from its search to the first screen of rows painted.
template <typename Body>
void withEveryMotherAdmitted(benchmark::State &state, Body body)
{
    withEveryoneAdmitted(state, [&] {
        hospital().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET BirthDate = ?"), {QDateTime(QDate(1990, 1, 1), QTime(0, 0))});
        state.counters["mothers"] = ListCurrentPatients(QString()).RecordCount();
        body();
    });
}

void BM_MotherListSql(benchmark::State &state)
{
    withEveryMotherAdmitted(state, [&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(ListCurrentPatients(QString()).RecordCount());
    });
}
BENCHMARK(BM_MotherListSql)->Unit(benchmark::kMillisecond);

void BM_MotherListFirstPartSql(benchmark::State &state)
{
    withEveryMotherAdmitted(state, [&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(ListCurrentPatients(QString(), ListInParts::kFirstRows).RecordCount());
    });
}
BENCHMARK(BM_MotherListFirstPartSql)->Unit(benchmark::kMillisecond);

void BM_MotherListFirstScreen(benchmark::State &state)
{
    withEveryMotherAdmitted(state, [&] {
        frmSearchCurrentPatients &picker = frmSearchCurrentPatients::instance();
        picker.txtSearch->clear();
        picker.resize(720, 420);
        picker.show();
        QApplication::processEvents();
        for (auto _ : state) {
            picker.LoadList();
            benchmark::DoNotOptimize(picker.MSHFlexList->grab().cacheKey());
        }
        state.counters["shown"] = picker.MSHFlexList->Rows() - 1;
        picker.hide();
        picker.txtSearch->setText(QStringLiteral("NOBODY")); // the window keeps no long list
    });
}
BENCHMARK(BM_MotherListFirstScreen)->Unit(benchmark::kMillisecond);

QString wardAdmission()
{
    return hospital().Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"), kWard)[1].text();
}

// Every read the header's load makes, through the data units alone: the admission with its
// patient, doctors, payor, diet, membership, tags, precautions and the server's clock in one
// statement, and the request and assessment lists of the requests page. The window beside it
// adds only the filling of its boxes and grids.
void BM_ChartHeaderSql(benchmark::State &state)
{
    hospital();
    const QString id = wardAdmission();
    for (auto _ : state) {
        benchmark::DoNotOptimize(gPatientSearch->ValidateAdmission(id));
        for (const char *kind : {"1", "2", "3"})
            benchmark::DoNotOptimize(ReadNurseRequests(id, QLatin1String(kind)));
        benchmark::DoNotOptimize(ReadAssessmentStatus(id));
    }
}
BENCHMARK(BM_ChartHeaderSql)->Unit(benchmark::kMillisecond);

void BM_ChartHeaderWindow(benchmark::State &state)
{
    hospital();
    const QString id = wardAdmission();
    frmFinal &chart = frmFinal::instance();
    chart.txtId->setText(id);
    chart.txtPno->setText(gPatientSearch->Admission.HospitalNumber);
    for (auto _ : state)
        chart.LoadChartHeader();
}
BENCHMARK(BM_ChartHeaderWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
