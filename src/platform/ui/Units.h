#pragma once
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariant>

class QWidget;

namespace ui {

// Colours as the system's numbers: blue in the high byte, red in the low byte
// (16704197 is RGB 197, 226, 254). Numbers from 0x80000000 name a system colour.
using OleColor = quint32;

namespace SysColor {
constexpr OleColor Window = 0x80000005;
constexpr OleColor WindowText = 0x80000008;
constexpr OleColor Highlight = 0x8000000D;
constexpr OleColor HighlightText = 0x8000000E;
constexpr OleColor ButtonFace = 0x8000000F;
constexpr OleColor GrayText = 0x80000011;
constexpr OleColor ButtonText = 0x80000012;
constexpr OleColor InfoBackground = 0x80000018; // the tool tip's
} // namespace SysColor
// The plain colours the forms name; a form takes them with `using ui::kRed;`.
constexpr OleColor kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0;

constexpr OleColor RGB(int r, int g, int b)
{
    return OleColor(r & 0xFF) | (OleColor(g & 0xFF) << 8) | (OleColor(b & 0xFF) << 16);
}
QColor toQColor(OleColor c);

// The yellow blink of the notice and precautions buttons: light to dark and back, one step a tick.
inline constexpr OleColor kYellowBlink[12] = {RGB(255, 255, 192), RGB(255, 255, 128), RGB(255, 255, 0), RGB(192, 192, 0),
                                              RGB(128, 128, 0),   RGB(64, 64, 0),     RGB(64, 64, 0),   RGB(128, 128, 0),
                                              RGB(192, 192, 0),   RGB(255, 255, 0),   RGB(255, 255, 128), RGB(255, 255, 192)};
OleColor fromQColor(const QColor &c);

// 1440 twips to the inch, at the screen's logical DPI (or the widget's, when given).
int twipsToPixelsX(int twips, const QWidget *w = nullptr);
int twipsToPixelsY(int twips, const QWidget *w = nullptr);
int pixelsToTwipsX(int pixels, const QWidget *w = nullptr);
int pixelsToTwipsY(int pixels, const QWidget *w = nullptr);

// Date pictures in the old notation: "mm/dd/yyyy", "mm/dd/yyyy hh:mm:ss AM/PM",
// "hh:mm AM/PM", "yyyy/mm/dd", "yyyy-mm", "YYYY MM DD hh:mm:ss". "mm" right after an
// hour or before seconds is minutes, otherwise the month; with AM/PM the hour runs 1-12.
// An invalid date-time gives "".
QString formatDate(const QDateTime &dt, const QString &picture);
QString formatDate(const QDate &d, const QString &picture);

// Reads a date typed or shown in the old month-first forms ("mm/dd/yyyy",
// "m/d/yyyy h:mm:ss AM", "mm/dd/yyyy hh:mm") or the stored ISO forms. Invalid when it
// does not parse.
QDateTime parseDate(const QString &text);
// formatDate(parseDate(text), picture), for lists of many values: a stored form is
// formatted from its date and wall-clock time, with no time-zone look-up per value.
QString reformatDate(const QString &text, const QString &picture);

// The text a grid or list shows for a stored value: Null is "", dates as the database
// layer writes them, numbers without a trailing ".0".
QString displayText(const QVariant &v);

} // namespace ui
