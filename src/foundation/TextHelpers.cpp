/*
 * Text, key and widget helpers for the windows: trimming only the space character, turning
 * database values into text, splitting comma-separated names, filtering typed key codes, sizing
 * progress bars, inserting formatted clinical text and printing money without its leading zero.
 */
#include "foundation/TextHelpers.h"
#include "platform/db/values/Quantity.h"
#include "platform/db/WholeNumbers.h"
#include "platform/db/values/Numeric.h"

#include <QProgressBar>
#include <QTextCursor>
#include <QTextEdit>

// Trims only U+0020, unlike QString::trimmed; for example " a\t " becomes "a\t", with the tab
// kept.
QString TrimBlanks(const QString &text)
{
    int b = 0, e = int(text.size());
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return text.mid(b, e - b);
}

// Rewrites `value` in place as well as returning it: a null or invalid value becomes one space, a
// double becomes its 15-significant-digit text (0.1 stays "0.1"), and anything else becomes its
// string form.
QString NullToSpace(QVariant &value)
{
    if (!value.isValid() || value.isNull())
        value = QStringLiteral(" ");
    else if (value.typeId() == QMetaType::Double)
        value = QString::number(value.toDouble(), 'g', 15);
    else
        value = value.toString();
    return value.toString();
}

QString PadRight(const QString &text, qint16 width, qint16 mode)
{
    // Any mode other than 1 gives an empty string.
    if (mode != 1)
        return {};
    const QString t = TrimBlanks(text);
    // Only text shorter than `width` once trimmed is padded; longer text comes back untrimmed.
    // With width 3, " ab " gives "ab " but " abcd" gives " abcd".
    if (t.size() < width)
        return t + QString(width - t.size(), u' ');
    return text;
}

qint16 GetTrimmedLength(const QString &text)
{
    return db::toInt16(double(TrimBlanks(text).size()));
}

bool IsAllDigits(const QString &text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void SplitNameParts(const QString &text, QString &part1, QString &part2, QString &part3)
{
    // Splits at the first comma, then splits the rest at its next comma; "A , B, C, D" gives "A",
    // "B" and "C, D".
    const int first = text.indexOf(u',');
    if (first < 0) {
        part1 = TrimBlanks(text);
        part2.clear();
        part3.clear();
        return;
    }
    part1 = TrimBlanks(text.left(first));
    const QString rest = TrimBlanks(text.mid(first + 1));
    const int second = rest.indexOf(u',');
    if (second < 0) {
        part2 = rest;
        part3.clear();
    } else {
        part2 = TrimBlanks(rest.left(second));
        part3 = TrimBlanks(rest.mid(second + 1));
    }
}

void FilterDigitKey(qint16 &key)
{
    // Zeroes every code except 0, 8 and 48 to 57 (backspace and the ASCII digits); negative codes
    // pass through unchanged.
    if ((key >= 1 && key <= 7) || (key >= 9 && key <= 47) || key > 57)
        key = 0;
}

void FilterNumberKey(qint16 &key)
{
    // Like FilterDigitKey, but 46 and 47 ('.' and '/') also pass.
    if ((key >= 1 && key <= 7) || (key >= 9 && key <= 45) || key > 57)
        key = 0;
}

void SetProgressRange(QProgressBar *bar, qint16 first, qint16 last)
{
    // A `last` of 0 leaves the bar unchanged; otherwise its range becomes 0 to last - first + 1,
    // so 3 to 7 gives 0 to 5.
    if (last == 0)
        return;
    const qint16 span = db::toInt16(double(last) - double(first) + 1.0);
    bar->setMinimum(0);
    bar->setMaximum(span);
}

QTextCharFormat ClinicalTextFormat(qint16 size, const QString &fontName, const QColor &colour, bool bold)
{
    QTextCharFormat format;
    format.setFontFamilies({fontName});
    format.setForeground(colour);
    format.setFontPointSize(size);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

void AppendClinicalText(QTextEdit *box, const QString &text, qint16 size, const QString &fontName, const QColor &colour,
                        bool bold, bool prepend)
{
    // Keeps the current selection and puts `text` before or after it, all in the one format; with
    // nothing selected, it inserts at the cursor.
    QTextCursor cursor = box->textCursor();
    const QString selected = cursor.selectedText();
    cursor.insertText(prepend ? text + selected : selected + text, ClinicalTextFormat(size, fontName, colour, bold));
    box->setTextCursor(cursor);
}

QString PlainAmount(db::Money amount)
{
    // Drops the zero before the decimal point, so text such as "0.50" becomes ".50" and "-0.50"
    // becomes "-.50".
    QString s = db::Quantity::fromHundredths(amount.centavos()).toString();
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}
