/*
 * Lists the admission's request saves for one revenue in the upper grid and the picked save's
 * items in the lower grid, and prints a duplicate request form of the picked save. A KeptSelection
 * follows the picked save by its hidden Key column across reloads. m_detailsKey records whose
 * items the lower grid shows, so a repeated signal does not read them again, and m_shownItems
 * keeps the unrevoked items the nurse saw. Reprint compares those items with a fresh read before
 * ShowRequestForm, then reloads both lists. exec runs Form_Load every time, so setRevenueID has to
 * be called before it.
 */
#include "requests/pharmacy/frmRequestReprint.h"
#include "foundation/admission/Admission.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "requests/pharmacy/RequestForm.h"
#include "requests/pharmacy/RequestReprintData.h"

#include <QGroupBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Passed to the kept selection's key() for a lost pick, and shown by refuse when no shown item is
// left and none of them counts as revoked.
const QString kSaveGone = QStringLiteral("The request you selected is no longer in the list. Please select it again.");
}

// The Key column has no caption and zero width, so each save's key travels with its row unseen;
// picks and reloads read it by name.
const ui::ColumnTable &frmRequestReprint::perTransactionColumns()
{
    static const ui::ColumnTable table{
        {"Number", QStringLiteral("# "), 0, Qt::AlignLeft},
        {"Requested", QStringLiteral("Date/Time Requested "), 4000, Qt::AlignLeft, ui::CellKind::Text, "Date/Time Requested"},
        {"Nurse", QStringLiteral("Requesting Nurse    "), 4000, Qt::AlignLeft, ui::CellKind::Text, "Requesting Nurse"},
        {"Items", QStringLiteral("No. of Items  "), 1200, Qt::AlignLeft, ui::CellKind::Text, "No. of Items"},
        {"Key", QString(), 0, Qt::AlignLeft, ui::CellKind::Text, "TransactionKey"},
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

    // Builds a captioned group box holding one grid, both set to the same design minimum; the
    // frame and grid pointers are written through the references.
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

    // A row's key is its trimmed Key cell; the kept selection uses this function to find the
    // picked save again after each reload.
    m_picked = new ui::KeptSelection(*mshPerTransaction,
                                     [this](int row) { return perTransactionColumns().text(*mshPerTransaction, row, "Key").trimmed(); });
    // the items below are always those of the save picked, by mouse or keys
    // (a click on another row brings both signals: its items are read once)
    auto picked = [this] {
        // Items are read again only when no row is current or the current row's key differs from
        // m_detailsKey; for example, a click fires Picked and RowColChange, the first loads key K,
        // and the second finds K already shown and skips the read.
        const int row = mshPerTransaction->Row();
        if (row < 1 || perTransactionColumns().text(*mshPerTransaction, row, "Key").trimmed() != m_detailsKey)
            LoadRequestDetails();
    };
    connect(mshPerTransaction, &ui::FlexGrid::Picked, this, picked);
    connect(mshPerTransaction, &ui::FlexGrid::RowColChange, this, picked);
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
    // Headings and a two-row shell are set before the read, so an empty result still shows the
    // columns; forget drops any pick left from an earlier showing.
    perTransactionColumns().apply(*mshPerTransaction);
    mshPerTransaction->setRows(2);
    ClearDetails();
    m_picked->forget();
    LoadRequestTransactions();
}

void frmRequestReprint::ClearDetails()
{
    m_detailsKey.clear();
    m_shownItems.clear();
    mshDetailed->Clear();
    detailedColumns().apply(*mshDetailed);
    mshDetailed->setRows(2);
    // For "CS" the Frequency column is hidden by zero width; the column stays, so lookups by its
    // name still resolve.
    if (m_revenue == QLatin1String("CS"))
        mshDetailed->setColWidth(detailedColumns().col("Frequency"), 0);
}

void frmRequestReprint::LoadRequestTransactions()
{
    // The read runs inside the kept selection's reload, so the picked save can be restored by its
    // key once the new rows are in.
    m_picked->reload([this] {
        try {
            const db::Recordset rs = pharmacy::ReadRequestTransactions(m_revenue, gCurrentChart.admission.idNum);
            if (!rs.isEmpty()) {
                mshPerTransaction->setDataSource(rs, ui::FlexGrid::Headings::Keep);
            } else {
                // every save revoked since: none of them stays on screen
                mshPerTransaction->Clear();
                perTransactionColumns().apply(*mshPerTransaction);
                mshPerTransaction->setRows(2);
            }
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    });
    // the items of the save still picked; none when it is gone
    if (m_picked->row() > 0)
        LoadRequestDetails();
    else if (mshPerTransaction->Row() < 1)
        ClearDetails();
}

void frmRequestReprint::LoadRequestDetails()
{
    const int row = mshPerTransaction->Row();
    const QString key = row < 1 ? QString() : perTransactionColumns().text(*mshPerTransaction, row, "Key").trimmed();
    if (key.isEmpty())
        return ClearDetails();
    // The key is recorded before the read, so after a failed read the picked lambda does not retry
    // the same save until the pick changes.
    m_detailsKey = key;
    try {
        const db::Recordset rs = pharmacy::ReadRequestDetails(m_revenue, gCurrentChart.admission.idNum, key);
        if (rs.isEmpty()) {
            ClearDetails(); // not another save's items under this one
            return;
        }
        mshDetailed->setDataSource(rs, ui::FlexGrid::Headings::Keep);
        m_shownItems.clear();
        // Only unrevoked items are kept; these are the ones the reprint later checks against a
        // fresh read.
        for (const pharmacy::SaveItem &item : pharmacy::ReadSaveItems(m_revenue, gCurrentChart.admission.idNum, key))
            if (!item.revoked)
                m_shownItems.push_back(item);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

// A reprint needs a kept key and at least one item row; row 1's Code cell is empty when
// ClearDetails left only the blank row.
void frmRequestReprint::Reprint()
{
    // a reload that lost the pick leaves no row current; key() then says so itself
    const bool lost = mshPerTransaction->Row() < 1;
    const std::optional<QString> key = m_picked->key(kSaveGone);
    if (!key || detailedColumns().text(*mshDetailed, 1, "Code").isEmpty()) {
        // With the pick lost, key() has already shown its own message, so this second notice is
        // skipped.
        if (!lost)
            ui::MsgBox(QStringLiteral("Please select request transaction to reprint."), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Notification"));
        return;
    }
    // The nurse must validate again; a refusal prints nothing and leaves both lists as they are.
    if (!ValidateUser())
        return;
    ReprintRequestForm(*key);
    // Reloads after printing, so saves and items revoked in the meantime show up.
    LoadRequestTransactions();
}

// One name takes "was" and several names, joined by commas, take "were"; the patient's name and
// admission number are trimmed.
QString frmRequestReprint::RevokedText(const QStringList &names)
{
    return names.join(QStringLiteral(", ")) + QStringLiteral(" of ") + gCurrentChart.patientName.trimmed() + QStringLiteral(" (") +
           gCurrentChart.admission.idNum.trimmed() + (names.size() == 1 ? QStringLiteral(") was") : QStringLiteral(") were")) +
           QStringLiteral(" revoked at another station since this list was read.");
}

void frmRequestReprint::ReprintRequestForm(const QString &key)
{
    try {
        // the save's items as they are now, against those the nurse was shown: the names of
        // those revoked since
        int left = 0;
        // For each shown item, finds the same request number in a fresh read; an item that is
        // missing or now revoked counts as revoked, otherwise left grows. Example: three items
        // shown and one revoked since gives revoked = that one name and left = 2.
        auto revokedNow = [&] {
            QStringList revoked;
            left = 0;
            const std::vector<pharmacy::SaveItem> now = pharmacy::ReadSaveItems(m_revenue, gCurrentChart.admission.idNum, key);
            for (const pharmacy::SaveItem &shown : m_shownItems) {
                const auto it = std::find_if(now.begin(), now.end(), [&](const pharmacy::SaveItem &i) { return i.requestNum == shown.requestNum; });
                if (it == now.end() || it->revoked)
                    revoked << shown.name;
                else
                    ++left;
            }
            return revoked;
        };
        auto refuse = [&](const QStringList &revoked) {
            // no empty form under her name, nor one short of what she agreed to
            ui::MsgBox(revoked.isEmpty() ? kSaveGone : RevokedText(revoked) + QStringLiteral(" Nothing was printed."), ui::Buttons::OK,
                       ui::Icon::Warning, QStringLiteral("Notification"));
        };
        const QStringList revoked = revokedNow();
        // left is 0 either when every shown item was revoked, which names them, or when no item
        // was shown at all, which gives kSaveGone.
        if (left == 0)
            return refuse(revoked);
        if (!revoked.isEmpty()) {
            // The question states how many items would still be printed.
            if (ui::MsgBox(RevokedText(revoked) + QStringLiteral("\r\nDo you want to print the form with the other ") + QString::number(left) +
                               QStringLiteral(" item(s)?"),
                           ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation"), 2) != ui::Answer::Yes)
                return;
            // another revoke while she answered
            const QStringList since = revokedNow();
            if (since != revoked)
                return refuse(since);
        }
        // the duplicate names the room she lies in now, not the one the chart read
        const std::optional<Admission> now = ReadAdmission(gCurrentChart.admission.idNum);
        ShowRequestForm(RequestFormValues(true, m_revenue, key, now ? now->room : gCurrentChart.room),
                        m_revenue == QLatin1String("PH") ? QStringLiteral("PHARMACY REQUEST FORM")
                                                         : QStringLiteral("CENTRAL SUPPLIES REQUEST FORM"));
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
