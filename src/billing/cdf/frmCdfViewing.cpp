/*
 * A dialog of five read-only, right-aligned amount boxes under a heading, with a Close button. The
 * constructor only builds the widgets. showEvent copies gCdfFigures into the boxes every time the
 * dialog is shown, so a summary computed after construction still appears on the next showing.
 */
#include "billing/cdf/frmCdfViewing.h"
#include "foundation/state/CdfFigures.h"
#include "platform/ui/Widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

QString CdfAmountText(db::Money amount)
{
    // A negative amount is negated so toDisplay gets the magnitude, and the parentheses carry the
    // sign: -50 shows as "(50.00)".
    return amount < db::Money() ? u'(' + (-amount).toDisplay() + u')' : amount.toDisplay();
}

frmCdfViewing::frmCdfViewing(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmCdfViewing"));
    setWindowTitle(QStringLiteral("CDF"));
    auto *heading = new QLabel(QStringLiteral("CDF Details"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    heading->setAutoFillBackground(true);
    auto *form = new QFormLayout;
    // Builds one box with its caption in the form and hands it back, so each member is assigned in
    // the same order as the rows.
    const auto row = [&](const char *name, const char *caption) {
        QLineEdit *box = ui::readOnlyBox(this, name, 140);
        box->setAlignment(Qt::AlignRight);
        form->addRow(QLatin1String(caption), box);
        return box;
    };
    txtHospBill = row("txtHospBill", "Hospital Bill :");
    txtTotalCDF = row("txtTotalCDF", "Total CDF :");
    txtPaidCDF = row("txtPaidCDF", "Utilized CDF :");
    txtCDFBalance = row("txtCDFBalance", "CDF Balance :");
    txtNetHospBill = row("txtNetHospBill", "Net Hospital Bill After CDF :");
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));
    cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    setCancelButton(cmdClose);
    cmdClose->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *all = new QVBoxLayout(this);
    all->addWidget(heading);
    all->addLayout(form);
    all->addLayout(buttons);
}

void frmCdfViewing::showEvent(QShowEvent *e)
{
    // The boxes are filled before the base showEvent runs, so the dialog never appears with old
    // figures.
    txtHospBill->setText(CdfAmountText(gCdfFigures.hospBill));
    txtTotalCDF->setText(CdfAmountText(gCdfFigures.totalCdf));
    txtPaidCDF->setText(CdfAmountText(gCdfFigures.paidCdf));
    txtCDFBalance->setText(CdfAmountText(gCdfFigures.cdfBalance));
    txtNetHospBill->setText(CdfAmountText(gCdfFigures.netHospBill));
    ui::Dialog::showEvent(e);
    cmdClose->setFocus(); // the figures are only read
}
