/*
 * Builds the parts that every charge window shares: the fixed charge-row columns, the entry-grid
 * setup, the column widths, the patient header, the department list, the message frame and the
 * empty-list notice. It also holds the row tests over the charge grid. Every cell read goes by
 * column key through the shared EntryGridColumns table. Data rows start at 1, after the heading
 * row 0. ChargeLineOf is the one place where a row's quantity and money cells are parsed into a
 * ChargeLine for posting.
 */
#include "billing/engine/ChargeEntryRows.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/GridNumbers.h"
#include "billing/EntryColumns.h"
#include "billing/EntryRowRules.h"
#include "billing/HeaderBoxes.h"
#include "billing/engine/ChargePostingData.h"
#include "billing/packages/PackageData.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/values/Money.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Units.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <algorithm>

namespace {

enum { Location = 7, DosageID = 18 };

QString cell(const ui::FlexGrid &grid, int row, const char *key)
{
    // Cells are looked up by key, so a window's extra columns do not shift the shared reads.
    return EntryGridColumns().text(grid, row, key);
}

} // namespace

std::vector<ui::GridColumn> ChargeRowColumns()
{
    // The order here fixes the positions that LayoutChargeEntryColumns sizes by index and that the
    // Location constant names.
    return {
        {"Number", QStringLiteral("# "), 0, Qt::AlignLeft},
        {"Dept", QStringLiteral("Dept.Code"), 0, Qt::AlignLeft},
        {"Item", QStringLiteral("Item Code"), 0, Qt::AlignLeft},
        {"Description", QStringLiteral(" Item   Description    "), 0, Qt::AlignLeft},
        {"Quantity", QStringLiteral("Quantity "), 1000, Qt::AlignLeft},
        {"UnitPrice", QStringLiteral("Unit Price"), 1000, Qt::AlignLeft},
        {"Amount", QStringLiteral("Amount "), 1000, Qt::AlignLeft},
        {"Location", QString(), 1, {}},
        {"ARCode", QString(), 1, {}},
        {"LookUpPrice", QString(), 1, {}},
        {"PickerColumn", QString(), 1, {}},
        {"PSIFlag", QString(), 0, {}},
        {"InitialReading", QString(), 0, {}},
        {"LastReading", QString(), 0, {}},
        {"TankNum", QString(), 0, {}},
    };
}

ui::EntryGrid::Setup ChargeEntrySetup(std::vector<ui::EntryColumn> columns, int leaveBound, int advanceBound)
{
    constexpr int kDeptCol = 1;
    ui::EntryGrid::Setup setup;
    setup.columns = std::move(columns);
    setup.codeCol = kDeptCol;
    setup.itemCol = kDeptCol; // a row without a department opens only its department cell
    setup.leaveBound = leaveBound;
    setup.advanceBound = advanceBound;
    setup.keepFirstRow = true;
    setup.signedRowNumbers = true;
    setup.offsets = {25, 25, -20};
    return setup;
}

void LayoutChargeEntryColumns(ui::FlexGrid &grid, const ui::ColumnTable &table)
{
    // the headings size the first columns, as the layout string always did
    grid.setFormatString(table.layout());
    const int w0 = grid.ColWidth(Description) / 3 + 50;
    grid.setColWidth(Quantity, 1000);
    grid.setColWidth(0, w0);
    grid.setColWidth(Dept, 2 * w0 - 300);
    grid.setColWidth(Item, 2 * w0 - 300);
    // With Quantity set to 1000 just above, the description becomes 4000.
    grid.setColWidth(Description, 4 * grid.ColWidth(Quantity));
    grid.setColWidth(UnitPrice, gIsShowAmount ? 1000 : 0);
    grid.setColWidth(Amount, gIsShowAmount ? 1000 : 0);
    // The first three hidden columns, starting at Location, get width 1. Later columns, up to the
    // dosage column or the table's end, get width 0.
    for (int c = Location; c < kFirstHiddenCol + 3; ++c)
        grid.setColWidth(c, 1);
    for (int c = kFirstHiddenCol + 3; c < std::min(int(DosageID), table.count()); ++c)
        grid.setColWidth(c, 0);
    // The dosage column's 1000 is taken from the description, so the grid's total width stays the
    // same. For example, 4000 becomes 3000.
    if (table.count() > DosageID && gParameters().ShowDosagePostMedicines()) {
        grid.setColWidth(DosageID, 1000);
        grid.setColWidth(Description, grid.ColWidth(Description) - 1000);
    }
}

QWidget *PatientHeaderBoxes::buildPatientHeader(QWidget *parent)
{
    const HeaderBoxSpec boxes[] = {
        {txtPatient, "txtPatient", "Patient Name"},        {txtPno, "txtPno", "Hospital#"},
        {txtId, "txtId", "Admission#"},                    {txtRoom, "txtRoom", "Room #"},
        {txtDoctor1, "txtDoctor1", "Admitting Dr.:"},      {txtDoctor2, "txtDoctor2", "Attending Dr.:"},
        {txtDoctor3, "txtDoctor3", "Attending Dr.:"},      {txtSex, "txtSex", "Sex"},
        {txtDob, "txtDob", "Birthdate"},                   {txtAge, "txtAge", "Age"},
        {txtStatus, "txtStatus", "Status"},                {txtBloodType, "txtBloodType", "B.T."},
        {txtDateAdmitted, "txtDateAdmitted", "ADM. Date"}, {txtDateDischarged, "txtDateDischarged", "DCR. Date"},
        {txtAdiet, "txtAdiet", "Diet"},                    {txtDiagnosis, "txtDiagnosis", "Diag."},
    };
    return buildHeaderBoxes(parent, boxes);
}

bool IsCompleteChargeLine(const ui::FlexGrid &grid, int row)
{
    return IsCompleteLine(EntryLineOf(grid, EntryGridColumns(), row));
}

bool IsListedDepartment(const ui::ListView &departments, const QString &code)
{
    // A blank or all-space code is never listed. Other codes must match an item's text exactly,
    // spaces included.
    if (code.trimmed().isEmpty())
        return false;
    // List items are numbered from 1 through Count inclusive.
    for (int i = 1; i <= departments.Count(); ++i)
        if (departments.itemText(i) == code)
            return true;
    return false;
}

bool IsItemOnAnotherRow(const ui::FlexGrid &grid, const QString &code)
{
    const int current = grid.Row();
    const QString dept = cell(grid, current, "Dept").trimmed();
    // Compares rows 1 through Rows()-2, which leaves out the last row and the current one. A match
    // needs the same trimmed department as the current row.
    for (int r = 1; r <= grid.Rows() - 2; ++r)
        if (r != current && cell(grid, r, "Dept").trimmed() == dept && cell(grid, r, "Item").trimmed() == code.trimmed())
            return true;
    return false;
}

bool HasDuplicateChargeLines(const ui::FlexGrid &grid)
{
    // whole (department, item, description) triples: keys never meet across two rows
    QSet<QString> seen;
    // Every data row is checked, the last one included.
    for (int r = 1; r < grid.Rows(); ++r) {
        const QStringList parts{cell(grid, r, "Dept").trimmed(), cell(grid, r, "Item").trimmed(),
                                cell(grid, r, "Description").trimmed()};
        // A row whose three cells are all blank is skipped, so empty rows never count as
        // duplicates.
        if (parts.join(QString()).isEmpty())
            continue;
        // The separator keeps ("AB","C") and ("A","BC") as different keys.
        const QString key = parts.join(QChar(0x1F));
        if (seen.contains(key))
            return true;
        seen.insert(key);
    }
    return false;
}

bool HasPackageLines(const ui::FlexGrid &grid)
{
    for (int r = 1; r < grid.Rows(); ++r)
        if (!cell(grid, r, "Package").trimmed().isEmpty())
            return true;
    return false;
}

void ResetPackageItems(ui::FlexGrid &packageItems)
{
    // The grid is cleared and given its two rows before the package-item column layout is applied.
    packageItems.Clear();
    packageItems.setRows(2);
    ExcludedPackageItemColumns().apply(packageItems);
}

ChargeLine ChargeLineOf(const ui::FlexGrid &grid, int row)
{
    const ui::ColumnTable &t = EntryGridColumns();
    auto cell = [&](const char *key) { return t.text(grid, row, key); };
    ChargeLine l;
    l.dept = cell("Dept");
    l.item = cell("Item");
    l.description = cell("Description");
    // the save weighed these cells with the lines' one strict reader; they are read once, here
    l.quantity = lineQuantity(cell("Quantity"));
    l.unitPrice = lineMoney(cell("UnitPrice"));
    l.amount = lineMoney(cell("Amount"));
    l.location = cell("Location");
    l.arCode = cell("ARCode");
    l.lookUpPrice = lineMoney(cell("LookUpPrice"));
    l.mark = cell("PSIFlag");
    l.initialReading = cell("InitialReading");
    l.lastReading = cell("LastReading");
    l.tankNum = cell("TankNum");
    l.package = cell("Package");
    l.dosageId = cell("DosageID");
    return l;
}

QGroupBox *BuildDepartmentList(QWidget *form, ui::ListView *&list, const ui::FlexGrid *grid, QLineEdit *editor, int nameTwips)
{
    auto *frame = new QGroupBox(QStringLiteral("Department Codes"), form);
    frame->setObjectName(QStringLiteral("Frame1"));
    list = new ui::ListView(frame);
    list->setObjectName(QStringLiteral("lvwDepartments"));
    list->addColumn(QStringLiteral("Code"), 700);
    list->addColumn(QStringLiteral("Department"), nameTwips);
    // The minimum covers both columns plus a margin. A name column of 3000 twips gives 4100 twips,
    // converted to pixels.
    list->setMinimumWidth(ui::twipsToPixelsX(nameTwips + 1100, form));
    (new QVBoxLayout(frame))->addWidget(list);
    // The lambda captures a local copy of the pointer, not the caller's reference to it, so the
    // handler does not depend on that reference variable staying alive.
    ui::ListView *l = list;
    // With the form as the context object, the connection ends when the form is destroyed.
    QObject::connect(l, &QTreeWidget::itemDoubleClicked, form, [l, grid, editor] {
        if (grid->Col() != Dept || editor->isHidden())
            return;
        const int item = l->SelectedItem();
        // A SelectedItem below 1 means nothing is selected, and the editor is left alone.
        if (item < 1)
            return;
        editor->setText(l->itemText(item));
        editor->setFocus();
    });
    return frame;
}

void AddDepartments(ui::ListView &list, const QList<QPair<QString, QString>> &departments)
{
    for (const auto &[code, name] : departments) {
        // The code goes in the first column and the name in sub-item 1. Entries are appended, so
        // calling this twice lists a department twice.
        const int item = list.addItem(code);
        list.setSubItem(item, 1, name);
    }
}

QGroupBox *BuildMessageFrame(QWidget *form, QLabel *&prompt)
{
    auto *frame = new QGroupBox(QStringLiteral("Message"), form);
    frame->setObjectName(QStringLiteral("fraMessage"));
    prompt = new QLabel(frame);
    prompt->setObjectName(QStringLiteral("lblMessage"));
    prompt->setWordWrap(true);
    (new QVBoxLayout(frame))->addWidget(prompt);
    return frame;
}

QLineEdit *BuildEmptyListNotice(QWidget *parent, const QString &text)
{
    auto *notice = new QLineEdit(text, parent);
    notice->setObjectName(QStringLiteral("txtMessage"));
    notice->setReadOnly(true);
    notice->setAlignment(Qt::AlignCenter);
    notice->setMaximumWidth(ui::twipsToPixelsX(4000, parent));
    // wide enough for its words, whatever the line edit's default width
    notice->setMinimumWidth(std::min(notice->maximumWidth(), notice->fontMetrics().horizontalAdvance(text) + 24));
    // The notice starts hidden, and the caller shows it.
    notice->hide();
    return notice;
}
