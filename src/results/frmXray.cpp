/*
 * Shows the current patient's examinations with results for the inquiry department, as read at
 * construction, and the interpretation of whichever row is clicked. Load fills the grid and
 * converts each interpretation cell to plain text once. RowClick copies the current row's
 * converted text into the read-only box and turns on "&Print", which Load turns off again.
 * m_hasRows, set by Load, keeps a click on the blank placeholder row from doing anything.
 */
#include "results/frmXray.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "results/InterpretationText.h"
#include "results/RadiologyData.h"
#include "platform/ui/Widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace results {

frmXray::frmXray(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmXray"));
    setWindowTitle(QStringLiteral("Form1"));
    fraXrayList = new QGroupBox(QStringLiteral("List of Examinations with Results"), this);
    fraXrayList->setObjectName(QStringLiteral("fraXrayList"));
    mshflexXray = new ui::FlexGrid(fraXrayList);
    mshflexXray->setObjectName(QStringLiteral("mshflexXray"));
    mshflexXray->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    fraXray = new QGroupBox(QStringLiteral("INTERPRETATIONS"), this);
    fraXray->setObjectName(QStringLiteral("fraXray"));
    // Read-only, since it only mirrors the clicked row's cell.
    txtXrayInterp = ui::memo(fraXray, "txtXrayInterp");
    txtXrayInterp->setReadOnly(true);
    const QString captions[] = {QStringLiteral("&Print"), QStringLiteral("&Exit")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
    }
    // "&Print" has no action of its own: the chart's radiology pages print
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    // A click on any row, including the blank one an empty list leaves, reaches RowClick, which
    // checks m_hasRows.
    connect(mshflexXray, &ui::FlexGrid::Click, this, &frmXray::RowClick);

    (new QVBoxLayout(fraXrayList))->addWidget(mshflexXray);
    (new QVBoxLayout(fraXray))->addWidget(txtXrayInterp);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(fraXrayList, 3);
    outer->addWidget(fraXray, 2);
    outer->addLayout(buttons);
    // Loaded in the constructor, so a read error is shown before the dialog is ever displayed.
    Load();
}

namespace {
// The inquiry's fields, whose names are the headings; each width is the selector's more than
// the department's list gives it.
const ui::ColumnTable &inquiryColumns()
{
    constexpr ui::CellKind text = ui::CellKind::Text;
    static const ui::ColumnTable table{
        {"Selector", QString(), 1, {}},
        {"Request", QString(), 1001, {}, text, "Request No."},
        {"Examination", QString(), 3001, {}},
        {"TransDate", QString(), 2001, {}, text, "Trans. Date"},
        {"ResultDate", QString(), 2001, {}, text, "Result Date"},
        {"Radiologist", QString(), 1501, {}},
        {"Admission", QString(), 1501, {}, text, "Adm. No."},
        {"Code", QString(), 1501, {}},
        {"Interpretation", QString(), 1501, {}},
    };
    return table;
}
} // namespace

void frmXray::Load()
{
    cmdOption[0]->setEnabled(false);
    ui::FlexGrid &g = *mshflexXray;
    // The headings are applied before reading, so a failed or empty read still shows a titled grid
    // with one blank row.
    g.Clear();
    g.setRows(2);
    inquiryColumns().apply(g);
    try {
        // When no recordset is returned, m_hasRows is not touched and the grid stays blank.
        if (const std::optional<db::Recordset> rs = ReadRadiologyInquiry(gInquiryDept, gCurrentHospNum)) {
            m_hasRows = !rs->IsEOF();
            if (m_hasRows) {
                g.setDataSource(*rs);
                const int interpretation = inquiryColumns().col("Interpretation");
                // Converted in place once after binding, so RowClick and the grid itself both show
                // the converted line.
                for (int r = 1; r < g.Rows(); ++r) // the department may keep it as HTML
                    g.setTextMatrix(r, interpretation, InterpretationLine(g.TextMatrix(r, interpretation)));
            }
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmXray::RowClick()
{
    // Without rows, the blank row's empty cell is not shown and "&Print" stays off.
    if (!m_hasRows)
        return;
    txtXrayInterp->setPlainText(inquiryColumns().text(*mshflexXray, mshflexXray->Row(), "Interpretation"));
    cmdOption[0]->setEnabled(true);
}

} // namespace results
