#include "results/frmXray.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "platform/ui/FlexGrid.h"
#include "results/InterpretationText.h"
#include "results/RadiologyData.h"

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
    txtXrayInterp = new QTextEdit(fraXray);
    txtXrayInterp->setObjectName(QStringLiteral("txtXrayInterp"));
    txtXrayInterp->setReadOnly(true);
    const QString captions[] = {QStringLiteral("&Print"), QStringLiteral("&Exit")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
    }
    // "&Print" has no action of its own: the chart's radiology pages print
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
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
    Load();
}

void frmXray::Load()
{
    cmdOption[0]->setEnabled(false);
    ui::FlexGrid &g = *mshflexXray;
    g.Clear();
    g.setCols(9);
    g.setRows(2);
    g.setColWidth(0, 1);
    static const int widths[] = {0, 1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500};
    const int base = g.ColWidth(0);
    for (int c = 1; c < 9; ++c)
        g.setColWidth(c, base + widths[c]);
    try {
        if (const std::optional<db::Recordset> rs = ReadRadiologyInquiry(gInquiryDept, gCurrentHospNum)) {
            m_hasRows = !rs->IsEOF();
            if (m_hasRows) {
                g.setDataSource(*rs);
                for (int r = 1; r < g.Rows(); ++r) // the department may keep it as HTML
                    g.setTextMatrix(r, 8, InterpretationLine(g.TextMatrix(r, 8)));
            }
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmXray::RowClick()
{
    if (!m_hasRows)
        return;
    txtXrayInterp->setPlainText(mshflexXray->TextMatrix(mshflexXray->Row(), 8));
    cmdOption[0]->setEnabled(true);
}

} // namespace results
