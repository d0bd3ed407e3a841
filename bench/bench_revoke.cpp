// Revoking one posted line on the generated hospital with its item master and 500,000
// billed lines: a service line (the credit line) and a stock line (the stock return, its
// note), each one transaction that verifies the amount again under a lock. Goal: under
// 20 ms. Beside them the bare SQL of the credit line. A reprint's first page (the slip's
// print rows afresh, opened, filled and painted): under 500 ms. The claim-slip list of a
// station among 20,000 claim slips: under 20 ms, beside its bare SQL.
#include "BenchHospital.h"
#include "WidgetBench.h"
#include "billing/engine/ChargeRevokeData.h"
#include "billing/engine/ChargePostingData.h"
#include "billing/slips/ClaimSlipData.h"
#include "components/drugs/Drug.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/state/ReportState.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "server/generators/BillingGenerator.h"
#include "server/generators/DataGenerator.h"
#include "server/generators/InventoryGenerator.h"
#include "server/Rows.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// The admission every benchmark here posts to, revokes from and locks; ReadAdmissionForWrite
// dereferences its result without a check, so this IDNum must exist in the seeded data.
const QString kAdmission = QStringLiteral("90099990"); // a generated one still in the ward

// Builds the shared hospital through the seeding lambda, loads parameters and hospital settings
// once per process, and sets the station to NIC on every call, which is the station of the posted
// lines and of the claim-slip list.
db::Connection &hospital()
{
    db::Connection &c = benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        // The three generators get the same `now`, so the admissions, stock and billed lines share
        // one reference time.
        server::generateHospital(c, now, {.admissions = benchAdmissions()});
        server::generateInventory(c, now, {.admissions = benchAdmissions()});
        server::generateBilledLines(c, now, {.admissions = benchAdmissions()});
        // ItemID is compared as text, so this covers every item that sorts below X000040,
        // including X000000, the item the stock-line benchmark posts and returns on each
        // iteration.
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = 1000000 WHERE ItemID < 'X000040'"));
        QStringList ids;
        // Marks each admission whose DcrDate is null with a trailing '+', e.g. 90099990 becomes
        // 90099990+, so the loop below can tell current admissions from discharged ones.
        for (db::Recordset rs = c.Query(QStringLiteral("SELECT IDNum, DcrDate FROM PATIENT_DATA.tbPatient ORDER BY IDNum")); !rs.IsEOF();
             rs.MoveNext())
            ids << rs[0].text() + (rs[1].isNull() ? QStringLiteral("+") : QString());
        db::Transaction t(c);
        // Every fifth admission in IDNum order gets one claim slip (i = 0, 5, 10 gives CS0, CS5,
        // CS10); a current one gets a NULL status and a discharged one gets 'P', which the list
        // query's filter leaves out.
        for (int i = 0; i < ids.size(); i += 5) {
            const bool current = ids[i].endsWith(u'+');
            c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (ClaimSlipNo, IDNum, SlipDate, status) VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("CS%1").arg(i), ids[i].chopped(current ? 1 : 0), now.addDays(-1),
                       current ? QVariant() : QVariant(QStringLiteral("P"))});
        }
        t.commit();
        // Refreshes the planner's statistics after the bulk inserts, so the timed queries are
        // planned against the seeded row counts.
        c.Execute(QStringLiteral("ANALYZE"));
    });
    // A static local is initialised once, so the settings load only on the first call; later calls
    // skip it.
    static bool settings = [&c] {
        gParameters().LoadParameters(c);
        return LoadHospitalSettings(c);
    }();
    Q_UNUSED(settings);
    gStationCode = QStringLiteral("NIC");
    return c;
}

// Shared by postService and the stock bench and incremented before each use, so each slip posted
// in one process gets a new number (RV1, RS2, RV3...).
int gSlip = 0;

// A service line of its own slip, posted as the station posts one.
PostedLine postService(db::Connection &c)
{
    // A fresh slip per call keeps each revoke's re-summing query to the one line just posted.
    const QString slip = QStringLiteral("RV%1").arg(++gSlip);
    const QDateTime when = QDateTime::currentDateTime();
    c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, StationID, "
                             "UserID) VALUES (?, ?, 'NR', 'NR01', 1, 350, ?, 'NIC', 'BENCH')"),
              {kAdmission, slip, when});
    // The log-book row carries the slip as both RequestNum and ReferenceNum, in step with the bill
    // row above.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (RequestNum, IDNum, RevenueID, ItemID, ItemDescription, Amount, Quantity, "
                             "RequestDate, RequestBy, StationID, ReferenceNum) VALUES (?, ?, 'NR', 'NR01', 'NURSING CARE', 350, 1, ?, "
                             "'BENCH', 'NIC', ?)"),
              {slip, kAdmission, when, slip});
    // These fields repeat the inserted values (NR, NR01, quantity 1, amount 350), which the revoke
    // verifies again against the stored rows.
    return {QStringLiteral("NR"), QStringLiteral("NR01"), QStringLiteral("NURSING CARE"), QStringLiteral("1"), QStringLiteral("350"), slip};
}

ChargeRevoke revokeOf(const PostedLine &line)
{
    // Apart from the line and the current time, every revoke carries the same fixed values.
    return {QStringLiteral("G0099990"), kAdmission, QStringLiteral("NICU-01"), QStringLiteral("NIC"), line, QStringLiteral("N001"), {},
            QStringLiteral("WRONG PATIENT"), {}, QDateTime::currentDateTime()};
}

// Only the revoke is timed and tallied: the posting runs while timing is paused, and begin/end
// bracket just the RevokePostedCharge call.
void BM_RevokeServiceLine(benchmark::State &state)
{
    db::Connection &c = hospital();
    StatementTally tally(c);
    for (auto _ : state) {
        state.PauseTiming();
        const PostedLine line = postService(c);
        state.ResumeTiming();
        tally.begin();
        const RevokeOutcome outcome = RevokePostedCharge(revokeOf(line));
        tally.end();
        // Any outcome other than Revoked marks the run as failed instead of timing a revoke that
        // did nothing.
        if (outcome != RevokeOutcome::Revoked)
            state.SkipWithError("the line was not revoked");
    }
    tally.report(state);
}
BENCHMARK(BM_RevokeServiceLine)->Unit(benchmark::kMillisecond);

void BM_RevokeStockLine(benchmark::State &state)
{
    db::Connection &c = hospital();
    BenchDrug d(hospital());
    const QDateTime when = QDateTime::currentDateTime();
    for (auto _ : state) {
        state.PauseTiming();
        const QString slip = QStringLiteral("RS%1").arg(++gSlip);
        {
            db::Transaction t(c);
            // The admission lock for the act is taken inside the transaction before the stock card
            // is appended, the same order the posting path uses.
            const db::AdmissionLock lock = AdmissionGate::take(c, *ReadAdmissionForWrite(c, kAdmission), Act::Dose);
            // 2500 centavos is 25.00, the "25" amount given to the PostedLine below; the location
            // PH01 also matches line.location.
            d.drug.Drug().AppendStockCard(lock, QStringLiteral("X000000"), PostingTime(when), slip, db::Quantity::whole(1), qint16(0),
                                          db::Money::fromCentavos(2500), QStringLiteral("BENCH"), QStringLiteral("1 TAB"), QString(),
                                          QStringLiteral("PH01"), QString(), qint16(1), QStringLiteral("PH"), QStringLiteral("PH"));
            // Committed before timing resumes, so the revoke's own transaction sees the posted
            // card.
            t.commit();
        }
        PostedLine line{QStringLiteral("PH"), QStringLiteral("X000000"), QStringLiteral("X000000"), QStringLiteral("1"),
                        QStringLiteral("25"), slip};
        line.location = QStringLiteral("PH01");
        state.ResumeTiming();
        if (RevokePostedCharge(revokeOf(line)) != RevokeOutcome::Revoked)
            state.SkipWithError("the line was not revoked");
    }
}
BENCHMARK(BM_RevokeStockLine)->Unit(benchmark::kMillisecond);

// The credit line's rows by bare statements: the admission's lock, the verification, the bill
// and log-book rows.
void BM_RevokeServiceLineSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    StatementTally tally(c);
    for (auto _ : state) {
        state.PauseTiming();
        const PostedLine line = postService(c);
        const QDateTime when = QDateTime::currentDateTime();
        state.ResumeTiming();
        tally.begin();
        db::Transaction t(c);
        lockAdmissionRow(c, kAdmission);
        // Re-sums the posted line under the lock, as the verification does; the result is
        // discarded because only the cost is measured.
        c.Query(QStringLiteral("SELECT SUM(Amount) FROM BILLING.tbBillDailyBill WHERE IDNum = ? AND ItemID = ? AND RefNum = ? AND RevenueID = ?"),
                {kAdmission, line.item, line.slip, line.dept});
        // Quantity -1 and amount -350 cancel the 1 x 350 that postService posted.
        c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
                                 "StationID, UserID) VALUES (?, ?, 'NR', 'NR01', -1, -350, ?, 'NIC', 'BENCH')"),
                  {kAdmission, line.slip, when});
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (RequestNum, IDNum, RevenueID, ItemID, Amount, Quantity, RequestDate, "
                                 "RequestBy, StationID, ReferenceNum) VALUES (?, ?, 'NR', 'NR01', -350, -1, ?, 'BENCH', 'NIC', ?)"),
                  {line.slip, kAdmission, when, line.slip});
        t.commit();
        tally.end();
    }
    tally.report(state);
}
BENCHMARK(BM_RevokeServiceLineSql)->Unit(benchmark::kMillisecond);

// A slip of 30 lines reprinted: its print rows afresh, then opened, filled and painted.
void BM_ReprintFirstPage(benchmark::State &state)
{
    db::Connection &c = hospital();
    const QString slip = QStringLiteral("RP-BENCH");
    // Seeds the slip's 30 lines only when none exist, so calling the benchmark again does not add
    // lines beyond 30.
    if (c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM BILLING.tbBillDailyBill WHERE RefNum = ?"), {slip})["n"].toInt32() == 0) {
        db::Transaction t(c);
        for (int i = 0; i < 30; ++i)
            c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
                                     "StationID, UserID) VALUES (?, ?, 'NR', ?, 1, 350, ?, 'NIC', 'BENCH')"),
                      {kAdmission, slip, QStringLiteral("NR%1").arg(i % 9 + 1, 2, 10, QLatin1Char('0')), QDateTime::currentDateTime()});
        t.commit();
    }
    // The page image is allocated once outside the loop, so the loop times painting and not
    // allocation.
    QImage page(1240, 1754, QImage::Format_RGB32);
    for (auto _ : state) {
        // The print rows are rebuilt before the report opens, so each iteration times the whole
        // reprint path.
        PrepareChargeSlipReprint(slip);
        OpenReport(ReportFile(QStringLiteral("Charge_Slip_BlankForm.RPT")), {slip});
        const auto doc = gReport->render();
        // The first table of the rendered document must hold one value row per seeded line.
        if (doc->tables().front().values.size() != 30)
            state.SkipWithError("the slip does not list its 30 lines");
        QPainter p(&page);
        doc->paintPage(p, 0);
    }
}
BENCHMARK(BM_ReprintFirstPage)->Unit(benchmark::kMillisecond);

void BM_ClaimSlipList(benchmark::State &state)
{
    hospital();
    int rows = 0;
    for (auto _ : state)
        rows = ListClaimSlips(gStationCode).RecordCount();
    // The counter keeps the row count of the last iteration.
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ClaimSlipList)->Unit(benchmark::kMillisecond);

void BM_ClaimSlipListSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Query(QStringLiteral("SELECT s.IDNum, s.ClaimSlipNo, m.LastName, p.RoomID FROM BILLING.tbBillClaimSlip s "
                                                        "JOIN PATIENT_DATA.tbPatient p ON p.IDNum = s.IDNum "
                                                        "JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID "
                                                        "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
                                                        "WHERE (s.status IS NULL OR s.status <> 'P') AND r.StationID = ?"),
                                         {gStationCode}));
}
BENCHMARK(BM_ClaimSlipListSql)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
