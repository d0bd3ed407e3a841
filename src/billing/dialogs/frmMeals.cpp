/*
 * Builds the doctors' meals dialog: a procedure label, a decimal-only amount box, a remarks box, a
 * Clear check box and OK. The caller sets the amount, remarks, procedure and receiver before exec,
 * which copies the stored amount and remarks into the boxes. OK checks the amount's range and
 * parse, passes amount and remarks to the receiver when one is set, and accepts. Nothing typed
 * changes m_amount or m_remarks, so the next exec shows what the caller set again.
 */
#include "billing/dialogs/frmMeals.h"
#include "platform/db/values/Numeric.h"
#include "platform/db/values/Quantity.h"
#include "platform/rules/MeasureRanges.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBoxes.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmMeals::frmMeals()
{
    setObjectName(QStringLiteral("frmMeals"));
    setWindowTitle(QStringLiteral("Additional Amount (Doctors' Meals)"));
    ui::Keys::of(this).setPreview(true);

    lblProcedure = new QLabel(QStringLiteral("Procedure:"), this);
    lblProcedure->setObjectName(QStringLiteral("lblProcedure"));
    lblProcedure->setWordWrap(true);
    txtAmount = new QLineEdit(this);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    txtAmount->setMaximumWidth(ui::twipsToPixelsX(1800, this));
    txtRemarks = new QLineEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setMaxLength(500);
    txtRemarks->setMinimumWidth(ui::twipsToPixelsX(5000, this));
    chkClear = new QCheckBox(QStringLiteral("Clear"), this);
    chkClear->setObjectName(QStringLiteral("chkClear"));
    cmdOK = ui::button(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);

    ui::setNumberBox(txtAmount, ui::NumberKind::Decimal, QStringLiteral("Please enter the amount of the doctors' meals."),
                     QStringLiteral("Notification"));
    connect(chkClear, &QCheckBox::clicked, this, &frmMeals::chkClear_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmMeals::cmdOK_Click);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblProcedure, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Amount:"), this), 1, 0);
    grid->addWidget(txtAmount, 1, 1);
    grid->addWidget(chkClear, 1, 2, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Remarks:"), this), 2, 0);
    grid->addWidget(txtRemarks, 2, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
}

void frmMeals::setProcedure(const QString &procedure)
{
    lblProcedure->setText(QStringLiteral("Procedure: ") + procedure);
}

int frmMeals::exec()
{
    // The stored amount is shown by turning its centavos into hundredths of a Quantity and
    // formatting that.
    txtAmount->setText(db::Quantity::fromHundredths(m_amount.centavos()).toString());
    txtRemarks->setText(m_remarks);
    // Clear starts unchecked on each showing, because it acts only on a click that checks it.
    chkClear->setChecked(false);
    txtAmount->setFocus();
    return ui::Dialog::exec();
}

void frmMeals::showEvent(QShowEvent *e)
{
    ui::Dialog::showEvent(e);
    // the caret after the amount, once the focus has come with the activation
    QTimer::singleShot(0, this, [this] {
        // The zero-delay timer runs this after the show has finished and the focus given in exec
        // has arrived. Only then can the selection that came with the focus be dropped.
        txtAmount->deselect();
        txtAmount->setCursorPosition(int(txtAmount->text().size()));
    });
}

void frmMeals::chkClear_Click()
{
    // Clear acts once per click. A checking click resets the amount to 0 and empties the remarks,
    // then unchecks itself so the next click acts again. An unchecking click does nothing.
    if (!chkClear->isChecked())
        return;
    chkClear->setChecked(false);
    txtAmount->setText(QStringLiteral("0"));
    txtRemarks->clear();
}

void frmMeals::cmdOK_Click()
{
    // Stays a default Money when the amount box is left empty, and that is what the receiver gets.
    db::Money amount;
    // When numberTyped says no, OK does nothing and the dialog stays open.
    if (!ui::numberTyped(txtAmount))
        return;
    // Every refusal shows its message, then selects the whole amount so the next typing replaces
    // it.
    const auto refuse = [this](const QString &words) {
        ui::MsgBox(words, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
        txtAmount->selectAll();
        txtAmount->setFocus();
    };
    if (!txtAmount->text().trimmed().isEmpty()) {
        // no length cuts the figure: one past what an amount column keeps is refused here
        if (!rules::plausible(rules::Measure::ChargeAmount, db::val(txtAmount->text())))
            return refuse(rules::rangeRefusal(rules::Measure::ChargeAmount));
        bool ok = false;
        // Parsed trimmed. A figure that passes the range check but that Money cannot parse gets
        // its own message.
        amount = db::Money::parse(txtAmount->text().trimmed(), &ok);
        if (!ok)
            return refuse(QStringLiteral("The amount is not a number. Please enter the amount of the doctors' meals."));
    }
    // Without a receiver the dialog still accepts, but hands nothing back.
    if (m_receiver) {
        m_receiver->setMealAmount(amount);
        m_receiver->setMealRemarks(txtRemarks->text());
    }
    accept();
}
