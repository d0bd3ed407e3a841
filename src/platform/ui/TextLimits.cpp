/*
 * Stores and reads a character limit for each text box, and refuses an insert that would pass it.
 * A one-line box's limit is its own maximum length, while a memo's is kept in a dynamic property
 * that setTextLimit writes, so textLimit can read either kind. admitsInsert counts what the box
 * keeps once its selection is replaced, adds the new text, and warns with both counts when the
 * total passes the limit.
 */
#include "platform/ui/TextLimits.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace ui {

namespace {

const char *kMemoLimit = "memoMaxLength";
// A maximum length at or above this counts as unlimited and reads back as 0.
constexpr int kLineEditDefault = 32767; // QLineEdit's own: no limit was set

// Counts are grouped the English way whatever the system locale is, so 12000 shows as "12,000".
QString counted(int n) { return QLocale(QLocale::English).toString(n); }

} // namespace

int textLimit(const QWidget *editor)
{
    if (auto *le = qobject_cast<const QLineEdit *>(editor))
        return le->maxLength() >= kLineEditDefault ? 0 : le->maxLength();
    // A missing property reads as 0, a negative one is raised to 0, and a null editor gives 0;
    // each means any length.
    return qMax(0, editor ? editor->property(kMemoLimit).toInt() : 0);
}

void setTextLimit(QTextEdit *box, int maxLength) { box->setProperty(kMemoLimit, maxLength); }

bool admitsInsert(QWidget *editor, const QString &text)
{
    const int most = textLimit(editor);
    if (most <= 0)
        return true;
    // An editor of any other type counts as empty.
    qsizetype kept = 0;
    if (auto *le = qobject_cast<QLineEdit *>(editor))
        kept = le->text().size() - le->selectedText().size();
    else if (auto *te = qobject_cast<QTextEdit *>(editor))
        kept = te->toPlainText().size() - te->textCursor().selectedText().size();
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(editor))
        kept = pe->toPlainText().size() - pe->textCursor().selectedText().size();
    // With a limit of 100, 90 characters held, 5 selected and 20 pasted, kept is 85 and would is
    // 105, so the paste is refused.
    const qsizetype would = kept + text.size();
    if (would <= most)
        return true;
    MsgBox(QStringLiteral("The text is too long: this box keeps at most %1 characters, and with it the box would hold %2.\r\n\r\n"
                          "Nothing was pasted; shorten the text and paste it again.")
               .arg(counted(most), counted(int(would))),
           Buttons::OK, Icon::Information, kNotification);
    return false;
}

} // namespace ui
