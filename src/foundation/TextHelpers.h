#pragma once
#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QVariant>

namespace db { class Money; }
class QProgressBar;
class QTextEdit;

// Trimming in this system removes blanks (spaces) at both ends and nothing else.
QString TrimBlanks(const QString &text);

// Null becomes a single blank; anything else its text. The caller's value is changed too.
QString NullToSpace(QVariant &value);
// Mode 1: the trimmed text padded with blanks to `width`, or the text as passed when the
// trimmed text is not shorter. Any other mode: "".
QString PadRight(const QString &text, qint16 width, qint16 mode);
qint16 GetTrimmedLength(const QString &text);
// An amount as the grids write numbers: "126", "37.5", ".5", "-.25".
QString PlainAmount(db::Money amount);
// True when every character is 0-9; the empty text too.
bool IsAllDigits(const QString &text);
// "Last, First, Middle" into its parts (see the chart and newborn forms).
void SplitNameParts(const QString &text, QString &part1, QString &part2, QString &part3);
// Key-press filters: a dropped key becomes 0.
void FilterDigitKey(qint16 &key);
void FilterNumberKey(qint16 &key);
// Minimum 0 and maximum last - first + 1 (16-bit; an overflow is an error); last 0: no change.
void SetProgressRange(QProgressBar *bar, qint16 first, qint16 last);
// The look of one run of clinical text: face, size in points, colour, bold.
QTextCharFormat ClinicalTextFormat(qint16 size, const QString &fontName, const QColor &colour, bool bold);
// Formats the current selection of the rich text box, then inserts the text after it (or
// before it when `prepend`), so pieces appear in call order each in its own format.
void AppendClinicalText(QTextEdit *box, const QString &text, qint16 size, const QString &fontName, const QColor &colour,
                        bool bold, bool prepend);
