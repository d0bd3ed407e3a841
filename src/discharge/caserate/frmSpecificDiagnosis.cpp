/*
 * A modal dialog for choosing and editing the final description of a diagnosis, then writing it
 * into a case-rate grid row. The caller fills the code, the final text and the choice list
 * (SetDiagnosis, or SplitDiagnosis via LoadSpecificDiagnoses). It then calls setTarget and runs
 * the dialog. Double-click or Enter on a list line copies it into the final box and unlocks that
 * box. OK refuses blank text, then writes the grid's current row; Cancel only raises the caller's
 * flag.
 */
#include "discharge/caserate/frmSpecificDiagnosis.h"
#include "foundation/state/ClientRules.h"
#include "components/KeyPress.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/order/OrderWidgets.h"
#include "discharge/caserate/CaseRateOrderData.h"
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

namespace {
// One column, as wide as the grid (its width rule).
const ui::ColumnTable &diagnosisColumns()
{
    // Column 0 is a zero-width selector, so the descriptions live in column 1, which every read
    // and write here uses.
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"Description", QStringLiteral("Description"), 4000, {}},
    };
    return table;
}
} // namespace

frmSpecificDiagnosis::frmSpecificDiagnosis()
{
    setObjectName(QStringLiteral("frmSpecificDiagnosis"));
    setWindowTitle(QStringLiteral("Entry for ICD Description"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtICD = ui::readOnlyBox(this, "txtICD");
    flxDiagnoses = new ui::FlexGrid(this);
    flxDiagnoses->setObjectName(QStringLiteral("flxDiagnoses"));
    // Heading plus one line.
    flxDiagnoses->setRows(2);
    diagnosisColumns().apply(*flxDiagnoses);
    // Keeps the description column as wide as the grid less 24 pixels, converted to twips. For
    // example, a 500-pixel grid gives a 476-pixel column.
    flxDiagnoses->setWidthRule([this] { flxDiagnoses->setColWidth(1, ui::pixelsToTwipsX(flxDiagnoses->width() - 24, this)); });
    txtFinal = ui::memo(this, "txtFinal");
    txtFinal->setTabChangesFocus(true);
    cmdOk = ui::button(this, "cmdOk", QStringLiteral("&OK"));
    cmdCancel = ui::button(this, "cmdCancel", QStringLiteral("&Cancel"));
    auto *l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("ICD CODE : "), this), 0, 0);
    l->addWidget(txtICD, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("LIST OF POSSIBLE DESCRIPTIONS FOR FINAL DIAGNOSIS:"), this), 1, 0, 1, 3);
    l->addWidget(flxDiagnoses, 2, 0, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Double-click the selected item."), this), 3, 0, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("FINAL DIAGNOSIS:"), this), 4, 0, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Note: You may edit description using the text box below."), this), 5, 0, 1, 3);
    l->addWidget(txtFinal, 6, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    l->addLayout(buttons, 7, 0, 1, 3);
    resize(ui::twipsToPixelsX(7500, this), ui::twipsToPixelsY(6000, this));

    capitalsUnlessDisabled(txtFinal);
    const auto choose = [this] {
        txtFinal->setPlainText(flxDiagnoses->TextMatrix(flxDiagnoses->Row(), 1));
        setFinalUnlocked(true);
    };
    connect(flxDiagnoses, &ui::FlexGrid::DblClick, this, choose);
    // Enter chooses the current description as the double-click does
    ui::Keys::of(flxDiagnoses).onKeyDown([choose](int &key, int) {
        if (key != ui::KeyCode::Return)
            return;
        key = 0;
        choose();
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmSpecificDiagnosis::ok);
    // Raises the caller's flag only when setTarget gave one. Nothing here sets it back to false.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (m_cancelled)
            *m_cancelled = true;
        reject();
    });
}

void frmSpecificDiagnosis::setTarget(ui::FlexGrid *grid, bool *cancelled)
{
    m_grid = grid;
    m_cancelled = cancelled;
}

void frmSpecificDiagnosis::showEvent(QShowEvent *e)
{
    ui::Dialog::showEvent(e);
    // The final box starts locked while empty, so a description must first be picked from the
    // list. Text prefilled by the caller leaves it editable.
    setFinalUnlocked(!txtFinal->toPlainText().isEmpty());
}

void frmSpecificDiagnosis::setFinalUnlocked(bool on)
{
    txtFinal->setEnabled(on);
    QPalette p = txtFinal->palette();
    // Background follows the enabled state.
    p.setColor(QPalette::Base, ui::toQColor(on ? 0xFFFFFF : 0xC0C0C0));
    txtFinal->setPalette(p);
}

void frmSpecificDiagnosis::ok()
{
    const QString text = txtFinal->toPlainText();
    // Whitespace-only text is refused, but the text is stored untrimmed.
    if (text.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please provide description of final diagnosis."), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Notification"));
        return;
    }
    if (m_grid) {
        const ui::ColumnTable &c = caseRateDiagnosisColumns();
        const int row = m_grid->Row();
        // A row with an RVS keeps its Description unless the client rule caseRateProcedureInRuv is
        // set. Copy always receives the text, which is where editICDDescription reads it back for
        // such rows.
        if (c.text(*m_grid, row, "RVS").isEmpty() || clientRules().caseRateProcedureInRuv)
            c.setText(*m_grid, row, "Description", text);
        c.setText(*m_grid, row, "Copy", text);
    }
    accept();
}

void frmSpecificDiagnosis::SplitDiagnosis(const QString &text, const QString &code)
{
    // Mode 0 never takes the single-line shortcut, and the result is ignored here.
    LoadSpecificDiagnoses(text, code, 0);
}

void frmSpecificDiagnosis::SetDiagnosis(const QString &text)
{
    flxDiagnoses->setRows(2);
    flxDiagnoses->setTextMatrix(1, 1, text.trimmed());
}

// Always fills the shared dialog's list. Stored rows for the code win and return true whatever
// their count. Otherwise `text` is split at ";". For example, "A; B" gives lines "A" and "B" and
// returns true, while "A" gives one line and returns false.
bool LoadSpecificDiagnoses(const QString &text, const QString &code, int mode)
{
    ui::FlexGrid &g = *frmSpecificDiagnosis::instance().flxDiagnoses;
    g.Clear();
    g.setRows(2);
    g.setTextMatrix(0, 1, QStringLiteral("Description"));
    const db::Recordset rs = ReadSpecificDiagnoses(code);
    if (!rs.IsEOF()) {
        g.setDataSource(rs);
        return true;
    }
    const QStringList parts = text.split(u';');
    const bool several = parts.size() >= 2;
    // With mode 34 and a single part, the list is left as a heading with one empty line.
    if (!several && mode == 34)
        return false;
    // an empty description leaves the heading only
    if (text.isEmpty()) {
        // An empty `text` splits into one empty part, so this returns false.
        g.setRows(2);
        return several;
    }
    g.setRows(int(parts.size()) + 1);
    for (int i = 0; i < parts.size(); ++i)
        g.setTextMatrix(i + 1, 1, parts[i].trimmed());
    return several;
}
