#pragma once
#include <QString>

class QLineEdit;

namespace ui {

// The marks that turn the direction of the text after them (U+202A-U+202E, U+2066-U+2069,
// U+200E, U+200F): one pasted into a note would show the rest of it backwards.
bool isDirectionMark(QChar c);

// What a box keeps of text the nurse typed, pasted or dropped: the direction marks go, and a Tab
// becomes a space, since no box lets her type one (Tab moves on) and a pasted one would look
// like spaces yet search and print as something else. Every other character stays as it came,
// the apostrophe too: every statement is bound, so nothing needs it gone.
QString typedText(const QString &text);

// Holds every edit the nurse makes in `box` to typedText. The key filter (installKeyFilter) does
// it for every one-line box shown after it; the memos do it themselves (ui::memo).
void keepTyped(QLineEdit *box);

} // namespace ui
