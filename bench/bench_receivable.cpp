// The receivable update window on the generated hospital, its admissions billed more than
// six months ago invoiced: a last-name search listing a few hundred open admissions with
// their colour marks (goal: under 150 ms), and the posted lines of a long stay, 5,000 lines
// under 500 slips among 50 other admissions' lines (goal: under 200 ms); a save of 10 rows
// (5 stock, 5 charge) with its commit and its slip's lines read back into the list (goal: under
// 50 ms), and a revoke with its slip's lines read back (goal: under 50 ms); Enter on a typed item code and on a service in the
// entry grid, each with its one-row look-ups (goal: under 10 ms each). Beside each the bare procedure or statements. With
// NURSERY_BENCH_TAKEN set, the save appends each slip number it committed to that file, so
// two processes on one database can be compared.
#include "billing/engine/ChargeRevokeData.h"
#include "billing/engine/PostedChargesData.h"
#include "billing/engine/ChargePostingData.h"
#include "billing/receivable/ReceivableData.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "components/search/CodeSearch.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/state/Receivable.h"
#include "server/Rows.h"
#include "foundation/Globals.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/generators/DataGenerator.h"
#include "server/generators/InventoryGenerator.h"

#include <QFile>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include "BenchHospital.h"
#include "EntryBench.h"
#include "WidgetBench.h"

namespace {

constexpr int kLines = 5000, kLinesPerSlip = 10, kOtherAdmissions = 50;
const QString kLastName = QStringLiteral("GAR"); // one family-name head in thirty
const QString kTypedItem = QStringLiteral("100001"); // a medicine a nurse types by its code

// The last generated admission: still in the ward, made a stay of 180 days.
QString generated(const char *prefix, int i)
{
    return QLatin1String(prefix) + QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
}
QString longStay()
{
    return generated("9", benchAdmissions() - 1);
}
QString longStayHospNum()
{
    return generated("G", benchAdmissions() - 1);
}

db::Connection &hospital()
{
    db::Connection &c = benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(c, now, {.admissions = benchAdmissions()});
        server::generateInventory(c, now, {.admissions = benchAdmissions()});
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = 1000000 WHERE ItemID < 'X000040'"));
        server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", kTypedItem}, {"ItemName", "PARACETAMOL 120MG SYRUP"}, {"Inactive", 0},
                                                       {"ItemClass", "20"}, {"Route", "ORAL"}, {"Unrestricted", 1},
                                                       {"ListPrice", "85.00"}, {"AverageCost", "60.00"}});
        for (const char *l : {"PH01", "CS01"})
            server::insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", l}, {"ItemID", kTypedItem}, {"OnHand", "1000000"}});
        db::Transaction t(c);
        // billing closed the accounts it billed long ago
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET InvoiceDate = BillingDate WHERE BillingDate < ?"),
                  {now.addMonths(-6)});
        const QDateTime start = now.addDays(-180);
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AdmDate = ? WHERE IDNum = ?"), {start, longStay()});
        const char *codes[] = {"NU", "RM", "LB", "XR", "OX"};
        for (int a = 0; a <= kOtherAdmissions; ++a) {
            const QString idNum = a == 0 ? longStay() : generated("9", benchAdmissions() - 2 - a);
            const int lines = a == 0 ? kLines : kLines / 10;
            for (int i = 0; i < lines; ++i)
                c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                                         "TransDate, StationID, UserID) VALUES (?, ?, ?, ?, 1, ?, ?, 'NIC', 'N001')"),
                          {idNum, QStringLiteral("R%1-%2").arg(a).arg(i / kLinesPerSlip), QLatin1String(codes[i % 5]),
                           QStringLiteral("NU01"), 125.5, start.addSecs(qint64(180) * 86400 * i / lines)});
        }
        t.commit();
    });
    static bool settings = [&c] {
        gParameters().LoadParameters(c);
        return LoadHospitalSettings(c);
    }();
    Q_UNUSED(settings);
    gStationCode = QStringLiteral("NIC");
    return c;
}

void BM_ReceivableSearch(benchmark::State &state)
{
    hospital();
    frmSearchRecievable search([](const char *, bool) {});
    search.show();
    search.txtSearch[0]->setText(kLastName);
    for (auto _ : state) {
        search.LoadReceivablePatients();
        if (search.MSHFlexList->Rows() < 101)
            state.SkipWithError("the search did not list a few hundred admissions");
    }
    state.counters["rows"] = search.MSHFlexList->Rows() - 1;
}
BENCHMARK(BM_ReceivableSearch)->Unit(benchmark::kMillisecond);

void BM_ReceivableSearchSql(benchmark::State &state)
{
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListReceivablePatients(kLastName, QString(), QString()));
}
BENCHMARK(BM_ReceivableSearchSql)->Unit(benchmark::kMillisecond);

void BM_ReceivablePostedList(benchmark::State &state)
{
    hospital();
    frmRecievable &window = frmRecievable::instance();
    window.txtPno->setText(longStayHospNum());
    window.txtId->setText(longStay());
    window.show();
    for (auto _ : state) {
        window.LoadPostedCharges();
        // saves and revokes of an earlier run on the same database add to the stay
        if (window.MSHFlexList->Rows() < kLines + 1)
            state.SkipWithError("the list is not the long stay's");
    }
    frmRecievable::unload();
}
BENCHMARK(BM_ReceivablePostedList)->Unit(benchmark::kMillisecond);

void BM_ReceivablePostedListSql(benchmark::State &state)
{
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListPostedCharges(longStayHospNum(), longStay(), gStationCode));
}
BENCHMARK(BM_ReceivablePostedListSql)->Unit(benchmark::kMillisecond);

// The window on the long stay, as a pick in its search leaves it.
frmRecievable &longStayWindow()
{
    frmRecievable &window = frmRecievable::instance();
    window.txtPno->setText(longStayHospNum());
    window.txtId->setText(longStay());
    window.txtRoom->setText(SharedConnection()
                                .Query(QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {longStay()})["RoomID"]
                                .text());
    window.show();
    return window;
}

// Five stock lines from the pharmacy and central supply, then five services.
std::vector<ChargeLine> tenRows()
{
    std::vector<ChargeLine> lines;
    for (int i = 0; i < 10; ++i) {
        ChargeLine l;
        const bool stock = i < 5, pharmacy = i % 2 == 0;
        l.quantity = db::Quantity::read(QStringLiteral("1"));
        if (stock) {
            l.dept = pharmacy ? QStringLiteral("PH") : QStringLiteral("CS");
            l.item = QStringLiteral("X%1").arg(i, 6, 10, QLatin1Char('0'));
            l.location = pharmacy ? QStringLiteral("PH01") : QStringLiteral("CS01");
            l.dosageId = QStringLiteral("1 TAB");
            l.unitPrice = l.amount = db::Money::parse(QStringLiteral("25"));
        } else {
            l.dept = QStringLiteral("NR");
            l.item = QStringLiteral("NR%1").arg(i, 2, 10, QLatin1Char('0'));
            l.unitPrice = l.amount = db::Money::parse(QStringLiteral("350"));
        }
        l.description = l.item;
        lines.push_back(l);
    }
    return lines;
}

// The late charge as "&Save" posts it once its questions are answered.
ChargeSlipSave lateCharge(const frmRecievable &window)
{
    ChargeSlipSave save{window.txtPno->text(), window.txtId->text(), window.txtRoom->text(), gStationCode, QStringLiteral("BENCH"),
                        QDateTime::currentDateTime(), tenRows()};
    save.options.patientType = QStringLiteral("I");
    save.options.chargingStation = QStringLiteral("NIC");
    save.options.cCounterOnly = true;
    save.options.clearsLateCharges = true;
    save.options.opensTanks = false;
    save.options.logsApprovedPrices = false;
    return save;
}

void BM_ReceivableSave(benchmark::State &state)
{
    BenchDrug d(hospital());
    frmRecievable &window = longStayWindow();
    QFile taken(qEnvironmentVariable("NURSERY_BENCH_TAKEN"));
    if (!taken.fileName().isEmpty() && !taken.open(QIODevice::Append | QIODevice::Text))
        state.SkipWithError("NURSERY_BENCH_TAKEN cannot be written");
    const ChargeSlipSave save = lateCharge(window);
    for (auto _ : state) {
        const QString slip = PostChargeSlip(save).slipNo;
        window.LoadPostedSlip(slip);
        if (taken.isOpen())
            taken.write((slip + u'\n').toUtf8());
    }
    taken.close();
    frmRecievable::unload();
}
BENCHMARK(BM_ReceivableSave)->Unit(benchmark::kMillisecond);

// The same rows by bare statements: the "C" counter, per stock line the stock and its card,
// per service the log book and bill rows, each line's print row; then the list's procedure for
// the slip.
void BM_ReceivableSaveSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const std::vector<ChargeLine> lines = tenRows();
    qint64 seq = c.Query(QStringLiteral("SELECT MAX(SequenceNumber) AS N FROM INVENTORY.tbInvStockcard"))["N"].value().toLongLong() + 20000000;
    for (auto _ : state) {
        const QDateTime when = QDateTime::currentDateTime();
        db::Transaction t(c);
        const QString ref = QStringLiteral("BC%1").arg(c.Query(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET ChargeSlip = ChargeSlip + 1 "
                                                                           "RETURNING ChargeSlip"))
                                                          .field(0)
                                                          .value()
                                                          .toLongLong());
        for (const ChargeLine &l : lines) {
            if (!l.location.isEmpty()) {
                c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = OnHand - 1 WHERE LocationID = ? AND ItemID = ?"),
                          {l.location, l.item});
                c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (SequenceNumber, IdNum, ItemID, RefNum, Quantity, Amount, "
                                         "LocationID, UserID, StationID, TransDate) VALUES (?, ?, ?, ?, 1, 25, ?, 'BENCH', 'NIC', ?)"),
                          {++seq, longStay(), l.item, ref, l.location, when});
            } else {
                c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (RequestNum, IDNum, RevenueID, ItemID, Amount, Quantity, "
                                         "RequestDate, RequestBy, StationID, ReferenceNum) VALUES (?, ?, ?, ?, 350, 1, ?, 'BENCH', 'NIC', ?)"),
                          {ref, longStay(), l.dept, l.item, when, ref});
                c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
                                         "StationID, UserID) VALUES (?, ?, ?, ?, 1, 350, ?, 'NIC', 'BENCH')"),
                          {longStay(), ref, l.dept, l.item, when});
            }
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNURChargePrint (RefNum, LineNum, ItemID, Quantity, Amount) VALUES (?, 1, ?, 1, ?)"),
                      {ref, l.item, l.amount.toString()});
        }
        t.commit();
        benchmark::DoNotOptimize(ListPostedCharges(longStayHospNum(), longStay(), gStationCode, ref));
    }
}
BENCHMARK(BM_ReceivableSaveSql)->Unit(benchmark::kMillisecond);

int gRevoked = 0;

// A service line of its own slip on the long stay, posted as the station posts one.
PostedLine postedService(db::Connection &c)
{
    const QString slip = QStringLiteral("RR%1-%2").arg(QCoreApplication::applicationPid()).arg(++gRevoked);
    const QDateTime when = QDateTime::currentDateTime();
    c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, StationID, "
                             "UserID) VALUES (?, ?, 'NR', 'NR01', 1, 350, ?, 'NIC', 'BENCH')"),
              {longStay(), slip, when});
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (RequestNum, IDNum, RevenueID, ItemID, ItemDescription, Amount, Quantity, "
                             "RequestDate, RequestBy, StationID, ReferenceNum) VALUES (?, ?, 'NR', 'NR01', 'NURSING CARE', 350, 1, ?, "
                             "'BENCH', 'NIC', ?)"),
              {slip, longStay(), when, slip});
    return {QStringLiteral("NR"), QStringLiteral("NR01"), QStringLiteral("NURSING CARE"), QStringLiteral("1"), QStringLiteral("350"), slip};
}

void BM_ReceivableRevoke(benchmark::State &state)
{
    db::Connection &c = hospital();
    frmRecievable &window = longStayWindow();
    StatementTally tally(c);
    for (auto _ : state) {
        state.PauseTiming();
        ChargeRevoke revoke{window.txtPno->text(), window.txtId->text(), window.txtRoom->text(), gStationCode, postedService(c),
                            QStringLiteral("N001"), {}, QStringLiteral("WRONG PATIENT"), {}, QDateTime::currentDateTime()};
        revoke.verifier = QString::fromLatin1(kReceivableVerifier);
        state.ResumeTiming();
        tally.begin();
        const RevokeOutcome outcome = RevokePostedCharge(revoke);
        tally.end();
        if (outcome != RevokeOutcome::Revoked)
            state.SkipWithError("the line was not revoked");
        window.LoadPostedSlip(revoke.line.slip);
    }
    tally.report(state);
    frmRecievable::unload();
}
BENCHMARK(BM_ReceivableRevoke)->Unit(benchmark::kMillisecond);

// The credit line by bare statements (the admission's lock, the verification, the bill and
// log-book rows), then the list's procedure for the slip.
void BM_ReceivableRevokeSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    StatementTally tally(c);
    for (auto _ : state) {
        state.PauseTiming();
        const PostedLine line = postedService(c);
        const QDateTime when = QDateTime::currentDateTime();
        state.ResumeTiming();
        tally.begin();
        db::Transaction t(c);
        lockAdmissionRow(c, longStay());
        c.Query(QStringLiteral("SELECT SUM(Amount) FROM BILLING.tbBillDailyBill WHERE IDNum = ? AND ItemID = ? AND RefNum = ? AND RevenueID = ?"),
                {longStay(), line.item, line.slip, line.dept});
        c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
                                 "StationID, UserID) VALUES (?, ?, 'NR', 'NR01', -1, -350, ?, 'NIC', 'BENCH')"),
                  {longStay(), line.slip, when});
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (RequestNum, IDNum, RevenueID, ItemID, Amount, Quantity, RequestDate, "
                                 "RequestBy, StationID, ReferenceNum) VALUES (?, ?, 'NR', 'NR01', -350, -1, ?, 'BENCH', 'NIC', ?)"),
                  {line.slip, longStay(), when, line.slip});
        t.commit();
        tally.end();
        benchmark::DoNotOptimize(ListPostedCharges(longStayHospNum(), longStay(), gStationCode, line.slip));
    }
    tally.report(state);
}
BENCHMARK(BM_ReceivableRevokeSql)->Unit(benchmark::kMillisecond);

// The entry grid of the long stay's window, loaded as a pick in its search loads it; a box
// is counted, since it means the look-up stopped short.
struct EntryWindow {
    components::clsCodeSearch search;
    BenchBoxes boxes;
    frmRecievable &f = frmRecievable::instance();

    explicit EntryWindow(db::Connection &c)
    {
        search.InitConnection(c, QString());
        gCodeSearch = &search;
        f.Form_Load();
        gReceivableHospNum = longStayHospNum();
        gReceivableIdNum = longStay();
        f.LoadReceivablePatient();
        f.show();
    }
    ~EntryWindow()
    {
        frmRecievable::unload();
        gCodeSearch = nullptr;
    }
};

void BM_ReceivableLookup(benchmark::State &state)
{
    BenchDrug d(hospital());
    EntryWindow w(hospital());
    const bool service = state.range(0) == 1;
    for (auto _ : state)
        enterOnItem(w.f, service ? QStringLiteral("NR") : QStringLiteral("PH"), service ? QStringLiteral("NR01") : kTypedItem);
    if (frmRecievable::columns().text(*w.f.mshflexEntry, 1, "UnitPrice").toDouble() <= 0)
        state.SkipWithError("the row was not priced");
    state.counters["boxes"] = w.boxes.count;
    state.SetLabel(service ? "service" : "typed item code");
}
BENCHMARK(BM_ReceivableLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The one-row look-ups the chain makes, without the window.
void BM_ReceivableLookupSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    const bool service = state.range(0) == 1;
    components::clsDrug drug;
    drug.InitConnection(c, QString());
    components::clsCodeSearch search;
    search.InitConnection(c, QString());
    search.OtherSectionID = QStringLiteral("NR");
    const QString dept = service ? QStringLiteral("NR") : QStringLiteral("PH");
    for (auto _ : state) {
        if (LookupRevenueLocation(dept)) {
            drug.Drug().SearchDrug(kTypedItem, gRevenueLocationId, {}, QString());
        } else {
            IsDrCrPRevenue(dept);
            search.SearchListing(QStringLiteral("NR01"), 21);
        }
        benchmark::DoNotOptimize(GetARCode(dept, QStringLiteral("NIC"), QStringLiteral("3")));
    }
    state.SetLabel(service ? "service" : "typed item code");
}
BENCHMARK(BM_ReceivableLookupSql)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // the generated hospital is made before the first timing
    return runWidgetBenchmarks(argc, argv, [] { hospital(); });
}
