/*
 * Keeps a window's posted-charges grid in step with the server and with the nurse's pick. Load
 * reads the whole list, and LoadSlip swaps in one slip's lines at their sorted places. Both run
 * inside the KeptSelection's reload, so the picked line stays picked by its key. After a read,
 * credit lines turn red and, with tanks allowed, oxygen tank lines are coloured by their tank's
 * state. Click sets the buttons for the picked row, and CloseTank closes a tank and reads the list
 * again.
 */
#include "billing/engine/PostedChargesList.h"
#include "billing/charges/oxygen/OxygenData.h"
#include "billing/engine/TankChecks.h"
#include "billing/engine/ChargeRevokeData.h"
#include "billing/engine/PostedChargesData.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using ui::kRed;
// Background for a tank line whose tank is still open; closed tanks use kRed.
constexpr ui::OleColor kOpenGreen = 0x80FF80;
using ui::kNotification;

int listWidth(int divisor)
{
    // The list's full width cut into equal parts: divisor 15 gives the department column's width.
    return PostedChargesList::kListTwips / divisor;
}

} // namespace

PostedChargesList::PostedChargesList(QObject *parent, ui::FlexGrid *list, QLineEdit *message, QPushButton *closeTank,
                                     QPushButton *reprint, QPushButton *revoke, Admission admission)
    : QObject(parent), m_list(list), m_message(message), m_closeTank(closeTank), m_reprint(reprint), m_revoke(revoke),
      m_admission(std::move(admission))
{
    // a posted line is known by its slip, item and posting time; its credit line by its sign
    m_picked = new ui::KeptSelection(*m_list, [this](int row) {
        // A disabled list holds no lines, so it keys nothing. A key looks like
        // "0982|OX|OX01|<posted time>|" for a charge and ends in "-" for its credit line, which
        // otherwise shares every field.
        if (!m_list->isEnabled())
            return QString();
        return QStringList{cell(row, "ChargeSlip").trimmed(), cell(row, "Dept").trimmed(), cell(row, "Item").trimmed(),
                           cell(row, "TransDate").trimmed(), cell(row, "Quantity").trimmed().startsWith(u'-') ? QStringLiteral("-") : QString()}
            .join(u'|');
    });
    connect(m_list, &ui::FlexGrid::Picked, this, &PostedChargesList::Click);
    connect(m_closeTank, &QPushButton::clicked, this, &PostedChargesList::CloseTank);
}

const ui::ColumnTable &PostedChargesList::columns()
{
    // Widths derive from dept: with dept 600 the description gets 4500 (600 × 7.5), the amount
    // 1260 and the slip 1360. The table is static, so the first call's widths stay.
    const int dept = listWidth(15);
    static const ui::ColumnTable table{
        {"Selector", QStringLiteral("  "), 1, {}},
        {"Dept", QStringLiteral("Dept. "), dept, Qt::AlignLeft},
        {"Item", QStringLiteral("Item. #"), listWidth(13), Qt::AlignLeft},
        {"Description", QStringLiteral(" Item   Description    "), int(db::roundHalfEven(dept * 7.5)), Qt::AlignLeft},
        {"Quantity", QStringLiteral("QTY"), listWidth(20), Qt::AlignLeft},
        {"Amount", QStringLiteral("Amount "), dept * 2 + 60, Qt::AlignLeft, ui::CellKind::Money},
        {"ChargeSlip", QStringLiteral("ChargeSlip #"), dept * 2 + 160, Qt::AlignLeft},
        {"TransDate", QString(), 2400, {}},
        {"UserID", QString(), -1, {}},
        {"LocationID", QString(), -1, {}},
        {"UserName", QString(), -1, {}},
        {"PackageID", QString(), -1, {}},
        {"DosageID", QString(), -1, {}},
    };
    return table;
}

QString PostedChargesList::cell(int row, const char *key) const
{
    const int col = columns().col(key);
    // Columns past the grid's count, such as dosage when the procedure returns none, read as empty
    // rather than out of range.
    return col < m_list->Cols() ? m_list->TextMatrix(row, col) : QString();
}

bool PostedChargesList::IsTankLine(int row) const
{
    return cell(row, "Dept").trimmed() == QLatin1String("OX") && cell(row, "Item").trimmed() == gParameters().OXTankItemCode();
}

std::optional<PostedLine> PostedChargesList::CurrentLine() const
{
    // a list without lines is disabled by its load and its layout
    const int row = m_list->Row();
    if (!m_list->isEnabled() || row < 1 || row >= m_list->Rows())
        return std::nullopt;
    return PostedLine{cell(row, "Dept"),     cell(row, "Item"),     cell(row, "Description"), cell(row, "Quantity"),
                      cell(row, "Amount"),   cell(row, "ChargeSlip"), cell(row, "TransDate"), cell(row, "UserID"),
                      cell(row, "LocationID"), cell(row, "UserName"), cell(row, "PackageID"), cell(row, "DosageID")};
}

std::optional<PostedLine> PostedChargesList::PickedLine()
{
    // When the kept line can no longer be found, key is handed the message for the nurse and
    // nothing is returned. Otherwise the grid's current row is the picked line.
    if (!m_picked->key(QStringLiteral("The charge you selected is no longer in the list. Please select it again.")))
        return std::nullopt;
    return CurrentLine();
}

bool PostedChargesList::HasPick() const
{
    return m_picked->row() > 0;
}

void PostedChargesList::Load()
{
    // another admission listed: no line of it was picked
    if (m_admission() != m_loadedFor)
        m_picked->forget();
    m_loadedFor = m_admission();
    // Cleared before the read, so after a failed read LoadSlip falls back to a full load.
    m_hasLines = false;
    try {
        // the nurse's line stays current across a reload (after every dialog) wherever it now
        // lies; a new list starts on its last line
        m_picked->reload([this] {
            // The grid is hidden with redraw off while it is rebuilt; two rows leave the heading
            // and one empty line.
            m_list->hide();
            m_list->Clear();
            m_list->setRedraw(false);
            columns().apply(*m_list);
            m_list->setRows(2);
            // With amounts hidden, the column stays in place at width 0, so column keys still line
            // up.
            if (!gIsShowAmount)
                m_list->setColWidth(columns().col("Amount"), 0);
            m_list->show();
            columns().showAmountsAsRead(*m_list);
            const auto [hospNum, idNum] = m_admission();
            const db::Recordset rs = ListPostedCharges(hospNum, idNum, gStationCode);
            // An empty read disables the grid, which CurrentLine and the selection key treat as no
            // lines, and shows the message line instead.
            if (rs.IsEOF()) {
                m_list->setEnabled(false);
                m_message->show();
                m_list->setRows(2);
            } else {
                m_list->setDataSource(rs, ui::FlexGrid::Headings::Keep);
                m_hasLines = true;
                m_message->hide();
                m_list->setEnabled(true);
            }
            m_list->setRedraw(true);
            MarkNegativeLines();
            // Tank lines are painted only when lines were listed, which is exactly when the
            // message is hidden.
            if (gIsAllowOpenCloseTank && m_message->isHidden())
                PaintTankLines();
            m_list->setRow(m_list->Rows() - 1);
        });
    } catch (const std::exception &e) {
        // Redraw and visibility are restored so a failed read does not leave the grid hidden or
        // frozen.
        m_list->setRedraw(true);
        m_list->show();
        ShowErrorNotice(e);
    }
}

void PostedChargesList::LoadSlip(const QString &slipNo)
{
    const QString slip = slipNo.trimmed();
    const int slipCol = columns().col("ChargeSlip");
    std::vector<int> listed; // the slip's rows as the list holds them
    // The swap is tried only for a non-empty slip in a loaded list of the same admission that
    // shows the slip column.
    const bool same = !slip.isEmpty() && m_hasLines && m_admission() == m_loadedFor && slipCol < m_list->Cols();
    if (same)
        for (int r = 1; r < m_list->Rows(); ++r)
            if (m_list->TextMatrix(r, slipCol).trimmed() == slip)
                listed.push_back(r);
    // When every line belongs to the slip, for example 4 lines in a grid of 5 rows, the full Load
    // runs instead.
    if (!same || int(listed.size()) >= m_list->Rows() - 1) {
        Load();
        return;
    }
    try {
        m_picked->reload([&] {
            const auto [hospNum, idNum] = m_admission();
            const db::Recordset rs = ListPostedCharges(hospNum, idNum, gStationCode, slip);
            m_list->setRedraw(false);
            // Rows are removed from the bottom up so the row numbers still to remove do not shift.
            for (auto r = listed.rbegin(); r != listed.rend(); ++r)
                m_list->RemoveItem(*r);
            // the lines come in the list's order, so each goes after the one put in before it
            const int postedAt = rs.fieldIndex(QStringLiteral("TransDate")), onSlip = rs.fieldIndex(QStringLiteral("ChargeSlip"));
            int first = m_list->Rows(), last = 0;
            for (const QVariantList &line : rs.rows()) {
                // Each fresh line goes where rowFor places it by posting time and slip; first and
                // last bound the rows to repaint.
                const int at = rowFor(db::parseStoredDateTime(line[size_t(postedAt)]), line[size_t(onSlip)].toString());
                m_list->addDataSource(db::Recordset(rs.fieldNames(), {line}), at);
                first = qMin(first, at);
                last = at;
            }
            m_list->setRedraw(true);
            m_list->setEnabled(true);
            if (last > 0) {
                MarkNegativeLines(first, last + 1);
                if (gIsAllowOpenCloseTank)
                    PaintTankLines(first, last + 1);
            }
            m_list->setRow(m_list->Rows() - 1);
        });
    } catch (const std::exception &e) {
        m_list->setRedraw(true);
        ShowErrorNotice(e);
    }
}

int PostedChargesList::rowFor(const QDateTime &postedAt, const QString &slip) const
{
    const int dateCol = columns().col("TransDate"), slipCol = columns().col("ChargeSlip");
    // the list is in the procedure's order: by date posted, then slip
    int low = 1, high = m_list->Rows();
    // An upper-bound binary search that returns the first row sorting after the line. With rows
    // posted at 9:00, 9:05 and 9:05 and a 9:05 line whose slip is not below theirs, low goes 1, 3,
    // 4 and ends after both 9:05 rows.
    while (low < high) {
        const int mid = (low + high) / 2;
        const QDateTime at = db::parseStoredDateTime(m_list->TextMatrix(mid, dateCol));
        if (at < postedAt || (at == postedAt && m_list->TextMatrix(mid, slipCol) <= slip))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void PostedChargesList::MarkNegativeLines()
{
    MarkNegativeLines(1, m_list->Rows());
}

void PostedChargesList::PaintTankLines()
{
    PaintTankLines(1, m_list->Rows());
}

void PostedChargesList::MarkNegativeLines(int from, int to)
{
    m_list->hide();
    const int quantity = columns().col("Quantity");
    for (int r = from; r < to; ++r) {
        // A quantity starting with a minus sign marks a credit line, painted red across every
        // column.
        if (!m_list->TextMatrix(r, quantity).startsWith(u'-'))
            continue;
        for (int c = 0; c < m_list->Cols(); ++c)
            m_list->setCellForeColor(r, c, kRed);
    }
    m_list->show();
}

void PostedChargesList::PaintTankLines(int from, int to)
{
    // one read of the admission's tanks serves every line
    const QHash<QString, bool> tanks = ReadTankStates(m_admission().second);
    for (int r = from; r < to; ++r) {
        // Lines posted by AUTO and lines without a positive quantity stay unpainted, as do slips
        // with no tank in the read.
        if (!IsTankLine(r) || cell(r, "UserID").trimmed() == QLatin1String("AUTO") || db::val(cell(r, "Quantity")) <= 0)
            continue;
        const auto tank = tanks.constFind(cell(r, "ChargeSlip"));
        if (tank == tanks.constEnd())
            continue;
        for (int c = 0; c < m_list->Cols(); ++c)
            m_list->setCellBackColor(r, c, *tank ? kOpenGreen : kRed);
    }
}

void PostedChargesList::Click()
{
    const int row = m_list->Row();
    // Close tank is offered only with tanks allowed, on a tank line not posted by AUTO.
    m_closeTank->setEnabled(gIsAllowOpenCloseTank && IsTankLine(row) && cell(row, "UserID") != QLatin1String("AUTO"));
    m_reprint->setEnabled(gIsPrintChargeSlip);
    m_revoke->setEnabled(true);
    m_revoke->setVisible(true);
}

void PostedChargesList::CloseTank()
{
    const int row = m_list->Row();
    if (row < 1 || !IsTankLine(row)) {
        ui::MsgBox(QStringLiteral("Please select oxygen tank to close."), ui::Buttons::OK, ui::Icon::Information, kNotification);
        return;
    }
    const QString idNum = m_admission().second;
    const QString slip = cell(row, "ChargeSlip");
    if (::IsTankClosed(slip, idNum, false))
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to close this tank?"), ui::Buttons::YesNo, ui::Icon::Information,
                   QStringLiteral("Confirmation"), 2) != ui::Answer::Yes)
        return;
    // A sign-in that fails or leaves no user ID ends the close with nothing written.
    if (!ValidateUser() || gValidatedUserId.isEmpty())
        return;
    bool closed = false;
    try {
        GetServerDate();
        // The server clock is read first so the closing time is the server's.
        closed = ::CloseTank(idNum, slip, gValidatedUserId, gServerDate);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    if (closed) {
        ui::MsgBox(QStringLiteral("Tank successfully closed."), ui::Buttons::OK, ui::Icon::Information, kNotification);
        m_closeTank->setEnabled(false);
    } else {
        // another station closed it since the list was read
        ui::MsgBox(QStringLiteral("Sorry, this tank is already closed."), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Warning"));
    }
    // The list is read again after either answer, so colours and buttons match the server.
    Load();
}
