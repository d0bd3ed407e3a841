/*
 * Gives the supply-entry tests a database and a window. SupplyDatabase extends the pharmacy save
 * database with a central supply location, stock for item 00123 and four more items, each stocked
 * there. It also publishes its pick list through gSupplyList for the lifetime of the object.
 * SupplyWindow opens frmCSREntry and drives it through the shared Window helpers. The tests build
 * the database before the window.
 */
#pragma once
#include "PharmacySaveFixture.h"
#include "platform/ui/GridColumns.h"
#include "requests/pharmacy/frmCSREntry.h"

namespace pharmacytest {

// The central supply room beside the pharmacy: "00123" is a supply here, with 50 in stock.
// 20001 SYRINGE 3CC 12.50 (10 left), 20002 IV CANNULA restricted for cash basis, 20003
// inactive, 20004 out of stock. The supply list answers what the test sets.
class SupplyDatabase : public SaveDatabase {
public:
    PickList supplies;

    SupplyDatabase()
    {
        using server::insertRow;
        db::Connection &c = conn();
        insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "CS01"}, {"Location", "CENTRAL SUPPLY"}, {"InventoryType", "C"}});
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET ItemClass = '21', ItemName = 'GAUZE PAD', ListPrice = 4 "
                                 "WHERE ItemID = '00123'"));
        insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "CS01"}, {"ItemID", "00123"}, {"OnHand", "50"}});
        // Each entry sets its inactive and unrestricted flags; 20002, with unrestricted 0, is the
        // supply the cash-basis refusal relies on.
        struct Item {
            const char *id, *name, *price, *stock;
            int inactive, unrestricted;
        };
        for (const Item &i : {Item{"20001", "SYRINGE 3CC", "12.50", "10", 0, 1}, Item{"20002", "IV CANNULA", "95.00", "5", 0, 0},
                              Item{"20003", "OLD DRAPE", "3.00", "5", 1, 1}, Item{"20004", "EMPTY BIN", "7.00", "0", 0, 1}}) {
            insertRow(c, "INVENTORY.tbInvMaster",
                      {{"ItemID", i.id}, {"ItemName", i.name}, {"ItemClass", "21"}, {"Inactive", i.inactive}, {"ListPrice", i.price},
                       {"Unrestricted", i.unrestricted}, {"Description", "PC"}});
            insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "CS01"}, {"ItemID", i.id}, {"OnHand", i.stock}});
        }
        supplies.InitConnection(c, QString());
        // The destructor resets the global to null, so a later test never reaches a destroyed
        // list.
        gSupplyList = &supplies;
    }
    ~SupplyDatabase() { gSupplyList = nullptr; }
};

struct SupplyWindow : Window {
    SupplyWindow() : Window(std::make_unique<frmCSREntry>()) {}
    // Code, quantity, remarks and, unless the bypass locks it, STAT.
    void addRow(const QString &code, const QString &quantity, const QString &remarks = {}, const QString &stat = QStringLiteral("N"))
    {
        enter(code);
        enter(quantity);
        enter(remarks);
        // Under the bypass the STAT cell is left as the form sets it; saveUnderBypass expects "Y"
        // there.
        if (!gStatBypass)
            enter(stat);
    }
    void set(int row, const char *key, const QString &text) { frmCSREntry::columns().setText(grid(), row, key, text); }
    // Values come back in the order the columns are asked for, e.g. {Amount, UnitPrice} on row 1
    // gives {"18.5", "9.25"}.
    QStringList cells(int row, std::initializer_list<int> cols) const
    {
        QStringList out;
        for (int c : cols)
            out << cell(row, c);
        return out;
    }
};

} // namespace pharmacytest
