#pragma once
#include <QString>

class QTextEdit;
class QWidget;

namespace ui {

// The most characters text box `editor` keeps: a one-line box's maximum length, a memo's
// limit (see ui::memo); 0 for any length.
int textLimit(const QWidget *editor);
// Sets the most characters memo `box` keeps (0: any length).
void setTextLimit(QTextEdit *box, int maxLength);

// True when `text`, put in place of `editor`'s selection, keeps the box within its limit.
// Otherwise the nurse is told the limit and how long the text would have made it, nothing is
// inserted, and false: a paste is refused whole rather than cut where the limit falls.
bool admitsInsert(QWidget *editor, const QString &text);

} // namespace ui
