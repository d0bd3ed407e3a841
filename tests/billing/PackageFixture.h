#pragma once
#include "billing/EditorFixture.h"
#include "billing/packages/PackageData.h"
#include "billing/packages/frmListPackage.h"

namespace billingtest {

// The charge ward's items in packages of the nursery (type 5). Stock: 123 three at PH01,
// 125 none, SUP1 2.5 at CS01; NU has no stock location.
//   P1 FULL PACKAGE   123 2 for 1 (dosage OD), NU01 4 for 10, NU02 3 for 100
//   P2 SHORT PACKAGE  125 1 for 7, NU01 99 for 990
//   P3 EMPTY PACKAGE  no items
//   P4 ODD PACKAGE    123 0 for 0, SUP1 2.5 for 25
// PX belongs to another ward and is never listed.
class PackageWard : public EditorWard {
public:
    PackageWard()
    {
        using server::insertRow;
        db::Connection &c = conn();
        insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "CS01"}, {"Location", "CENTRAL SUPPLY"}, {"InventoryType", "C"}});
        insertRow(c, "BUILD_FILE.tbCoRevenueCode",
                  {{"RevenueID", "CS"}, {"ItemName", "CENTRAL SUPPLY"}, {"DRCR", "D"}, {"RecordStatus", "A"}, {"LocationID", "CS01"}});
        insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "CS01"}, {"ItemID", "SUP1"}, {"OnHand", 2.5}});
        struct Item {
            const char *revenue, *id, *description;
            double quantity, amount;
            const char *dosage;
        };
        auto package = [&](const char *id, const char *name, int type, std::initializer_list<Item> items) {
            insertRow(c, "BUILD_FILE.tbCoAdmPackage", {{"PackageID", id}, {"Package", name}, {"GrossAmount", 300.0}, {"PackageType", type}});
            int line = 0;
            for (const Item &i : items)
                insertRow(c, "BUILD_FILE.tbCoAdmPackageItem",
                          {{"PackageID", id}, {"LineNum", ++line}, {"RevenueID", i.revenue}, {"ItemID", i.id}, {"Description", i.description},
                           {"Quantity", i.quantity}, {"Amount", i.amount}, {"DosageID", i.dosage}});
        };
        package("P1", "FULL PACKAGE", 5,
                {{"PH", "123", "PARACETAMOL DROPS", 2, 1, "OD"}, {"NU", "NU01", "NURSING CARE", 4, 10, ""},
                 {"NU", "NU02", "CORD CARE", 3, 100, ""}});
        package("P2", "SHORT PACKAGE", 5, {{"PH", "125", "EMPTY SHELF", 1, 7, ""}, {"NU", "NU01", "NURSING CARE", 99, 990, ""}});
        package("P3", "EMPTY PACKAGE", 5, {});
        package("P4", "ODD PACKAGE", 5, {{"PH", "123", "PARACETAMOL DROPS", 0, 0, "OD"}, {"CS", "SUP1", "GAUZE", 2.5, 25, ""}});
        package("PX", "ER PACKAGE", 7, {{"NU", "NU01", "NURSING CARE", 1, 350, ""}});
    }
};

// The nurse clicks the package `code` in the list.
inline void choose(frmListPackage &p, const QString &code)
{
    for (int r = 1; r < p.mshflexPackage->Rows(); ++r)
        if (frmListPackage::packageColumns().text(*p.mshflexPackage, r, "Code") == code) {
            p.mshflexPackage->setRow(r);
            p.ChoosePackage();
            return;
        }
    QFAIL(qPrintable(QStringLiteral("package %1 is not listed").arg(code)));
}

// The nurse clicks item row `row`.
inline void click(frmListPackage &p, int row)
{
    p.mshflexPackageItems->setRow(row);
    p.ToggleItem();
}

inline QStringList itemColumn(frmListPackage &p, const char *key)
{
    QStringList cells;
    for (int r = 1; r < p.mshflexPackageItems->Rows(); ++r)
        cells << frmListPackage::itemColumns().text(*p.mshflexPackageItems, r, key);
    return cells;
}

} // namespace billingtest
