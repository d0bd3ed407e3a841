/*
 * Parses the text report file format into a ReportDefinition, and finds and loads report files
 * whatever the letter case of their paths. parseReportDefinition reads line by line: section
 * headers switch `kind` and, for a subreport, the body being filled, while query, header and
 * footer text piles up in `raw` until closeRaw stores it. Queries have their {include} files
 * spliced in, then their :Name placeholders turned into "?" with parameter indices. Every mistake
 * throws ReportError with the file name and line. loadReportDefinition keeps each parse in a
 * cache, using gIncluded to collect the included files whose text must stay unchanged for the
 * cached definition to be reused.
 */
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSizeF>
#include <QTextDocument>
#include <algorithm>

namespace report {

// A case-insensitive linear search; -1 means no such field, which the parser uses both for unknown
// placeholders and to detect duplicate declarations.
int ReportBody::parameterIndex(const QString &name) const
{
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

// The section the current line belongs to; None holds until the first section header.
enum class Kind { None, Report, Parameters, Query, Header, Footer, Columns, Group, Subreport, CrossTab, Chart };

// Carries the file name and the current line for error messages; closeRaw moves `line` back to a
// section's header line while it reports.
struct Parser {
    QString file;
    int line = 0;

    // Every parse mistake leaves through here; [[noreturn]] lets callers such as case Kind::None
    // omit a break.
    [[noreturn]] void fail(const QString &what) const
    {
        throw ReportError(QStringLiteral("The report file %1 has a mistake on line %2: %3").arg(file).arg(line).arg(what));
    }
};

// Only a leading "#" marks a comment line here; "--" lines are handled by the query code instead.
bool isComment(const QString &trimmed) { return trimmed.startsWith(u'#'); }

// Splits at the first "="; eq <= 0 rejects both a line with no "=" and one starting with "=". The
// key is lowercased but the value keeps its case: "Title = Ward List" gives ("title", "Ward
// List").
std::optional<std::pair<QString, QString>> keyValue(const QString &trimmed)
{
    const qsizetype eq = trimmed.indexOf(u'=');
    if (eq <= 0)
        return std::nullopt;
    return std::make_pair(trimmed.left(eq).trimmed().toLower(), trimmed.mid(eq + 1).trimmed());
}

// Named sizes are matched first, ignoring case; otherwise the pattern "W x H mm" applies, so "210
// x 297 mm" gives 210 by 297 millimetres, and anything else gives nullopt.
std::optional<QPageSize> pageSizeFrom(const QString &text)
{
    static const QList<std::pair<QString, QPageSize::PageSizeId>> named = {
        {"a3", QPageSize::A3}, {"a4", QPageSize::A4}, {"a5", QPageSize::A5}, {"b5", QPageSize::B5},
        {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal}, {"executive", QPageSize::Executive},
        {"folio", QPageSize::Folio}};
    for (const auto &[name, id] : named)
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return QPageSize(id);
    static const QRegularExpression custom(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*x\\s*(\\d+(?:\\.\\d+)?)\\s*mm$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = custom.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return QPageSize(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), QPageSize::Millimeter);
}

// Turns ":Name" into "?" outside quotes and comments; "::" (a cast) is left alone.
void bindPlaceholders(Query &q, const ReportBody &body, const Parser &p)
{
    const QString &s = q.sql;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Quoted text is copied whole, so a colon inside a string literal is never taken for a
        // placeholder; a quote with no closing mate runs to the end of the text.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < s.size() && s[j] != c)
                ++j;
            out += s.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
            qsizetype j = s.indexOf(u'\n', i);
            if (j < 0)
                j = s.size();
            out += s.mid(i, j - i);
            i = j - 1;
        } else if (c == u':' && i + 1 < s.size() && s[i + 1] == u':') {
            out += QStringLiteral("::");
            ++i;
        } else if (c == u':' && i + 1 < s.size() && (s[i + 1].isLetter() || s[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_'))
                ++j;
            const QString name = s.mid(i + 1, j - i - 1);
            const int index = body.parameterIndex(name);
            if (index < 0)
                p.fail(QStringLiteral("the query uses :%1, which is not one of its parameter fields.").arg(name));
            q.parameters << index;
            out += u'?';
            i = j - 1;
        } else {
            out += c;
        }
    }
    // Only boundSql is trimmed; q.sql keeps the query text as the parser passed it.
    q.boundSql = out.trimmed();
}

// The files a report file includes, with their texts as read: kept beside its parsed
// definition, which stands only while they are unchanged.
struct Source {
    QString file;
    QByteArray text;
};
// Set only by loadReportDefinition for the span of one parse; while it is null, included files are
// read but not recorded.
QList<Source> *gIncluded = nullptr; // while a report file is parsed

// A query's "{include NAME}" stands for the text of the file NAME beside the report (letter
// case ignored, its "#" and "--" comment lines left out), so reports that read the same rows
// share one reading of them.
QString withIncludes(const QString &sql, const QString &reportPath, const Parser &p)
{
    // The name is one run of characters without spaces or "}", as in "{include Wards.sql}".
    static const QRegularExpression include(QStringLiteral("\\{include\\s+([^}\\s]+)\\s*\\}"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = include.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1);
        // Resolved beside the report's own folder through findReportFile, so the letter case of
        // the name does not matter.
        const QString found = findReportFile(QFileInfo(reportPath).absoluteDir().filePath(name));
        QFile f(found);
        if (found.isEmpty() || !f.open(QIODevice::ReadOnly))
            p.fail(QStringLiteral("the query includes %1, which is not beside the report.").arg(name));
        const QByteArray text = f.readAll();
        // The raw bytes are recorded so that the cache can later compare the file byte for byte.
        if (gIncluded)
            gIncluded->append({found, text});
        QStringList kept;
        // Blank, "#" and "--" lines are dropped, and kept lines keep their indentation; an
        // {include} inside the included text is not expanded.
        for (const QString &line : QString::fromUtf8(text).split(u'\n')) {
            const QString t = line.trimmed();
            if (!t.isEmpty() && !isComment(t) && !t.startsWith(QLatin1String("--")))
                kept << line;
        }
        // The query text between two matches is copied as written; `from` marks the end of the
        // last match.
        out += sql.mid(from, m.capturedStart() - from) + kept.join(u'\n');
        from = m.capturedEnd();
    }
    return out + sql.mid(from);
}

// A column is up to seven "|" parts: "Weight | Wt | 20 | right | 0.00 | avg" gives field Weight,
// heading Wt, width 20, right alignment, format 0.00 and an average total. A missing heading falls
// back to the field name.
Column columnFrom(const QString &trimmed, const Parser &p)
{
    const QStringList parts = trimmed.split(u'|');
    Column col;
    col.field = parts.value(0).trimmed();
    if (col.field.isEmpty())
        p.fail(QStringLiteral("a column needs a field name."));
    col.heading = parts.size() > 1 ? parts[1].trimmed() : col.field;
    // An empty width part leaves the width unset; a zero or negative width fails.
    if (parts.size() > 2 && !parts[2].trimmed().isEmpty()) {
        bool ok = false;
        col.width = parts[2].trimmed().toDouble(&ok);
        if (!ok || col.width <= 0)
            p.fail(QStringLiteral("the width \"%1\" is not a positive number.").arg(parts[2].trimmed()));
    }
    const QString align = parts.value(3).trimmed().toLower();
    if (align == u"right")
        col.align = Qt::AlignRight;
    else if (align == u"center" || align == u"centre")
        col.align = Qt::AlignHCenter;
    else if (!align.isEmpty() && align != u"left")
        p.fail(QStringLiteral("the alignment \"%1\" is not left, center or right.").arg(align));
    col.format = parts.value(4).trimmed();
    const QString total = parts.value(5).trimmed().toLower();
    static const QList<std::pair<QString, TotalKind>> totals = {{"sum", TotalKind::Sum}, {"count", TotalKind::Count},
        {"avg", TotalKind::Average}, {"min", TotalKind::Minimum}, {"max", TotalKind::Maximum}};
    if (!total.isEmpty()) {
        auto it = std::find_if(totals.begin(), totals.end(), [&](const auto &t) { return t.first == total; });
        if (it == totals.end())
            p.fail(QStringLiteral("the total \"%1\" is not sum, count, avg, min or max.").arg(total));
        col.total = it->second;
    }
    const QString when = parts.value(6).trimmed().toLower();
    if (when == u"optional")
        col.optional = true;
    else if (!when.isEmpty())
        p.fail(QStringLiteral("the seventh part \"%1\" of a column is optional or nothing.").arg(when));
    // The part count is checked last, so an eighth part fails even when the first seven are valid.
    if (parts.size() > 7)
        p.fail(QStringLiteral("a column has at most seven parts: field | heading | width | align | format | total | optional."));
    return col;
}

double millimetres(const QString &value, const Parser &p)
{
    bool ok = false;
    // Every "mm" is removed before reading the number, so "12mm" and "12" both give 12.
    const double mm = QString(value).remove(QStringLiteral("mm")).trimmed().toDouble(&ok);
    if (!ok || mm <= 0)
        p.fail(QStringLiteral("\"%1\" is not a positive number of millimetres.").arg(value));
    return mm;
}

// One key = value line of a [crosstab] or [chart] section.
void tableSetting(ReportBody &body, bool cross, const QString &trimmed, const Parser &p)
{
    const auto kv = keyValue(trimmed);
    if (!kv)
        p.fail(QStringLiteral("expected key = value."));
    const auto &[key, value] = *kv;
    // Cross-tab and chart sections share the "format" key, so the `cross` flag decides which
    // struct gets each key; keys arrive lowercased from keyValue.
    if (cross && key == u"across")
        body.crossTab->across = value;
    else if (cross && key == u"value")
        body.crossTab->value = value;
    else if (cross && key == u"format")
        body.crossTab->format = value;
    else if (cross && key == u"width")
        body.crossTab->widthMm = millimetres(value, p);
    else if (!cross && key == u"x")
        body.chart->x = value;
    else if (!cross && key == u"y")
        body.chart->y = value;
    else if (!cross && key == u"format")
        body.chart->format = value;
    else if (!cross && key == u"height")
        body.chart->heightMm = millimetres(value, p);
    else if (!cross && key == u"title")
        body.chart->title = value;
    else
        p.fail(QStringLiteral("\"%1\" is not a setting of this section.").arg(key));
}

} // namespace

ReportDefinition parseReportDefinition(const QString &text, const QString &path)
{
    ReportDefinition def;
    def.path = path;
    Parser p{QFileInfo(path).fileName()};
    // Points at the main body until a [subreport] header, which moves it to the new subreport;
    // every later section then fills that subreport.
    ReportBody *body = &def.body;
    Kind kind = Kind::None;
    QString raw;           // text of the open raw section (query, header, footer)
    int rawLine = 0;
    QString queryName;
    Group *group = nullptr;

    // Matches a known section name with an optional argument up to "]": "[Query Wards]" gives
    // "query" and "Wards". Other bracket lines fail below, unless they sit inside a raw section.
    static const QRegularExpression sectionLine(QStringLiteral("^\\[\\s*(report|parameters|query|header|footer|columns|group|subreport|crosstab|chart)"
                                                               "(?:\\s+([^\\]]*?))?\\s*\\]$"),
                                                QRegularExpression::CaseInsensitiveOption);

    // Called at every header and once after the last line, while `kind` still names the section
    // being closed. It reports errors at the section's header line, then restores the current
    // line.
    auto closeRaw = [&] {
        const int keep = p.line;
        p.line = rawLine;
        const QString t = raw.trimmed();
        if (kind == Kind::Query) {
            if (t.isEmpty())
                p.fail(QStringLiteral("the query section is empty."));
            // Includes are expanded before binding, so placeholders inside included files are
            // bound too.
            Query q{queryName, withIncludes(t, def.path, p), {}, {}};
            bindPlaceholders(q, *body, p);
            // The unnamed query is the body's single detail query; named queries become lookups in
            // file order.
            if (queryName.isEmpty()) {
                if (body->detail)
                    p.fail(QStringLiteral("a report has one detail query; name the others ([query name])."));
                body->detail = q;
            } else {
                body->lookups << q;
            }
        } else if (kind == Kind::Header) {
            body->header = t;
        } else if (kind == Kind::Footer) {
            body->footer = t;
        }
        raw.clear();
        p.line = keep;
    };

    const QStringList lines = text.split(u'\n');
    for (const QString &rawText : lines) {
        ++p.line;
        // Dropping a trailing CR lets files with CRLF line ends parse the same as those with LF.
        const QString line = rawText.endsWith(u'\r') ? rawText.chopped(1) : rawText;
        const QString trimmed = line.trimmed();
        // The comment test comes before raw text is gathered, so "#" lines are dropped even inside
        // a query, while "--" lines stay in it.
        if (isComment(trimmed))
            continue;
        const auto section = sectionLine.match(trimmed);
        if (section.hasMatch()) {
            closeRaw();
            const QString name = section.captured(1).toLower();
            const QString arg = section.captured(2).trimmed();
            // Cleared on every header so that settings after a new section cannot reach an earlier
            // group.
            group = nullptr;
            if (name == u"report") {
                if (body != &def.body)
                    p.fail(QStringLiteral("[report] belongs before the first subreport."));
                kind = Kind::Report;
            } else if (name == u"parameters") {
                if (!body->parameters.isEmpty())
                    p.fail(QStringLiteral("the parameter fields are declared twice."));
                kind = Kind::Parameters;
            } else if (name == u"query") {
                kind = Kind::Query;
                queryName = arg;
                rawLine = p.line;
            } else if (name == u"header" || name == u"footer") {
                kind = name == u"header" ? Kind::Header : Kind::Footer;
                rawLine = p.line;
            } else if (name == u"columns") {
                kind = Kind::Columns;
            } else if (name == u"crosstab" || name == u"chart") {
                const bool cross = name == u"crosstab";
                if (cross ? bool(body->crossTab) : bool(body->chart))
                    p.fail(QStringLiteral("a report has one [%1] section.").arg(name));
                if (cross)
                    body->crossTab = CrossTab{};
                else
                    body->chart = Chart{};
                kind = cross ? Kind::CrossTab : Kind::Chart;
            } else if (name == u"group") {
                kind = Kind::Group;
                body->groups << Group{};
                group = &body->groups.last();
            } else { // subreport
                // Subreport names must differ even ignoring case, since they are looked up
                // ignoring case.
                if (arg.isEmpty())
                    p.fail(QStringLiteral("a subreport needs a name: [subreport Name]."));
                for (const ReportBody &s : def.subreports)
                    if (s.name.compare(arg, Qt::CaseInsensitive) == 0)
                        p.fail(QStringLiteral("the subreport %1 is declared twice.").arg(arg));
                def.subreports << ReportBody{};
                body = &def.subreports.last();
                body->name = arg;
                kind = Kind::Subreport;
            }
            continue;
        }
        // Inside a raw section, blank lines and bracket lines that are not section headers are
        // kept as text.
        if (kind == Kind::Query || kind == Kind::Header || kind == Kind::Footer) {
            raw += line + u'\n';
            continue;
        }
        if (trimmed.isEmpty())
            continue;
        // Outside raw sections an unknown header such as "[footer2]" fails, since the pattern
        // needs a space or "]" after the name.
        if (trimmed.startsWith(u'['))
            p.fail(QStringLiteral("\"%1\" is not a section this report file format knows.").arg(trimmed));
        switch (kind) {
        // No break is needed: fail never returns.
        case Kind::None:
            p.fail(QStringLiteral("text before the first section."));
        case Kind::Columns:
            body->columns << columnFrom(trimmed, p);
            break;
        case Kind::Parameters: {
            const auto kv = keyValue(trimmed);
            if (!kv)
                p.fail(QStringLiteral("a parameter field is written Name = type."));
            // The name is cut from the original line, because keyValue lowercases its key and the
            // declared case must be kept.
            const QString name = trimmed.left(trimmed.indexOf(u'=')).trimmed();
            static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            if (!ident.match(name).hasMatch())
                p.fail(QStringLiteral("\"%1\" is not a parameter name (letters, digits, _).").arg(name));
            if (body->parameterIndex(name) >= 0)
                p.fail(QStringLiteral("the parameter field %1 is declared twice.").arg(name));
            // {Title} and the other texts every report knows would hide the value passed for it
            for (const char *own : {"Title", "HospitalName", "HospitalAddress", "PrintDate", "Page", "Pages"})
                if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
                    p.fail(QStringLiteral("the parameter field %1 has the name of the report's own {%2}; give it a name of "
                                          "its own.").arg(name, QLatin1String(own)));
            static const QList<std::pair<QString, ParameterType>> types = {{"text", ParameterType::Text},
                {"number", ParameterType::Number}, {"date", ParameterType::Date},
                {"datetime", ParameterType::DateTime}, {"boolean", ParameterType::Boolean}};
            const QString t = kv->second.toLower();
            auto it = std::find_if(types.begin(), types.end(), [&](const auto &x) { return x.first == t; });
            if (it == types.end())
                p.fail(QStringLiteral("the type \"%1\" is not text, number, date, datetime or boolean.").arg(kv->second));
            body->parameters << ParameterField{name, it->second};
            break;
        }
        case Kind::CrossTab:
        case Kind::Chart:
            tableSetting(*body, kind == Kind::CrossTab, trimmed, p);
            break;
        case Kind::Report:
        case Kind::Subreport:
        case Kind::Group: {
            const auto kv = keyValue(trimmed);
            if (!kv)
                p.fail(QStringLiteral("expected key = value."));
            const auto &[key, value] = *kv;
            // A title belongs to [report] and [subreport] sections, not to a group.
            if (key == u"title" && kind != Kind::Group) {
                body->title = value;
            } else if (kind == Kind::Group && key == u"field") {
                group->field = value;
            } else if (kind == Kind::Group && (key == u"heading" || key == u"footer")) {
                // printed as plain text: a tag would show as written
                if (Qt::mightBeRichText(value))
                    p.fail(QStringLiteral("a group %1 is plain text, printed in bold; it takes no HTML.").arg(key));
                (key == u"heading" ? group->heading : group->footer) = value;
            } else if (kind == Kind::Report && key == u"page") {
                // Page, orientation, margins, preprinted and font are taken only in [report] and
                // apply to the whole definition.
                const auto size = pageSizeFrom(value);
                if (!size)
                    p.fail(QStringLiteral("the page \"%1\" is not A3, A4, A5, B5, Letter, Legal, Executive, Folio "
                                          "or \"W x H mm\".").arg(value));
                def.pageSize = *size;
            } else if (kind == Kind::Report && key == u"orientation") {
                if (value.compare(u"portrait", Qt::CaseInsensitive) == 0)
                    def.orientation = QPageLayout::Portrait;
                else if (value.compare(u"landscape", Qt::CaseInsensitive) == 0)
                    def.orientation = QPageLayout::Landscape;
                else
                    p.fail(QStringLiteral("the orientation is portrait or landscape."));
            } else if (kind == Kind::Report && key == u"margins") {
                QList<double> mm;
                for (const QString &part : value.split(u',')) {
                    bool ok = false;
                    mm << part.trimmed().remove(QStringLiteral("mm")).trimmed().toDouble(&ok);
                    if (!ok || mm.last() < 0)
                        p.fail(QStringLiteral("the margins are one number of millimetres, or four: top, right, bottom, left."));
                }
                // Four values are read top, right, bottom, left, while QMarginsF takes left, top,
                // right, bottom: "10, 15, 20, 25" gives left 25, top 10, right 15, bottom 20. A
                // single value sets all four.
                if (mm.size() == 1)
                    def.marginsMm = QMarginsF(mm[0], mm[0], mm[0], mm[0]);
                else if (mm.size() == 4)
                    def.marginsMm = QMarginsF(mm[3], mm[0], mm[1], mm[2]);
                else
                    p.fail(QStringLiteral("the margins are one number of millimetres, or four: top, right, bottom, left."));
            } else if (kind == Kind::Report && key == u"preprinted") {
                if (value.compare(u"no", Qt::CaseInsensitive) == 0)
                    def.preprinted = false;
                else if (value.compare(u"yes", Qt::CaseInsensitive) == 0)
                    def.preprinted = true;
                else
                    p.fail(QStringLiteral("preprinted is yes or no."));
            } else if (kind == Kind::Report && key == u"font") {
                bool ok = false;
                // The accepted size runs from 4 to 72 points inclusive.
                def.fontPoints = value.toDouble(&ok);
                if (!ok || def.fontPoints < 4 || def.fontPoints > 72)
                    p.fail(QStringLiteral("the font size is a number of points from 4 to 72."));
            } else {
                p.fail(QStringLiteral("\"%1\" is not a setting of this section.").arg(key));
            }
            break;
        }
        // Raw sections never get here, because their lines were handled before the switch.
        default:
            break;
        }
    }
    ++p.line;
    closeRaw();

    // Checks that need a whole section, such as a group's field or a cross-tab's columns, run
    // after the last line; their messages carry no line number.
    auto checkGroups = [&](const ReportBody &b) {
        auto fail = [&](const QString &what) {
            throw ReportError(QStringLiteral("The report file %1 has %2.").arg(p.file, what));
        };
        for (const Group &g : b.groups)
            if (g.field.isEmpty())
                fail(QStringLiteral("a group without a field"));
        if (b.crossTab) {
            if (b.crossTab->across.isEmpty() || b.crossTab->value.isEmpty())
                fail(QStringLiteral("a [crosstab] without its across or value field"));
            if (b.columns.isEmpty())
                fail(QStringLiteral("a [crosstab] without [columns] for its rows"));
            for (const Column &c : b.columns)
                if (c.total != TotalKind::None)
                    fail(QStringLiteral("a total in the columns of a [crosstab]"));
        }
        if (b.chart && (b.chart->x.isEmpty() || b.chart->y.isEmpty()))
            fail(QStringLiteral("a [chart] without its x or y field"));
    };
    checkGroups(def.body);
    for (const ReportBody &s : def.subreports)
        checkGroups(s);
    return def;
}

// Turns backslashes into slashes and tries the path as given first. Otherwise it walks from the
// root, matching each part exactly or else ignoring case, so "reports/WARDS.rpt" can find
// "Reports/wards.rpt". Empty when a part is missing or the result is not a file.
QString findReportFile(const QString &path)
{
    QString clean = path;
    clean.replace(u'\\', u'/');
    if (clean.isEmpty())
        return {};
    if (QFileInfo(clean).isFile())
        return QFileInfo(clean).absoluteFilePath();
    // Walk the path from its first folder, matching each missing name without letter case.
    const QString absolute = QFileInfo(clean).absoluteFilePath();
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    for (int i = 0; i < parts.size(); ++i) {
        QDir dir(current);
        const QString want = parts[i];
        QString found;
        if (QFileInfo::exists(dir.filePath(want))) {
            found = want;
        } else {
            // Hidden entries are searched too; among names that differ only in case, the first one
            // entryList returns wins.
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &e : entries)
                if (e.compare(want, Qt::CaseInsensitive) == 0) {
                    found = e;
                    break;
                }
        }
        if (found.isEmpty())
            return {};
        current = dir.filePath(found);
    }
    return QFileInfo(current).isFile() ? current : QString();
}

ReportDefinition loadReportDefinition(const QString &path)
{
    const QString found = findReportFile(path);
    if (found.isEmpty())
        throw ReportError(QStringLiteral("The report file %1 was not found.").arg(QDir::toNativeSeparators(path)));
    QFile f(found);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report file %1 could not be read: %2").arg(found, f.errorString()));
    const QByteArray text = f.readAll();
    // A report opened again is parsed again only when its file, or one it includes, reads
    // otherwise than when it was parsed.
    struct Parsed {
        QByteArray text;
        QList<Source> included;
        ReportDefinition def;
    };
    // Keyed by the absolute path that was found, and kept for the life of the process.
    static QHash<QString, Parsed> parsed;
    const auto unchanged = [](const Source &s) {
        QFile i(s.file);
        return i.open(QIODevice::ReadOnly) && i.readAll() == s.text;
    };
    // A cached definition is reused only while the report's bytes and every included file's bytes
    // match; an included file that cannot be opened counts as changed.
    if (const auto it = parsed.constFind(found);
        it != parsed.cend() && it->text == text && std::all_of(it->included.cbegin(), it->included.cend(), unchanged))
        return it->def;
    QList<Source> included;
    gIncluded = &included;
    // Resets gIncluded when the function leaves, even when the parse throws, so that it never
    // keeps pointing at the local list.
    struct Done {
        ~Done() { gIncluded = nullptr; }
    } done;
    ReportDefinition def = parseReportDefinition(QString::fromUtf8(text), found);
    // Only a successful parse is cached; a file with a mistake is parsed again each time it is
    // opened.
    parsed.insert(found, {text, included, def});
    return def;
}

} // namespace report
