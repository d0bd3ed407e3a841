// Posting one charge slip on the generated hospital with its item master and 500,000 billed
// lines: 30 lines (20 stock lines from the pharmacy and central supply, 10 other lines, one
// of them an oxygen tank) in one transaction, as user BENCH. Goal: under 50 ms on SQLite,
// 100 ms on PostgreSQL. Beside it the bare SQL of the same writes; and the slip's first page,
// opened, filled and painted: under 500 ms.
#include "BenchHospital.h"
#include "WidgetBench.h"
#include "billing/engine/ChargePostingData.h"
#include "components/drugs/Drug.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/state/ReportState.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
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

const QString kAdmission = QStringLiteral("90099990"); // a generated one still in the ward
QString gLastSlip;

db::Connection &hospital()
{
    db::Connection &c = benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(c, now, {.admissions = benchAdmissions()});
        server::generateInventory(c, now, {.admissions = benchAdmissions()});
        server::generateBilledLines(c, now, {.admissions = benchAdmissions()});
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET AllowZeroOnHand = 0, isallowopenclosetank = 1"));
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = 1000000 WHERE ItemID < 'X000040'"));
    });
    static bool settings = [&c] {
        gParameters().LoadParameters(c);
        return LoadHospitalSettings(c);
    }();
    Q_UNUSED(settings);
    gStationCode = QStringLiteral("NIC");
    return c;
}

// The counters every slip moves, cleared of the row versions earlier runs left (before the
// timed loop: a vacuum makes the statements on them plan again).
void settleCounters()
{
    settleTables(hospital(), {"STATION.tbNURChargeSlip", "INVENTORY.tbInvStockcardCounter", "STATION.tbOpenCloseTankCounter"});
}

// Twenty stock lines, ten from each location, then ten services with a tank among them.
ChargeSlipSave slip()
{
    ChargeSlipSave s{QStringLiteral("G0099990"), kAdmission, QStringLiteral("NICU-01"), QStringLiteral("NIC"), QStringLiteral("BENCH"),
                     QDateTime::currentDateTime(), {}};
    for (int i = 0; i < 20; ++i) {
        ChargeLine l;
        const bool pharmacy = i < 10;
        l.dept = pharmacy ? QStringLiteral("PH") : QStringLiteral("CS");
        l.item = QStringLiteral("X%1").arg(i * 2 + (pharmacy ? 0 : 1), 6, 10, QLatin1Char('0'));
        l.description = l.item;
        l.quantity = db::Quantity::read(QStringLiteral("1"));
        l.unitPrice = l.amount = db::Money::parse(QStringLiteral("25"));
        l.location = pharmacy ? QStringLiteral("PH01") : QStringLiteral("CS01");
        l.dosageId = QStringLiteral("1 TAB");
        s.lines.push_back(l);
    }
    for (int i = 0; i < 10; ++i) {
        ChargeLine l;
        l.dept = i == 0 ? QStringLiteral("OX") : QStringLiteral("NR");
        l.item = i == 0 ? gParameters().OXTankItemCode() : QStringLiteral("NR%1").arg(i, 2, 10, QLatin1Char('0'));
        l.description = l.item;
        l.quantity = db::Quantity::read(QStringLiteral("1"));
        l.unitPrice = l.amount = db::Money::parse(QStringLiteral("350"));
        s.lines.push_back(l);
    }
    return s;
}

void BM_PostChargeSlip(benchmark::State &state)
{
    BenchDrug d(hospital());
    ChargeSlipSave s = slip();
    // as the window posts: its admission read again under the lock first
    const std::optional<Admission> held = ReadAdmission(kAdmission);
    if (s.lines[20].item.isEmpty() || !held)
        state.SkipWithError("no tank item code or no admission");
    else
        s.admission = *held;
    settleCounters();
    const qint64 trips = hospital().roundTrips();
    for (auto _ : state)
        if ((gLastSlip = PostChargeSlip(s).slipNo).isEmpty())
            state.SkipWithError("the slip was refused");
    state.counters["round_trips"] = roundTripsPerSave(state, hospital().roundTrips() - trips);
}
BENCHMARK(BM_PostChargeSlip)->Unit(benchmark::kMillisecond);

// The same rows written by bare statements: the counter, the used-number look-up, per stock
// line the stock and its card, per other line the log book, bill and print rows, the tank.
void BM_PostChargeSlipSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const ChargeSlipSave s = slip();
    qint64 seq = c.Query(QStringLiteral("SELECT MAX(SequenceNumber) AS N FROM INVENTORY.tbInvStockcard"))["N"].value().toLongLong() + 10000000;
    settleCounters();
    const qint64 trips = c.roundTrips();
    for (auto _ : state) {
        db::Transaction t(c);
        const QString ref = QStringLiteral("S%1").arg(c.Query(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET ChargeSlip = ChargeSlip + 1 "
                                                                          "RETURNING ChargeSlip"))
                                                         .field(0)
                                                         .value()
                                                         .toLongLong());
        c.Query(QStringLiteral("SELECT RefNum FROM BILLING.tbBillDailyBill WHERE RefNum = ? UNION ALL SELECT RefNum FROM "
                               "INVENTORY.tbInvStockcard WHERE RefNum = ?"),
                {ref, ref});
        for (const ChargeLine &l : s.lines) {
            if (!l.location.isEmpty()) {
                c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = OnHand - 1 WHERE LocationID = ? AND ItemID = ?"),
                          {l.location, l.item});
                c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (SequenceNumber, IdNum, ItemID, RefNum, Quantity, Amount, "
                                         "LocationID, UserID, StationID, TransDate) VALUES (?, ?, ?, ?, 1, 25, ?, 'BENCH', 'NIC', ?)"),
                          {++seq, s.idNum, l.item, ref, l.location, s.posted});
                c.Execute(QStringLiteral("INSERT INTO STATION.tbNURChargePrint (RefNum, LineNum, ItemID, Quantity, Amount) VALUES (?, 1, ?, 1, 25)"),
                          {ref, l.item});
                continue;
            }
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (RequestNum, IDNum, RevenueID, ItemID, Amount, Quantity, "
                                     "RequestDate, RequestBy, StationID, ReferenceNum) VALUES (?, ?, ?, ?, 350, 1, ?, 'BENCH', 'NIC', ?)"),
                      {ref, s.idNum, l.dept, l.item, s.posted, ref});
            c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
                                     "StationID, UserID) VALUES (?, ?, ?, ?, 1, 350, ?, 'NIC', 'BENCH')"),
                      {s.idNum, ref, l.dept, l.item, s.posted});
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNURChargePrint (RefNum, LineNum, ItemID, Quantity, Amount) VALUES (?, 1, ?, 1, 350)"),
                      {ref, l.item});
        }
        c.Execute(QStringLiteral("INSERT INTO STATION.tbOpenClosetank (StationID, IDNum, ItemID, Refnum, Status, Quantity, Amount) "
                                 "VALUES ('NIC', ?, 'OX002', ?, 1, 1, 350)"),
                  {s.idNum, ref});
        t.commit();
    }
    state.counters["round_trips"] = roundTripsPerSave(state, c.roundTrips() - trips);
}
BENCHMARK(BM_PostChargeSlipSql)->Unit(benchmark::kMillisecond);

// The blank-paper slip of the last posting: opened, filled, laid out and its first page painted.
void BM_ChargeSlipFirstPage(benchmark::State &state)
{
    hospital();
    if (gLastSlip.isEmpty()) {
        BenchDrug d(hospital());
        gLastSlip = PostChargeSlip(slip()).slipNo;
    }
    QImage page(1240, 1754, QImage::Format_RGB32);
    for (auto _ : state) {
        OpenReport(ReportFile(QStringLiteral("Charge_Slip_BlankForm.RPT")), {gLastSlip});
        const auto doc = gReport->render();
        if (doc->tables().front().values.size() != 30)
            state.SkipWithError("the slip does not list its 30 lines");
        QPainter p(&page);
        doc->paintPage(p, 0);
    }
}
BENCHMARK(BM_ChargeSlipFirstPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
