/*
 * Counts the unsaved lines of an entry grid and asks before the window is left. The Exit button,
 * the close box and program exit all go through AskToLeave. LeaveQuestion keeps m_answered so that
 * a Yes given on the button is not asked again when close() reaches mayClose.
 */
#include "billing/TypedLines.h"
#include "foundation/MainWindowHooks.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QWidget>

TypedLines TypedLinesOf(const ui::EntryGrid &entry)
{
    TypedLines lines;
    // Counting starts at row 1; row 0 is never read.
    for (int r = 1; r < entry.grid().Rows(); ++r) {
        if (!entry.RowHasData(r))
            continue;
        ++lines.count;
        lines.total += db::Money::parse(entry.table().text(entry.grid(), r, "Amount").trimmed());
    }
    return lines;
}

bool AskToLeave(const QString &question, const QString &baby, const TypedLines &lines)
{
    // With nothing typed, the plain question is asked with Ask's own defaults.
    if (lines.count == 0)
        return ui::Ask(question);
    const QString words = QStringLiteral("%1\n\nThe %2 %3 typed for %4, total %5, will not be posted.")
                              .arg(question)
                              .arg(lines.count)
                              .arg(lines.count == 1 ? QStringLiteral("line") : QStringLiteral("lines"), baby, lines.total.toDisplay());
    return ui::Ask(words, ui::Icon::Question, ui::kConfirmation, 2);
}

void LeaveQuestion::leave()
{
    if (!AskToLeave(m_question, m_baby(), m_lines()))
        return;
    // The flag is set before close() so that mayClose, called during the close, does not ask a
    // second time. If the close is refused, the flag is reset so a later close box asks again.
    m_answered = true;
    if (!m_window.close())
        m_answered = false;
}

bool LeaveQuestion::mayClose()
{
    if (m_answered)
        return true;
    const TypedLines lines = m_lines();
    return lines.count == 0 || AskToLeave(m_question, m_baby(), lines);
}

UnsavedWork::AtExit LeaveAtExit(QWidget &window, const QString &question, const QString &baby, const TypedLines &lines)
{
    if (lines.count == 0)
        return UnsavedWork::AtExit::Nothing;
    // A window hosted as a child is brought into view by the main window's hook. Otherwise the
    // window is shown and raised directly.
    if (mainWindowHooks().showChild && !window.isWindow())
        mainWindowHooks().showChild(&window);
    else
        window.show(), window.raise();
    return AskToLeave(question, baby, lines) ? UnsavedWork::AtExit::Dropped : UnsavedWork::AtExit::Kept;
}
