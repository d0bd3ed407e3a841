// Package lines of the post-charges window: the picker button, their colours and the package
// items the save records.
#include "billing/charges/entry/frmCharge.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/engine/ChargeEntryRows.h"
#include "billing/packages/PackageData.h"
#include "billing/engine/PackagePicking.h"
#include "foundation/ErrorNotice.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/settings/Parameters.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace {

// One colour serves as both the background of package lines and the text colour of their hidden
// prices, so those prices disappear into their background.
constexpr ui::OleColor kPackageLineColour = ui::RGB(255, 192, 192);

} // namespace

bool frmCharge::IsPackageLine(int row) const
{
    // Rows outside 1..Rows()-1, the header row 0 among them, are never package lines, so callers
    // can pass the grid's current row unchecked.
    return row >= 1 && row < mshflexEntry->Rows() && !cell(row, "Package").isEmpty();
}

bool frmCharge::HasPackageLines() const
{
    return ::HasPackageLines(*mshflexEntry);
}

void frmCharge::MarkPackageLines()
{
    // Column 0 is skipped, so only the data columns are tinted.
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (IsPackageLine(r))
            for (int c = 1; c < mshflexEntry->Cols(); ++c)
                mshflexEntry->setCellBackColor(r, c, kPackageLineColour);
    if (gParameters().HidePackageItemPrice())
        HidePackagePrices();
}

void frmCharge::HidePackagePrices()
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (IsPackageLine(r))
            for (const char *key : {"UnitPrice", "Amount"})
                mshflexEntry->setCellForeColor(r, EntryGridColumns().col(key), kPackageLineColour);
}

void frmCharge::ViewPackages()
{
    // Defaults to tagged, so the database is read only when DisablePackageIfNotTagged is on; a
    // read error shows its notice and returns before txtEntry is hidden.
    bool tagged = true;
    try {
        tagged = !gParameters().DisablePackageIfNotTagged() || IsPackageTagged(m_idNum.trimmed());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    if (!tagged) {
        ui::MsgBox(QStringLiteral("Sorry, no package was tagged for this patient.\r\n\r\nPlease call the Admitting Department."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
    } else {
        PickPackage(*mshflexEntry, *mshflexPackageItems);
        // the rows the picker added keep their numbers: the next typed line follows them
        m_entry->setRowCounter(mshflexEntry->Rows() - 1);
        MarkPackageLines();
        // The cursor lands on the Dept cell of the last row, the position where the next line is
        // typed.
        m_entry->Go(mshflexEntry->Rows() - 1, EntryGridColumns().col("Dept"));
    }
    // txtEntry is hidden both after the refusal and after a pick.
    txtEntry->hide();
}

std::vector<UnusedPackageItem> frmCharge::unusedPackageItems() const
{
    const ui::ColumnTable &t = ExcludedPackageItemColumns();
    const ui::FlexGrid &g = *mshflexPackageItems;
    std::vector<UnusedPackageItem> items;
    // An empty list results when there are no package lines or when the first row of the excluded
    // grid has a blank Item; otherwise every row after the header is copied, blank ones included.
    if (!HasPackageLines() || t.text(g, 1, "Item").trimmed().isEmpty())
        return items;
    for (int r = 1; r < g.Rows(); ++r)
        items.push_back({t.text(g, r, "Package"), t.text(g, r, "Item"), t.text(g, r, "Revenue"), t.text(g, r, "Quantity"),
                         t.text(g, r, "UnitPrice"), t.text(g, r, "Location")});
    return items;
}

void frmCharge::ResetPackageItems()
{
    ::ResetPackageItems(*mshflexPackageItems);
}
