/*
 * Lists one admission's return requests and revokes one that is still pending. The returns window
 * fills the header through the setters before it shows the window. On the first show the labels
 * are filled, the admission is read and the list is loaded. Every reload runs inside the
 * KeptSelection, which puts the pick back on the same request by its slip|item|memo key. A revoke
 * checks the pick, the listed status and the admission, asks for a confirmation and a sign-in,
 * calls RevokeReturnRequest, then reloads the list and reports the outcome in the words of the
 * status the reloaded list shows.
 */
#include "records/returns/frmPendingReturnedItems.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/Session.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/RevokeSubject.h"
#include "platform/db/values/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "records/PatientInfoFrame.h"
#include "records/returns/PendingReturnsData.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const ui::ColumnTable &frmPendingReturnedItems::columns()
{
    // Built once and shared by every window. The keys are what cell() looks up, and the selector
    // column has width 0.
    static const ui::ColumnTable columns = {
        {"Selector", QStringLiteral("  "), 0, {}},
        {"Requested", QStringLiteral("Date/Time Requested"), 2000, Qt::AlignLeft, ui::CellKind::Text, "Date/Time Requested"},
        {"ChargeSlip", QStringLiteral("Ref. No. "), 1000, Qt::AlignLeft, ui::CellKind::Text, "Ref. No."},
        {"ItemID", QStringLiteral("Code "), 700, Qt::AlignLeft, ui::CellKind::Text, "Code"},
        {"Description", QStringLiteral("Description "), 3000, Qt::AlignLeft},
        {"Quantity", QStringLiteral("Qty "), 500, Qt::AlignLeft, ui::CellKind::Text, "Qty"},
        {"Amount", QStringLiteral("Net Amount"), 1100, {}, ui::CellKind::Text, "Net Amount"},
        {"Status", QStringLiteral("Status"), 1000, {}},
        {"CreditMemo", QStringLiteral("Credit Memo"), 1300, {}, ui::CellKind::Text, "Credit Memo"},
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

    // a request is known by its slip, item and credit memo
    m_picked = new ui::KeptSelection(*grdPending, [this](int row) {
        const QString slip = cell(row, "ChargeSlip").trimmed();
        // A row with a blank slip gets an empty key, so it cannot be kept as a pick. A slip CS1,
        // item A12 and memo CM5 give the key "CS1|A12|CM5".
        return slip.isEmpty() ? QString() : QStringList{slip, cell(row, "ItemID").trimmed(), cell(row, "CreditMemo").trimmed()}.join(u'|');
    });

    connect(cmdRefresh, &QPushButton::clicked, this, &frmPendingReturnedItems::refresh);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmPendingReturnedItems::revoke);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPendingReturnedItems::setIdNum(const QString &idNum)
{
    // Every blank is removed, so " 12345 " becomes "12345". This is the number the list query, the
    // admission read and the label use.
    m_header[9] = QString(idNum).remove(u' ');
}

void frmPendingReturnedItems::showEvent(QShowEvent *e)
{
    ui::Dialog::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    // The frame is given 8 of the 10 labels, so the entries it leaves null are skipped here.
    for (size_t i = 0; i < lblPatInfo.size(); ++i)
        if (lblPatInfo[i])
            lblPatInfo[i]->setText(m_header[i]);
    try {
        // When the admission is not found, or the read throws, m_admission keeps an empty idNum,
        // and revoke() refuses with "not found".
        m_admission = ReadAdmission(m_header[9]).value_or(Admission{});
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // Runs even when the admission read failed, because the list is queried by the header's number
    // alone.
    refresh();
}

void frmPendingReturnedItems::layOut()
{
    grdPending->Clear();
    // Row 0 for the headings and one blank line. This is the shape that stays when load() finds
    // nothing.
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
    // An empty result leaves the blank layout in place.
    if (rs.RecordCount() < 1)
        return;
    grdPending->setDataSource(rs, ui::FlexGrid::Headings::Keep);
    grdPending->setRowColours([this](int row) {
        // Pending rows are drawn in black and every other status in red. The status is compared in
        // upper case, so "Pending" matches.
        const bool pending = cell(row, "Status").toUpper() == QLatin1String("PENDING");
        return ui::FlexGrid::RowColours{pending ? ui::RGB(0, 0, 0) : ui::RGB(255, 0, 0), ui::SysColor::Window};
    });
    // the last row stays current, so a revoke without a click acts on it
    grdPending->setRow(grdPending->Rows() - 1);
}

void frmPendingReturnedItems::refresh()
{
    // layOut and load run inside reload so the pick can be found again afterwards. A load error is
    // shown and the grid is left empty.
    m_picked->reload([this] {
        layOut();
        try {
            load();
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    });
}

QString frmPendingReturnedItems::refusal(const QString &status)
{
    // Trimmed and compared in upper case. Any other status, an empty one included (the request is
    // no longer listed), gets the "no longer pending" wording.
    if (status.trimmed().toUpper() == QLatin1String("REVOKED"))
        return QStringLiteral("Sorry, you can't revoke this item. It was already revoked.");
    return QStringLiteral("Sorry, you can't revoke this item. It's no longer pending.");
}

void frmPendingReturnedItems::revoke()
{
    // the request the nurse sees picked now, whatever reloads came since her click
    if (!m_picked->key(QStringLiteral("The request you picked is no longer listed. Please select item to revoke."))) {
        if (grdPending->Row() >= 1) // row 0: the pick was lost, and said so
            ui::Notify(QStringLiteral("Please select item to revoke."));
        return;
    }
    const int row = grdPending->Row();
    // Only a row whose status reads PENDING in upper case goes on. Any other status is answered
    // through refusal().
    if (cell(row, "Status").toUpper() != QLatin1String("PENDING")) {
        ui::Notify(refusal(cell(row, "Status")));
        return;
    }
    // An empty idNum means the admission was not found when the window first showed.
    if (m_admission.idNum.isEmpty()) {
        ui::Notify(QStringLiteral("The admission %1 was not found. Nothing was revoked.").arg(m_header[9]));
        return;
    }
    // The cells go in untrimmed, and the revoke matches its rows on them as they are.
    const ReturnRequestKey key{m_admission, cell(row, "ChargeSlip"), cell(row, "ItemID"), cell(row, "CreditMemo")};
    const QString description = cell(row, "Description").trimmed();
    const RevokeSubject subject{QStringLiteral("the return request of credit memo ") + key.creditMemo.trimmed() + QStringLiteral(", ref. no. ")
                                    + key.chargeSlip.trimmed(),
                                {{key.itemId.trimmed() + u' ' + description + QStringLiteral(", quantity ") + cell(row, "Quantity").trimmed(),
                                  db::Money::parse(cell(row, "Amount"))}}};
    if (!ConfirmRevoke(subject))
        return;
    // The sign-in must also leave a validated user id. Without one, nothing is revoked.
    if (!SignInToRevoke(subject, QStringLiteral("Selected item will not be revoked! \r\nAre you sure you want to revoke this item?"))
        || gValidatedUserId.isEmpty())
        return;
    int changed = 0;
    try {
        // The remarks typed at sign-in become the reason written into the station log row.
        changed = RevokeReturnRequest(key, gValidatedUserId, gValidationRemarks, gStationCode);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // The list is read again first, so the search below sees each request's status as it is now.
    refresh();
    // a request the store took or another station revoked since the list was read is refused
    // in the words of its status now, as the list read again shows it
    QString status;
    // Starts at row 1, past the headings, and stops at the first match. When nothing matches, the
    // status stays empty.
    for (int r = 1; r < grdPending->Rows() && status.isEmpty(); ++r)
        if (cell(r, "ChargeSlip") == key.chargeSlip && cell(r, "ItemID") == key.itemId && cell(r, "CreditMemo") == key.creditMemo)
            status = cell(r, "Status");
    // A count of 0 means the request was no longer pending when the update ran.
    ui::Notify(changed > 0 ? QStringLiteral("You have successfully revoked ") + description + u'.' : refusal(status));
}
