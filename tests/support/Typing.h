#pragma once
#include <QTest>
#include <QWidget>

namespace testsupport {

// Types `text` into `w` one key click per character, as a keyboard sends them: a character
// beyond ASCII ("ñ", a direction mark) comes as its text without a key code, which
// QTest::keyClicks cannot send.
inline void typeKeys(QWidget *w, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, ch.unicode() < 128 ? QTest::asciiToKey(char(ch.unicode())) : Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
}

} // namespace testsupport
