#pragma once
// What leaving a billing entry window would drop: the lines typed in its grid and not saved.
// Every such window asks the same question, on its Exit or Close button and when the program
// ends, naming the baby, the lines and their total, No the default: an Enter meant for the
// grid never drops a line.
#include "foundation/UnsavedWork.h"
#include "platform/db/values/Money.h"

#include <QString>
#include <functional>
#include <utility>

class QWidget;
namespace ui { class EntryGrid; }

struct TypedLines {
    int count = 0;   // rows holding anything typed
    db::Money total; // of their amounts, as shown
};
TypedLines TypedLinesOf(const ui::EntryGrid &entry);

// `question` ("Are you sure you want to leave Post Charges?") as it stands when nothing is
// typed; with typed lines, the lines that would go, for `baby` ("LAST, FIRST (id)"), and "No"
// the default: "... The 1 line typed for DELOS SANTOS, TWIN A (126003), total 2,500.00, will
// not be posted." True on Yes.
bool AskToLeave(const QString &question, const QString &baby, const TypedLines &lines);

// The same question when the program ends: nothing asked without typed lines; else `window`
// is shown first, so the nurse sees what she is asked about.
UnsavedWork::AtExit LeaveAtExit(QWidget &window, const QString &question, const QString &baby, const TypedLines &lines);

// A work-area window's ways out, each asking the one question once: its Exit or Close
// button, its close box, the program's end. `baby` and `lines` are read when it asks.
class LeaveQuestion {
public:
    LeaveQuestion(QWidget &window, QString question, std::function<QString()> baby, std::function<TypedLines()> lines)
        : m_window(window), m_question(std::move(question)), m_baby(std::move(baby)), m_lines(std::move(lines))
    {
    }
    // The button: asks, and closes the window on Yes.
    void leave();
    // From the window's closeEvent: true when it may go (asked unless the button just did).
    bool mayClose();
    UnsavedWork::AtExit atExit() const { return LeaveAtExit(m_window, m_question, m_baby(), m_lines()); }

private:
    QWidget &m_window;
    QString m_question;
    std::function<QString()> m_baby;
    std::function<TypedLines()> m_lines;
    bool m_answered = false; // the button asked, the close under way
};
