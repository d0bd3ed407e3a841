/*
 * Converts the forms' colour numbers to QColor and back, and converts twips to pixels and back. It
 * also formats and reads dates in the old picture notation. A picture is split once into field and
 * literal tokens by tokenize, and the result is cached per thread by tokensOf. formatParts then
 * writes each token from a date and a time. reformatDate skips building a QDateTime when
 * db::parseStoredParts can split the stored text itself, and displayText hands values that are not
 * strings to db::Field.
 */
#include "platform/ui/Units.h"

#include "platform/db/Field.h"

#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ui {

QColor toQColor(OleColor c)
{
    // A set high bit names a system colour, which takes the nearest role of the application
    // palette; any unlisted one falls back to the window text colour.
    if (c & 0x80000000u) {
        const QPalette p = QApplication::palette();
        switch (c) {
        case SysColor::Window: return p.color(QPalette::Base);
        case SysColor::Highlight: return p.color(QPalette::Highlight);
        case SysColor::HighlightText: return p.color(QPalette::HighlightedText);
        case SysColor::ButtonFace: return p.color(QPalette::Button);
        case SysColor::GrayText: return p.color(QPalette::Disabled, QPalette::Text);
        case SysColor::ButtonText: return p.color(QPalette::ButtonText);
        case SysColor::InfoBackground: return p.color(QPalette::ToolTipBase);
        default: return p.color(QPalette::WindowText);
        }
    }
    // Red comes from the low byte and blue from the third: kBlue, 0xFF0000, gives red 0, green 0,
    // blue 255.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

OleColor fromQColor(const QColor &c)
{
    // Alpha is dropped, and the result never names a system colour.
    return RGB(c.red(), c.green(), c.blue());
}

// Uses the widget's logical DPI, else the primary screen's, else 96 when there is no screen.
static double dpi(const QWidget *w, bool x)
{
    if (w)
        return x ? w->logicalDpiX() : w->logicalDpiY();
    if (const QScreen *s = QGuiApplication::primaryScreen())
        return x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
    return 96.0;
}

// Rounded to the nearest pixel: at 96 DPI, 1440 twips is 96 pixels and 15 twips is 1.
int twipsToPixelsX(int twips, const QWidget *w) { return int(std::lround(twips * dpi(w, true) / 1440.0)); }
int twipsToPixelsY(int twips, const QWidget *w) { return int(std::lround(twips * dpi(w, false) / 1440.0)); }
int pixelsToTwipsX(int pixels, const QWidget *w) { return int(std::lround(pixels * 1440.0 / dpi(w, true))); }
int pixelsToTwipsY(int pixels, const QWidget *w) { return int(std::lround(pixels * 1440.0 / dpi(w, false))); }

namespace {
enum class Tok { Lit, Year4, Year2, Month2, Month1, Day2, Day1, Hour2, Hour1, Min2, Min1, Sec2, Sec1, AmPmUpper, AmPmLower, APUpper, APLower };
struct Token {
    Tok kind;
    QString text;
};

// The length of the run of one letter starting at i, case ignored: "yyyy" from 0 gives 4.
int runOf(const QString &p, int i)
{
    int n = 1;
    while (i + n < p.size() && p[i + n].toLower() == p[i].toLower())
        ++n;
    return n;
}

std::vector<Token> tokenize(const QString &p)
{
    std::vector<Token> out;
    for (int i = 0; i < p.size();) {
        const QChar c = p[i].toLower();
        // The AM/PM markers are matched before letter runs, so their letters are not read as a
        // month or as literals. Only the exact upper case gives upper-case output; any other
        // casing gives lower case.
        if (p.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseSensitive) == 0) { out.push_back({Tok::AmPmUpper, {}}); i += 5; continue; }
        if (p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) { out.push_back({Tok::AmPmLower, {}}); i += 5; continue; }
        if (p.mid(i, 3) == QLatin1String("A/P")) { out.push_back({Tok::APUpper, {}}); i += 3; continue; }
        if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) { out.push_back({Tok::APLower, {}}); i += 3; continue; }
        const int n = runOf(p, i);
        Tok k = Tok::Lit;
        // A run of three or more y's is the four-digit year. Letters other than y, m, d, h, n and
        // s are literals.
        if (c == u'y') k = n >= 3 ? Tok::Year4 : Tok::Year2;
        else if (c == u'm') k = n >= 2 ? Tok::Month2 : Tok::Month1;
        else if (c == u'd') k = n >= 2 ? Tok::Day2 : Tok::Day1;
        else if (c == u'h') k = n >= 2 ? Tok::Hour2 : Tok::Hour1;
        else if (c == u'n') k = n >= 2 ? Tok::Min2 : Tok::Min1;
        else if (c == u's') k = n >= 2 ? Tok::Sec2 : Tok::Sec1;
        if (k == Tok::Lit) {
            // Adjacent literal characters merge into one token.
            if (!out.empty() && out.back().kind == Tok::Lit) out.back().text += p[i];
            else out.push_back({Tok::Lit, QString(p[i])});
            ++i;
        } else {
            out.push_back({k, {}});
            i += n;
        }
    }
    // "m" next to an hour or before seconds is minutes
    int lastField = -1;
    for (int t = 0; t < int(out.size()); ++t) {
        Token &tk = out[size_t(t)];
        if (tk.kind == Tok::Lit) continue;
        if (tk.kind == Tok::Month2 || tk.kind == Tok::Month1) {
            // Only the nearest field before counts, with literals skipped: in "mm/dd/yyyy hh:mm"
            // the last mm follows an hour and becomes minutes, while the first stays the month.
            bool afterHour = lastField >= 0 && (out[size_t(lastField)].kind == Tok::Hour2 || out[size_t(lastField)].kind == Tok::Hour1);
            bool beforeSec = false;
            // Only the next field counts, so the mm in "mm:ss" is minutes.
            for (int u = t + 1; u < int(out.size()); ++u) {
                if (out[size_t(u)].kind == Tok::Lit) continue;
                beforeSec = out[size_t(u)].kind == Tok::Sec2 || out[size_t(u)].kind == Tok::Sec1;
                break;
            }
            if (afterHour || beforeSec)
                tk.kind = tk.kind == Tok::Month2 ? Tok::Min2 : Tok::Min1;
        }
        lastField = t;
    }
    return out;
}
// The tokens of `picture`, worked out once: a list formats every row with the same picture or two.
const std::vector<Token> &tokensOf(const QString &picture)
{
    // Kept per thread and emptied whole once it holds 64 pictures, so free-form pictures cannot
    // grow it without bound.
    static thread_local QHash<QString, std::vector<Token>> known;
    auto it = known.constFind(picture);
    if (it == known.cend()) {
        if (known.size() >= 64)
            known.clear();
        it = known.insert(picture, tokenize(picture));
    }
    return *it;
}
} // namespace

namespace {
// `v` in at least `width` digits, zeros in front.
void appendNumber(QString &out, int v, int width)
{
    // Four digits fit the fast path; other values go through arg. The width is a minimum: 7 at
    // width 2 gives "07", while 2024 at width 2 stays "2024".
    if (v < 0 || v > 9999) {
        out += QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
        return;
    }
    char digits[4];
    int n = 0;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int i = n; i < width; ++i)
        out += u'0';
    while (n > 0)
        out += QLatin1Char(digits[--n]);
}

QString formatParts(const QDate &d, const QTime &tm, const std::vector<Token> &toks)
{
    bool twelve = false;
    for (const auto &t : toks)
        if (t.kind >= Tok::AmPmUpper) twelve = true;
    int h = tm.hour();
    // 13:05 gives hour 1, 0:05 gives 12, and 12:05 stays 12; pm is taken from the 24-hour value.
    if (twelve) { h %= 12; if (h == 0) h = 12; }
    const bool pm = tm.hour() >= 12;
    QString out;
    out.reserve(24);
    for (const auto &t : toks) {
        switch (t.kind) {
        case Tok::Lit: out += t.text; break;
        case Tok::Year4: appendNumber(out, d.year(), 4); break;
        // 2024 gives 24, and 2005 gives 05.
        case Tok::Year2: appendNumber(out, d.year() % 100, 2); break;
        case Tok::Month2: appendNumber(out, d.month(), 2); break;
        case Tok::Month1: appendNumber(out, d.month(), 1); break;
        case Tok::Day2: appendNumber(out, d.day(), 2); break;
        case Tok::Day1: appendNumber(out, d.day(), 1); break;
        case Tok::Hour2: appendNumber(out, h, 2); break;
        case Tok::Hour1: appendNumber(out, h, 1); break;
        case Tok::Min2: appendNumber(out, tm.minute(), 2); break;
        case Tok::Min1: appendNumber(out, tm.minute(), 1); break;
        case Tok::Sec2: appendNumber(out, tm.second(), 2); break;
        case Tok::Sec1: appendNumber(out, tm.second(), 1); break;
        case Tok::AmPmUpper: out += pm ? QStringLiteral("PM") : QStringLiteral("AM"); break;
        case Tok::AmPmLower: out += pm ? QStringLiteral("pm") : QStringLiteral("am"); break;
        case Tok::APUpper: out += pm ? QStringLiteral("P") : QStringLiteral("A"); break;
        case Tok::APLower: out += pm ? QStringLiteral("p") : QStringLiteral("a"); break;
        }
    }
    return out;
}
} // namespace

QString formatDate(const QDateTime &dt, const QString &picture)
{
    if (!dt.isValid())
        return {};
    return formatParts(dt.date(), dt.time(), tokensOf(picture));
}

QString reformatDate(const QString &text, const QString &picture)
{
    QDate d;
    QTime tm;
    // A stored form is split straight into a date and a wall-clock time; any other text goes
    // through parseDate.
    if (!db::parseStoredParts(text, &d, &tm))
        return formatDate(parseDate(text), picture);
    return formatParts(d, tm, tokensOf(picture));
}

QString formatDate(const QDate &d, const QString &picture)
{
    // A bare date is formatted as midnight.
    return formatDate(QDateTime(d, QTime(0, 0)), picture);
}

QDateTime parseDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Month, day and a four-digit year, then an optional time h:mm with optional seconds and an
    // optional AM/PM.
    static const QRegularExpression monthFirst(QStringLiteral(
        R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$)"));
    const auto m = monthFirst.match(t);
    if (m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        // "2/30/2024" fails here and gives an invalid result; it is not retried as a stored form.
        if (!d.isValid())
            return {};
        int h = m.captured(4).toInt();
        const QString ap = m.captured(7).toUpper();
        if (!ap.isEmpty()) {
            // With AM or PM the hour must be 1-12: "12:30 AM" gives 00:30 and "1:15 PM" gives
            // 13:15. Without either, the hour is read on the 24-hour clock, and QTime rejects what
            // is out of range.
            if (h < 1 || h > 12) return {};
            if (ap == QLatin1String("PM") && h != 12) h += 12;
            if (ap == QLatin1String("AM") && h == 12) h = 0;
        }
        const QTime tm(h, m.captured(5).toInt(), m.captured(6).toInt());
        if (!tm.isValid())
            return {};
        return QDateTime(d, tm);
    }
    // Text that is not month-first is tried as the stored forms.
    return db::parseStoredDateTime(t);
}

QString displayText(const QVariant &v)
{
    // Values of any other type are formatted by db::Field under an empty name.
    if (v.typeId() == QMetaType::QString) // most of a list's cells: shown as they are
        return v.toString();
    return db::Field(QString(), v).text();
}

} // namespace ui
