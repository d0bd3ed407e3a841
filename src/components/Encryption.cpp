#include "components/Encryption.h"

// Windows code page 1252 differs from Latin-1 only in 0x80 to 0x9F. The five codes it leaves
// unassigned stand for the control characters of the same number, as Windows maps them.
static constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character's code in code page 1252; "?" for a character the code page lacks.
static int ansiCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return 0x80 + i;
    return int('?');
}

static QChar ansiChar(int code)
{
    return code >= 0x80 && code < 0xA0 ? QChar(kCp1252High[code - 0x80]) : QChar(code);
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
            out += ansiChar(code);
            previous = c;
        }
        return out;
    }
    return {};
}
