#include "platform/report/ReportDocument.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/values/Money.h"
#include "platform/report/ReportChart.h"
#include "platform/report/ReportCrossTab.h"
#include "platform/report/ReportError.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <limits>

namespace report {

namespace {

// The words of a line of text, broken at blanks, except that a date keeps its time and a
// time its AM or PM: "12/14/2026 10:15 AM" is one word, never printed on two lines.
QStringList wordsOf(const QString &paragraph)
{
    static const QRegularExpression date(QStringLiteral("^\\d{1,4}[/-]\\d{1,2}[/-]\\d{1,4}$"));
    static const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?$"));
    static const QRegularExpression half(QStringLiteral("^[AaPp][Mm]$"));
    QStringList words;
    QString last; // the last token: what the next may join
    for (const QString &token : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        const bool joins = !words.isEmpty()
                           && ((time.match(token).hasMatch() && date.match(last).hasMatch())
                               || (half.match(token).hasMatch() && time.match(last).hasMatch()));
        if (joins)
            words.last() += u' ' + token;
        else
            words << token;
        last = token;
    }
    return words;
}

// A line of rich text as laid out: where it stands in the document, and its words.
struct TextLine {
    double top, bottom;
    int block;
    QString text;
};

std::vector<TextLine> textLines(const QTextDocument &doc)
{
    std::vector<TextLine> out;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    int n = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++n) {
        const QTextLayout *lines = block.layout();
        if (!lines || lines->lineCount() == 0)
            continue;
        const double top = layout->blockBoundingRect(block).top() - lines->lineAt(0).y();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            out.push_back({top + line.y(), top + line.y() + line.height(), n,
                           block.text().mid(line.textStart(), line.textLength())});
        }
    }
    return out;
}

// The lowest end of a line of `lines` within (from, to] that cuts no other line in two; `from`
// when there is none.
double lineBreakWithin(const std::vector<TextLine> &lines, double from, double to)
{
    double best = from;
    for (const TextLine &l : lines) {
        const double y = l.bottom;
        if (y <= best || y > to)
            continue;
        const bool cuts = std::any_of(lines.begin(), lines.end(),
                                      [y](const TextLine &o) { return o.top < y - 0.5 && o.bottom > y + 0.5; });
        if (!cuts)
            best = y;
    }
    return best;
}

} // namespace

struct ReportDocument::Band {
    enum Kind { Html, Headings, GroupHeading, Detail, GroupFooter, Total, Gap, Chart };
    explicit Band(Kind k = Gap, int tableIndex = -1, int groupLevel = 0, double h = 0)
        : kind(k), table(tableIndex), level(groupLevel), height(h) {}
    Kind kind;
    int table;
    int level;
    bool shade = false;
    double height;
    QStringList cells;  // per column
    QString text;       // group heading, or the label of a total row
    int labelSpan = 0;  // columns the label of a total row covers
    std::shared_ptr<QTextDocument> doc;
    std::shared_ptr<const ChartData> chart;
    bool inTree = true; // a group heading repeated on a cross-tab's later band is not
};

// How tall texts stand in the report's fonts.
struct ReportDocument::Metrics {
    QFontMetricsF fm, fmBold;
    double pad = 36, vpad = 14;
    double line = 0, lineBold = 0;

    Metrics(const QFont &font, const QFont &bold) : fm(font), fmBold(bold)
    {
        line = fm.boundingRect(QRectF(0, 0, 1e7, 1e7), Qt::TextWordWrap, QStringLiteral("Xg")).height();
        lineBold = fmBold.boundingRect(QRectF(0, 0, 1e7, 1e7), Qt::TextWordWrap, QStringLiteral("Xg")).height();
    }

    // A long report repeats its dates, codes and names on every page: each distinct text is
    // measured once per font.
    mutable QHash<QString, double> widths[2]; // plain, bold
    double advance(const QString &text, bool bold) const
    {
        QHash<QString, double> &known = widths[bold ? 1 : 0];
        if (const auto it = known.constFind(text); it != known.cend())
            return *it;
        const double w = (bold ? fmBold : fm).horizontalAdvance(text);
        known.insert(text, w);
        return w;
    }

    // The lines a cell's text is drawn on: broken at blanks and line ends only, so a word
    // stays whole; a word wider than the cell (only where the page cannot widen its column)
    // is broken where it must.
    QStringList lines(const QString &text, double width, bool bold) const
    {
        const QFontMetricsF &m = bold ? fmBold : fm;
        if (!text.contains(u'\n') && advance(text, bold) <= width)
            return {text};
        QStringList out;
        for (const QString &paragraph : text.split(u'\n')) {
            QString current;
            for (QString word : wordsOf(paragraph)) {
                const QString joined = current.isEmpty() ? word : current + u' ' + word;
                if (advance(joined, bold) <= width) {
                    current = joined;
                    continue;
                }
                if (!current.isEmpty())
                    out << current;
                while (word.size() > 1 && advance(word, bold) > width) {
                    qsizetype fits = 1;
                    while (fits + 1 < word.size() && m.horizontalAdvance(word.left(fits + 1)) <= width)
                        ++fits;
                    out << word.left(fits);
                    word = word.mid(fits);
                }
                current = word;
            }
            out << current;
        }
        return out;
    }

    double textHeight(const QString &text, double width, bool bold) const
    {
        const double one = bold ? lineBold : line;
        if (text.isEmpty() || (!text.contains(u'\n') && advance(text, bold) <= width))
            return one;
        return one * double(lines(text, width, bold).size());
    }

    // The width the text's widest word needs, 0 when the whole text fits in `width`.
    double widestWord(const QString &text, double width, bool bold) const
    {
        if (text.isEmpty() || (!text.contains(u'\n') && advance(text, bold) <= width))
            return 0;
        double widest = 0;
        for (const QString &word : wordsOf(QString(text).replace(u'\n', u' ')))
            widest = std::max(widest, advance(word, bold));
        return widest;
    }

    double rowHeight(const QStringList &cells, const QList<double> &widths, bool bold) const
    {
        double h = 0;
        for (int c = 0; c < cells.size(); ++c)
            h = std::max(h, textHeight(cells[c], widths[c] - 2 * pad, bold));
        return h + 2 * vpad;
    }
};

namespace {

double unitsFromMm(double mm) { return mm * kUnitsPerInch / 25.4; }

// Rich text is laid out as if on a 1200 dpi device, so that its point sizes match the
// layout units of the cells.
QPaintDevice *layoutDevice()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kUnitsPerInch / 0.0254);
        i.setDotsPerMeterX(dotsPerMeter);
        i.setDotsPerMeterY(dotsPerMeter);
        return i;
    }();
    return &image;
}

// The reports' own typeface, never the workstation's default font: a page breaks the same on
// every workstation. Liberation Sans keeps the measures of the face the report files were
// drawn for; scripts/run installs it.
QFont reportTypeface()
{
    QFont f(QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont reportFont(double points, bool bold = false)
{
    QFont f = reportTypeface();
    f.setPixelSize(qMax(1, qRound(points * kUnitsPerInch / 72.0)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

std::shared_ptr<QTextDocument> richText(const QString &html, double points, double width)
{
    auto doc = std::make_shared<QTextDocument>();
    doc->documentLayout()->setPaintDevice(layoutDevice());
    QFont f = reportTypeface();
    f.setPointSizeF(points);
    doc->setDefaultFont(f);
    doc->setDocumentMargin(0);
    doc->setHtml(html);
    doc->setTextWidth(width);
    return doc;
}

bool isNumberPicture(const QString &format) { return format.contains(u'0') || format.contains(u'#'); }

int pictureDecimals(const QString &format)
{
    const qsizetype dot = format.indexOf(u'.');
    int decimals = 0;
    if (dot >= 0)
        for (qsizetype i = dot + 1; i < format.size() && (format[i] == u'0' || format[i] == u'#'); ++i)
            ++decimals;
    return decimals;
}

// Numbers of a column are added and rounded exactly, in millionths, so that totals carry no
// binary noise and a total of whole-centavo lines is the sum of the lines as printed.
constexpr int kExactDecimals = 6;
constexpr qint64 kMillion = 1000000;

// The value in millionths, or nothing for a value that is not a number or too large.
std::optional<qint64> millionths(const QVariant &v)
{
    // Money reads decimal text exactly (half to even past its last place); with the point
    // moved four places right, its centavos are the value's millionths.
    auto fromText = [](const QString &text) -> std::optional<qint64> {
        if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
        const qsizetype dot = text.indexOf(u'.');
        const QString frac = dot < 0 ? QString() : text.mid(dot + 1);
        bool ok = false;
        const db::Money m = db::Money::parse(
            (dot < 0 ? text : text.left(dot)) + (frac + QStringLiteral("0000")).left(4) + u'.' + frac.mid(4), &ok);
        return ok ? std::optional<qint64>(m.centavos()) : std::nullopt;
    };
    const bool binary = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    if (!binary)
        if (auto m = fromText(v.toString().trimmed()))
            return m;
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok || !std::isfinite(x) || std::abs(x) >= 1e12)
        return std::nullopt;
    if (binary && x == std::trunc(x)) // a whole number, as most quantities are: no noise to drop
        return qint64(x) * kMillion;
    return fromText(QString::number(x, 'f', kExactDecimals)); // drops the binary noise, as Money does
}

// `m` millionths divided by `divisor`, rounded once to `decimals` places, half to even as
// the money type rounds; the result in millionths.
qint64 roundExact(qint64 m, qint64 divisor, int decimals)
{
    qint64 unit = 1;
    for (int i = std::min(decimals, kExactDecimals); i < kExactDecimals; ++i)
        unit *= 10;
    const qint64 den = divisor * unit;
    const qint64 a = m < 0 ? -m : m;
    qint64 q = a / den;
    const qint64 r = a % den;
    if (r > den - r || (r == den - r && q % 2 == 1))
        ++q;
    return (m < 0 ? -q : q) * unit;
}

// A "#" after the point is a place printed only when it is not a trailing zero.
QString dropOptionalPlaces(QString text, const QString &format)
{
    const qsizetype dot = format.indexOf(u'.');
    if (dot < 0)
        return text;
    int required = 0;
    while (dot + 1 + required < format.size() && format[dot + 1 + required] == u'0')
        ++required;
    for (int shown = pictureDecimals(format); shown > required && text.endsWith(u'0'); --shown)
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

bool grouped(const QString &format)
{
    const qsizetype dot = format.indexOf(u'.');
    return format.left(dot < 0 ? format.size() : dot).contains(u',');
}

QString formatNumber(double v, const QString &format)
{
    QLocale l(QLocale::English, QLocale::UnitedStates);
    l.setNumberOptions(grouped(format) ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    return dropOptionalPlaces(l.toString(v, 'f', pictureDecimals(format)), format);
}

// `m` millionths, already rounded to the picture's places, written digit by digit: an amount
// never passes through a binary fraction on its way to the page.
QString formatExact(qint64 m, const QString &format)
{
    const int decimals = std::min(pictureDecimals(format), kExactDecimals);
    const quint64 a = m < 0 ? quint64(0) - quint64(m) : quint64(m);
    QString whole = QString::number(a / quint64(kMillion));
    if (grouped(format))
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    QString text = whole;
    if (decimals > 0)
        text += u'.' + QStringLiteral("%1").arg(a % quint64(kMillion), kExactDecimals, 10, QLatin1Char('0')).left(decimals);
    if (m < 0)
        text.prepend(u'-');
    return dropOptionalPlaces(text, format);
}

bool isTrue(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == u"1" || s == u"true" || s == u"y" || s == u"yes" || s == u"-1";
    }
    return v.toBool();
}

// "{name}" or "{name:format}"; "{{" and "}}" stand for braces. Unknown names stay as written
// so that a mistyped name shows on the page.
using Resolver = std::function<std::optional<QVariant>(const QString &)>;
QString expand(const QString &text, const Resolver &resolve, bool html)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != u'{') {
            out += c;
            continue;
        }
        const qsizetype end = text.indexOf(u'}', i + 1);
        if (end < 0) {
            out += text.mid(i);
            break;
        }
        const QString inner = text.mid(i + 1, end - i - 1);
        const qsizetype colon = inner.indexOf(u':');
        const QString name = (colon < 0 ? inner : inner.left(colon)).trimmed();
        const QString format = colon < 0 ? QString() : inner.mid(colon + 1);
        const auto value = resolve(name);
        if (!value) {
            out += text.mid(i, end - i + 1);
        } else {
            const QString s = formatValue(*value, format);
            // typed line breaks stay line breaks: HTML would run the lines together
            out += html ? s.toHtmlEscaped().replace(u'\n', QLatin1String("<br/>")) : s;
        }
        i = end;
    }
    return out;
}

// One column's totals over a group or the whole body. Sums are exact and rounded once, when
// printed, to the column's format; an average is rounded once from the exact sum.
struct Totals {
    qint64 exact = 0;    // the sum in millionths, while every value fits
    bool exactOk = true;
    double sum = 0;      // the sum beyond that range
    int count = 0;
    int numbers = 0;
    QVariant min, max;   // as the lines hold them, so they print as those lines printed
    double minValue = 0, maxValue = 0;
    int rows = 0;
    void addRow() { ++rows; }
    void add(const QVariant &v)
    {
        ++rows;
        if (!v.isValid() || v.isNull())
            return;
        bool ok = false;
        const double x = v.toDouble(&ok);
        if (!ok && !(v.typeId() == QMetaType::QString && !v.toString().isEmpty()))
            return;
        if (!ok) { // a text value counts but does not add
            ++count;
            return;
        }
        if (numbers == 0 || x < minValue) { minValue = x; min = v; }
        if (numbers == 0 || x > maxValue) { maxValue = x; max = v; }
        sum += x;
        const std::optional<qint64> m = millionths(v);
        if (!m || __builtin_add_overflow(exact, *m, &exact))
            exactOk = false;
        ++numbers;
        ++count;
    }
    QString exactText(qint64 divisor, const Column &c) const
    {
        if (isNumberPicture(c.format))
            return formatExact(roundExact(exact, divisor, pictureDecimals(c.format)), c.format);
        return formatValue(double(roundExact(exact, divisor, kExactDecimals)) / kMillion, c.format);
    }
    QString text(const Column &c) const
    {
        switch (c.total) {
        case TotalKind::None: return {};
        case TotalKind::Count: return QString::number(count);
        case TotalKind::Sum: return exactOk ? exactText(1, c) : formatValue(sum, c.format);
        case TotalKind::Average:
            if (!count)
                return {};
            return exactOk && isNumberPicture(c.format) ? exactText(count, c) : formatValue(sum / count, c.format);
        case TotalKind::Minimum: return numbers ? formatValue(min, c.format) : QString();
        case TotalKind::Maximum: return numbers ? formatValue(max, c.format) : QString();
        }
        return {};
    }
};

QVariant bindable(const QVariant &v) { return v.isValid() ? v : QVariant(); }

// Whether a query's first rows are worth reading alone, the rest after them: it gives its rows
// in one order every time it runs (an ORDER BY of the whole statement, not of a subquery or a
// window, and no LIMIT, OFFSET or FETCH of its own), and they are lines, not sums: a GROUP BY
// or DISTINCT of the whole statement reads every line before its first row, and its few rows
// would be summed twice.
bool readableInParts(const QString &sql)
{
    bool ordered = false;
    int depth = 0;
    QString word;
    auto endWord = [&] {
        if (depth == 0 && !word.isEmpty()) {
            const QString w = word.toUpper();
            if (w == u"LIMIT" || w == u"OFFSET" || w == u"FETCH" || w == u"GROUP" || w == u"DISTINCT")
                return false;
            if (w == u"ORDER")
                ordered = true;
        }
        word.clear();
        return true;
    };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c.isLetterOrNumber() || c == u'_') {
            word += c;
            continue;
        }
        if (!endWord())
            return false;
        if (c == u'\'' || c == u'"') { // a doubled quote inside is two strings back to back
            const qsizetype close = sql.indexOf(c, i + 1);
            i = close < 0 ? sql.size() : close;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        }
    }
    return endWord() && ordered;
}

// A row's group values as they print, outermost first.
QStringList groupKeys(const QVariantList &row, const QList<int> &groupIndex)
{
    QStringList keys;
    for (int i : groupIndex)
        keys << formatValue(row[i], QString());
    return keys;
}

// The outermost group level whose key differs from the row before (none before: 0); the
// number of levels when every key is the same.
int firstChangedLevel(const QStringList &keys, const QStringList &before)
{
    for (int level = 0; level < keys.size(); ++level)
        if (level >= before.size() || keys[level] != before[level])
            return level;
    return int(keys.size());
}

// Widths for columns by their shares of `total`, each at least its `need` (0: none): a column
// that needs more than its share keeps its need and the others share what is left. When the
// needs alone exceed the total, every column shrinks alike.
QList<double> fittedWidths(const QList<double> &shares, const std::vector<double> &need, const std::vector<bool> &whole,
                           double total)
{
    const int n = int(shares.size());
    std::vector<bool> pinned = whole; // a column kept whole has its need whatever its share
    QList<double> w(n, 0.0);
    for (bool more = true; more;) {
        more = false;
        double pinnedWidth = 0, freeShare = 0;
        for (int c = 0; c < n; ++c)
            pinned[size_t(c)] ? pinnedWidth += need[size_t(c)] : freeShare += shares[c];
        for (int c = 0; c < n; ++c) {
            if (pinned[size_t(c)]) {
                w[c] = need[size_t(c)];
                continue;
            }
            w[c] = freeShare > 0 ? std::max(0.0, total - pinnedWidth) * shares[c] / freeShare : 0;
            if (w[c] < need[size_t(c)]) {
                pinned[size_t(c)] = true;
                more = true;
            }
        }
    }
    double sum = 0;
    for (double x : w)
        sum += x;
    if (sum <= total + 1e-6)
        return w;
    // The needs exceed the page. Numbers, amounts and dates keep theirs (unless they alone
    // exceed it); the other columns share what is left, each its need or its share, the widest
    // giving way first: its long word then breaks inside its own column, and a column of short
    // words beside it stays readable.
    double kept = 0, shareSum = 0;
    for (int c = 0; c < n; ++c)
        whole[size_t(c)] ? kept += need[size_t(c)] : shareSum += shares[c];
    if (kept >= total || shareSum <= 0) {
        for (double &x : w)
            x *= total / sum;
        return w;
    }
    const double room = total - kept;
    std::vector<double> wants;
    for (int c = 0; c < n; ++c)
        if (!whole[size_t(c)] && shares[c] > 0)
            wants.push_back(std::max(need[size_t(c)], room * shares[c] / shareSum));
    std::vector<double> sorted = wants;
    std::sort(sorted.begin(), sorted.end());
    double left = room, cap = std::numeric_limits<double>::max();
    for (size_t i = 0; i < sorted.size(); ++i) {
        const double others = double(sorted.size() - i);
        if (sorted[i] * others > left) {
            cap = left / others;
            break;
        }
        left -= sorted[i];
    }
    for (int c = 0, k = 0; c < n; ++c)
        w[c] = whole[size_t(c)] ? need[size_t(c)] : shares[c] > 0 ? std::min(wants[size_t(k++)], cap) : 0;
    return w;
}

// A cell that must never wrap: a number, an amount or a date (with its time), as printed.
bool printsWhole(const QString &cell)
{
    static const QRegularExpression whole(QStringLiteral(
        "^[-+(]?[\\d,]*\\.?\\d+\\)?%?$"                                             // 1,234.50  (12.00)  -3  .5  12%
        "|^(\\d{1,4}[/-]\\d{1,2}[/-]\\d{1,4})?( ?\\d{1,2}:\\d{2}(:\\d{2})?( ?[AaPp][Mm])?)?$")); // 12/15/2026 10:15 AM
    return !cell.isEmpty() && whole.match(cell.trimmed()).hasMatch();
}

} // namespace

QString formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (format.contains(u';')) {
        const qsizetype semi = format.indexOf(u';');
        return isTrue(value) ? format.left(semi) : format.mid(semi + 1);
    }
    if (!format.isEmpty() && isNumberPicture(format)) {
        // rounded by the rule the totals follow, so a line prints as it adds
        if (const std::optional<qint64> m = millionths(value))
            return formatExact(roundExact(*m, 1, pictureDecimals(format)), format);
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok ? formatNumber(v, format) : value.toString();
    }
    const int type = value.typeId();
    if (!format.isEmpty() || type == QMetaType::QDate || type == QMetaType::QDateTime) {
        if (format.isEmpty() && type == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        const QDateTime dt = db::parseStoredDateTime(value);
        if (!dt.isValid())
            return value.toString();
        if (format.isEmpty())
            return QLocale::c().toString(dt, dt.time() == QTime(0, 0) ? QStringLiteral("MM/dd/yyyy")
                                                                       : QStringLiteral("MM/dd/yyyy hh:mm AP"));
        return QLocale::c().toString(dt, format);
    }
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (type == QMetaType::Double || type == QMetaType::Float)
        return QLocale::c().toString(value.toDouble(), 'g', 15);
    // a line typed on another workstation may end in CR LF or CR: one kind of line end
    QString text = value.toString();
    if (text.contains(u'\r'))
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return text;
}

struct DocumentBuilder {
    ReportDocument &d;
    const ReportDefinition &def;
    QString hospitalName, hospitalAddress;
    const ReportDocument::Metrics &m;
    const double lineBold;
    QHash<QString, QVariant> mainLookups; // lower-cased name -> value, for the page header
    int firstRows = 0; // 0: every row at once
    bool cut = false;  // the main report's rows were read up to firstRows; nothing after them yet

    DocumentBuilder(ReportDocument &doc, const ReportDefinition &definition)
        : d(doc), def(definition), m(*doc.m_metrics), lineBold(m.lineBold)
    {
    }

    Resolver resolver(const ReportBody &body, const QVariantList &values, const QHash<QString, QVariant> &lookups,
                      const Resolver &more = {}) const
    {
        return [&, more, values](const QString &name) -> std::optional<QVariant> {
            if (more)
                if (auto v = more(name))
                    return v;
            if (name.compare(u"HospitalName", Qt::CaseInsensitive) == 0)
                return QVariant(hospitalName);
            if (name.compare(u"HospitalAddress", Qt::CaseInsensitive) == 0)
                return QVariant(hospitalAddress);
            if (name.compare(u"Title", Qt::CaseInsensitive) == 0)
                return QVariant(body.title);
            if (name.compare(u"PrintDate", Qt::CaseInsensitive) == 0)
                return QVariant(QDateTime::currentDateTime());
            const int p = body.parameterIndex(name);
            if (p >= 0)
                return values.value(p).isValid() ? values.value(p) : QVariant(QString());
            auto it = lookups.find(name.toLower());
            if (it != lookups.end())
                return *it;
            return std::nullopt;
        };
    }

    db::Recordset run(const Query &q, const BodyInput &in, const QVariantList &more = {}) const
    {
        if (!in.connection)
            throw ReportError(QStringLiteral("The report %1 is not logged on to the hospital database.")
                                  .arg(QFileInfo(def.path).fileName()));
        QVariantList params;
        params.reserve(q.parameters.size());
        for (int index : q.parameters)
            params << bindable(in.values.value(index));
        return in.connection->Query(q.boundSql, params + more);
    }

    // The first `rows` rows of query `q`, in its order.
    db::Recordset runFirst(const Query &q, const BodyInput &in, int rows) const
    {
        Query first = q;
        QString sql = q.boundSql.trimmed();
        if (sql.endsWith(u';'))
            sql.chop(1);
        first.boundSql = sql + QStringLiteral("\nLIMIT ?"); // on a line of its own: the query may end in a comment
        return run(first, in, {QVariant(qint64(rows))});
    }

    void addBody(const BodyInput &in, bool main)
    {
        const ReportBody &body = *in.body;
        QHash<QString, QVariant> lookups;
        for (const Query &q : body.lookups) {
            const db::Recordset rs = run(q, in);
            for (int f = 0; f < rs.fieldCount(); ++f)
                lookups.insert((q.name + u'.' + rs.fieldNames()[f]).toLower(),
                               rs.isEmpty() ? QVariant(QString()) : rs.rows().front()[f]);
        }
        if (main)
            mainLookups = lookups;
        const Resolver bodyResolver = resolver(body, in.values, lookups);

        // the detail rows, read once; a subreport without any prints nothing, not even its title.
        // A main table of rows in an order of their own is read up to a first page's worth first.
        const bool tabled = body.detail && (!body.columns.isEmpty() || body.chart);
        const bool inParts = main && firstRows > 0 && tabled && !body.chart && !body.crossTab
                             && readableInParts(body.detail->boundSql);
        const db::Recordset rs = !tabled ? db::Recordset()
                                 : inParts ? runFirst(*body.detail, in, firstRows)
                                           : run(*body.detail, in);
        cut = inParts && rs.RecordCount() >= firstRows;
        ReportDocument::DataTable table;
        table.name = body.name;
        table.title = body.title;
        for (int i = 0; i < body.parameters.size(); ++i)
            table.parameters << std::make_pair(body.parameters[i].name, formatValue(in.values.value(i), QString()));
        table.columns = body.columns;
        if (!main && tabled && rs.isEmpty()) {
            d.m_tables << table;
            return;
        }

        if (!main && !d.m_bands.empty())
            d.m_bands.emplace_back(ReportDocument::Band::Gap, -1, 0, lineBold);
        if (!main && (body.header || !body.title.isEmpty())) {
            const QString html = body.header ? *body.header
                                             : QStringLiteral("<p><b>") + body.title.toHtmlEscaped() + QStringLiteral("</b></p>");
            addHtml(expand(html, bodyResolver, true));
        }

        if (tabled) {
            auto indexOf = [&](const QString &field) {
                const int i = rs.fieldIndex(field);
                if (i < 0)
                    throw ReportError(QStringLiteral("The report %1 prints the field %2, which its query does not return.")
                                          .arg(QFileInfo(def.path).fileName(), field));
                return i;
            };
            QList<int> colIndex, groupIndex;
            for (const Column &c : body.columns)
                colIndex << indexOf(c.field);
            for (const Group &g : body.groups) {
                groupIndex << indexOf(g.field);
                table.groupFields << g.field;
            }
            if (body.chart)
                addChart(*body.chart, rs, indexOf(body.chart->x), indexOf(body.chart->y));
            if (body.crossTab)
                addCrossTab(body, rs, colIndex, groupIndex, indexOf(body.crossTab->across),
                            indexOf(body.crossTab->value), in.values, lookups, table);
            else if (!body.columns.isEmpty())
                addTable(body, rs, colIndex, groupIndex, in.values, lookups, table);
        }
        d.m_tables << table;
        if (cut)
            return; // the rest, the footer and the subreports once the rest is read
        if (!body.footer.isEmpty()) {
            if (!d.m_bands.empty())
                d.m_bands.emplace_back(ReportDocument::Band::Gap, -1, 0, lineBold / 2);
            addHtml(expand(body.footer, bodyResolver, true));
        }
    }

    void addHtml(const QString &html)
    {
        ReportDocument::Band b;
        b.kind = ReportDocument::Band::Html;
        b.doc = richText(html, def.fontPoints, d.m_body.width());
        b.height = b.doc->size().height();
        d.m_bands.push_back(std::move(b));
    }

    void addChart(const Chart &chart, const db::Recordset &rs, int xIndex, int yIndex)
    {
        ReportDocument::Band b(ReportDocument::Band::Chart, -1, 0, unitsFromMm(chart.heightMm));
        b.text = chart.title;
        b.chart = std::make_shared<const ChartData>(chartPoints(chart, rs, xIndex, yIndex));
        d.m_bands.push_back(std::move(b));
        d.m_bands.emplace_back(ReportDocument::Band::Gap, -1, 0, lineBold);
    }

    // The cross-tab's lines, their across columns cut into bands that fit the page width, each
    // band repeating the first columns; ReportError when not one across column fits.
    void addCrossTab(const ReportBody &body, const db::Recordset &rs, const QList<int> &colIndex,
                     const QList<int> &groupIndex, int acrossIndex, int valueIndex, const QVariantList &values,
                     const QHash<QString, QVariant> &lookups, ReportDocument::DataTable &table)
    {
        using Band = ReportDocument::Band;
        const CrossTab &ct = *body.crossTab;
        const auto &rows = rs.rows();

        const CrossTabCells cells = crossTabCells(ct, rs, groupIndex + colIndex, acrossIndex, valueIndex);
        const QStringList &across = cells.across;
        const auto &lines = cells.lines;

        // Each column at least as wide as its widest word (headings in bold), so words wrap whole.
        auto widened = [&](double width, const QString &heading, const std::function<QString(const CrossTabCells::Line &)> &cell) {
            double need = m.widestWord(heading, width - 2 * m.pad, true);
            for (const CrossTabCells::Line &l : lines)
                need = std::max(need, m.widestWord(cell(l), width - 2 * m.pad, false));
            return need > 0 ? std::max(width, need + 2 * m.pad + 1) : width;
        };
        QList<double> fixedWidths;
        double fixed = 0;
        for (int c = 0; c < body.columns.size(); ++c) {
            const Column &col = body.columns[c];
            fixedWidths << (d.m_preprinted ? unitsFromMm(col.width) : widened(unitsFromMm(col.width), col.heading,
                [&](const CrossTabCells::Line &l) { return formatValue(rows[l.firstRow][colIndex[c]], col.format); }));
            fixed += fixedWidths.last();
        }
        QList<double> acrossWidths;
        for (int i = 0; i < int(across.size()); ++i)
            acrossWidths << (d.m_preprinted ? unitsFromMm(ct.widthMm) : widened(unitsFromMm(ct.widthMm), across[i],
                [&](const CrossTabCells::Line &l) { return l.cells[i].join(QStringLiteral(", ")); }));
        // the across columns cut into bands that fit beside the first columns
        std::vector<std::pair<int, int>> bandRanges;
        for (int i = 0; i < int(across.size());) {
            int to = i;
            double x = fixed;
            while (to < int(across.size()) && x + acrossWidths[to] <= d.m_body.width() + 1e-6)
                x += acrossWidths[to++];
            if (to == i)
                throw ReportError(QStringLiteral("The report %1 leaves no room on the page width for a column of its cross-tab.")
                                      .arg(QFileInfo(def.path).fileName()));
            bandRanges.emplace_back(i, to);
            i = to;
        }
        if (bandRanges.empty())
            bandRanges.emplace_back(0, 0);

        // the spreadsheet gets every across column in one table
        for (const QString &label : across)
            table.columns << Column{label, label, ct.widthMm, Qt::AlignLeft, QString(), TotalKind::None};
        for (const CrossTabCells::Line &l : lines) {
            QVariantList raw, groupValues;
            for (int i : colIndex)
                raw << rows[l.firstRow][i];
            for (const QStringList &cell : l.cells)
                raw << cell.join(QStringLiteral(", "));
            for (int i : groupIndex)
                groupValues << rows[l.firstRow][i];
            table.values.push_back(raw);
            table.groupValues.push_back(groupValues);
        }

        const int levels = int(groupIndex.size());
        for (int band = 0; band < int(bandRanges.size()); ++band) {
            const auto [from, to] = bandRanges[size_t(band)];
            if (band > 0)
                d.m_bands.emplace_back(Band::Gap, -1, 0, lineBold);
            const int t = int(d.m_geometry.size());
            ReportDocument::TableGeometry g;
            // a band narrower than the page spreads over it, each column widened in proportion,
            // so a few days never print cramped beside half a page left empty
            double used = fixed;
            for (int i = from; i < to; ++i)
                used += acrossWidths[i];
            const double spread = d.m_preprinted || used <= 0 ? 1.0 : std::max(1.0, d.m_body.width() / used);
            double x = d.m_body.left();
            Band headings(Band::Headings, t);
            for (int c = 0; c < body.columns.size(); ++c) {
                g.x << x;
                g.w << fixedWidths[c] * spread;
                g.align << body.columns[c].align;
                x += g.w.last();
                headings.cells << body.columns[c].heading;
            }
            for (int i = from; i < to; ++i) {
                g.x << x;
                g.w << acrossWidths[i] * spread;
                g.align << Qt::AlignLeft;
                x += g.w.last();
                headings.cells << across[i];
            }
            d.m_geometry.push_back(g);
            headings.height = -1;
            d.m_bands.push_back(headings);

            QStringList keys;
            int shade = 0;
            for (int li = 0; li < int(lines.size()); ++li) {
                const CrossTabCells::Line &l = lines[li];
                const QVariantList &row = rows[l.firstRow];
                const QStringList lineKeys = groupKeys(row, groupIndex);
                const int changed = firstChangedLevel(lineKeys, keys);
                for (int level = changed; level < levels; ++level) {
                    const Group &gr = body.groups[level];
                    Band b(Band::GroupHeading, t, level);
                    b.text = gr.heading.isEmpty() ? lineKeys[level] : expand(gr.heading, resolver(body, values, lookups,
                        [&](const QString &name) -> std::optional<QVariant> {
                            const int f = rs.fieldIndex(name);
                            return f >= 0 ? std::optional<QVariant>(row[f]) : std::nullopt;
                        }), false);
                    b.height = -1;
                    b.inTree = band == 0;
                    d.m_bands.push_back(b);
                }
                keys = lineKeys;
                Band b(Band::Detail, t);
                b.shade = (shade++ % 2) == 1;
                for (int c = 0; c < colIndex.size(); ++c)
                    b.cells << formatValue(row[colIndex[c]], body.columns[c].format);
                for (int i = from; i < to; ++i)
                    b.cells << l.cells[i].join(QStringLiteral(", "));
                b.height = -1;
                d.m_bands.push_back(std::move(b));
            }
        }
    }

    void addTable(const ReportBody &body, const db::Recordset &rs, const QList<int> &colIndex,
                  const QList<int> &groupIndex, const QVariantList &values, const QHash<QString, QVariant> &lookups,
                  ReportDocument::DataTable &table)
    {
        using Band = ReportDocument::Band;
        const int t = int(d.m_geometry.size());
        ReportDocument::TableGeometry g;
        double total = 0;
        for (const Column &c : body.columns)
            total += c.width;
        double x = d.m_body.left();
        for (const Column &c : body.columns) {
            const double w = d.m_body.width() * c.width / total;
            g.x << x;
            g.w << w;
            g.align << c.align;
            x += w;
        }
        d.m_geometry.push_back(g);
        int firstTotal = -1;
        for (int c = 0; c < body.columns.size() && firstTotal < 0; ++c)
            if (body.columns[c].total != TotalKind::None)
                firstTotal = c;
        const int labelSpan = firstTotal < 0 ? int(body.columns.size()) : firstTotal;

        Band headings(Band::Headings, t);
        for (const Column &c : body.columns)
            headings.cells << c.heading;
        headings.height = -1; // measured once the columns have their widths
        const int firstBand = int(d.m_bands.size());
        d.m_bands.push_back(headings);

        const int levels = int(groupIndex.size());
        std::vector<std::vector<Totals>> acc(levels + 1, std::vector<Totals>(body.columns.size()));
        std::vector<int> groupRow(levels, -1); // first row of each open group
        QStringList keys;
        const auto &rows = rs.rows();

        auto rowResolver = [&](int row, const Totals *counts) -> Resolver {
            Resolver more = [&, row, counts](const QString &name) -> std::optional<QVariant> {
                if (counts && name.compare(u"count", Qt::CaseInsensitive) == 0)
                    return QVariant(counts->rows);
                const int f = rs.fieldIndex(name);
                if (f >= 0 && row >= 0)
                    return rows[row][f];
                return std::nullopt;
            };
            return resolver(body, values, lookups, more);
        };
        auto totalBand = [&](Band::Kind kind, int level, const QString &label, const std::vector<Totals> &sums) {
            Band b(kind, t, level);
            b.text = label;
            b.labelSpan = labelSpan;
            for (int c = 0; c < body.columns.size(); ++c)
                b.cells << (c < labelSpan ? QString() : sums[c].text(body.columns[c]));
            b.height = -1; // measured when laid out
            d.m_bands.push_back(b);
        };
        auto closeGroups = [&](int downTo) {
            for (int level = levels - 1; level >= downTo; --level) {
                const Group &gr = body.groups[level];
                if (firstTotal >= 0 || !gr.footer.isEmpty()) {
                    const QString label = gr.footer.isEmpty()
                        ? QStringLiteral("Total")
                        : expand(gr.footer, rowResolver(groupRow[level], &acc[level][0]), false);
                    totalBand(Band::GroupFooter, level, label, acc[level]);
                }
                acc[level].assign(body.columns.size(), Totals());
            }
        };

        int shade = 0;
        for (int r = 0; r < int(rows.size()); ++r) {
            const QVariantList &row = rows[r];
            const QStringList rowKeys = groupKeys(row, groupIndex);
            const int changed = firstChangedLevel(rowKeys, keys);
            if (r > 0)
                closeGroups(changed);
            for (int level = changed; level < levels; ++level) {
                groupRow[level] = r;
                const Group &gr = body.groups[level];
                Band b(Band::GroupHeading, t, level);
                b.text = gr.heading.isEmpty() ? rowKeys[level] : expand(gr.heading, rowResolver(r, nullptr), false);
                b.height = -1;
                d.m_bands.push_back(b);
            }
            keys = rowKeys;

            Band b(Band::Detail, t);
            b.shade = (shade++ % 2) == 1;
            QVariantList raw;
            raw.reserve(colIndex.size());
            for (int c = 0; c < colIndex.size(); ++c) {
                const QVariant &v = row[colIndex[c]];
                b.cells << formatValue(v, body.columns[c].format);
                raw << v;
                const bool totalled = body.columns[c].total != TotalKind::None;
                for (auto &level : acc)
                    totalled ? level[c].add(v) : level[c].addRow(); // rows are counted for {count}
            }
            b.height = -1;
            d.m_bands.push_back(std::move(b));

            QVariantList groupValues;
            for (int i : groupIndex)
                groupValues << row[i];
            table.groupValues.push_back(groupValues);
            table.values.push_back(raw);
        }
        if (!cut) { // the last group and the totals close after the last row, not the first part's
            if (!rows.empty())
                closeGroups(0);
            if (firstTotal >= 0)
                totalBand(Band::Total, 0, body.groups.isEmpty() ? QStringLiteral("Total") : QStringLiteral("Grand Total"),
                          acc[levels]);
        }
        fitColumns(t, firstBand, body.columns);
    }

    // The columns of table `t` (its bands from `firstBand` on) laid across the page: an
    // optional column no row fills is left out, its share going to the others; a column whose
    // widest word (headings and totals in bold) is wider than its share gets that width from
    // the columns with room to spare, so that words wrap whole. The pre-printed paper's
    // columns stay where its boxes are.
    void fitColumns(int t, int firstBand, const QList<Column> &columns)
    {
        using Band = ReportDocument::Band;
        if (d.m_preprinted)
            return;
        ReportDocument::TableGeometry &g = d.m_geometry[size_t(t)];
        const int n = int(columns.size());
        std::vector<bool> filled(size_t(n), false);
        for (size_t i = size_t(firstBand); i < d.m_bands.size(); ++i)
            if (d.m_bands[i].table == t && d.m_bands[i].kind == Band::Detail)
                for (int c = 0; c < n; ++c)
                    filled[size_t(c)] = filled[size_t(c)] || !d.m_bands[i].cells[c].isEmpty();
        QList<double> shares;
        for (int c = 0; c < n; ++c)
            shares << (columns[c].optional && !filled[size_t(c)] ? 0.0 : columns[c].width);
        for (int c = 0; c < n; ++c)
            if (shares[c] == 0)
                d.m_bands[size_t(firstBand)].cells[c].clear(); // no heading over a column left out
        double totalShare = 0;
        for (double share : shares)
            totalShare += share;
        if (totalShare <= 0)
            return;
        QList<double> widths;
        for (double share : shares)
            widths << d.m_body.width() * share / totalShare;
        std::vector<double> need(size_t(n), 0);
        // a column of numbers, amounts or dates takes its widest value first and never wraps
        std::vector<bool> whole(size_t(n), false);
        for (int c = 0; c < n; ++c) {
            if (shares[c] <= 0)
                continue;
            bool any = false, all = true;
            double widest = 0;
            for (size_t i = size_t(firstBand) + 1; i < d.m_bands.size() && all; ++i) {
                const Band &b = d.m_bands[i];
                if (b.table != t || b.kind == Band::GroupHeading || c >= b.cells.size() || b.cells[c].isEmpty())
                    continue;
                any = true;
                all = printsWhole(b.cells[c]);
                widest = std::max(widest, m.advance(b.cells[c], b.kind != Band::Detail));
            }
            if (!any || !all)
                continue;
            whole[size_t(c)] = true;
            const double heading = m.widestWord(d.m_bands[size_t(firstBand)].cells[c], 0, true);
            need[size_t(c)] = std::max(widest, heading) + 2 * m.pad + 1;
        }
        // a column's words are measured against the width it has; one that gives width away
        // is measured again at its narrower width
        auto measure = [&](int c, double width) {
            const double before = need[size_t(c)];
            for (size_t i = size_t(firstBand); i < d.m_bands.size(); ++i) {
                const Band &b = d.m_bands[i];
                if (b.table != t || b.kind == Band::GroupHeading || c >= b.cells.size())
                    continue;
                if (const double word = m.widestWord(b.cells[c], width - 2 * m.pad, b.kind != Band::Detail); word > 0)
                    need[size_t(c)] = std::max(need[size_t(c)], word + 2 * m.pad + 1);
            }
            return need[size_t(c)] > before;
        };
        for (int c = 0; c < n; ++c)
            if (shares[c] > 0 && !whole[size_t(c)])
                measure(c, widths[c]);
        for (int round = 0; round <= n; ++round) {
            g.w = fittedWidths(shares, need, whole, d.m_body.width());
            bool changed = false;
            for (int c = 0; c < n; ++c)
                if (shares[c] > 0 && !whole[size_t(c)] && g.w[c] + 1 < widths[c]) {
                    widths[c] = g.w[c];
                    changed = measure(c, widths[c]) || changed;
                }
            if (!changed)
                break;
        }
        double x = d.m_body.left();
        for (int c = 0; c < n; ++c) {
            g.x[c] = x;
            x += g.w[c];
        }
    }
};

struct ReportDocument::Rest {
    ReportDefinition def;
    QString hospitalName, hospitalAddress;
    std::vector<BodyInput> bodies; // their bodies in `def`
};

ReportDocument::ReportDocument() = default;
ReportDocument::~ReportDocument() = default;
ReportDocument &ReportDocument::operator=(ReportDocument &&) noexcept = default;

void ReportDocument::readRest() const
{
    if (!m_rest)
        return;
    std::shared_ptr<ReportDocument> whole = fill(m_rest->def, m_rest->hospitalName, m_rest->hospitalAddress, m_rest->bodies, 0);
    whole->m_printed = m_printed;
    // every document is built by fill() and never const itself: it takes the whole one's
    // place, its pages to be laid out again from the first
    const_cast<ReportDocument &>(*this) = std::move(*whole);
}

const QList<ReportDocument::DataTable> &ReportDocument::tables() const
{
    readRest();
    return m_tables;
}

double ReportDocument::bandHeight(int band) const
{
    Band &b = m_bands[size_t(band)];
    if (b.height >= 0)
        return b.height;
    const Metrics &m = *m_metrics;
    switch (b.kind) {
    case Band::Headings: // the pre-printed paper carries the headings
        b.height = m_preprinted ? 0 : m.rowHeight(b.cells, m_geometry[b.table].w, true);
        break;
    case Band::Detail:
        b.height = m.rowHeight(b.cells, m_geometry[b.table].w, false);
        break;
    case Band::GroupHeading:
        b.height = m.textHeight(b.text, m_body.width() - 2 * m.pad - b.level * 4 * m.pad, true) + 3 * m.vpad;
        break;
    default: { // a total row: its label spans the columns before the first total
        const TableGeometry &g = m_geometry[b.table];
        double labelWidth = 0;
        for (int c = 0; c < std::max(b.labelSpan, 1); ++c)
            labelWidth += g.w[c];
        b.height = std::max(m.rowHeight(b.cells, g.w, true), m.textHeight(b.text, labelWidth - 2 * m.pad, true) + 2 * m.vpad);
    }
    }
    return b.height;
}

QList<QStringList> ReportDocument::cellLines(const Band &b) const
{
    QList<QStringList> out;
    const TableGeometry &g = m_geometry[size_t(b.table)];
    for (int c = 0; c < b.cells.size(); ++c)
        out << (b.cells[c].isEmpty() || g.w[c] <= 2 * m_metrics->pad
                    ? QStringList()
                    : m_metrics->lines(b.cells[c], g.w[c] - 2 * m_metrics->pad, b.kind != Band::Detail));
    return out;
}

double ReportDocument::placedHeight(const Placed &pl) const
{
    if (pl.bottom >= 0)
        return pl.bottom - pl.top;
    if (pl.to < 0)
        return m_bands[size_t(pl.band)].height;
    return (pl.to - pl.from) * m_metrics->line + 2 * m_metrics->vpad;
}

int ReportDocument::layOutPages(int pages) const
{
    Pager &pg = m_pager;
    auto isRow = [](const Band &b) {
        return b.kind == Band::Detail || b.kind == Band::GroupHeading || b.kind == Band::GroupFooter || b.kind == Band::Total;
    };
    // a row that starts below others on a page brings at least these lines, or starts on the next
    constexpr int kLeastLines = 3;
    for (;;) {
        const double top = m_body.top() + m_headerHeight;
        const double bottom = m_body.bottom() - m_footerHeight;
        const int bands = int(m_bands.size());
        auto turnPage = [&] {
            m_pages.emplace_back();
            pg.y = top;
            pg.headingsShown = -1;
        };
        for (; pg.next < bands; ++pg.next, pg.line = 0, pg.cut = 0) {
            const int i = pg.next;
            const Band &b = m_bands[size_t(i)];
            if (b.kind == Band::Gap && m_pages.back().empty())
                continue;
            const bool row = isRow(b);
            const int headings = b.table >= 0 ? pg.headingsOf[size_t(b.table)] : -1;
            auto placeHeadings = [&] {
                if (row && pg.headingsShown != b.table) {
                    m_pages.back().push_back({headings, pg.y});
                    pg.y += bandHeight(headings);
                    pg.headingsShown = b.table;
                }
            };
            const double headingsHeight = headings >= 0 ? bandHeight(headings) : 0;
            if (b.kind == Band::Html && b.height > bottom - top) {
                // rich text taller than a page (a long typed text in a footer) continues on
                // the next pages, cut between its lines
                const std::vector<TextLine> lines = textLines(*b.doc);
                while (pg.cut < b.height - 0.5) {
                    const double room = bottom - pg.y;
                    double to = b.height - pg.cut <= room ? b.height : lineBreakWithin(lines, pg.cut, pg.cut + room);
                    if (to <= pg.cut + 0.5) {
                        if (!m_pages.back().empty()) {
                            if (int(m_pages.size()) >= pages)
                                return pages;
                            turnPage();
                            continue;
                        }
                        to = std::min(b.height, pg.cut + room); // one line taller than a page
                    }
                    m_pages.back().push_back({i, pg.y, 0, -1, pg.cut, to});
                    pg.y += to - pg.cut;
                    pg.cut = to;
                }
                continue;
            }
            if (b.kind == Band::Detail && bandHeight(i) > bottom - top - headingsHeight) {
                // taller than a page: its lines continue on the next pages, under the headings
                const double step = m_metrics->line, vpad = m_metrics->vpad;
                int lines = 0;
                for (const QStringList &cell : cellLines(b))
                    lines = std::max(lines, int(cell.size()));
                while (pg.line < lines) {
                    const double head = pg.headingsShown != b.table ? headingsHeight : 0;
                    const int fit = int(std::floor((bottom - pg.y - head - 2 * vpad) / step));
                    if (fit < std::min(kLeastLines, lines - pg.line) && !m_pages.back().empty()) {
                        if (int(m_pages.size()) >= pages)
                            return pages; // the rest of the row opens the next page, when it is asked for
                        turnPage();
                        continue;
                    }
                    const int to = std::min(lines, pg.line + std::max(fit, 1));
                    placeHeadings();
                    m_pages.back().push_back({i, pg.y, pg.line, to});
                    pg.y += (to - pg.line) * step + 2 * vpad;
                    pg.line = to;
                }
                continue;
            }
            double need = bandHeight(i);
            // Headings and group headings are never the last line of a page.
            if ((b.kind == Band::Headings || b.kind == Band::GroupHeading) && i + 1 < bands)
                need += m_bands[size_t(i + 1)].kind == Band::Detail && bandHeight(i + 1) > bottom - top - headingsHeight
                            ? kLeastLines * m_metrics->line + 2 * m_metrics->vpad // the first lines of a row that splits
                            : bandHeight(i + 1);
            if (row && pg.headingsShown != b.table)
                need += headingsHeight;
            if (pg.y + need > bottom && !m_pages.back().empty()) {
                if (int(m_pages.size()) >= pages)
                    return pages; // this band opens the next page, when it is asked for
                turnPage();
            }
            placeHeadings();
            m_pages.back().push_back({i, pg.y});
            pg.y += b.height;
            if (b.kind == Band::Headings)
                pg.headingsShown = b.table;
            if (b.kind == Band::GroupHeading && b.inTree)
                m_groups << GroupEntry{b.level, b.text, int(m_pages.size()) - 1};
        }
        if (!m_rest)
            break;
        readRest(); // the pages laid out again from the first, with every row
    }
    m_laidOut = true;
    return std::min(pages, int(m_pages.size()));
}

int ReportDocument::pageCount() const
{
    if (!m_laidOut)
        layOutPages(std::numeric_limits<int>::max());
    return int(m_pages.size());
}

const QList<ReportDocument::GroupEntry> &ReportDocument::groupTree() const
{
    pageCount();
    return m_groups;
}

std::shared_ptr<const ReportDocument> ReportDocument::build(const ReportDefinition &def, const QString &hospitalName,
                                                            const QString &hospitalAddress,
                                                            const std::vector<BodyInput> &bodies, bool inParts)
{
    return fill(def, hospitalName, hospitalAddress, bodies, inParts ? firstRows : 0);
}

std::shared_ptr<ReportDocument> ReportDocument::fill(const ReportDefinition &def, const QString &hospitalName,
                                                     const QString &hospitalAddress, const std::vector<BodyInput> &bodies,
                                                     int firstRows)
{
    std::shared_ptr<ReportDocument> d(new ReportDocument);
    d->m_title = def.body.title;
    d->m_pageSizeId = def.pageSize;
    d->m_orientation = def.orientation;
    QSizeF mm = def.pageSize.size(QPageSize::Millimeter);
    if (mm.width() > mm.height()) {
        // A size written wide ("210 x 60 mm") is the page as it lies: turning it would make a
        // strip of its height. Printers take it as the upright size turned to landscape.
        d->m_pageSizeId = QPageSize(mm.transposed(), QPageSize::Millimeter);
        d->m_orientation = QPageLayout::Landscape;
    } else if (def.orientation == QPageLayout::Landscape) {
        mm.transpose();
    }
    d->m_pageSize = QSizeF(unitsFromMm(mm.width()), unitsFromMm(mm.height()));
    const QMarginsF &m = def.marginsMm;
    d->m_body = QRectF(QPointF(unitsFromMm(m.left()), unitsFromMm(m.top())),
                       QPointF(d->m_pageSize.width() - unitsFromMm(m.right()), d->m_pageSize.height() - unitsFromMm(m.bottom())));
    d->m_font = reportFont(def.fontPoints);
    d->m_bold = reportFont(def.fontPoints, true);
    d->m_small = reportFont(std::max(6.0, def.fontPoints - 1));
    d->m_preprinted = def.preprinted;
    d->m_metrics = std::make_unique<Metrics>(d->m_font, d->m_bold);
    d->m_printed = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MM/dd/yyyy hh:mm AP"));

    DocumentBuilder b(*d, def);
    b.hospitalName = hospitalName;
    b.hospitalAddress = hospitalAddress;
    b.firstRows = firstRows;
    for (size_t i = 0; i < bodies.size() && !b.cut; ++i)
        b.addBody(bodies[i], i == 0);
    if (b.cut) { // the report and its values kept for the rest, the bodies pointing into the copy
        d->m_rest.reset(new Rest{def, hospitalName, hospitalAddress, bodies});
        for (BodyInput &in : d->m_rest->bodies) {
            if (in.body == &def.body) {
                in.body = &d->m_rest->def.body;
                continue;
            }
            for (qsizetype s = 0; s < def.subreports.size(); ++s)
                if (in.body == &def.subreports[s])
                    in.body = &d->m_rest->def.subreports[s];
        }
    }

    const ReportBody &main = def.body;
    const QString header = main.header ? *main.header : QStringLiteral(
        "<p align=\"center\"><span style=\"font-size:%1pt; font-weight:bold\">{HospitalName}</span><br/>{HospitalAddress}</p>"
        "<p align=\"center\"><span style=\"font-size:%2pt; font-weight:bold\">{Title}</span></p>")
        .arg(def.fontPoints + 4).arg(def.fontPoints + 2);
    const Resolver r = b.resolver(main, bodies.front().values, b.mainLookups);
    d->m_headerHtml = expand(header, r, true);
    auto probe = d->headerDocument(-1);
    d->m_headerHeight = probe->size().height() + b.lineBold;
    d->m_footerHeight = QFontMetricsF(d->m_small).height() * 2;
    d->m_pager.headingsOf.assign(d->m_geometry.size(), -1);
    for (int i = 0; i < int(d->m_bands.size()); ++i)
        if (d->m_bands[size_t(i)].kind == Band::Headings)
            d->m_pager.headingsOf[size_t(d->m_bands[size_t(i)].table)] = i;
    d->m_pages.emplace_back();
    d->m_pager.y = d->m_body.top() + d->m_headerHeight;
    d->layOutPages(1);
    return d;
}

QPageLayout ReportDocument::pageLayout() const
{
    return QPageLayout(m_pageSizeId, m_orientation, QMarginsF(0, 0, 0, 0));
}

std::unique_ptr<QTextDocument> ReportDocument::headerDocument(int page) const
{
    const QString pages = page < 0 ? QStringLiteral("999") : m_laidOut ? QString::number(pageCount()) : QString();
    const QString number = page < 0 ? QStringLiteral("999") : QString::number(page + 1);
    const QString html = expand(m_headerHtml, [&](const QString &name) -> std::optional<QVariant> {
        if (name.compare(u"Page", Qt::CaseInsensitive) == 0)
            return QVariant(number);
        if (name.compare(u"Pages", Qt::CaseInsensitive) == 0)
            return QVariant(pages);
        return std::nullopt;
    }, true);
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(layoutDevice());
    QFont f = reportTypeface();
    f.setPointSizeF(m_font.pixelSize() * 72.0 / kUnitsPerInch);
    doc->setDefaultFont(f);
    doc->setDocumentMargin(0);
    doc->setHtml(html);
    doc->setTextWidth(m_body.width());
    return doc;
}

void ReportDocument::paintPage(QPainter &p, int page) const
{
    if (page < 0 || page >= layOutPages(page + 1))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double pad = 36, vpad = 14;
    const QColor ink(Qt::black), rule(0x70, 0x70, 0x70), headingFill(0xe4, 0xe8, 0xee), groupFill(0xee, 0xf2, 0xf7),
        shadeFill(0xf6, 0xf6, 0xf6);
    const double thin = 4, thick = 8;

    // Page header.
    {
        auto doc = headerDocument(page);
        p.save();
        p.translate(m_body.left(), m_body.top());
        doc->drawContents(&p, QRectF(0, 0, m_body.width(), m_headerHeight));
        p.restore();
    }

    auto drawCells = [&](const Band &b, const QRectF &row, const QFont &font, int from = 0, int to = -1) {
        const TableGeometry &g = m_geometry[b.table];
        p.setFont(font);
        p.setPen(ink);
        const double step = font.bold() ? m_metrics->lineBold : m_metrics->line;
        for (int c = 0; c < b.cells.size(); ++c) {
            const double width = g.w[c] - 2 * pad;
            if (b.cells[c].isEmpty() || width <= 0)
                continue;
            double y = row.top() + vpad;
            const QStringList lines = m_metrics->lines(b.cells[c], width, font.bold());
            for (int l = from; l < lines.size() && (to < 0 || l < to); ++l) {
                p.drawText(QRectF(g.x[c] + pad, y, width, step), int(g.align[c] | Qt::AlignTop), lines[l]);
                y += step;
            }
        }
    };

    for (const Placed &pl : m_pages[page]) {
        const Band &b = m_bands[pl.band];
        const QRectF row(m_body.left(), pl.y, m_body.width(), placedHeight(pl));
        switch (b.kind) {
        case Band::Gap:
            break;
        case Band::Chart:
            paintChart(p, *b.chart, row, {m_font, m_bold, m_small, m_metrics->pad, m_metrics->vpad});
            break;
        case Band::Html: {
            const double from = pl.bottom < 0 ? 0 : pl.top, to = pl.bottom < 0 ? b.height : pl.bottom;
            p.save();
            p.translate(m_body.left(), pl.y - from);
            b.doc->drawContents(&p, QRectF(0, from, m_body.width(), to - from));
            p.restore();
            break;
        }
        case Band::Headings:
            if (m_preprinted)
                break;
            p.fillRect(row, headingFill);
            p.setPen(QPen(rule, thick));
            p.drawLine(row.bottomLeft(), row.bottomRight());
            drawCells(b, row, m_bold);
            break;
        case Band::Detail:
            if (b.shade && !m_preprinted)
                p.fillRect(row, shadeFill);
            drawCells(b, row, m_font, pl.from, pl.to);
            break;
        case Band::GroupHeading: {
            const double indent = b.level * 4 * pad;
            const QRectF box(row.left() + indent, row.top() + vpad, row.width() - indent, row.height() - vpad);
            p.fillRect(box, b.level == 0 ? headingFill : groupFill);
            p.setFont(m_bold);
            p.setPen(ink);
            p.drawText(box.adjusted(pad, vpad, -pad, 0), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), b.text);
            break;
        }
        case Band::GroupFooter:
        case Band::Total: {
            if (!m_preprinted) {
                p.setPen(QPen(rule, b.kind == Band::Total ? thick : thin));
                p.drawLine(row.topLeft(), row.topRight());
            }
            const TableGeometry &g = m_geometry[b.table];
            double labelWidth = 0;
            for (int c = 0; c < std::max(b.labelSpan, 1); ++c)
                labelWidth += g.w[c];
            p.setFont(m_bold);
            p.setPen(ink);
            if (b.labelSpan > 0)
                p.drawText(QRectF(row.left() + pad, row.top() + vpad, labelWidth - 2 * pad, row.height() - 2 * vpad),
                           int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), b.text);
            drawCells(b, row, m_bold);
            break;
        }
        }
    }

    // Page footer.
    if (m_preprinted) {
        p.restore();
        return;
    }
    const QFontMetricsF sm(m_small);
    const double y = m_body.bottom() - sm.height();
    p.setPen(QPen(rule, thin));
    p.drawLine(QPointF(m_body.left(), y - sm.height() * 0.4), QPointF(m_body.right(), y - sm.height() * 0.4));
    p.setFont(m_small);
    p.setPen(QColor(0x40, 0x40, 0x40));
    const QRectF foot(m_body.left(), y, m_body.width(), sm.height());
    p.drawText(foot, int(Qt::AlignLeft | Qt::AlignVCenter), QStringLiteral("Printed ") + m_printed);
    p.drawText(foot, int(Qt::AlignRight | Qt::AlignVCenter),
               m_laidOut ? QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount())
                         : QStringLiteral("Page %1").arg(page + 1));
    p.restore();
}

void ReportDocument::paintPages(QPagedPaintDevice &device, int count) const
{
    QPainter p;
    if (!p.begin(&device))
        throw ReportError(QStringLiteral("The report %1 could not be sent to the printer.").arg(m_title));
    const double sx = device.logicalDpiX() / kUnitsPerInch;
    const double sy = device.logicalDpiY() / kUnitsPerInch;
    const int pages = layOutPages(count);
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !device.newPage())
            throw ReportError(QStringLiteral("The printer stopped at page %1 of the report %2.").arg(i + 1).arg(m_title));
        p.save();
        p.scale(sx, sy);
        paintPage(p, i);
        p.restore();
    }
    if (!p.end())
        throw ReportError(QStringLiteral("The report %1 could not be finished on the printer.").arg(m_title));
}

// The text of a rich text band, a paragraph or a typed line a line; of the part of it that
// `pl` places when it is split across pages.
QStringList ReportDocument::htmlLines(const Band &b, const Placed &pl) const
{
    QString text;
    if (pl.bottom < 0) {
        text = b.doc->toPlainText();
    } else {
        int block = -1;
        for (const TextLine &l : textLines(*b.doc)) {
            if (l.top < pl.top - 0.5 || l.bottom > pl.bottom + 0.5)
                continue;
            QString words = l.text; // a typed line break ends its line: kept apart from the next
            words.replace(QChar::LineSeparator, u'\n');
            while (words.endsWith(u' '))
                words.chop(1);
            text += (block < 0 ? QString() : l.block == block ? QStringLiteral(" ") : QStringLiteral("\n")) + words;
            block = l.block;
        }
    }
    text.replace(QChar::LineSeparator, u'\n');
    QStringList out;
    for (const QString &l : text.split(u'\n'))
        if (!l.trimmed().isEmpty())
            out << l.trimmed();
    return out;
}

QStringList ReportDocument::pageLines(int page) const
{
    QStringList out;
    if (page < 0 || page >= pageCount())
        return out;
    QString header = headerDocument(page)->toPlainText();
    header.replace(QChar::LineSeparator, u'\n');
    for (const QString &l : header.split(u'\n'))
        if (!l.trimmed().isEmpty())
            out << l.trimmed();
    for (const Placed &pl : m_pages[page]) {
        const Band &b = m_bands[pl.band];
        if (b.kind == Band::Html) {
            out << htmlLines(b, pl);
            continue;
        }
        if (b.kind == Band::Headings && m_preprinted)
            continue;
        if (!b.text.isEmpty())
            out << b.text;
        for (const QStringList &lines : cellLines(b))
            out << (pl.to < 0 ? lines : lines.mid(pl.from, pl.to - pl.from));
    }
    return out;
}

QStringList ReportDocument::pageTexts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pageCount())
        return out;
    auto addLines = [&out](const QTextDocument &doc) {
        QString text = doc.toPlainText();
        text.replace(QChar::LineSeparator, u'\n');
        for (const QString &l : text.split(u'\n'))
            if (!l.trimmed().isEmpty())
                out << l.trimmed();
    };
    addLines(*headerDocument(page));
    for (const Placed &pl : m_pages[page]) {
        const Band &b = m_bands[pl.band];
        if (b.kind == Band::Html) {
            out << htmlLines(b, pl);
            continue;
        }
        if (!b.text.isEmpty())
            out << b.text;
        if (pl.to >= 0) { // a row split across pages: the lines of each cell this page holds
            for (const QStringList &lines : cellLines(b))
                if (const QStringList here = lines.mid(pl.from, pl.to - pl.from); !here.isEmpty())
                    out << here.join(u'\n');
            continue;
        }
        for (const QString &c : b.cells)
            if (!c.isEmpty())
                out << c;
    }
    out << QStringLiteral("Printed ") + m_printed << QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount());
    return out;
}

} // namespace report
