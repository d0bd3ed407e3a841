/*
 * Builds the dialog that lists the station's OR schedule requests and lets one that is still
 * pending be revoked. The constructor lays out the grid and buttons, ties a grid pick to enabling
 * Revoke and cell entry to the record counter, and wraps the grid in a KeptSelection keyed on each
 * row's trimmed Request No. text. Load hands fill to that selection's reload; fill reads the list,
 * colours revoked and confirmed rows and disables Revoke. Revoke asks the selection for the picked
 * key, checks the row's status, asks for confirmation, calls the database, then reloads before
 * telling the outcome.
 */
#include "chart/schedule/frmScheduleRequestStatus.h"
#include "chart/schedule/ScheduleData.h"
#include "components/CurrentUser.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/users/RevokeSubject.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Column headers that double as lookup keys for ColumnTable::text, so each must match a header in
// columns() exactly.
const char *kKey1 = "Admission No.";
const char *kKey2 = "Hospital No.";
const char *kStatus = "Status";
const char *kNumber = "Request No.";
using ui::kNotification;

// Foreground colours that fill paints across every cell of a revoked or a confirmed row.
constexpr ui::OleColor kRevokedColour = ui::RGB(255, 0, 0);
constexpr ui::OleColor kConfirmedColour = ui::RGB(0, 0, 192);

// The refusal of a request by its status; false for one still open.
bool refusedByStatus(const QString &status)
{
    // The match ignores case, and the warning shows the matched word upper-cased, so a status of
    // "confirmed" is reported as CONFIRMED. The message box is shown here, so callers only need to
    // stop on true.
    for (const char *done : {"Revoked", "Confirmed"})
        if (status.compare(QLatin1String(done), Qt::CaseInsensitive) == 0) {
            ui::MsgBox(QStringLiteral("Can't revoke this request! It is already been %1.").arg(QString::fromLatin1(done).toUpper()),
                       ui::Buttons::OK, ui::Icon::Warning, kNotification);
            return true;
        }
    return false;
}

} // namespace

// Column 0 is a one-twip blank column. Widths are in twips, which the constructor turns into
// pixels to size the window, and the header strings are the keys that text() looks up.
const ui::ColumnTable &frmScheduleRequestStatus::columns()
{
    static const ui::ColumnTable table{
        {"", QString(), 1, Qt::AlignLeft},
        {"Operation Date/Time", QString(), 2500, Qt::AlignLeft},
        {"Room", QString(), 2500, Qt::AlignLeft},
        {"Procedure", QString(), 2500, Qt::AlignLeft},
        {"Surgeon", QString(), 2500, Qt::AlignLeft},
        {"Requested By", QString(), 1800, Qt::AlignLeft},
        {kKey1, QString(), 1000, Qt::AlignLeft},
        {kKey2, QString(), 1000, Qt::AlignLeft},
        {kStatus, QString(), 1000, Qt::AlignLeft},
        {kNumber, QString(), 500, Qt::AlignRight},
    };
    return table;
}

frmScheduleRequestStatus::frmScheduleRequestStatus()
{
    setObjectName(QStringLiteral("frmScheduleRequestStatus"));
    setWindowTitle(QStringLiteral("List of OR Schedule Requests"));
    fraPendingRequest = new QGroupBox(this);
    fraPendingRequest->setObjectName(QStringLiteral("fraPendingRequest"));
    mshflexPending = new ui::FlexGrid(fraPendingRequest);
    mshflexPending->setObjectName(QStringLiteral("mshflexPending"));
    mshflexPending->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    // Slot 0 stays null so that the button indices match the index that cmdPending_Click receives.
    cmdPending[0] = nullptr;
    cmdPending[1] = ui::button(fraPendingRequest, "cmdPending_1", QStringLiteral("&Revoke"));
    cmdPending[2] = ui::button(fraPendingRequest, "cmdPending_2", QStringLiteral("&Close"));
    lblRecNum = new QLabel(fraPendingRequest);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    // Sized for four-digit counts, so the label doesn't widen as the numbers grow.
    lblRecNum->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000  out of  0000")));
    auto *mouse = new QLabel(fraPendingRequest);
    mouse->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Rec. No."), fraPendingRequest));
    bottom->addWidget(lblRecNum);
    bottom->addSpacing(20);
    bottom->addWidget(mouse);
    bottom->addWidget(new QLabel(QStringLiteral("Click on the item to select request."), fraPendingRequest));
    bottom->addStretch();
    bottom->addWidget(cmdPending[1]);
    bottom->addWidget(cmdPending[2]);
    auto *frame = new QVBoxLayout(fraPendingRequest);
    frame->addWidget(mshflexPending, 1);
    frame->addLayout(bottom);
    (new QVBoxLayout(this))->addWidget(fraPendingRequest);

    // The window width is the sum of the column widths plus 30% and 60 px, capped at the available
    // screen width less 40. For example, columns that sum to 1000 px give 1360 px, or 1240 px on a
    // screen 1280 px wide. With no screen at all the width is the sum plus 60.
    int width = 0;
    for (int c = 0; c < columns().count(); ++c)
        width += ui::twipsToPixelsX(columns().at(c).twips, this);
    // the columns widen to the longest procedure, room and surgeon names: room for that keeps
    // the Status column in view, within the screen
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    resize(qMin(width * 13 / 10 + 60, screen ? screen->availableGeometry().width() - 40 : width + 60), 420);

    connect(cmdPending[1], &QPushButton::clicked, this, [this] { cmdPending_Click(1); });
    connect(cmdPending[2], &QPushButton::clicked, this, [this] { cmdPending_Click(2); });
    // Revoke stays off until a row is picked, because fill disables it after every read.
    connect(mshflexPending, &ui::FlexGrid::Picked, this, [this] { cmdPending[1]->setEnabled(true); });
    connect(mshflexPending, &ui::FlexGrid::EnterCell, this, &frmScheduleRequestStatus::showRecordNumber);
    // A row is known to the selection by its trimmed Request No. text rather than by its position
    // in the grid.
    m_picked = new ui::KeptSelection(*mshflexPending, [this](int row) { return columns().text(*mshflexPending, row, kNumber).trimmed(); });
    Load();
}

void frmScheduleRequestStatus::showRecordNumber()
{
    // Rows() counts the header row, hence the minus one. Row 3 of an 11-row grid shows "3  out of
    // 10".
    lblRecNum->setText(QStringLiteral("%1  out of  %2").arg(mshflexPending->Row()).arg(mshflexPending->Rows() - 1));
}

void frmScheduleRequestStatus::Load()
{
    // A positive row after the reload means a pick is still selected, so the counter is refreshed
    // for it.
    m_picked->reload([this] { fill(); });
    if (m_picked->row() > 0)
        showRecordNumber();
}

void frmScheduleRequestStatus::fill()
{
    ui::FlexGrid &g = *mshflexPending;
    // The grid goes back to the header and one blank row before the read, so a failing read leaves
    // it empty rather than stale.
    g.Clear();
    g.setCols(columns().count());
    g.setRows(2);
    columns().apply(g);
    lblRecNum->clear();
    try {
        // An empty result is not bound, which keeps the single blank row.
        const db::Recordset rs = ListScheduleRequests(gStationCode);
        if (!rs.isEmpty())
            g.setDataSource(rs);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // A row counts as data when the first data row has text in column 1, the operation date/time,
    // or when more than one data row exists.
    const bool filled = !g.TextMatrix(1, 1).trimmed().isEmpty();
    if (filled || g.Rows() > 2) {
        g.setEnabled(true);
    } else {
        g.setRows(2);
        g.setEnabled(false);
    }
    if (filled) {
        showRecordNumber();
        const ui::ColumnTable &t = columns();
        for (int r = 1; r < g.Rows(); ++r) {
            // Statuses are trimmed and upper-cased before comparing. Every other status keeps the
            // grid's default colour.
            const QString status = t.text(g, r, kStatus).trimmed().toUpper();
            if (status != QLatin1String("REVOKED") && status != QLatin1String("CONFIRMED"))
                continue;
            const ui::OleColor colour = status == QLatin1String("REVOKED") ? kRevokedColour : kConfirmedColour;
            for (int c = 0; c < g.Cols(); ++c)
                g.setCellForeColor(r, c, colour);
        }
    }
    cmdPending[1]->setEnabled(false);
}

void frmScheduleRequestStatus::cmdPending_Click(int index)
{
    // Index 2 closes the dialog and index 1 revokes; any other index does nothing.
    if (index == 2) {
        reject();
        return;
    }
    if (index == 1)
        revoke();
}

void frmScheduleRequestStatus::revoke()
{
    const ui::ColumnTable &t = columns();
    const ui::FlexGrid &g = *mshflexPending;
    // the request the nurse sees picked now, whatever reloads came since her click
    const std::optional<QString> key =
        m_picked->key(QStringLiteral("The request you selected is no longer in the list. Please select it again."));
    // With no key the row is 0 and the next check stops. With a key, the grid's current row is the
    // one that is read.
    const int row = key ? g.Row() : 0;
    // refusedByStatus has already shown its warning by the time this returns.
    if (row < 1 || refusedByStatus(t.text(g, row, kStatus).trimmed()))
        return;
    // a request has no amounts: its number, baby, operation, time and room name it
    const RevokeSubject subject{QStringLiteral("OR Schedule request %1 of %2 (%3, %4, %5)")
                                    .arg(*key, t.text(g, row, kKey1).trimmed(), t.text(g, row, "Procedure").trimmed(),
                                         t.text(g, row, "Operation Date/Time").trimmed(), t.text(g, row, "Room").trimmed()),
                                {}};
    if (!ConfirmRevoke(subject))
        return;
    std::optional<QString> refusal;
    try {
        // Passes the admission number, the user's employee code (empty when no user is signed in)
        // and the request number. An empty optional means the revoke was written; otherwise it
        // holds the status that refused it.
        refusal = RevokeScheduleRequest(t.text(g, row, kKey1), gCurrentUser ? gCurrentUser->EmployeeCode : QString(), *key);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // The list is reloaded before any notice, so the grid already shows the current status, even
    // after a refusal.
    Load();
    // confirmed or revoked at another station since the list was read: nothing was written
    if (!refusal)
        ui::Notify(QStringLiteral("OR Schedule request %1 revoked.").arg(*key), ui::Icon::Information, kNotification);
    else if (!refusedByStatus(*refusal))
        ui::Notify(QStringLiteral("OR Schedule request %1 is no longer listed. Nothing was revoked.").arg(*key), ui::Icon::Warning,
                   kNotification);
}
