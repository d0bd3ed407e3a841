/*
 * Runs the nursery/NICU package picker: it lists the packages, shows the chosen package's items
 * with a mark each, lets the nurse flip items between charged ("1") and left out ("2"), and on
 * Accept copies charged items into the charge grid and left-out items into the left-out grid. exec
 * reloads the package list each time. Picking a package runs ChoosePackage, which loads the items
 * through LoadPackageItems, and m_chosenRow remembers whose items are shown so Accept copies that
 * package even after the cursor moves. Stock and quantity shortages, found by shortageOf, force
 * items to left out and can disable Accept.
 */
#include "billing/packages/frmListPackage.h"
#include "billing/engine/EntryGridColumns.h"
#include "platform/ui/LabelButtons.h"
#include "billing/packages/PackageData.h"
#include "foundation/ErrorNotice.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MarkPictures.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

using ui::kNotification;
// Height each item row gets in LoadPackageItems, in twips like every size here.
constexpr int kItemRowTwips = 280;
using ui::kRed;
// Item marks as the item query delivers them and as Accept reads them: "1" goes to the charges,
// "2" to the left-out list, and any other mark is skipped by Accept.
const QString kCharged = QStringLiteral("1");
const QString kLeftOut = QStringLiteral("2");

// None lets the item keep its mark; the other two force it out of the charges and pick the message
// tell shows.
enum class Shortage { None, NoQuantity, NoStock };

// The stock location of each revenue code, looked up once for a whole list of items.
class RevenueLocations {
public:
    // Each revenue is looked up once: LookupRevenueLocation leaves its answer in
    // gRevenueLocationId, which is read at once and cached, an empty answer included.
    QString of(const QString &revenue)
    {
        auto it = m_locations.constFind(revenue);
        if (it == m_locations.cend()) {
            LookupRevenueLocation(revenue);
            it = m_locations.insert(revenue, gRevenueLocationId);
        }
        return *it;
    }

private:
    QHash<QString, QString> m_locations;
};

// Why an item cannot be charged: no quantity to divide its amount by, or (gAllowZeroOnHand on)
// more than the stock at its revenue's location. Stock queries throw.
Shortage shortageOf(const QString &revenue, const QString &item, const QString &quantity, RevenueLocations &locations)
{
    // A row without an item code is never short, so blank rows keep their mark.
    if (item.trimmed().isEmpty())
        return Shortage::None;
    const double q = db::val(quantity);
    // A quantity that reads 0 leaves PackageUnitPrice nothing to divide the amount by.
    if (q == 0)
        return Shortage::NoQuantity;
    if (!gAllowZeroOnHand)
        return Shortage::None;
    const QString location = locations.of(revenue.trimmed());
    // A revenue without a location skips the stock check; otherwise asking for more than GetOnHand
    // reports is a shortage, e.g. quantity 3 against 2 on hand.
    return !location.isEmpty() && q > GetOnHand(location, item) ? Shortage::NoStock : Shortage::None;
}

void tell(Shortage s, const QString &description)
{
    // Shortage::None shows nothing.
    if (s == Shortage::NoStock)
        ui::MsgBox(QStringLiteral("There is no stock left for ") + description + QStringLiteral(". The item will not be included in the request."),
                   ui::Buttons::OK, ui::Icon::Critical, kNotification);
    else if (s == Shortage::NoQuantity)
        ui::MsgBox(QStringLiteral("The package holds no quantity of ") + description + QStringLiteral(". The item will not be included in the request."),
                   ui::Buttons::OK, ui::Icon::Critical, kNotification);
}

} // namespace

// The marker pictures: 2 stands for a charged item and 3 for a left-out one, as LoadPackageItems,
// ToggleItem and the legend use them.
QPixmap frmListPackage::ListImage(int index)
{
    return ui::markPicture(index);
}

// A code of six characters needs 700 twips in today's fonts; the descriptions give up what the
// codes take.
const ui::ColumnTable &frmListPackage::packageColumns()
{
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"Code", QStringLiteral("Code"), 700, Qt::AlignLeft, ui::CellKind::Text, "PackageID"},
        {"Description", QStringLiteral("Description"), 2780, Qt::AlignLeft, ui::CellKind::Text, "Package"},
        {"Gross", QString(), 0, {}, ui::CellKind::Text, "GrossAmount"},
    };
    return table;
}

// Column keys that Accept, ToggleItem and the shortage checks read by name; Mark holds "1" or "2".
const ui::ColumnTable &frmListPackage::itemColumns()
{
    // the fields past "Mark" come with the package's items and are never shown
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"Marker", QString(), 350, Qt::AlignCenter, ui::CellKind::Text, "PackageID"},
        {"Item", QStringLiteral("Code"), 900, Qt::AlignLeft, ui::CellKind::Text, "ItemID"},
        {"Revenue", QStringLiteral("Revenue"), 700, Qt::AlignLeft, ui::CellKind::Text, "RevenueID"},
        {"Description", QStringLiteral("Description"), 3300, Qt::AlignLeft},
        {"Quantity", QStringLiteral("Qty"), 400, Qt::AlignRight},
        {"Amount", QStringLiteral("Amt"), 800, Qt::AlignRight, ui::CellKind::Money},
        {"Location", QStringLiteral("Location"), 0, {}, ui::CellKind::Text, "LocationID"},
        {"Mark", QString(), 0, {}},
        {"Line", QString(), 0, {}, ui::CellKind::Text, "LineNum"},
        {"DosageID", QString(), 0, {}},
        {"InitialMark", QString(), 0, {}},
    };
    return table;
}

frmListPackage::frmListPackage()
{
    setObjectName(QStringLiteral("frmListPackage"));
    setWindowTitle(QStringLiteral("NURSERY/NICU PACKAGE"));
    // Every position below is given in twips and converted through these for this widget's screen.
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    auto place = [&](QWidget *w, int left, int top, int width, int height) { w->setGeometry(x(left), y(top), x(width), y(height)); };
    setFixedSize(x(10740), y(6675));
    const QFont arial(QStringLiteral("Arial"), 8);
    setFont(arial);

    // decoration: the title bar and the panel behind the left column
    auto *bar = new QLabel(this);
    bar->setObjectName(QStringLiteral("Image1"));
    bar->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0a246a, stop:1 #3a6ea5);"));
    place(bar, 0, 0, 10740, 510);
    auto *panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("Image2"));
    panel->setStyleSheet(QStringLiteral("background: #c3cde0;"));
    place(panel, 0, 510, 3915, 6165);

    lblPSI = new QLabel(QStringLiteral("NURSERY/NICU PACKAGE"), this);
    lblPSI->setObjectName(QStringLiteral("lblPSI"));
    lblPSI->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblPSI->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    place(lblPSI, 180, 60, 6000, 390);

    // The exit picture in the title bar closes the dialog as Close does.
    imgLegend[1] = exitImage(this, "imgLegend_1", [this] { reject(); });
    imgLegend[1]->setAlignment(Qt::AlignCenter);
    place(imgLegend[1], 10320, 60, 360, 360);

    const QString strip = QStringLiteral("background: #c5e2fe; color: #000080; padding-left: 4px;");
    // Three heading strips: the package-list title, the chosen package's code and description, and
    // its gross amount, the last two filled by ChoosePackage.
    const char *infoNames[3] = {"lblInfo_0", "lblInfo_1", "lblInfo_2"};
    for (int i = 0; i < 3; ++i) {
        lblInfo[i] = new QLabel(this);
        lblInfo[i]->setObjectName(QLatin1String(infoNames[i]));
        lblInfo[i]->setStyleSheet(strip);
        lblInfo[i]->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    }
    lblInfo[0]->setText(QStringLiteral("LIST OF PACKAGES"));
    lblInfo[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblInfo[2]->setStyleSheet(strip + QStringLiteral("padding-right: 6px;"));
    place(lblInfo[0], 180, 600, 3555, 405);
    place(lblInfo[1], 3960, 600, 4700, 405);
    place(lblInfo[2], 8660, 600, 2035, 405);

    mshflexPackage = new ui::FlexGrid(this);
    mshflexPackage->setObjectName(QStringLiteral("mshflexPackage"));
    // Whole-row selection on the package list; picking a row emits Picked, wired to ChoosePackage
    // below.
    mshflexPackage->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    place(mshflexPackage, 180, 1035, 3555, 4095);
    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    place(mshflexPackageItems, 3960, 1035, 6735, 5115);

    const char *messageNames[5] = {"lblMessage_0", "lblMessage_1", "lblMessage_2", "lblMessage_3", "lblMessage_4"};
    // Legend and guideline texts; the legend pictures placed below stand beside "Selected Item"
    // and "Un-used Item".
    const QString messages[5] = {QStringLiteral("Click on the List of Packages to view the details."), QStringLiteral("Selected Item"),
                                 QStringLiteral("Un-used Item"), QStringLiteral("LEGEND:"), QStringLiteral("Guideline:")};
    for (int i = 0; i < 5; ++i) {
        lblMessage[i] = new QLabel(messages[i], this);
        lblMessage[i]->setObjectName(QLatin1String(messageNames[i]));
        lblMessage[i]->setStyleSheet(QStringLiteral("background: transparent;"));
    }
    lblMessage[0]->setWordWrap(true);
    for (int i : {3, 4})
        lblMessage[i]->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    place(lblMessage[4], 180, 5250, 3555, 255);
    place(lblMessage[0], 180, 5505, 3555, 420);
    place(lblMessage[3], 180, 6000, 800, 300);
    place(lblMessage[1], 1330, 6000, 1100, 300);
    place(lblMessage[2], 2780, 6000, 1050, 300);

    // Clicking either legend picture also closes the dialog, as Close does.
    imgLegend[2] = clickImage(this, "imgLegend_2", ListImage(2), [this] { reject(); });
    imgLegend[0] = clickImage(this, "imgLegend_0", ListImage(3), [this] { reject(); });
    place(imgLegend[2], 990, 6000, 330, 300);
    place(imgLegend[0], 2440, 6000, 330, 300);

    cmdOption[1] = ui::button(this, "cmdOption_1", QStringLiteral("Accept "));
    cmdOption[0] = ui::button(this, "cmdOption_0", QStringLiteral("Close"));
    place(cmdOption[1], 8220, 6225, 1170, 375);
    place(cmdOption[0], 9525, 6225, 1170, 375);
    // Accept stays off until a package's items load.
    cmdOption[1]->setEnabled(false);
    connect(cmdOption[0], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { Accept(); });
    // Picking a package loads its items; picking an item flips its mark.
    connect(mshflexPackage, &ui::FlexGrid::Picked, this, [this] { ChoosePackage(); });
    connect(mshflexPackageItems, &ui::FlexGrid::Picked, this, [this] { ToggleItem(); });
}

// Reloads the package list before each showing, so a reused picker starts with no package chosen.
int frmListPackage::exec()
{
    Form_Load();
    return ui::Dialog::exec();
}

void frmListPackage::Form_Load()
{
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    // No package counts as chosen until ChoosePackage succeeds, and Accept checks this.
    m_chosenRow = 0;
    ui::FlexGrid &g = *mshflexPackage;
    g.Clear();
    // A header row and one blank row before the data source fills the grid.
    g.setRows(2);
    packageColumns().apply(g);
    itemColumns().apply(*mshflexPackageItems);
    try {
        const db::Recordset rs = ReadAdmPackages();
        g.setDataSource(rs, ui::FlexGrid::Headings::Keep);
        // An empty list leaves nothing to pick, so the grid is disabled; a failed read does the
        // same and shows the error.
        g.setEnabled(!rs.isEmpty());
    } catch (const std::exception &e) {
        g.setEnabled(false);
        ShowErrorNotice(e);
    }
    QString error;
    // Hospital settings load after the packages; a failure only shows its notice and the picker
    // still opens.
    if (!LoadHospitalSettings(SharedConnection(), &error))
        ShowErrorNotice(error);
}

void frmListPackage::ChoosePackage()
{
    ui::FlexGrid &g = *mshflexPackage;
    const int row = g.Row();
    // Row 0 is the header; picks outside the body are ignored.
    if (row < 1 || row >= g.Rows())
        return;
    const QString code = packageColumns().text(g, row, "Code");
    // Redraw stays off while the items load, and both paths below turn it back on.
    g.setRedraw(false);
    try {
        LoadPackageItems(code);
    } catch (const std::exception &e) {
        // the item list still shows the package chosen before
        if (m_chosenRow > 0)
            g.setRow(m_chosenRow);
        g.setRedraw(true);
        ShowErrorNotice(e);
        return;
    }
    // Only a successful load moves m_chosenRow, keeping it in step with the listed items.
    m_chosenRow = row;
    lblInfo[1]->setText(u'(' + code + u')' + packageColumns().text(g, row, "Description"));
    lblInfo[2]->setText(QStringLiteral("Gross: ") + packageColumns().text(g, row, "Gross").trimmed());
    // Every row, header included, is repainted so only the chosen package shows red and
    // underlined; column 0, the selector, is left alone.
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 1; c < g.Cols(); ++c) {
            g.setCellFontUnderline(r, c, r == row);
            g.setCellForeColor(r, c, r == row ? kRed : ui::SysColor::WindowText);
        }
    g.setRow(row);
    g.setRedraw(true);
}

QString frmListPackage::itemCell(int row, const char *key) const
{
    return itemColumns().text(*mshflexPackageItems, row, key);
}

void frmListPackage::setItemCell(int row, const char *key, const QString &text)
{
    itemColumns().setText(*mshflexPackageItems, row, key, text);
}

void frmListPackage::LoadPackageItems(const QString &packageCode)
{
    // A failing read throws before anything changes, leaving ChoosePackage to restore the cursor.
    const db::Recordset rs = ReadPackageItems(packageCode);
    // every stock answer before the list changes, so a failing one leaves it as it was
    std::vector<Shortage> shortages;
    shortages.reserve(size_t(rs.RecordCount()));
    RevenueLocations locations;
    // Shortages are kept in record order, so record i's answer belongs to grid row i + 1 once the
    // data source fills the grid.
    for (const db::NamedRow r : rs.named())
        shortages.push_back(shortageOf(r["RevenueID"].toString(), r["ItemID"].toString(), r["Quantity"].toString(), locations));

    ui::FlexGrid &g = *mshflexPackageItems;
    const clsParameters &p = gParameters();
    // Hidden while cleared and laid out again, shown before the records arrive.
    g.hide();
    g.Clear();
    g.setRows(2);
    itemColumns().apply(g);
    // With exclusion off the marker column is hidden; ToggleItem ignores clicks then too.
    if (p.NoPackageItemExclude())
        g.setColWidth(itemColumns().col("Marker"), 0);
    // The price column can be hidden by parameter; the amounts still reach Accept.
    if (p.HidePackageItemPrice())
        g.setColWidth(itemColumns().col("Amount"), 0);
    g.show();
    g.setDataSource(rs, ui::FlexGrid::Headings::Keep);
    itemColumns().showAmounts(g);
    g.setEnabled(!rs.isEmpty());
    // Accept is on only when the package has items.
    cmdOption[1]->setEnabled(!rs.isEmpty());

    g.setRedraw(false);
    bool outOfStock = false;
    const int marker = itemColumns().col("Marker");
    for (int row = 1; row <= int(shortages.size()); ++row) {
        const Shortage s = shortages[size_t(row - 1)];
        if (s != Shortage::None) {
            tell(s, itemCell(row, "Description"));
            // A short item is forced to left out, whatever mark the query gave it.
            setItemCell(row, "Mark", kLeftOut);
            // Only a stock shortage under DontAllowINCPackage blocks Accept; a missing quantity
            // never does.
            outOfStock = outOfStock || (s == Shortage::NoStock && p.DontAllowINCPackage());
        }
        g.setRow(row);
        g.setCol(marker);
        g.setRowHeight(row, kItemRowTwips);
        // the picture shows what Accept will do with the item
        const QString mark = itemCell(row, "Mark").trimmed();
        // Marks other than "1" or "2" get no picture.
        g.setCellPicture(row, marker, mark == kCharged ? ListImage(2) : mark == kLeftOut ? ListImage(3) : QPixmap());
    }
    g.setRedraw(true);
    // Overrides the enabling above: with DontAllowINCPackage, any item short of stock keeps Accept
    // off.
    if (p.DontAllowINCPackage())
        cmdOption[1]->setEnabled(!outOfStock);
}

void frmListPackage::ToggleItem()
{
    // With exclusion off, items keep the marks the package gives them.
    if (gParameters().NoPackageItemExclude())
        return;
    ui::FlexGrid &g = *mshflexPackageItems;
    const int row = g.Row();
    if (row < 1 || row >= g.Rows())
        return;
    const int marker = itemColumns().col("Marker");
    Shortage s = Shortage::None;
    try {
        RevenueLocations locations;
        // The shortage is checked again on each click with a fresh location cache, so the stock
        // read is current.
        s = shortageOf(itemCell(row, "Revenue"), itemCell(row, "Item"), itemCell(row, "Quantity"), locations);
    } catch (const std::exception &e) {
        ShowErrorNotice(e); // the mark stays as it was
        return;
    }
    g.setRedraw(false);
    g.setCol(marker);
    if (s != Shortage::None) {
        tell(s, itemCell(row, "Description"));
        setItemCell(row, "Mark", kCharged); // the toggle below leaves it out
    }
    // A blank row is reported, after any shortage message, and keeps its mark.
    if (itemCell(row, "Item").trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("No Items To Select."), ui::Buttons::OK, ui::Icon::Information);
        g.setRedraw(true);
        return;
    }
    // The new state is the opposite of the present mark: anything but "1", a blank mark included,
    // becomes charged.
    const bool charged = itemCell(row, "Mark").trimmed() != kCharged;
    setItemCell(row, "Mark", charged ? kCharged : kLeftOut);
    g.setCellPicture(row, marker, ListImage(charged ? 2 : 3));
    // Left-out rows turn red across their columns past the selector; charged rows go back to the
    // window text colour.
    for (int c = 1; c < g.Cols(); ++c)
        g.setCellForeColor(row, c, charged ? ui::SysColor::WindowText : kRed);
    g.setRow(row);
    g.setRedraw(true);
}

bool frmListPackage::AllItemsUnused() const
{
    // Any row whose mark is not "2", a blank one included, counts as used.
    for (int r = 1; r < mshflexPackageItems->Rows(); ++r)
        if (itemCell(r, "Mark").trimmed() != kLeftOut)
            return false;
    return true;
}

bool frmListPackage::IsPackageInCharges(const QString &packageCode) const
{
    if (!m_sourceGrid)
        return false;
    // Row 0 is the header; the comparison is exact after trimming the grid's text, so the caller
    // passes a trimmed code.
    for (int r = 1; r < m_sourceGrid->Rows(); ++r)
        if (EntryGridColumns().text(*m_sourceGrid, r, "Package").trimmed() == packageCode)
            return true;
    return false;
}

void frmListPackage::Accept()
{
    if (!m_sourceGrid || !m_packageGrid || m_chosenRow < 1)
        return; // the view-only opening has nowhere to copy to
    const ui::ColumnTable &charges = EntryGridColumns();
    const ui::ColumnTable &excluded = ExcludedPackageItemColumns();
    ui::FlexGrid &source = *m_sourceGrid;
    ui::FlexGrid &leftOut = *m_packageGrid;
    // The copy writes by column key, so grids with fewer columns than their tables are refused
    // before anything is written.
    if (source.Cols() < charges.count() || leftOut.Cols() < excluded.count()) {
        ShowErrorNotice(QStringLiteral("The package cannot be copied: the charge grids are not laid out."));
        return;
    }
    const bool dontMix = gParameters().DontMixPackages();
    // Row 1 stands for the whole charge grid in the mixing checks below: its Dept shows whether it
    // holds charges, its Package whether they came from a package.
    const QString firstPackage = charges.text(source, 1, "Package").trimmed();
    // The checks run in order: nothing charged, mixing with plain charges, the same package twice,
    // then a second package.
    if (AllItemsUnused())
        return ui::Notify(QStringLiteral("Please select package items."), ui::Icon::Critical);
    if (dontMix && !charges.text(source, 1, "Dept").trimmed().isEmpty() && firstPackage.isEmpty())
        return ui::Notify(QStringLiteral("Please don't mix non-package and package items."));
    // the package whose items are listed, wherever the list's cursor has gone since
    const QString code = packageColumns().text(*mshflexPackage, m_chosenRow, "Code").trimmed();
    if (IsPackageInCharges(code))
        return ui::Notify(QStringLiteral("Package was previously added to the list of charges."));
    if (dontMix && !firstPackage.isEmpty())
        return ui::Notify(QStringLiteral("Please don't mix two or more packages in a single chargeslip."));

    // a target grid counts as empty while column 1 of its first row is blank
    auto nextRow = [](ui::FlexGrid &g, const ui::ColumnTable &t, const char *firstKey) {
        // Row 1 is reused while blank; otherwise a row is appended and its index returned, e.g. a
        // grid of 3 rows grows to 4 and row 3 is filled.
        if (t.text(g, 1, firstKey).trimmed().isEmpty())
            return 1;
        g.setRows(g.Rows() + 1);
        return g.Rows() - 1;
    };
    // Items whose mark is neither "1" nor "2" are copied nowhere.
    for (int r = 1; r < mshflexPackageItems->Rows(); ++r) {
        const QString mark = itemCell(r, "Mark").trimmed();
        if (mark != kCharged && mark != kLeftOut)
            continue;
        // Worked out once and written to both grids; empty when the quantity reads 0.
        const QString unitPrice = PackageUnitPrice(itemCell(r, "Amount").trimmed(), itemCell(r, "Quantity").trimmed());
        if (mark == kCharged) {
            // The Number cell is the new row's index with a leading space, e.g. " 3" for a row
            // appended to a grid of three rows.
            const int row = nextRow(source, charges, "Dept");
            const std::pair<const char *, QString> cells[] = {
                {"Number", u' ' + QString::number(source.Rows() - 1)},
                {"Dept", itemCell(r, "Revenue").trimmed()},
                {"Item", itemCell(r, "Item").trimmed()},
                {"Description", itemCell(r, "Description").trimmed()},
                {"Quantity", itemCell(r, "Quantity").trimmed()},
                {"Amount", itemCell(r, "Amount").trimmed()},
                {"UnitPrice", unitPrice},
                {"Location", itemCell(r, "Location").trimmed()},
                {"ARCode", QString()},
                {"LookUpPrice", QString()},
                {"PickerColumn", unitPrice},
                {"PSIFlag", QString()},
                {"InitialReading", QString()},
                {"LastReading", QString()},
                {"TankNum", QString()},
                {"Package", code},
                {"DosageID", itemCell(r, "DosageID").trimmed()},
            };
            // Every charge column is written, the tank and reading ones blank, and Package ties
            // the row to the package for IsPackageInCharges.
            for (const auto &[key, text] : cells)
                charges.setText(source, row, key, text);
        } else {
            const int row = nextRow(leftOut, excluded, "Item");
            const std::pair<const char *, QString> cells[] = {
                {"Item", itemCell(r, "Item").trimmed()},
                {"Revenue", itemCell(r, "Revenue").trimmed()},
                {"Description", itemCell(r, "Description").trimmed()},
                {"Quantity", itemCell(r, "Quantity").trimmed()},
                {"Location", itemCell(r, "Location").trimmed()},
                {"UnitPrice", unitPrice},
                {"Package", code},
            };
            for (const auto &[key, text] : cells)
                excluded.setText(leftOut, row, key, text);
        }
    }
    // Closes with Accepted only after both grids are filled; each early return leaves the dialog
    // open.
    accept();
}
