#pragma once
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QWidget;

namespace ui {

// A command button named as the windows know it; Enter elsewhere in the form does not
// press it unless it is made the default.
QPushButton *button(QWidget *parent, const char *name, const QString &caption);
// A date picker showing "mm/dd/yyyy" with a drop-down calendar, wide enough for its date.
QDateEdit *datePicker(QWidget *parent, const char *name);
// A one-line text box named as the windows know it, taking at most `maxLength` characters (0: any
// length, as a memo).
QLineEdit *textBox(QWidget *parent, const char *name, int maxLength);
// A read-only box that shows one blank until it is filled; `minWidth` in pixels, 0 for none.
QLineEdit *readOnlyBox(QWidget *parent, const char *name, int minWidth = 0);
// A multi-line box that takes plain text only (pasted formatting is dropped) and keeps at
// most `maxLength` characters (0: any length): typing stops at the limit, and a paste or drop
// that would go past it is refused whole with the limit named. Text set by the program is cut.
// Tab moves on to the next box; Enter starts a new line unless the form makes it do otherwise.
// What the nurse types, pastes or drops is kept to ui::typedText. Every multi-line box of the
// program is made here or by plainMemo.
QTextEdit *memo(QWidget *parent, const char *name, int maxLength = 0);
// The same box over a QPlainTextEdit, for long texts shown and edited as plain lines.
QPlainTextEdit *plainMemo(QWidget *parent, const char *name);
// Changes the most characters memo `box` keeps (0: any length), cutting what it holds now;
// its tool tip names the limit.
void setMemoLimit(QTextEdit *box, int maxLength);
// A caption placed in `buddy`'s parent; its mnemonic moves the focus to `buddy`.
QLabel *label(const QString &text, QWidget *buddy);
// A frameless scroll area in `parent` holding `body`: the body takes the area's whole size
// while it fits and scrolls where it cannot shrink further, so nothing of it is ever cut.
QScrollArea *scrollingBody(QWidget *body, QWidget *parent);

} // namespace ui
