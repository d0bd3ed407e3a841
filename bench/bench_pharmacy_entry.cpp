// Enter on the pharmacy entry's code cell, the whole chain (search, pending and processed-today
// checks, the not-administered refresh and check, formulary, company price), on the generated
// hospital with its item master and requested medicines; beside it, the bare statements and
// procedures the chain runs. Goal: under 50 ms a key press; the route window's read of the
// route adds under 2 ms. The central supply window's shorter chain on the supplies likewise.
#include "BenchHospital.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "foundation/state/Components.h"
#include "requests/pharmacy/frmCSREntry.h"
#include "requests/pharmacy/frmPHEntry.h"
#include "requests/pharmacy/frmPHEntrywithRouting.h"
#include "server/generators/DataGenerator.h"
#include "server/hospital/Hospital.h"
#include "server/generators/InventoryGenerator.h"
#include "server/generators/MedicineRequestGenerator.h"
#include "server/Rows.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "WidgetBench.h"
#include <string_view>
#include <type_traits>

namespace {

// The one admission every benchmark works on: hospital() gives it company account C0001, and
// readItems leaves out every item it has requested, so no pending or processed-today check stops
// the chain.
const QString kAdmission = QStringLiteral("90099990"); // a generated one still in the ward

db::Connection &hospital()
{
    // The generated data is set up once here, then the benchmark-specific rows are added on top of
    // it.
    return benchHospital([](db::Connection &conn) {
        const QDateTime now = QDateTime::currentDateTime();
        // All three generators get the same now and the same admission count, so the hospital, its
        // inventory and its medicine requests share one point in time and one size.
        server::generateHospital(conn, now, {.admissions = benchAdmissions()});
        server::generateInventory(conn, now, {.admissions = benchAdmissions()});
        server::generateMedicineRequests(conn, now, {.admissions = benchAdmissions()});
        // a company account, the formulary check on, and the medicines the chain looks up on
        // the formulary (so no question waits for an answer)
        conn.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C0001' WHERE IDNum = ?"), {kAdmission});
        // Turns the formulary check on, so CheckIfPNF runs as part of the chain.
        server::insertRow(conn, "STATION.tbNurseSetup", {{"Field", "CheckPNF"}, {"value", "1"}, {"status", "1"}});
        // Puts every class "20" item on the formulary. NOT IN skips items already listed, so
        // existing rows are not duplicated and no formulary question opens a box.
        conn.Execute(QStringLiteral("INSERT INTO STATION.tbPNFList (ItemID) SELECT ItemID FROM INVENTORY.tbInvMaster "
                                    "WHERE ItemClass = '20' AND ItemID NOT IN (SELECT ItemID FROM STATION.tbPNFList)"));
    });
}

// Active items of the class (in stock where the window reads it) ("20" medicines, "21" supplies) in stock that the admission never
// requested: every check runs and passes.
QStringList readItems(const char *itemClass)
{
    // Stock is read at the lowest LocationID of the inventory type: "C" for class "21" supplies,
    // "P" otherwise. For example, readItems("21") keeps active supplies with OnHand > 0 at the
    // lowest "C" location. Ordering by ItemID with LIMIT 500 gives the same list, at most 500
    // long, on every run.
    const db::Recordset rs = hospital().Query(QStringLiteral(
        "SELECT M.ItemID FROM INVENTORY.tbInvMaster M WHERE M.ItemClass = ? AND M.Inactive = 0 "
        "AND EXISTS (SELECT 1 FROM INVENTORY.tbInvOnHand H WHERE H.ItemID = M.ItemID AND H.OnHand > 0 AND H.LocationID = "
        "(SELECT MIN(LocationID) FROM INVENTORY.tbInvLocation WHERE InventoryType = ?)) "
        "AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseCommunicationFile R WHERE R.IDNum = ? AND R.ItemID = M.ItemID) "
        "ORDER BY M.ItemID LIMIT 500"),
        {QLatin1String(itemClass), QLatin1String(std::string_view(itemClass) == "21" ? "C" : "P"), kAdmission});
    QStringList out;
    for (const QVariantList &r : rs.rows())
        out << r[0].toString();
    return out;
}
QStringList items()
{
    // The function-local static runs the query on the first call only. Every later call returns a
    // copy of that same list.
    static const QStringList list = readItems("20");
    return list;
}
QStringList supplies()
{
    static const QStringList list = readItems("21");
    return list;
}

// The name list answers at once with the next item: the chain without the modal pick.
class NextItem : public components::clsListDrugs {
public:
    // Advanced by each show call and wrapped by the modulo, so successive key presses cycle
    // through list in order.
    int next = 0;
    QStringList list;

protected:
    // Both search arguments are ignored, and the next item comes back without a window. Every key
    // press therefore follows the path of a user picking a fresh item.
    QString show(const QString &, const QString &) override { return list[next++ % list.size()]; }
};

// Instantiated for the three entry windows. Only frmCSREntry draws from supplies(); the two
// pharmacy windows draw from items().
template <class Window>
void BM_EnterOnCode(benchmark::State &state)
{
    db::Connection &c = hospital();
    // The provider lambda captures the connection returned by hospital() by reference, so any
    // shared-connection user in the window runs on the benchmark's database.
    setSharedConnectionProvider([&c]() -> db::Connection & { return c; });
    components::clsDrug drug;
    drug.InitConnection(c, QString());
    NextItem list;
    list.list = std::is_same_v<Window, frmCSREntry> ? supplies() : items();
    list.InitConnection(c, QString());
    // gDrugList and gSupplyList both point at the same NextItem, so either window type gets its
    // item from the cycling list. All three globals point at locals and are reset to nullptr at
    // the end.
    gDrug = &drug;
    gDrugList = &list;
    gSupplyList = &list;
    gCurrentChart.idNum = kAdmission;
    // value_or falls back to a default Admission when ReadAdmission finds nothing, so the chart
    // still gets a value.
    gCurrentChart.admission = ReadAdmission(kAdmission).value_or(Admission{}); // as the chart header reads it
    int boxes = 0;
    // Every box is answered OK so the chain goes on. Only the first one's text is logged, and the
    // total is reported as the boxes counter, which should stay 0.
    ui::setMessageHandler([&boxes](const ui::MessageRequest &m) {
        if (boxes++ == 0)
            qWarning("first box: %s", qPrintable(m.text)); // a box means the chain stopped short
        return ui::Answer::OK;
    });
    Window w;
    // These globals are set after the window is constructed and stay set for every iteration. They
    // turn on unused-medicine validation, company prices and zero on-hand, and turn off generic
    // search and the high-alert check.
    gValidateUnusedMedClearance = true;
    gIsCompanyPrice = true;
    gAllowZeroOnHand = true;
    gByGeneric = false;
    gHighAlert = false;
    for (auto _ : state) {
        // Each iteration starts again at row 1, column 1, so each key press rewrites the same line
        // rather than growing the grid.
        w.entry().Go(1, 1);
        w.txtEntry->setText(QStringLiteral("AM"));
        int key = ui::KeyCode::Return;
        w.entry().KeyDown(key);
    }
    state.counters["boxes"] = boxes;
    state.counters["amount"] = Window::columns().text(*w.mshflexEntry, 1, "Amount").toDouble();
    ui::setMessageHandler({});
    gDrug = nullptr;
    gDrugList = nullptr;
    gSupplyList = nullptr;
}
BENCHMARK_TEMPLATE(BM_EnterOnCode, frmPHEntry)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EnterOnCode, frmPHEntrywithRouting)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EnterOnCode, frmCSREntry)->Unit(benchmark::kMillisecond);

// The statements of the medicine chain in the chain's order, with no window. withRoute adds the
// route window's extra read, so the two captures differ by that one statement.
void BM_EnterOnCode_BareSql(benchmark::State &state, bool withRoute)
{
    db::Connection &c = hospital();
    int i = 0;
    for (auto _ : state) {
        const QString item = items()[i++ % items().size()];
        // The location is queried again on every iteration, as the chain does, rather than being
        // cached outside the loop.
        const db::Recordset l = c.Query(QStringLiteral("SELECT MIN(LocationID) AS LocationID FROM INVENTORY.tbInvLocation "
                                                       "WHERE InventoryType = ?"),
                                        {QStringLiteral("P")});
        c.Query(QStringLiteral("SELECT M.ItemID, M.ItemName, M.Description, M.Inactive, M.ListPrice, M.AverageCost, "
                               "(SELECT H.OnHand FROM INVENTORY.tbInvOnHand H WHERE H.LocationID = ? AND H.ItemID = M.ItemID) AS OnHand "
                               "FROM INVENTORY.tbInvMaster M WHERE M.ItemID = ? AND M.ItemClass = ?"),
                {l["LocationID"].text(), item, QStringLiteral("20")});
        c.Call(QStringLiteral("STATION.Nurse_CheckExamStatus"), {kAdmission, item, QStringLiteral("PH")});
        c.Call(QStringLiteral("STATION.Nurse_CheckExam_Posted"), {kAdmission, item, QStringLiteral("PH")});
        // The not-administered list is refreshed for the admission before
        // Check_NotAdministeredMeds reads it for the item.
        c.Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {kAdmission});
        c.Call(QStringLiteral("STATION.Check_NotAdministeredMeds"), {kAdmission, item, QStringLiteral("2")});
        c.Call(QStringLiteral("STATION.CheckIfPNF"), {item});
        c.Query(QStringLiteral("SELECT ISNULL(HospNum, '') AS HospNum, ISNULL(AccountNum, '') AS AccountNum "
                               "FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
                {kAdmission});
        // RecordCount goes to DoNotOptimize so the result counts as used.
        benchmark::DoNotOptimize(c.Call(QStringLiteral("INVENTORY.sp_Get_CompanyPrice"), {item, QStringLiteral("20")}).RecordCount());
        if (withRoute)
            benchmark::DoNotOptimize(
                c.Query(QStringLiteral("SELECT Route FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {item}).RecordCount());
    }
}
// BENCHMARK_CAPTURE registers two named runs, base and route, that pass false and true as
// withRoute.
BENCHMARK_CAPTURE(BM_EnterOnCode_BareSql, base, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnterOnCode_BareSql, route, true)->Unit(benchmark::kMillisecond);

// The supply chain's statements: location, search, pending, processed today, company price.
void BM_SupplyEnterOnCode_BareSql(benchmark::State &state)
{
    // The supply chain uses the "C" location, class "21" and revenue "CS". It has no
    // not-administered or formulary steps.
    db::Connection &c = hospital();
    int i = 0;
    for (auto _ : state) {
        const QString item = supplies()[i++ % supplies().size()];
        const db::Recordset l = c.Query(QStringLiteral("SELECT MIN(LocationID) AS LocationID FROM INVENTORY.tbInvLocation "
                                                       "WHERE InventoryType = ?"),
                                        {QStringLiteral("C")});
        c.Query(QStringLiteral("SELECT M.ItemID, M.ItemName, M.Description, M.Inactive, M.ListPrice, M.AverageCost, "
                               "(SELECT H.OnHand FROM INVENTORY.tbInvOnHand H WHERE H.LocationID = ? AND H.ItemID = M.ItemID) AS OnHand "
                               "FROM INVENTORY.tbInvMaster M WHERE M.ItemID = ? AND M.ItemClass = ?"),
                {l["LocationID"].text(), item, QStringLiteral("21")});
        c.Call(QStringLiteral("STATION.Nurse_CheckExamStatus"), {kAdmission, item, QStringLiteral("CS")});
        c.Call(QStringLiteral("STATION.Nurse_CheckExam_Posted"), {kAdmission, item, QStringLiteral("CS")});
        c.Query(QStringLiteral("SELECT ISNULL(HospNum, '') AS HospNum, ISNULL(AccountNum, '') AS AccountNum "
                               "FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
                {kAdmission});
        benchmark::DoNotOptimize(c.Call(QStringLiteral("INVENTORY.sp_Get_CompanyPrice"), {item, QStringLiteral("21")}).RecordCount());
    }
}
BENCHMARK(BM_SupplyEnterOnCode_BareSql)->Unit(benchmark::kMillisecond);

// The route window's own read, alone.
void BM_RouteRead_BareSql(benchmark::State &state)
{
    db::Connection &c = hospital();
    int i = 0;
    for (auto _ : state) {
        const QString item = items()[i++ % items().size()];
        benchmark::DoNotOptimize(
            c.Query(QStringLiteral("SELECT Route FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {item}).RecordCount());
    }
}
// Reported in microseconds, because a single keyed read sits well below the 2 ms goal.
BENCHMARK(BM_RouteRead_BareSql)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The callback handed over builds the hospital by calling hospital().
    return runWidgetBenchmarks(argc, argv, [] { hospital(); });
}
