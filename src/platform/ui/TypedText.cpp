/*
 * Cleans text the nurse enters: typedText drops direction marks and turns each Tab into a space.
 * keepTyped connects a one-line box's textEdited so that every edit is rewritten that way, with
 * the caret kept beside the same character.
 */
#include "platform/ui/TypedText.h"

#include <QLineEdit>

namespace ui {

namespace {
const char *kKeptTyped = "keptTyped";
}

bool isDirectionMark(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F;
}

QString typedText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\t')
            out += u' ';
        else if (!isDirectionMark(c))
            out += c;
    }
    return out;
}

void keepTyped(QLineEdit *box)
{
    // The property marks a box that is already connected, so a second call adds no second
    // connection.
    if (box->property(kKeptTyped).toBool())
        return;
    box->setProperty(kKeptTyped, true);
    // textEdited is the nurse's edits only: text the program sets is shown as it is stored
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const QString kept = typedText(text);
        if (kept == text)
            return;
        // The caret goes to the cleaned length of the text before it: in "a", mark, "b" with the
        // caret after b, the caret moves from 3 to 2.
        const int caret = int(typedText(text.left(box->cursorPosition())).size());
        box->setText(kept);
        box->setCursorPosition(caret);
    });
}

} // namespace ui
