#include "components/Encryption.h"

static int ansiCode(QChar c)
{
    return c.unicode() <= 255 ? c.unicode() : int('?');
}

QString ScrambleText(const QString &mode, const QString &key, const QString &text)
{
    if (key.isEmpty())
        return {};
    const int keyLen = int(key.size());
    int keyPos = 0;
    auto nextKeyCode = [&] {
        keyPos = keyPos >= keyLen ? 1 : keyPos + 1;
        return ansiCode(key[keyPos - 1]);
    };
    if (mode == QLatin1String("E")) {
        int previous = 91;
        QString out = QStringLiteral("5B");
        for (QChar c : text) {
            int value = (ansiCode(c) + previous) % 255;
            value ^= nextKeyCode();
            out += QStringLiteral("%1").arg(value, 2, 16, QLatin1Char(' ')).toUpper();
            previous = value;
        }
        return out;
    }
    if (mode == QLatin1String("D")) {
        bool ok = false;
        int previous = text.left(2).trimmed().toInt(&ok, 16);
        QString out;
        for (int i = 2; i + 1 < text.size() + 1 && i < text.size(); i += 2) {
            const int c = text.mid(i, 2).trimmed().toInt(&ok, 16);
            const int t = nextKeyCode() ^ c;
            const int code = t <= previous ? t + 255 - previous : t - previous;
            out += QChar(code);
            previous = c;
        }
        return out;
    }
    return {};
}
