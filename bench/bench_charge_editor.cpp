// Enter on the item cell of the post-charges grid, the whole chain, on the generated hospital
// with its item master: a pharmacy item priced at the admission room's rate class, with the
// posted-today and formulary checks; a service priced at the patient's rate class for an HMO
// patient through the HMO rate table. Beside each, the look-ups the chain makes without the
// window. Goal: under 50 ms a key press.
#include "billing/engine/EntryGridColumns.h"
#include "BenchHospital.h"
#include "WidgetBench.h"
#include "billing/engine/ChargeEntryData.h"
#include "billing/charges/entry/frmCharge.h"
#include "components/search/CodeSearch.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "foundation/Globals.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "server/generators/DataGenerator.h"
#include "server/generators/InventoryGenerator.h"
#include "server/Rows.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

const QString kAdmission = QStringLiteral("90099990"); // a generated one still in the ward

db::Connection &hospital()
{
    return benchHospital([](db::Connection &c) {
        const QDateTime now = QDateTime::currentDateTime();
        server::generateHospital(c, now, {.admissions = benchAdmissions()});
        server::generateInventory(c, now, {.admissions = benchAdmissions()});
        // an HMO patient priced by the rate table, items by room class, the formulary check on
        // with every medicine on the list (so no question waits for an answer)
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C004' WHERE IDNum = ?"), {kAdmission});
        for (const char *key : {"CheckPNF", "InventoryRoomClassRate", "NICUHMORateByRoomClass"})
            server::insertRow(c, "STATION.tbNurseSetup", {{"Field", key}, {"value", "1"}, {"status", "1"}});
        c.Execute(QStringLiteral("INSERT INTO STATION.tbPNFList (ItemID) SELECT ItemID FROM INVENTORY.tbInvMaster "
                                 "WHERE ItemClass = '20' AND ItemID NOT IN (SELECT ItemID FROM STATION.tbPNFList)"));
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET AllowZeroOnHand = 1, IsShowAmount = 1"));
        for (const char *cls : {"B", "C", "D", "E", "F", "G", "H"})
            server::insertRow(c, "BUILD_FILE.tbCoHMORate", {{"RevenueID", "NR"}, {"ItemID", "NR01"}, {"RoomClassID", cls}, {"HMORate", 1000.0}});
    });
}

QString room()
{
    return hospital().Query(QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {kAdmission}).rows().at(0).at(0).toString();
}

// Active medicines in stock at PH01.
QStringList items()
{
    static const QStringList list = [] {
        const db::Recordset rs = hospital().Query(QStringLiteral(
            "SELECT M.ItemID FROM INVENTORY.tbInvMaster M WHERE M.ItemClass = '20' AND M.Inactive = 0 "
            "AND EXISTS (SELECT 1 FROM INVENTORY.tbInvOnHand H WHERE H.ItemID = M.ItemID AND H.LocationID = 'PH01' AND H.OnHand > 0) "
            "ORDER BY M.ItemID LIMIT 500"));
        QStringList out;
        for (const QVariantList &r : rs.rows())
            out << r[0].toString();
        return out;
    }();
    return list;
}

// The pick list answers at once with the next item: the chain without the modal pick.
class NextItem : public components::clsListDrugs {
public:
    int next = 0;

protected:
    QString show(const QString &, const QString &) override { return items()[next++ % items().size()]; }
};

struct Window {
    components::clsDrug drug;
    NextItem list;
    components::clsCodeSearch search;
    int boxes = 0;
    frmCharge *f = nullptr;

    Window()
    {
        db::Connection &c = hospital();
        drug.InitConnection(c, QString());
        search.InitConnection(c, QString());
        list.InitConnection(c, QString());
        gSupplyList = &list;
        gDrug = &drug;
        gCodeSearch = &search;
        gStationCode = QStringLiteral("NIC");
        ui::setMessageHandler([this](const ui::MessageRequest &m) {
            if (boxes++ == 0)
                qWarning("first box: %s", qPrintable(m.text)); // a box means the chain stopped short
            return ui::Answer::OK;
        });
        ChargeWindowSetup s;
        s.idNum = kAdmission;
        s.caption = QStringLiteral("POST CHARGES");
        s.deptCode = gStationCode;
        s.departments = {{"NR", "NURSING ROOM SERVICES"}, {"PH", "MAIN PHARMACY"}};
        s.header = {.idNum = kAdmission, .room = room()};
        f = static_cast<frmCharge *>(ShowPostCharges(s));
    }
    ~Window()
    {
        frmCharge::unload();
        ui::setMessageHandler({});
        gDrug = nullptr;
        gCodeSearch = nullptr;
        gSupplyList = nullptr;
    }
    void enter(const QString &dept, const QString &item)
    {
        EntryGridColumns().setText(*f->mshflexEntry, 1, "Dept", dept);
        f->entry().Go(1, 2);
        f->txtEntry->setText(item);
        int key = ui::KeyCode::Return;
        f->entry().KeyDown(key);
    }
};

void BM_EnterOnItem_Pharmacy(benchmark::State &state)
{
    Window w;
    for (auto _ : state)
        w.enter(QStringLiteral("PH"), QStringLiteral("AM")); // a name: the pick list answers the next item
    state.counters["boxes"] = w.boxes;
    state.counters["price"] = EntryGridColumns().text(*w.f->mshflexEntry, 1, "UnitPrice").toDouble();
}
BENCHMARK(BM_EnterOnItem_Pharmacy)->Unit(benchmark::kMillisecond);

void BM_EnterOnItem_Pharmacy_Lookups(benchmark::State &state)
{
    db::Connection &c = hospital();
    components::clsDrug drug;
    drug.InitConnection(c, QString());
    int i = 0;
    for (auto _ : state) {
        const QString item = items()[i++ % items().size()];
        ReadAdmissionType(kAdmission);
        LookupRevenueLocation(QStringLiteral("PH"));
        drug.Drug().SearchDrug(item, gRevenueLocationId, {}, kAdmission);
        CheckItemPostedToday(kAdmission, item, QStringLiteral("PH"));
        GetLocationInventoryType(gRevenueLocationId);
        IsPNFItem(item);
        GetARCode(QStringLiteral("PH"), QStringLiteral("NIC"), QStringLiteral("1"));
        benchmark::DoNotOptimize(IsPharmacyRevenue(QStringLiteral("PH")));
    }
}
BENCHMARK(BM_EnterOnItem_Pharmacy_Lookups)->Unit(benchmark::kMillisecond);

void BM_EnterOnItem_Service(benchmark::State &state)
{
    Window w;
    for (auto _ : state)
        w.enter(QStringLiteral("NR"), QStringLiteral("NR01"));
    state.counters["boxes"] = w.boxes;
    state.counters["price"] = EntryGridColumns().text(*w.f->mshflexEntry, 1, "UnitPrice").toDouble();
}
BENCHMARK(BM_EnterOnItem_Service)->Unit(benchmark::kMillisecond);

void BM_EnterOnItem_Service_Lookups(benchmark::State &state)
{
    hospital();
    components::clsCodeSearch search;
    search.InitConnection(hospital(), QString());
    search.OtherSectionID = QStringLiteral("NR");
    const QString roomId = room();
    for (auto _ : state) {
        ReadAdmissionType(kAdmission);
        LookupRevenueLocation(QStringLiteral("NR"));
        IsDrCrPRevenue(QStringLiteral("NR"));
        search.SearchListing(QStringLiteral("NR01"), 21);
        CheckItemPostedToday(kAdmission, QStringLiteral("NR01"), QStringLiteral("NR"));
        GetPatientRateClass(kAdmission, QStringLiteral("I"), roomId);
        IsHMOPatient(kAdmission);
        GetHMORate(kAdmission, roomId, QStringLiteral("NR"), QStringLiteral("NR01"));
        benchmark::DoNotOptimize(GetARCode(QStringLiteral("NR"), QStringLiteral("NIC"), QStringLiteral("1")));
    }
}
BENCHMARK(BM_EnterOnItem_Service_Lookups)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
