// The billing checklist of the case-rate order: its items, pending or done, and the pending
// ones' descriptions in the remarks.
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateOrderData.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "foundation/Globals.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MarkPictures.h"

#include <QGroupBox>
#include <QTextEdit>

namespace {

const ui::ColumnTable &checks() { return caseRateCheckListColumns(); }

// The row height, in twips, given to each filled row.
constexpr int kRowTwips = 280;
// The picture numbers passed to ui::markPicture. Status "0" maps to NotMarked, "1" to Pending, and
// any other value to Done.
enum Picture { NotMarked = 1, Done = 2, Pending = 3 };

int itemNumber(const ui::FlexGrid &g, int row)
{
    return int(db::val(checks().text(g, row, "ItemNo").trimmed()));
}

// Items 1 to 5 are the ones billing reads from the remarks.
bool inRemarks(int item)
{
    return item >= 1 && item <= 5;
}

} // namespace

// When entry is off, only the grid is disabled; the frame keeps its state. Redraw stays off while
// the grid is cleared and refilled.
void frmHBPSCaseRate::LoadBillingCheckList()
{
    if (!gIsAllowBillingCheckListEntry) {
        mshFlexCheckList->setEnabled(false);
        return;
    }
    fraCheckList->setEnabled(true);
    mshFlexCheckList->setEnabled(true);
    ui::FlexGrid &g = *mshFlexCheckList;
    g.setRedraw(false);
    g.Clear();
    checks().apply(g);
    g.setDataSource(ReadBillingCheckList(gCurrentChart.admission.idNum)); // the headings are the fields' names
    g.setCol(checks().col("Picture"));
    for (int row = 1; row < g.Rows(); ++row) {
        if (checks().text(g, row, "Description").isEmpty() && checks().text(g, row, "ItemNo").isEmpty())
            continue; // the blank row of an empty list
        g.setRow(row);
        g.setRowHeight(row, kRowTwips);
        const QString status = checks().text(g, row, "Status").trimmed();
        if (status == u"0") {
            g.setCellPicture(row, g.Col(), ui::markPicture(NotMarked));
        } else if (status == u"1") {
            g.setCellPicture(row, g.Col(), ui::markPicture(Pending));
            const int item = itemNumber(g, row);
            // The remarks are filled only while empty, so the first pending item 4 or 5 wins.
            if ((item == 4 || item == 5) && txtRemarks->toPlainText().trimmed().isEmpty())
                txtRemarks->setPlainText(checks().text(g, row, "Description").trimmed());
        } else {
            g.setCellPicture(row, g.Col(), ui::markPicture(Done));
        }
    }
    g.setRedraw(true);
}

// Row 0 and the blank row are ignored. Only items 1 to 5 change the remarks.
void frmHBPSCaseRate::mshFlexCheckList_Click()
{
    ui::FlexGrid &g = *mshFlexCheckList;
    const int row = g.Row();
    if (row < 1 || row >= g.Rows() || checks().text(g, row, "ItemNo").isEmpty())
        return; // the blank row of an empty list
    g.setRedraw(false);
    g.setCol(checks().col("Picture"));
    const QString description = checks().text(g, row, "Description").trimmed();
    const bool item = inRemarks(itemNumber(g, row));
    QString remarks = txtRemarks->toPlainText();
    if (checks().text(g, row, "Status").trimmed() == u"1") {
        g.setCellPicture(row, g.Col(), ui::markPicture(Done));
        checks().setText(g, row, "Status", QStringLiteral("2"));
        // QString::remove drops every occurrence of the description. With remarks "A B" and
        // description "B", the result is "A".
        if (item && !description.isEmpty())
            txtRemarks->setPlainText(remarks.remove(description).trimmed());
    } else {
        g.setCellPicture(row, g.Col(), ui::markPicture(Pending));
        checks().setText(g, row, "Status", QStringLiteral("1"));
        if (item)
            txtRemarks->setPlainText((remarks.trimmed().isEmpty() ? description : remarks + u' ' + description).trimmed());
    }
    g.setRedraw(true);
}
