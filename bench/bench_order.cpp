// The plain discharge order on the generated hospital, every admission with a notice: the
// form's opening (notice, admission, billing date) and the data work of a final send (the
// unpaid-assessment, tank and status checks, then the send in its transaction), each beside
// its bare SQL. Goals: opening under 50 ms; the send under 50 ms on SQLite, 100 ms on
// PostgreSQL.
#include "BenchHospital.h"
#include "WidgetBench.h"
#include "discharge/order/DischargeOrderData.h"
#include "discharge/order/frmHBPS.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/state/CurrentChart.h"
#include "server/DataGenerator.h"

#include <benchmark/benchmark.h>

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

void BM_PlainOrderOpenBareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT GETDATE()")));
        benchmark::DoNotOptimize(
            c.Query(QStringLiteral("SELECT AdmDate, BillingDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {kOpened}));
        benchmark::DoNotOptimize(
            c.Query(QStringLiteral("SELECT * FROM STATION.tbNurseDischargeNotice WHERE IDNum = ? LIMIT 1"), {kOpened}));
    }
}
BENCHMARK(BM_PlainOrderOpenBareSql)->Unit(benchmark::kMillisecond);

// Goal: under 50 ms.
void BM_PlainOrderOpen(benchmark::State &state)
{
    hospital();
    gCurrentChart.idNum = kOpened;
    for (auto _ : state) {
        frmHBPS f;
        f.Form_Load();
        benchmark::DoNotOptimize(f.strNoticeStatus);
    }
}
BENCHMARK(BM_PlainOrderOpen)->Unit(benchmark::kMillisecond);

DischargeOrderSend order()
{
    DischargeOrderSend s;
    s.idNum = kSent;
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
    SendDischargeOrder(s); // the notice exists from here on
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
        benchmark::DoNotOptimize(ReadDischargeOrderNotice(kSent));
        SendDischargeOrder(s);
    }
}
BENCHMARK(BM_PlainOrderSend)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { hospital(); });
}
