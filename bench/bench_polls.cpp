// The main window's poll queries on a generated hospital of 100,000 admissions, with a
// discharge order for every tenth admission, a claim slip for every fifth and a verified
// result for every third, nearly all of them long dealt with, as after years of use.
#include "platform/db/Connection.h"
#include "server/generators/DataGenerator.h"
#include "server/hospital/Hospital.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "BenchSeed.h"

namespace {

// Reads every admission in IDNum order and notes whether it is still in house (DcrDate is null);
// then, in one transaction, adds the rows chosen by the admission's position i in that order. For
// i from 0 to 99,999 this makes 10,000 notices, 20,000 claim slips and 33,334 results.
void addPollHistory(db::Connection &c, const QDateTime &now)
{
    // ids and inHouse are parallel lists, both filled from the query before any insert runs.
    QStringList ids;
    QList<bool> inHouse;
    for (db::Recordset rs = c.Query(QStringLiteral("SELECT IDNum, DcrDate FROM PATIENT_DATA.tbPatient ORDER BY IDNum")); !rs.IsEOF();
         rs.MoveNext()) {
        ids << rs[0].text();
        inHouse << rs[1].isNull();
    }
    db::Transaction t(c);
    for (int i = 0; i < ids.size(); ++i) {
        const QVariant id = ids[i];
        const bool current = inHouse[i];
        // A notice is pending ("P") only for an in-house admission whose i is a multiple of 20;
        // every other notice is "F", and all of them expire an hour before now.
        if (i % 10 == 0)
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, GoodUpTo) "
                                     "VALUES (?, ?, ?, ?)"),
                      {id, current && i % 20 == 0 ? QStringLiteral("P") : QStringLiteral("F"), now.addDays(-1), now.addSecs(-3600)});
        // In-house admissions get a claim slip with a null status, while discharged ones get "P";
        // the slip number comes from i, so i = 35 gives "CS35".
        if (i % 5 == 0)
            c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (ClaimSlipNo, IDNum, SlipDate, status) VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("CS%1").arg(i), id, now.addDays(-1), current ? QVariant() : QVariant(QStringLiteral("P"))});
        // Results of in-house admissions stay unprinted (null PrintedDate); discharged ones were
        // printed i seconds before now, so i = 300 gives five minutes ago.
        if (i % 3 == 0)
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseResultsAutoPrint (RequestNum, IDNum, DepartmentCode, VerifiedDate, "
                                     "PrintedDate) VALUES (?, ?, 'LB', ?, ?)"),
                      {QStringLiteral("LB%1").arg(i), id, now.addDays(-1), current ? QVariant() : QVariant(now.addSecs(-i))});
    }
    t.commit();
    c.Execute(QStringLiteral("ANALYZE")); // statistics that know these rows, as a hospital's would
}

// The static directory and connection make the database once per process, and every benchmark
// shares it; NURSERY_BENCH_DB replaces the default SQLite database in the temporary directory.
db::Connection &hospital()
{
    static QTemporaryDir dir;
    static std::unique_ptr<db::Connection> c = [] {
        const QString cs = qEnvironmentVariable("NURSERY_BENCH_DB", QStringLiteral("sqlite:") + dir.path());
        auto conn = server::openHospital(cs, server::HospitalOpen::CreateWithDemo);
        const QDateTime now = QDateTime::currentDateTime();
        // Data is generated only when fewer than 1,000 patients exist, so a database reused
        // through NURSERY_BENCH_DB is neither regenerated nor given a second poll history.
        if (conn->Query(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA.tbPatient"))["n"].toInt32() < 1000) {
            server::generateHospital(*conn, now, {.admissions = benchAdmissions()});
            addPollHistory(*conn, now);
        }
        return conn;
    }();
    return *c;
}

// Calls the procedure with station "NIC" when station is set and with no arguments otherwise; the
// rows counter is the record count of the last iteration.
void BM_Poll(benchmark::State &state, const char *procedure, bool station)
{
    db::Connection &c = hospital();
    const QVariantList args = station ? QVariantList{QStringLiteral("NIC")} : QVariantList{};
    int rows = 0;
    for (auto _ : state)
        rows = c.Call(QLatin1String(procedure), args).RecordCount();
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_Poll, Discharges, "STATION.sp_Nurse_Get_Patient_ForDischarge", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Poll, ClaimSlips, "STATION.sp_Nurse_Get_Patient_ClaimSlip", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Poll, InstructionSheets, "STATION.sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Poll, ResultsToPrint, "STATION.sp_Nurse_Get_ResultsAutoPrint", true)->Unit(benchmark::kMillisecond);
// The notice count is called without a station argument.
BENCHMARK_CAPTURE(BM_Poll, NoticeCount, "STATION.spNICU_LoadDischargeNoticeCount", false)->Unit(benchmark::kMillisecond);

// The notice count's bare SQL: each in-house admission's notice looked up by its key, and
// beside it the same count joined, which reads every notice of years past.
void BM_NoticeCountSql(benchmark::State &state, bool joined)
{
    db::Connection &c = hospital();
    const QString sql =
        joined ? QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbPatient p JOIN STATION.tbNurseDischargeNotice n ON n.IDNum = p.IDNum "
                                "WHERE p.DcrDate IS NULL AND n.RecordStatus IN ('F', 'P') AND NOT EXISTS (SELECT 1 FROM "
                                "STATION.tbNurseClearance k WHERE k.IDNum = n.IDNum AND k.DepartmentCode = 'NICU')")
               : QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbPatient p WHERE p.DcrDate IS NULL AND (SELECT n.RecordStatus FROM "
                                "STATION.tbNurseDischargeNotice n WHERE n.IDNum = p.IDNum) IN ('F', 'P') AND NOT EXISTS (SELECT 1 "
                                "FROM STATION.tbNurseClearance k WHERE k.IDNum = p.IDNum AND k.DepartmentCode = 'NICU')");
    qint64 count = 0;
    for (auto _ : state)
        count = c.Query(sql)[0].value().toLongLong();
    state.counters["notices"] = double(count);
}
BENCHMARK_CAPTURE(BM_NoticeCountSql, ByKey, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoticeCountSql, Joined, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
