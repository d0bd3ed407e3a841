#pragma once
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"

#include <QPixmap>
#include <QPointer>

class QLabel;
class QPushButton;
namespace ui {
class ColumnTable;
}

// "NURSERY/NICU PACKAGE": the nurse picks a package, leaves out the items that are not to be
// charged and accepts it. Accept copies the charged items into SourceGrid (ChargeEntryRow,
// tagged with the package code) and the left-out ones into PackageGrid
// (ExcludedPackageItemRow); nothing is written to the database here.
//
//   frmListPackage picker;
//   picker.setSourceGrid(mshflexEntry); picker.setPackageGrid(mshflexPackageItems);
//   picker.exec();
//
// The main menu's view-only opening hides Accept and sets no grid. A failing query while
// opening, choosing or loading shows the error notice and leaves the lists as they were; a
// refused Accept leaves both grids unchanged and the window open.
class frmListPackage : public ui::Dialog {
    Q_OBJECT
public:
    frmListPackage();

    static const ui::ColumnTable &packageColumns();
    static const ui::ColumnTable &itemColumns();

    ui::FlexGrid *SourceGrid() const { return m_sourceGrid; }
    void setSourceGrid(ui::FlexGrid *g) { m_sourceGrid = g; }
    ui::FlexGrid *PackageGrid() const { return m_packageGrid; }
    void setPackageGrid(ui::FlexGrid *g) { m_packageGrid = g; }

    // The opening steps run first: the package list read afresh, then the settings.
    int exec() override;

    // A click on the package list: its items for the package of the current row.
    void ChoosePackage();
    // A click on the item list: toggles the current item's mark.
    void ToggleItem();
    // cmdOption index 1.
    void Accept();
    // True when every item row is left out ("2").
    bool AllItemsUnused() const;
    // Some data row of SourceGrid holds `packageCode` (exactly) in its package column.
    bool IsPackageInCharges(const QString &packageCode) const;

    QLabel *lblPSI;
    QLabel *imgLegend[3]{};  // cross, exit, check mark: each closes the window
    QLabel *lblInfo[3]{};    // "LIST OF PACKAGES", the chosen package, its gross amount
    QLabel *lblMessage[5]{}; // guideline, legend texts
    ui::FlexGrid *mshflexPackage;
    ui::FlexGrid *mshflexPackageItems;
    QPushButton *cmdOption[2]{}; // Close, Accept

    // ImageList1: 1 an empty box, 2 the check mark, 3 the cross.
    static QPixmap ListImage(int index);

    // The opening steps; exec() runs them.
    void Form_Load();

private:
    // Reads the items and their stock before touching the list: a failing query throws and
    // leaves the list as it was.
    void LoadPackageItems(const QString &packageCode);
    QString itemCell(int row, const char *key) const;
    void setItemCell(int row, const char *key, const QString &text);
    // Tells and answers true when the item cannot be charged: no quantity, or more than the
    // stock of its revenue's location (gAllowZeroOnHand on). Stock queries throw.
    bool isShortItem(int row, bool *outOfStock = nullptr);

    QPointer<ui::FlexGrid> m_sourceGrid;
    QPointer<ui::FlexGrid> m_packageGrid;
    int m_chosenRow = 0; // the package whose items the item list shows
};
