#pragma once
#include "components/CurrentUser.h"
#include "components/search/CodeSearch.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "foundation/Globals.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "requests/pharmacy/frmPHEntry.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/Fixtures.h"
#include "support/SharedDatabase.h"
#include "EntryWindowDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace pharmacytest {

inline const QString kId = QStringLiteral("126001");

// The name list: answers what the test set, and notes the text it was shown with.
class PickList : public components::clsListDrugs {
public:
    QString pick;
    QStringList shownWith;

protected:
    QString show(const QString &text, const QString &) override
    {
        shownWith << text;
        return pick;
    }
};

// A pharmacy with one generic and its item, plain items for each refusal, two dosages and
// an admission; the drug, list and code-search components running on it, the chart open
// on the admission. Settings are rows, since the window reloads them when it opens.
class PharmacyDatabase : public testsupport::SharedDatabase {
public:
    PharmacyDatabase()
    {
        using server::insertRow;
        db::Connection &c = conn();
        c.setFixedServerTime(QDateTime(QDate(2026, 12, 9), QTime(14, 0)));
        fixtures::addStationSettings(c);
        fixtures::addAdmission(c);
        insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "PH01"}, {"Location", "PHARMACY"}, {"InventoryType", "P"}});
        insertRow(c, "INVENTORY.tbInvGeneric", {{"GenericID", "00777"}, {"GenericName", "AMPICILLIN"}, {"Classification", "ANTI-INFECTIVES"}});
        struct Item {
            const char *id, *name, *generic, *price, *stock;
            int inactive, unrestricted, highAlert, refrigerated;
        };
        const Item items[] = {
            {"10001", "AMPICILLIN 500MG", "00777", "68.00", "10", 0, 1, 0, 0},
            {"10002", "PARACETAMOL DROPS", nullptr, "10.50", "20", 0, 1, 0, 0},
            {"10003", "OLD TONIC", nullptr, "5.00", "9", 1, 1, 0, 0},
            {"10004", "MORPHINE 10MG", nullptr, "12.50", "5", 0, 0, 0, 0},
            {"10005", "EMPTY SHELF", nullptr, "7.00", "0", 0, 1, 0, 0},
            {"10006", "HEPARIN 5000U", nullptr, "150.00", "8", 0, 1, 1, 0},
            {"10007", "INSULIN REGULAR", nullptr, "420.00", "8", 0, 1, 0, 1},
            {"10008", "OXYTOCIN 10U", nullptr, "95.00", "8", 0, 1, 1, 1},
            {"00123", "ZINC DROPS", nullptr, "30.00", "8", 0, 1, 0, 0},
            {"PH00010", "CEFUROXIME 750MG", nullptr, "80.00", "6", 0, 1, 0, 0}, // longer than a typed code may be
        };
        for (const Item &i : items) {
            insertRow(c, "INVENTORY.tbInvMaster",
                      {{"ItemID", i.id}, {"ItemName", i.name}, {"ItemClass", "20"}, {"Inactive", i.inactive},
                       {"GenericID", i.generic ? QVariant(i.generic) : QVariant()}, {"ListPrice", i.price},
                       {"Unrestricted", i.unrestricted}, {"HighAlert", i.highAlert}, {"Refrigerated", i.refrigerated},
                       {"Description", "BOTTLE"}});
            insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "PH01"}, {"ItemID", i.id}, {"OnHand", i.stock}});
        }
        insertRow(c, "STATION.tbPNFList", {{"ItemID", "10002"}}); // on the formulary
        insertRow(c, "BUILD_FILE.tbCoDosage", {{"DosageID", "TID"}, {"Dosage", "THREE TIMES A DAY"}, {"DosesPerDay", 3}});
        insertRow(c, "BUILD_FILE.tbCoDosage", {{"DosageID", "QID"}, {"Dosage", "FOUR TIMES A DAY"}, {"DosesPerDay", 4}});
        m_drug.InitConnection(c, QString());
        m_list.InitConnection(c, QString());
        m_search.InitConnection(c, QString());
        gDrug = &m_drug;
        gDrugList = &m_list;
        gCodeSearch = &m_search;
        gCurrentChart.idNum = kId;
        gCurrentChart.admission = *ReadAdmission(kId);
        m_user.EmployeeCode = QStringLiteral("N001");
        gCurrentUser = &m_user;
        // stock is read by default; cases that need it off say so
        hospital("AllowZeroOnHand", 1);
        hospital("IsShowAmount", 1);
    }
    ~PharmacyDatabase()
    {
        gCurrentUser = nullptr;
        gCurrentChart.admission = {};
        gDrug = nullptr;
        gDrugList = nullptr;
        gCodeSearch = nullptr;
    }

    PickList &list() { return m_list; }
    components::DrugItem &drug() { return m_drug.Drug(); }

    // A column of PATIENT_DATA.tbHospitalInfo, STATION.tbNursing_Settings, or a program setting.
    void hospital(const char *column, const QVariant &value)
    {
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET %1 = ?").arg(QLatin1String(column)), {value});
    }
    void nursing(const char *column, const QVariant &value)
    {
        conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET %1 = ?").arg(QLatin1String(column)), {value});
    }
    void parameter(const char *key, const char *value)
    {
        server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", key}, {"value", value}, {"status", "1"}});
    }
    void stock(const char *item, const char *onHand)
    {
        conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = ? WHERE ItemID = ?"), {onHand, item});
    }

private:
    components::clsDrug m_drug;
    PickList m_list;
    components::clsCodeSearch m_search;
    components::clsCurrentuser m_user;
};

// The window as the nurse sees it, driven by keys on its editor.
struct Window : testsupport::EntryWindowDriver<frmPHEntry> {
    Window() : Window(std::make_unique<frmPHEntry>()) {}
    // The dosage or another variant of the window.
    explicit Window(std::unique_ptr<frmPHEntry> form) : EntryWindowDriver(std::move(form)) { show(); }
    int row() const { return grid().Row(); }
    bool editorShown() const { return !editor().isHidden(); }

    // A whole row: code, then the cells the editor stops at up to STAT.
    void fill(const QString &code, const QString &dosage, const QString &quantity, const QString &remarks = {},
             const QString &stat = QStringLiteral("N"))
    {
        enter(code);
        enter(dosage);
        enter(quantity);
        enter(remarks);
        enter(stat);
    }
};

} // namespace pharmacytest
