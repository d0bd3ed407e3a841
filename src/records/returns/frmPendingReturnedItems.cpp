#include "records/returns/frmPendingReturnedItems.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/Session.h"
#include "foundation/state/SignInAnswers.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "records/returns/PatientInfoFrame.h"
#include "records/returns/PendingReturnsData.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kNotice = "Notification";

void tell(const QString &text)
{
    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Information, QLatin1String(kNotice));
}

} // namespace

const ui::ColumnTable &frmPendingReturnedItems::columns()
{
    static const ui::ColumnTable columns = {
        {"Selector", QStringLiteral("  "), 0, {}},
        {"Requested", QStringLiteral("Date/Time Requested"), 2000, Qt::AlignLeft},
        {"ChargeSlip", QStringLiteral("Ref. No. "), 1000, Qt::AlignLeft},
        {"ItemID", QStringLiteral("Code "), 700, Qt::AlignLeft},
        {"Description", QStringLiteral("Description "), 3000, Qt::AlignLeft},
        {"Quantity", QStringLiteral("Qty "), 500, Qt::AlignLeft},
        {"Amount", QStringLiteral("Net Amount"), 1100, {}},
        {"Status", QStringLiteral("Status"), 1000, {}},
        {"CreditMemo", QStringLiteral("Credit Memo"), 1300, {}},
    };
    return columns;
}

frmPendingReturnedItems::frmPendingReturnedItems(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmPendingReturnedItems"));
    setWindowTitle(QStringLiteral("Pending Requests for Returned Items"));

    fraPatInfo = PatientInfoFrame(this, {{"&Admission No.", 9}, {"Hospital No.", 0}, {"Name", 2}, {"Room No.", 4},
                                   {"Doctor", 3},         {"Station", 1},      {"Age", 7},  {"Sex", 8}},
                                  lblPatInfo.data());

    fraList = new QGroupBox(QStringLiteral("List of Pending Requests"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    grdPending = new ui::FlexGrid(fraList);
    grdPending->setObjectName(QStringLiteral("grdPending"));
    grdPending->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    auto *listBox = new QVBoxLayout(fraList);
    listBox->addWidget(grdPending);

    cmdRefresh = ui::button(this, "cmdRefresh", QStringLiteral("&Refresh"));
    cmdRevoke = ui::button(this, "cmdRevoke", QStringLiteral("&Revoke"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(cmdClose);

    auto *box = new QVBoxLayout(this);
    box->addWidget(fraPatInfo);
    box->addWidget(fraList, 1);
    box->addLayout(buttons);
    resize(1000, 520);

    connect(cmdRefresh, &QPushButton::clicked, this, &frmPendingReturnedItems::refresh);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmPendingReturnedItems::revoke);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPendingReturnedItems::setIdNum(const QString &idNum)
{
    m_header[9] = QString(idNum).remove(u' ');
}

void frmPendingReturnedItems::showEvent(QShowEvent *e)
{
    ui::Dialog::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    for (size_t i = 0; i < lblPatInfo.size(); ++i)
        if (lblPatInfo[i])
            lblPatInfo[i]->setText(m_header[i]);
    refresh();
}

void frmPendingReturnedItems::layOut()
{
    grdPending->Clear();
    grdPending->setRows(2);
    columns().apply(*grdPending);
    grdPending->setRedraw(true);
}

QString frmPendingReturnedItems::cell(int row, const char *key) const
{
    return columns().text(*grdPending, row, key);
}

void frmPendingReturnedItems::load()
{
    const db::Recordset rs = LoadPendingReturnedItems(m_header[9]);
    if (rs.RecordCount() < 1)
        return;
    grdPending->setDataSource(rs, ui::FlexGrid::Headings::Keep);
    grdPending->setRowColours([this](int row) {
        const bool pending = cell(row, "Status").toUpper() == QLatin1String("PENDING");
        return ui::FlexGrid::RowColours{pending ? ui::RGB(0, 0, 0) : ui::RGB(255, 0, 0), ui::SysColor::Window};
    });
    // the last row stays current, so a revoke without a click acts on it
    grdPending->setRow(grdPending->Rows() - 1);
}

void frmPendingReturnedItems::refresh()
{
    layOut();
    try {
        load();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmPendingReturnedItems::revoke()
{
    const int row = grdPending->Row();
    if (row < 1 || cell(row, "ChargeSlip").trimmed().isEmpty()) {
        tell(QStringLiteral("Please select item to revoke."));
        return;
    }
    const QString notPending = QStringLiteral("Sorry, you can't revoke this item. It's no longer pending.");
    if (cell(row, "Status").toUpper() != QLatin1String("PENDING")) {
        tell(notPending);
        return;
    }
    if (!ValidateUser(1) || gValidatedUserId.isEmpty())
        return;
    const ReturnRequestKey key{m_header[9], cell(row, "ChargeSlip"), cell(row, "ItemID"), cell(row, "CreditMemo")};
    int changed = 0;
    try {
        changed = RevokeReturnRequest(key, gValidatedUserId, gValidationRemarks, gStationCode);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // a request the store took back since the list was read is refused, and the list shows why
    tell(changed > 0 ? QStringLiteral("You have successfully revoked ") + cell(row, "Description") + u'.' : notPending);
    refresh();
}
