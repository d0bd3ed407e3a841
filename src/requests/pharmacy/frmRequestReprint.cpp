#include "requests/pharmacy/frmRequestReprint.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "requests/pharmacy/RequestForm.h"
#include "requests/pharmacy/RequestReprintData.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

const ui::ColumnTable &frmRequestReprint::perTransactionColumns()
{
    static const ui::ColumnTable table{
        {"Number", QStringLiteral("# "), 0, Qt::AlignLeft},
        {"Requested", QStringLiteral("Date/Time Requested "), 4000, Qt::AlignLeft},
        {"Nurse", QStringLiteral("Requesting Nurse    "), 4000, Qt::AlignLeft},
        {"Items", QStringLiteral("No. of Items  "), 1200, Qt::AlignLeft},
        {"Key", QString(), 0, Qt::AlignLeft},
    };
    return table;
}

const ui::ColumnTable &frmRequestReprint::detailedColumns()
{
    static const ui::ColumnTable table{
        {"Number", QStringLiteral("# "), 0, Qt::AlignLeft},
        {"Code", QStringLiteral("Code "), 1000, Qt::AlignLeft},
        {"Description", QStringLiteral("Description    "), 5000, Qt::AlignLeft},
        {"Frequency", QStringLiteral("Frequency   "), 1300, Qt::AlignLeft},
        {"Quantity", QStringLiteral("Quantity  "), 1500, Qt::AlignLeft},
        {"Remarks", QStringLiteral("Remarks"), 2000, Qt::AlignLeft},
    };
    return table;
}

frmRequestReprint::frmRequestReprint(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmRequestReprint"));
    setWindowTitle(QStringLiteral("REQUEST FORM REPRINTING"));
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    auto framed = [&](QGroupBox *&frame, ui::FlexGrid *&grid, const char *name, const QString &caption) {
        frame = new QGroupBox(caption, this);
        grid = new ui::FlexGrid(frame);
        grid->setObjectName(QLatin1String(name));
        (new QVBoxLayout(frame))->addWidget(grid);
        frame->setMinimumSize(x(11355), y(2385));
    };
    framed(fraPerTransaction, mshPerTransaction, "mshPerTransaction", QStringLiteral("List of Requests (per transaction)"));
    framed(fraDetailed, mshDetailed, "mshDetailed", QStringLiteral("Detailed list"));
    cmdReprint = ui::button(this, "cmdReprint", QStringLiteral("&Reprint"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));
    for (QPushButton *b : {cmdReprint, cmdClose})
        b->setFixedSize(x(1815), y(850));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdReprint);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraPerTransaction, 1);
    layout->addWidget(fraDetailed, 1);
    layout->addLayout(buttons);

    connect(mshPerTransaction, &ui::FlexGrid::Click, this, &frmRequestReprint::LoadRequestDetails);
    connect(cmdReprint, &QPushButton::clicked, this, &frmRequestReprint::Reprint);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

int frmRequestReprint::exec()
{
    Form_Load();
    return ui::Dialog::exec();
}

void frmRequestReprint::Form_Load()
{
    perTransactionColumns().apply(*mshPerTransaction);
    mshPerTransaction->setRows(2);
    detailedColumns().apply(*mshDetailed);
    mshDetailed->setRows(2);
    if (m_revenue == QLatin1String("CS"))
        mshDetailed->setColWidth(detailedColumns().col("Frequency"), 0);
    LoadRequestTransactions();
}

void frmRequestReprint::LoadRequestTransactions()
{
    try {
        const db::Recordset rs = pharmacy::ReadRequestTransactions(m_revenue, gCurrentChart.idNum);
        if (!rs.isEmpty())
            mshPerTransaction->setDataSource(rs, ui::FlexGrid::Headings::Keep);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmRequestReprint::LoadRequestDetails()
{
    const QString key = perTransactionColumns().text(*mshPerTransaction, mshPerTransaction->Row(), "Key");
    try {
        const db::Recordset rs = pharmacy::ReadRequestDetails(m_revenue, gCurrentChart.idNum, key);
        if (!rs.isEmpty())
            mshDetailed->setDataSource(rs, ui::FlexGrid::Headings::Keep);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmRequestReprint::Reprint()
{
    if (detailedColumns().text(*mshDetailed, mshDetailed->Row(), "Code").isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select request transaction to reprint."), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Notification"));
        return;
    }
    if (!ValidateUser())
        return;
    ReprintRequestForm();
    LoadRequestTransactions();
}

void frmRequestReprint::ReprintRequestForm()
{
    try {
        const QString key = perTransactionColumns().text(*mshPerTransaction, mshPerTransaction->Row(), "Key");
        ShowRequestForm(RequestFormValues(true, m_revenue, key),
                        m_revenue == QLatin1String("PH") ? QStringLiteral("PHARMACY REQUEST FORM")
                                                         : QStringLiteral("CENTRAL SUPPLIES REQUEST FORM"));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
