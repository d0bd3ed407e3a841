/*
 * A modal dialog for the final RVS description of a procedure row. The caller fills the code, the
 * catalogue description and the editable text, calls setTarget, then runs it. OK refuses blank
 * text and writes the grid's current row; Cancel raises the caller's flag. Its title is the same
 * as the diagnosis dialog's.
 */
#include "discharge/caserate/frmSpecificProcedure.h"
#include "foundation/state/ClientRules.h"
#include "components/KeyPress.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/order/OrderWidgets.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

frmSpecificProcedure::frmSpecificProcedure()
{
    setObjectName(QStringLiteral("frmSpecificProcedure"));
    setWindowTitle(QStringLiteral("Entry for ICD Description"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtRVS = ui::readOnlyBox(this, "txtRVS");
    txtOriginalProcedure = ui::readOnlyBox(this, "txtOriginalProcedure");
    txtProcedure = ui::memo(this, "txtProcedure");
    txtProcedure->setTabChangesFocus(true);
    cmdOk = ui::button(this, "cmdOk", QStringLiteral("OK"));
    cmdCancel = ui::button(this, "cmdCancel", QStringLiteral("Cancel"));
    auto *l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("RVS CODE : "), this), 0, 0);
    l->addWidget(txtRVS, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("ORIGINAL RVS DESCRIPTION:"), this), 1, 0, 1, 2);
    l->addWidget(txtOriginalProcedure, 2, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("FINAL RVS DESCRIPTION:"), this), 3, 0, 1, 2);
    l->addWidget(txtProcedure, 4, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("NOTE: Please use description above as your reference for the Final RVS Description."), this), 5, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    l->addLayout(buttons, 6, 0, 1, 2);
    resize(ui::twipsToPixelsX(7500, this), ui::twipsToPixelsY(4500, this));

    capitalsUnlessDisabled(txtProcedure);
    connect(cmdOk, &QPushButton::clicked, this, &frmSpecificProcedure::ok);
    // The flag is raised only when one was given, and it is never cleared here.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (m_cancelled)
            *m_cancelled = true;
        reject();
    });
}

void frmSpecificProcedure::setTarget(ui::FlexGrid *grid, bool *cancelled)
{
    m_grid = grid;
    m_cancelled = cancelled;
}

void frmSpecificProcedure::ok()
{
    const QString text = txtProcedure->toPlainText();
    // Whitespace-only text is refused; the text is written untrimmed.
    if (text.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the Final RVS Description."), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Notification"));
        return;
    }
    if (m_grid)
        caseRateDiagnosisColumns().setText(*m_grid, m_grid->Row(), clientRules().caseRateProcedureInRuv ? "RUV" : "Description", text);
    accept();
}
