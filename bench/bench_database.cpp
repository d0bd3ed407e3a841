// The database layer on a generated hospital (or NURSERY_BENCH_DB): a ward-sized query, a name
// search over every admission, a one-row read by key, and twenty inserts in a save.
#include "platform/db/Connection.h"
#include "server/generators/DataGenerator.h"
#include "server/demo/DemoHospital.h"
#include "server/hospital/Hospital.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "BenchSeed.h"

namespace {

// Opened once and kept for the run: NURSERY_BENCH_DB names the database when set, else a SQLite
// database in a temporary directory; it is created with the demo data, and the generator runs
// inside seedOnce's callback.
db::Connection &hospital()
{
    // Declared before the connection, so as a function-local static it is destroyed after it: the
    // connection closes before the directory is removed.
    static QTemporaryDir dir;
    static std::unique_ptr<db::Connection> c = [] {
        const QString cs = qEnvironmentVariable("NURSERY_BENCH_DB", QStringLiteral("sqlite:") + dir.path());
        auto conn = server::openHospital(cs, server::HospitalOpen::CreateWithDemo);
        seedOnce(*conn, [](db::Connection &c) {
            server::generateHospital(c, QDateTime::currentDateTime(), {.admissions = benchAdmissions()});
        });
        return conn;
    }();
    return *c;
}

// Open admissions of one station, by last name; the inner join drops babies whose room is missing
// from tbCoRoom, while the left join keeps those with no tbPatient2 row (OkeyNICU null).
const QString kWard = QStringLiteral(
    "SELECT P.HospNum, P.IDNum, M.LastName || ', ' || M.FirstName AS Name, P.AdmDate, P.DcrDate, P.BillingDate, "
    "P2.OkeyNICU, P.RoomID FROM PATIENT_DATA.tbPatient P JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
    "LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IDNum = P.IDNum JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
    "WHERE R.StationID = ? AND P.DcrDate IS NULL ORDER BY M.LastName");
// A prefix pattern such as "BAUTISTA%" matches over every admission, newest first.
const QString kSearch = QStringLiteral(
    "SELECT P.HospNum, P.IDNum, M.LastName, M.FirstName, P.AdmDate FROM PATIENT_DATA.tbPatient P "
    "JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum WHERE M.LastName LIKE ? ORDER BY P.AdmDate DESC");

void BM_WardList(benchmark::State &state)
{
    auto &c = hospital();
    for (auto _ : state) {
        db::Recordset rs = c.Query(kWard, {QStringLiteral("NIC")});
        // Using the row count keeps the query's result from being optimized away.
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_WardList)->Unit(benchmark::kMillisecond);

void BM_LastNameSearch(benchmark::State &state)
{
    auto &c = hospital();
    for (auto _ : state) {
        db::Recordset rs = c.Query(kSearch, {QStringLiteral("BAUTISTA%")});
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_LastNameSearch)->Unit(benchmark::kMillisecond);

// The statement a window runs most: one admission by its key, again and again.
void BM_ReadByKey(benchmark::State &state)
{
    auto &c = hospital();
    // The smallest key, so every iteration reads the same existing row.
    const QString id = c.Query(QStringLiteral("SELECT MIN(IDNum) AS id FROM PATIENT_DATA.tbPatient"))["id"].text();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT IDNum, HospNum, AdmDate, RoomID FROM PATIENT_DATA.tbPatient "
                                                        "WHERE IDNum = ?"),
                                         {id})
                                     .RecordCount());
}
// Reported in microseconds, unlike the millisecond benchmarks.
BENCHMARK(BM_ReadByKey)->Unit(benchmark::kMicrosecond);

void BM_InsertInTransaction(benchmark::State &state)
{
    auto &c = hospital();
    for (auto _ : state) {
        // Each iteration commits its twenty rows, and nothing deletes them, so tbStationLogs grows
        // across runs.
        db::Transaction t(c);
        for (int i = 0; i < 20; ++i)
            c.Execute(QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                                     "VALUES (?, GETDATE(), ?, ?, HOST_NAME(), ?)"),
                      {QStringLiteral("126001"), QStringLiteral("bench"), QStringLiteral("N001"), QStringLiteral("NIC")});
        t.commit();
    }
}
BENCHMARK(BM_InsertInTransaction)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A plain application object without widgets, as these benchmarks open no window.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Returns 0 whatever the benchmarks report.
    return 0;
}
