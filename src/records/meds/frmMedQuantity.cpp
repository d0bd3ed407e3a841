/*
 * Advanced-quantity dialog. The constructor lays out captioned rows and wires the amount boxes.
 * The caller then sets the admission, drug, name, posted quantity and remaining quantity, and may
 * call LoadLastAdvanceEntry to prefill and lock unit, posted and current amount from the latest
 * saved entry. Editing posted or current amount clears the administered box, and typing an
 * administered amount is checked live against the current amount. Save validates everything,
 * stores the entry, quantity and "= amount unit" text, and accepts the dialog.
 */
#include "records/meds/frmMedQuantity.h"
#include "foundation/ErrorNotice.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "records/meds/AmountText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmMedQuantity::frmMedQuantity(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmMedQuantity"));
    setWindowTitle(QStringLiteral("Medicine - Advanced Quantity Entry"));
    lblMedicine = new QLabel(this);
    lblMedicine->setObjectName(QStringLiteral("lblMedicine"));
    lblPosted = new QLabel(this);
    lblPosted->setObjectName(QStringLiteral("lblPosted"));
    txtUnit = ui::textBox(this, "txtUnit", 50);
    txtAmtPosted = ui::textBox(this, "txtAmtPosted", 15);
    txtCurrentAmt = ui::textBox(this, "txtCurrentAmt", 15);
    txtAmtAdministered = ui::textBox(this, "txtAmtAdministered", 15);
    for (QLineEdit *box : {txtAmtPosted, txtCurrentAmt, txtAmtAdministered})
        filterAmountKeys(box, true);
    cmdSave = ui::button(this, "cmdSave", QStringLiteral("Save"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("Close"));
    // Making Close the cancel button lets Esc close the dialog too.
    setCancelButton(cmdClose);

    auto *g = new QGridLayout;
    const auto row = [&](int r, const char *name, const QString &caption, QWidget *value) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QLatin1String(name));
        g->addWidget(l, r, 0);
        g->addWidget(value, r, 1);
    };
    row(0, "Label1_0", QStringLiteral("Medicine:"), lblMedicine);
    row(1, "Label1_1", QStringLiteral("Qty. Posted:"), lblPosted);
    row(2, "Label1_4", QStringLiteral("Unit of Measure:"), txtUnit);
    row(3, "Label1_2", QStringLiteral("Posted Amount:"), txtAmtPosted);
    row(4, "Label1_3", QStringLiteral("Current Amount.:"), txtCurrentAmt);
    row(5, "Label1_5", QStringLiteral("Amount Administered:"), txtAmtAdministered);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(g);
    outer->addLayout(buttons);
    // Tab order follows the rows: unit, then posted, current and administered amount.
    setTabOrder(txtUnit, txtAmtPosted);
    setTabOrder(txtAmtPosted, txtCurrentAmt);
    setTabOrder(txtCurrentAmt, txtAmtAdministered);
    // All boxes start editable.
    setLocked(false);

    // An administered amount already typed is dropped whenever posted or current amount changes.
    // This way it is always checked against the current value.
    connect(txtAmtPosted, &QLineEdit::textChanged, txtAmtAdministered, &QLineEdit::clear);
    connect(txtCurrentAmt, &QLineEdit::textChanged, txtAmtAdministered, &QLineEdit::clear);
    connect(txtAmtAdministered, &QLineEdit::textChanged, this, &frmMedQuantity::administeredChanged);
    connect(cmdSave, &QPushButton::clicked, this, &frmMedQuantity::Save);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMedQuantity::setDrugName(const QString &v)
{
    // The name is kept for the entry that Save builds, as well as shown in the label.
    m_drugName = v;
    lblMedicine->setText(v);
}

void frmMedQuantity::setQtyPosted(qint32 v)
{
    // The posted quantity is only displayed. Nothing here stores it.
    lblPosted->setText(QString::number(v));
}

void frmMedQuantity::setLocked(bool locked)
{
    // One background colour is chosen by the lock state and applied to the three boxes that
    // LoadLastAdvanceEntry fills.
    const QString back = ui::toQColor(locked ? kLocked : kFree).name();
    for (QLineEdit *box : {txtUnit, txtCurrentAmt, txtAmtPosted}) {
        box->setReadOnly(locked);
        box->setStyleSheet(QStringLiteral("background: %1;").arg(back));
    }
    // The administered box is never made read-only and always takes the free colour.
    txtAmtAdministered->setStyleSheet(QStringLiteral("background: %1;").arg(ui::toQColor(kFree).name()));
}

void frmMedQuantity::LoadLastAdvanceEntry()
{
    // Reads with m_idNum and m_drugId, so setIdNum and setDrugID must come first.
    std::optional<AdvanceEntry> last;
    try {
        last = ::LastAdvanceEntry(m_idNum, m_drugId);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // With no earlier entry, the three boxes are unlocked and emptied for a first entry.
    if (!last) {
        setLocked(false);
        for (QLineEdit *box : {txtUnit, txtCurrentAmt, txtAmtPosted})
            box->clear();
        return;
    }
    setLocked(true);
    txtUnit->setText(last->unit);
    // Shows what was left after the last entry. For example, a current amount of 10 less 2.5
    // administered shows the remainder, 7.5.
    txtCurrentAmt->setText((last->currentAmount - last->amountAdministered).toString());
    txtAmtPosted->setText(last->postedAmount.toString());
}

void frmMedQuantity::administeredChanged()
{
    const QString typed = txtAmtAdministered->text();
    // Empty text, including the clear done by refuseAboveCurrent, is ignored.
    if (typed.isEmpty())
        return;
    // a fraction half typed ("5/") is weighed when it is whole, or by Save
    const std::optional<db::Dose> administered = db::Dose::parse(typed);
    // Only text that parses is compared. For example, with a current amount of 5, typing 6 is
    // refused and cleared, while "5/" is left for Save to judge.
    if (administered && db::Dose::read(txtCurrentAmt->text()) < *administered)
        refuseAboveCurrent();
}

void frmMedQuantity::refuseAboveCurrent()
{
    ui::Notify(QStringLiteral("Amount administered must not be greater than current amount."));
    // The clear raises textChanged with empty text, which administeredChanged ignores.
    txtAmtAdministered->clear();
}

void frmMedQuantity::refuseInvalid(QLineEdit *box)
{
    ui::Notify(QStringLiteral("You have entered an invalid quantity."));
    // Focus plus select-all lets the user type over the bad amount at once.
    box->setFocus();
    box->selectAll();
}

// Checks run in order: unit present; current amount present, parseable and above zero;
// administered present and parseable; posted parseable if given; administered not above current.
// The first failure notifies and returns without accepting, leaving the earlier results untouched.
void frmMedQuantity::Save()
{
    if (txtUnit->text().trimmed().isEmpty())
        return ui::Notify(QStringLiteral("Please enter unit."));
    // Every amount is a decimal or a fraction, read by the one parser the doses use. The share
    // is taken of the current amount: none, or 0, has nothing to give a share of.
    if (txtCurrentAmt->text().trimmed().isEmpty())
        return ui::Notify(QStringLiteral("Please enter current amount."));
    const std::optional<db::Dose> current = db::Dose::parse(txtCurrentAmt->text());
    if (!current)
        return refuseInvalid(txtCurrentAmt);
    if (*current <= db::Dose())
        return ui::Notify(QStringLiteral("Please enter current amount."));
    if (txtAmtAdministered->text().trimmed().isEmpty())
        return ui::Notify(QStringLiteral("Please enter amount administered."));
    const std::optional<db::Dose> administered = db::Dose::parse(txtAmtAdministered->text());
    if (!administered)
        return refuseInvalid(txtAmtAdministered);
    const bool noPosted = txtAmtPosted->text().trimmed().isEmpty();
    // A blank posted amount counts as a zero dose rather than an error.
    const std::optional<db::Dose> posted = noPosted ? db::Dose() : db::Dose::parse(txtAmtPosted->text());
    if (!posted)
        return refuseInvalid(txtAmtPosted);
    // Repeats the live check, which catches amounts that only became parseable, or a current
    // amount that changed, after typing.
    if (*administered > *current)
        return refuseAboveCurrent();
    m_entry = AdvanceEntry{m_idNum, m_drugId, m_drugName, txtUnit->text(), *posted, *current, *administered};
    // Uses m_remaining, which keeps its default value unless setRemaining was called before Save.
    m_quantity = m_remaining.share(*administered, *current);
    // The typed text is used as it stands. For example, "1/2" with unit "ml" gives "= 1/2 ml".
    m_equivalent = QStringLiteral("= ") + txtAmtAdministered->text() + u' ' + txtUnit->text();
    accept();
}
