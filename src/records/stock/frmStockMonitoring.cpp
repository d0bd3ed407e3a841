/*
 * Asks for one of two revenue choices and previews the stock monitoring report for it. The
 * constructor builds two radio buttons in one group box, plus View and Close buttons. View maps
 * the checked choice to a report code and passes it as the report's only parameter. The dialog is
 * accepted only when the preview call returns without throwing; Close rejects.
 */
#include "records/stock/frmStockMonitoring.h"
#include "foundation/ErrorNotice.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "records/SheetReports.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmStockMonitoring::frmStockMonitoring(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmStockMonitoring"));
    setWindowTitle(QStringLiteral("Stock Monitoring"));
    auto *revenue = new QGroupBox(QStringLiteral("Revenue Selection"), this);
    auto *options = new QVBoxLayout(revenue);
    const char *const captions[] = {"NICU Medicines", "NICU Supplies"};
    // Both radio buttons share the group box as parent, so checking one unchecks the other.
    // Neither starts checked, so View needs a choice first.
    for (int i = 0; i < 2; ++i) {
        optLocations[size_t(i)] = new QRadioButton(QLatin1String(captions[i]), revenue);
        optLocations[size_t(i)]->setObjectName(QStringLiteral("optLocations_%1").arg(i));
        options->addWidget(optLocations[size_t(i)]);
    }
    cmdBtn[0] = ui::button(this, "cmdBtn_0", QStringLiteral("View"));
    cmdBtn[1] = ui::button(this, "cmdBtn_1", QStringLiteral("Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdBtn[0]);
    buttons->addWidget(cmdBtn[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(revenue);
    layout->addLayout(buttons);
    connect(cmdBtn[0], &QPushButton::clicked, this, &frmStockMonitoring::view);
    connect(cmdBtn[1], &QPushButton::clicked, this, &QDialog::reject);
}

void frmStockMonitoring::view()
{
    // The first button maps to "FM" and the second to "FF". With neither checked the code stays
    // empty, and the notice is shown instead of a preview.
    const QString code = optLocations[0]->isChecked() ? QStringLiteral("FM") : optLocations[1]->isChecked() ? QStringLiteral("FF") : QString();
    if (code.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select revenue to view stock monitoring."), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Notification"));
        return;
    }
    // A failing preview is reported and keeps the dialog open, so the choice can be changed and
    // tried again.
    try {
        PreviewSheetReport(QStringLiteral("StockMonitoring.RPT"), {code}, QStringLiteral("Stocks Monitoring"));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    accept();
}
