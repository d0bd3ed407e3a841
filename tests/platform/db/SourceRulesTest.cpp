#include "GateScan.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <span>

// The rules of the house that the compiler does not see, read from the program's sources: a
// data unit (a *Data file, or any file that holds SQL) reaches no widget and no message box, no
// include points up the layers, only data units include a server procedure's header and only
// the files kServerHeaderUses names another server header, and a right is asked by its constant.
namespace {

struct Include {
    int line = 0;
    bool angled = false; // <...>: Qt's or the system's
    QString name;        // as written
    QString path;        // the header of ours it names, by its path inside the tree; "" for none
};

// A header of Qt's widgets (or of the printing dialogs, which are widgets too).
bool isWidgetHeader(const QString &name)
{
    if (name.startsWith(u"QtWidgets/") || name.startsWith(u"QtPrintSupport/"))
        return true;
    return !name.contains(u'/')
           && (QFileInfo::exists(QStringLiteral(NURSERY_WIDGET_HEADERS "/") + name)
               || QFileInfo::exists(QStringLiteral(NURSERY_PRINT_HEADERS "/") + name));
}

// Headers of the program that speak to the nurse without being widgets themselves.
bool isTellingHeader(const QString &path)
{
    return path == u"platform/ui/MessageBox.h" || path == u"foundation/ErrorNotice.h" || QFileInfo(path).fileName().startsWith(u"frm");
}

bool isProcedureHeader(const QString &path)
{
    return path.startsWith(u"server/procedures/") && path.endsWith(u".h");
}

// A statement in a literal: what makes a file a data unit whatever its name. Keywords in any
// letter case; a lower-case SELECT counts when it reads a table named with its database, so
// that the nurse's words ("Select a room from the list") are no statement.
bool isSql(const QString &literal)
{
    static const QRegularExpression upper(
        QStringLiteral("\\bSELECT\\s+\\S|\\b(INSERT\\s+INTO|DELETE\\s+FROM)\\b|\\bUPDATE\\s+[\\w.]+\\s+SET\\b"));
    static const QRegularExpression any(
        QStringLiteral("\\bselect\\s+[^;]{1,400}?\\bfrom\\s+[a-z_]\\w*\\.\\w|\\binsert\\s+into\\s+[a-z_]\\w*\\.?\\w*\\s*\\(|"
                       "\\bdelete\\s+from\\s+[a-z_]\\w*\\.\\w|\\bupdate\\s+[a-z_]\\w*(\\.\\w+)?\\s+set\\s+\\w+\\s*="),
        QRegularExpression::CaseInsensitiveOption);
    return upper.match(literal).hasMatch() || any.match(literal).hasMatch();
}

// The folder a path belongs to: the platform's folders one by one, the others whole.
QString layerFolder(const QString &path)
{
    const QStringList parts = path.split(u'/');
    if (parts.size() < 2)
        return {};
    return parts[0] == u"platform" && parts.size() > 2 ? parts[0] + u'/' + parts[1] : parts[0];
}

// Each folder's floor: a file includes only from its own folder or from a lower floor.
const QHash<QString, int> &floors()
{
    static const QHash<QString, int> f{
        {QStringLiteral("platform/db"), 0},   {QStringLiteral("platform/agent"), 0}, {QStringLiteral("platform/rules"), 1},
        {QStringLiteral("platform/ui"), 1},   {QStringLiteral("platform/report"), 2}, {QStringLiteral("server"), 3},
        {QStringLiteral("components"), 4},    {QStringLiteral("foundation"), 5},      {QStringLiteral("billing"), 6},
        {QStringLiteral("results"), 6},       {QStringLiteral("records"), 6},         {QStringLiteral("discharge"), 7},
        {QStringLiteral("requests"), 7},      {QStringLiteral("chart"), 8},           {QStringLiteral("shell"), 9},
        {QStringLiteral("app"), 10},
    };
    return f;
}

// A source tree read as the compiler reads its includes: the program's src/, or a fixture.
class Tree {
public:
    explicit Tree(const QString &root) : m_root(root) {}

    // Every .h and .cpp, by its path inside the tree.
    QStringList files() const
    {
        QStringList out;
        QDirIterator it(m_root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(m_root).relativeFilePath(it.next());
        out.sort();
        return out;
    }

    QString text(const QString &file) const
    {
        QFile f(m_root + u'/' + file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QList<Include> includesOf(const QString &file) const
    {
        // (no raw string here: moc reads this file too)
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
        QList<Include> out;
        int line = 0;
        for (const QString &row : text(file).split(u'\n')) {
            ++line;
            const QRegularExpressionMatch m = include.match(row);
            if (!m.hasMatch())
                continue;
            Include i{line, m.captured(1) == u"<", m.captured(2), {}};
            if (!i.angled)
                i.path = resolved(file, i.name);
            out.push_back(i);
        }
        return out;
    }

    // A data unit: a *Data file anywhere, every file of the server and of the platform's
    // database and rules folders, and any other file that holds SQL.
    bool isDataUnit(const QString &file) const
    {
        const QString stem = QFileInfo(file).completeBaseName();
        if (stem.endsWith(u"Data") || file.startsWith(u"server/") || file.startsWith(u"platform/db/")
            || file.startsWith(u"platform/rules/"))
            return true;
        if (const auto it = m_sql.constFind(file); it != m_sql.constEnd())
            return *it;
        const QStringList statements = gate::statementTexts(gate::readSource(text(file)));
        const bool sql = std::any_of(statements.begin(), statements.end(), [](const QString &t) { return isSql(t); });
        m_sql.insert(file, sql);
        return sql;
    }

    // The way from `file` through the program's own headers to a widget header or one that
    // speaks to the nurse ("a.h -> foundation/ErrorNotice.h"), or "" when there is none.
    QString speakingPath(const QString &file) const { return pathTo(file, true); }
    // The same to a header that speaks to the nurse, widgets aside.
    QString tellingPath(const QString &file) const { return pathTo(file, false); }

    // The source that defines what `header` declares and shows a box doing it: the header's
    // own .cpp, or a .cpp beside it, named after it and without a header of its own, that
    // includes it first, as a file includes its own header. "" when none does. A check that tells its answer has a header of
    // its own, so a data unit cannot reach it beside the silent one.
    QString toldBy(const QString &header) const
    {
        if (!header.endsWith(u".h"))
            return {};
        if (m_implementers.isEmpty()) {
            for (const QString &file : files()) {
                if (!file.endsWith(u".cpp"))
                    continue;
                const QString own = file.chopped(4) + QStringLiteral(".h");
                if (QFileInfo(m_root + u'/' + own).isFile()) {
                    m_implementers[own] << file;
                    continue;
                }
                // PatientCheckNotices.cpp first including PatientChecks.h: named after it, beside it
                for (const Include &i : includesOf(file))
                    if (!i.angled) {
                        const QString stem = QFileInfo(i.path).completeBaseName(), mine = QFileInfo(file).completeBaseName();
                        int common = 0;
                        while (common < stem.size() && common < mine.size() && stem[common] == mine[common])
                            ++common;
                        if (QFileInfo(i.path).path() == QFileInfo(file).path() && common >= 5)
                            m_implementers[i.path] << file;
                        break;
                    }
            }
            m_implementers.insert(QString(), {});
        }
        // (no raw string here: moc reads this file too)
        static const QRegularExpression tells(
            QStringLiteral("\\b(ShowErrorNotice|MsgBox|Ask|AskListing|QMessageBox::\\w+)\\s*\\("));
        for (const QString &source : m_implementers.value(header))
            if (tells.match(gate::readSource(text(source)).code).hasMatch())
                return source;
        return {};
    }

private:
    QString pathTo(const QString &file, bool widgets) const
    {
        QHash<QString, QString> &found = widgets ? m_speaking : m_telling;
        if (const auto it = found.constFind(file); it != found.constEnd())
            return *it;
        if (m_visiting.contains(file))
            return {};
        m_visiting << file;
        QString path;
        for (const Include &i : includesOf(file)) {
            if (i.angled ? widgets && isWidgetHeader(i.name) : isTellingHeader(i.path)) {
                path = i.angled ? u'<' + i.name + u'>' : i.path;
                break;
            }
            if (!i.path.isEmpty()) {
                if (const QString further = pathTo(i.path, widgets); !further.isEmpty()) {
                    path = i.path + QStringLiteral(" -> ") + further;
                    break;
                }
            }
        }
        m_visiting.removeLast();
        found.insert(file, path);
        return path;
    }

    // Beside the including file first, as the compiler looks, then from the tree's root.
    QString resolved(const QString &file, const QString &name) const
    {
        const QString beside = QDir::cleanPath(QFileInfo(file).path() + u'/' + name);
        if (!beside.startsWith(u"../") && QFileInfo(m_root + u'/' + beside).isFile())
            return beside;
        const QString fromRoot = QDir::cleanPath(name);
        return !fromRoot.startsWith(u"../") && QFileInfo(m_root + u'/' + fromRoot).isFile() ? fromRoot : QString();
    }

    QString m_root;
    mutable QHash<QString, bool> m_sql;
    mutable QHash<QString, QStringList> m_implementers;
    mutable QHash<QString, QString> m_speaking;
    mutable QHash<QString, QString> m_telling;
    mutable QStringList m_visiting;
};

QString where(const QString &file, const Include &i)
{
    return QStringLiteral("%1:%2 includes %3").arg(file).arg(i.line).arg(i.name);
}

// Asking and telling are the forms': no data unit includes a widget header, the message
// service, a form's header or a header of ours that reaches one of them.
QStringList speakingDataUnits(const Tree &tree)
{
    QStringList problems;
    for (const QString &file : tree.files()) {
        if (!tree.isDataUnit(file))
            continue;
        for (const Include &i : tree.includesOf(file)) {
            QString why;
            if (i.angled && isWidgetHeader(i.name))
                why = QStringLiteral("a widget header");
            else if (isTellingHeader(i.path))
                why = QStringLiteral("a header that speaks to the nurse");
            else if (const QString path = i.path.isEmpty() ? QString() : tree.speakingPath(i.path); !path.isEmpty())
                why = QStringLiteral("which reaches ") + path;
            else if (const QString source = tree.toldBy(i.path); !source.isEmpty())
                why = QStringLiteral("whose functions speak to the nurse (") + source + u')';
            if (!why.isEmpty())
                problems << where(file, i) + QStringLiteral(", a data unit including ") + why;
        }
    }
    return problems;
}

// No include points up the layers, nor sideways to another folder of the same floor.
QStringList upwardIncludes(const Tree &tree)
{
    QStringList problems;
    for (const QString &file : tree.files()) {
        const QString from = layerFolder(file);
        if (from.isEmpty())
            continue;
        for (const Include &i : tree.includesOf(file)) {
            const QString to = layerFolder(i.path);
            if (to.isEmpty() || to == from || floors().value(to, 99) < floors().value(from, -1))
                continue;
            problems << where(file, i) + QStringLiteral(" (%1 may not include %2)").arg(from, to);
        }
    }
    return problems;
}

// A form reaches a procedure by its name through Connection::Call, or through a data unit.
QStringList formsOnProcedures(const Tree &tree)
{
    QStringList problems;
    for (const QString &file : tree.files()) {
        if (tree.isDataUnit(file))
            continue;
        for (const Include &i : tree.includesOf(file))
            if (isProcedureHeader(i.path))
                problems << where(file, i) + QStringLiteral(", a server procedure's header in a file that is no data unit");
    }
    return problems;
}

// The database layer (the platform's and the server's) may read a row by position; every
// other file reads a record set's fields by the names its statement gives, so a column added
// to a SELECT cannot shift what a list shows.
QStringList positionalReads(const Tree &tree)
{
    // (no raw strings here: moc reads this file too)
    static const QRegularExpression container(QStringLiteral("\\b(\\w+)\\s*=\\s*[\\w.>()-]*\\.rows\\(\\)\\s*;"));
    static const QRegularExpression loop(QStringLiteral("\\bfor\\s*\\([^:;()]*[&\\s](\\w+)\\s*:\\s*([\\w.>()-]+)\\)"));
    static const QRegularExpression direct(
        QStringLiteral("\\.rows\\(\\)\\s*\\[[^\\]]*\\]\\s*(\\[\\s*\\d+\\s*\\]|\\.(value|at)\\(\\s*\\d+\\s*\\))"));
    QStringList problems;
    for (const QString &file : tree.files()) {
        if (file.startsWith(u"platform/db/") || file.startsWith(u"server/"))
            continue;
        const QString text = tree.text(file);
        if (!text.contains(u".rows()"))
            continue;
        QStringList containers;
        for (auto m = container.globalMatch(text); m.hasNext();)
            containers << m.next().captured(1);
        QStringList rowNames;
        for (auto m = loop.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            const QString range = found.captured(2);
            if (range.endsWith(u".rows()") || containers.contains(range))
                rowNames << found.captured(1);
        }
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            bool positional = direct.match(lines[i]).hasMatch();
            for (const QString &name : std::as_const(rowNames)) {
                const QRegularExpression read(QStringLiteral("\\b%1\\s*(\\[\\s*\\d+\\s*\\]|\\.(value|at)\\(\\s*\\d+\\s*\\))")
                                                  .arg(QRegularExpression::escape(name)));
                positional = positional || read.match(lines[i]).hasMatch();
            }
            if (positional)
                problems << QStringLiteral("%1:%2 reads a record set's field by position: %3").arg(file).arg(i + 1).arg(lines[i].trimmed());
        }
    }
    return problems;
}

// The few files outside the server that include one of its headers, each for its reason. A data
// unit reaching a procedure's header needs no row here; the last row names one all the same, as
// the log-in's only way to the server.
struct ServerHeaderUse {
    const char *file;
    const char *header;
    const char *why;
};
const ServerHeaderUse kServerHeaderUses[] = {
    {"app/main.cpp", "server/hospital/Hospital.h", "the program's command that creates a hospital"},
    {"shell/SingleCopy.cpp", "server/hospital/Hospital.h", "knows the embedded hospital's address before the log-in makes it"},
    {"components/CurrentUser.cpp", "server/access/Passwords.h", "a failed log-in costs the time a right one does"},
    {"components/PasswordData.cpp", "server/procedures/users/UserProcedures.h", "the password change is the server's"},
};

bool serverHeaderListed(const QString &file, const QString &header)
{
    return std::any_of(std::begin(kServerHeaderUses), std::end(kServerHeaderUses),
                       [&](const ServerHeaderUse &u) { return file == QLatin1String(u.file) && header == QLatin1String(u.header); });
}

// The windows reach the server through a connection: outside server/, a file includes a server
// header only as a data unit calling a procedure (the rule above), or as a pair of kServerHeaderUses.
QStringList serverHeadersOutside(const Tree &tree)
{
    QStringList problems;
    for (const QString &file : tree.files()) {
        if (file.startsWith(u"server/"))
            continue;
        for (const Include &i : tree.includesOf(file)) {
            // a procedure's header is the data units' (formsReachNoProcedureHeader)
            if (!i.path.startsWith(u"server/") || isProcedureHeader(i.path) || serverHeaderListed(file, i.path))
                continue;
            problems << where(file, i) + QStringLiteral(", a server header that kServerHeaderUses does not list for it");
        }
    }
    return problems;
}

// The homes of a right's code written as a number: the constants, and the server's one right,
// which it names itself since it stands below the foundation.
const char *const kRightCodeHomes[] = {"foundation/users/RightCodes.h", "server/procedures/users/RightsProcedures.cpp"};

// A right is checked by its constant (rights::RevokeCharges), never by a bare code ("22", u"29"):
// a number passed to a function that takes a right, set as a right, compared with a variable
// that holds one, or in a row of the admission gate's act table.
QStringList bareRightCodes(const Tree &tree)
{
    // (no raw strings here: moc reads this file too)
    static const QRegularExpression signature(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*\\(([^;{}()]*(?:\\(\\)[^;{}()]*)*)\\)\\s*(?:const\\s*)?[;{]"));
    static const QRegularExpression rightParameter(
        QStringLiteral("\\b(?:QString|QStringView|QLatin1String|char)\\s*[&*]?\\s*\\w*[Rr]ight\\w*\\s*(?:[,=]|$)"));
    static const QRegularExpression rightName(QStringLiteral("^\\w*[Rr]ight(?:Code)?s?$|^right\\w*$"));
    static const QRegularExpression wrapper(QStringLiteral("(?:\\b(?:QStringLiteral|QLatin1String|QLatin1StringView|QString|QStringView)\\s*\\(\\s*|\\bu)$"));
    static const QRegularExpression copied(QStringLiteral("\\b(\\w+)\\s*=\\s*([\\w:]+)\\b[^;=]*;"));
    static const QRegularExpression code(QStringLiteral("^\\d{1,3}$"));

    // Functions that take a right, and at which of their parameters: from every header, and a file's own.
    using Takers = QHash<QString, QSet<int>>;
    auto rightTakers = [&](const QString &text, Takers &names) {
        for (auto m = signature.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch f = m.next();
            const QStringList parameters = f.captured(2).split(u',');
            for (int p = 0; p < parameters.size(); ++p)
                if (rightParameter.match(parameters[p].trimmed()).hasMatch())
                    names[f.captured(1)] << p;
        }
    };
    const QStringList files = tree.files();
    Takers shared;
    for (const QString &file : files)
        if (file.endsWith(u".h"))
            rightTakers(gate::readSource(tree.text(file)).code, shared);

    QStringList problems;
    for (const QString &file : files) {
        if (std::any_of(std::begin(kRightCodeHomes), std::end(kRightCodeHomes), [&](const char *h) { return file == QLatin1String(h); }))
            continue;
        const gate::Source s = gate::readSource(tree.text(file));
        const QString &text = s.code;
        Takers takers = shared;
        rightTakers(text, takers);
        // a variable holds a right when its name says so, or it is copied from one
        QSet<QString> holders;
        for (auto m = copied.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch c = m.next();
            if (rightName.match(c.captured(2).section(u':', -1)).hasMatch() || rightName.match(c.captured(2).section(u'.', -1)).hasMatch())
                holders << c.captured(1);
        }
        auto holdsRight = [&](const QString &operand) {
            const QString name = operand.section(u'.', 0, 0).section(QStringLiteral("->"), 0, 0).section(u':', -1);
            return holders.contains(name) || rightName.match(name).hasMatch()
                   || rightName.match(operand.section(u'.', -1).section(QStringLiteral("->"), -1)).hasMatch();
        };
        for (const gate::Literal &l : s.literals) {
            if (!code.match(l.text).hasMatch())
                continue;
            int begin = l.begin;
            const int near = std::max(0, begin - 200);
            const QRegularExpressionMatch w = wrapper.match(text.mid(near, begin - near));
            if (w.hasMatch())
                begin = near + w.capturedStart();
            int end = l.end;
            if (w.hasMatch() && w.captured().contains(u'(')) {
                while (end < text.size() && text[end].isSpace())
                    ++end;
                if (end < text.size() && text[end] == u')')
                    ++end;
            }
            const QString before = text.mid(near, begin - near).trimmed(), after = text.mid(end, 200).trimmed();
            QString why;
            static const QRegularExpression comparedBefore(QStringLiteral("([\\w.:>-]+)(?:\\(\\))?\\s*[=!]=$"));
            static const QRegularExpression comparedAfter(QStringLiteral("^[=!]=\\s*([\\w.:>-]+)"));
            static const QRegularExpression setBefore(QStringLiteral("([\\w.:>-]+)\\s*=$"));
            if (const QRegularExpressionMatch m = comparedBefore.match(before); m.hasMatch() && holdsRight(m.captured(1)))
                why = QStringLiteral("compared with ") + m.captured(1);
            else if (const QRegularExpressionMatch m = comparedAfter.match(after); m.hasMatch() && holdsRight(m.captured(1)))
                why = QStringLiteral("compared with ") + m.captured(1);
            else if (const QRegularExpressionMatch m = setBefore.match(before); m.hasMatch() && holdsRight(m.captured(1)))
                why = QStringLiteral("set as ") + m.captured(1);
            else {
                // the calls it stands in, out to its statement, or the act table's row
                static const QRegularExpression callee(QStringLiteral("(\\w+)\\s*$"));
                int depth = 0, argument = 0;
                for (int i = begin - 1; i >= 0 && why.isEmpty(); --i) {
                    const QChar ch = text[i];
                    if (ch == u')' || ch == u'}' || ch == u']') {
                        ++depth;
                    } else if (depth > 0 && (ch == u'(' || ch == u'{' || ch == u'[')) {
                        --depth;
                    } else if (ch == u',' && depth == 0) {
                        ++argument;
                    } else if (ch == u'(') {
                        const QString name = callee.match(text.mid(std::max(0, i - 80), std::min(i, 80))).captured(1);
                        if (takers.value(name).contains(argument))
                            why = QStringLiteral("passed to ") + name;
                        argument = 0;
                    } else if (ch == u'{' || ch == u';') {
                        if (ch == u'{' && text.mid(i + 1).trimmed().startsWith(u"Act::"))
                            why = QStringLiteral("in a row of the act table");
                        break;
                    }
                }
            }
            if (!why.isEmpty())
                problems << QStringLiteral("%1:%2 a bare right code \"%3\" %4, not a rights:: constant")
                                .arg(file).arg(s.lineOf(l.begin)).arg(l.text, why);
        }
    }
    return problems;
}

// Folders that include each other, however far round: every strongly connected group of the graph
// "a file of folder A includes a header of folder B" (a folder and its parent are two folders), one
// entry each, naming one include line for every edge inside the group.
QStringList folderCycles(const Tree &tree)
{
    QMap<QString, QMap<QString, QString>> edges; // from folder -> to folder -> its first include
    for (const QString &file : tree.files()) {
        const QString from = QFileInfo(file).path();
        for (const Include &i : tree.includesOf(file)) {
            if (i.path.isEmpty())
                continue;
            const QString to = QFileInfo(i.path).path();
            if (to != from && !edges[from].contains(to))
                edges[from].insert(to, where(file, i));
            edges[to];
        }
    }
    // Tarjan's components, folders taken in name order so the listing is stable.
    QHash<QString, int> index, low;
    QStringList stack, problems;
    int next = 0;
    std::function<void(const QString &)> visit = [&](const QString &folder) {
        index[folder] = low[folder] = next++;
        stack << folder;
        for (auto it = edges[folder].cbegin(); it != edges[folder].cend(); ++it) {
            if (!index.contains(it.key())) {
                visit(it.key());
                low[folder] = std::min(low[folder], low[it.key()]);
            } else if (stack.contains(it.key())) {
                low[folder] = std::min(low[folder], index[it.key()]);
            }
        }
        if (low[folder] != index[folder])
            return;
        QStringList group;
        do
            group << stack.takeLast();
        while (group.last() != folder);
        if (group.size() < 2)
            return;
        group.sort();
        QStringList lines{QStringLiteral("folders including each other: ") + group.join(QStringLiteral(", "))};
        for (const QString &from : std::as_const(group))
            for (auto it = edges[from].cbegin(); it != edges[from].cend(); ++it)
                if (group.contains(it.key()))
                    lines << QStringLiteral("    %1 -> %2: %3").arg(from, it.key(), it.value());
        problems << lines.join(u'\n');
    };
    for (const QString &folder : edges.keys())
        if (!index.contains(folder))
            visit(folder);
    return problems;
}

// A file that may still read what the rule below refuses elsewhere, at most so many times.
struct ReadAllowance {
    const char *file;
    int reads;
    const char *why;
};

// The chart's admission box is read where the chart loads her and where its own order save
// checks her: the windows it opens are handed her admission and header as values.
const ReadAllowance kAdmissionBoxReads[] = {
    {"chart/frmFinal.cpp", 4, "openFor and LoadChartHeader: the number the chart is opened for, before the header is read"},
    {"chart/ExamOrderSaving.cpp", 4, "the chart's own order save checks the number it shows"},
    {"chart/profile/PatientProfileTab.cpp", 1, "the profile page asks its own box whether she is an out-patient"},
};

// The current chart's own numbers, read where its admission value is meant: the files left,
// none now. A row is never added.
const std::span<const ReadAllowance> kChartNumberReads;

// Each file's reads under `folder` (the patterns `what` finds in its code, comments and
// literals aside) beyond its allowance.
QStringList readsBeyond(const Tree &tree, const QString &folder, const std::function<QList<QRegularExpression>(const QString &code)> &what,
                        std::span<const ReadAllowance> allowed, const QString &words)
{
    QStringList problems;
    for (const QString &file : tree.files()) {
        if (!file.startsWith(folder))
            continue;
        const gate::Source s = gate::readSource(tree.text(file));
        QList<int> at;
        for (const QRegularExpression &e : what(s.code))
            for (auto m = e.globalMatch(s.code); m.hasNext();)
                at << s.lineOf(int(m.next().capturedStart()));
        const auto row = std::find_if(allowed.begin(), allowed.end(), [&](const ReadAllowance &a) { return file == QLatin1String(a.file); });
        const int allowance = row == allowed.end() ? 0 : row->reads;
        if (at.size() <= allowance)
            continue;
        std::sort(at.begin(), at.end());
        for (int line : std::as_const(at))
            problems << QStringLiteral("%1:%2 %3 (%4 in the file, %5 allowed)").arg(file).arg(line).arg(words).arg(at.size()).arg(allowance);
    }
    return problems;
}

// The client name is read by its rules alone (foundation/state/ClientRules): everywhere else a
// branch reads the fact it decides, never the name. The settings list declares it.
const char *const kClientNameHomes[] = {"foundation/state/ClientRules.cpp", "foundation/state/Settings.h"};

QStringList clientNameOutsideItsRules(const Tree &tree)
{
    static const QRegularExpression name(QStringLiteral("\\bgClientName\\b"));
    QStringList problems;
    for (const QString &file : tree.files()) {
        if (std::any_of(std::begin(kClientNameHomes), std::end(kClientNameHomes), [&](const char *h) { return file == QLatin1String(h); }))
            continue;
        const gate::Source s = gate::readSource(tree.text(file));
        for (auto m = name.globalMatch(s.code); m.hasNext();)
            problems << QStringLiteral("%1:%2 the client name read outside the client rules, not a fact of clientRules()")
                            .arg(file)
                            .arg(s.lineOf(int(m.next().capturedStart())));
    }
    return problems;
}

// The windows the chart opens take her admission as a value: no file of the chart reads its
// admission box (txtId) but where the chart loads her, and no new file reads the current
// chart's numbers (gCurrentChart.idNum, hospNum, or through a reference to it) instead of its
// admission. Writing them is the loader's and stays free.
QStringList chartNumberReads(const Tree &tree)
{
    // (no raw strings here: moc reads this file too)
    static const QRegularExpression box(QStringLiteral("\\btxtId\\s*->\\s*text\\s*\\(\\s*\\)"));
    static const QRegularExpression alias(QStringLiteral("\\bCurrentChart\\s*&\\s*(\\w+)\\s*=\\s*gCurrentChart\\b"));
    // other windows have boxes of that name too: the chart's is read in its own folder
    QStringList problems = readsBeyond(tree, QStringLiteral("chart/"), [](const QString &) { return QList<QRegularExpression>{box}; }, kAdmissionBoxReads,
                                       QStringLiteral("reads the chart's admission box: hand the window gCurrentChart.admission"));
    // the current chart and the file's own references to it; a read is the member not
    // assigned to (== is a read)
    auto numbers = [](const QString &code) {
        QStringList holders{QStringLiteral("gCurrentChart")};
        for (auto m = alias.globalMatch(code); m.hasNext();)
            holders << m.next().captured(1);
        QList<QRegularExpression> out;
        for (const QString &h : std::as_const(holders))
            out << QRegularExpression(QStringLiteral("\\b%1\\s*\\.\\s*(idNum|hospNum)\\b(?!\\s*=[^=])").arg(h));
        return out;
    };
    problems += readsBeyond(tree, QString(), numbers, kChartNumberReads,
                            QStringLiteral("reads the current chart's number: read gCurrentChart.admission"));
    return problems;
}

QStringList allProblems(const Tree &tree)
{
    return speakingDataUnits(tree) + upwardIncludes(tree) + formsOnProcedures(tree) + positionalReads(tree)
           + serverHeadersOutside(tree) + bareRightCodes(tree) + chartNumberReads(tree) + clientNameOutsideItsRules(tree);
}

// Every breach, each on a line of its own: a failure message would cut the list short.
void reportAll(const QStringList &problems)
{
    for (const QString &p : problems)
        qWarning().noquote() << p;
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 breaches, listed above").arg(problems.size())));
}

void writeFile(const QString &root, const QString &file, const QString &text)
{
    QDir(root).mkpath(QFileInfo(file).path());
    QFile f(root + u'/' + file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

class SourceRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Every folder of src/ has its floor, and the rules find the program's files.
    void rulesKnowTheTree()
    {
        QVERIFY(isWidgetHeader(QStringLiteral("QDialog")));
        QVERIFY(isWidgetHeader(QStringLiteral("QPrintDialog")));
        QVERIFY(!isWidgetHeader(QStringLiteral("QColor")));
        const Tree tree(QStringLiteral(NURSERY_SOURCE_DIR "/src"));
        const QStringList files = tree.files();
        QVERIFY(files.size() > 400);
        QStringList unknown;
        for (const QString &file : files)
            if (const QString folder = layerFolder(file); !folder.isEmpty() && !floors().contains(folder) && !unknown.contains(folder))
                unknown << folder;
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("folders without a floor: ") + unknown.join(QStringLiteral(", "))));
    }

    // Each way of breaking a rule, written into a small tree, is caught; the tree without it
    // passes.
    void rulesCatchEachBreach_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("upward include written relative")
            << QStringLiteral("foundation/checks/Up.cpp") << QStringLiteral("#include \"../../chart/frmFinal.h\"\n");
        QTest::newRow("data unit reaching the error notice through a header")
            << QStringLiteral("billing/ChargeData.cpp") << QStringLiteral("#include \"foundation/Notice.h\"\n");
        QTest::newRow("message box in a file that holds SQL")
            << QStringLiteral("foundation/checks/Checks.cpp")
            << QStringLiteral("#include \"platform/ui/MessageBox.h\"\n"
                              "QString q() { return QStringLiteral(\"SELECT 1 FROM T WHERE A = ?\"); }\n");
        QTest::newRow("widget header in a file that updates")
            << QStringLiteral("components/Flags.cpp")
            << QStringLiteral("#include <QDialog>\nconst char *q = \"UPDATE STATION.tbFlags SET F = ?\";\n");
        QTest::newRow("form including a server procedure header")
            << QStringLiteral("chart/frmVitals.cpp") << QStringLiteral("#include \"server/procedures/chart/VitalsProcedures.h\"\n");
        QTest::newRow("data unit asking a check that tells its answer")
            << QStringLiteral("chart/NotesData.cpp")
            << QStringLiteral("#include \"foundation/checks/Checks.h\"\nconst char *q = \"DELETE FROM STATION.tbNurseNotes WHERE IDNum = ?\";\n");
        QTest::newRow("statement in lower case in a form")
            << QStringLiteral("chart/frmNotes.cpp")
            << QStringLiteral("#include <QDialog>\nconst char *q = \"select Notes from station.tbNurseNotes where IDNum = ?\";\n");
        QTest::newRow("statement cut into pieces in a form")
            << QStringLiteral("chart/frmNotes.cpp")
            << QStringLiteral("#include <QDialog>\nQString q() { return QStringLiteral(\"DELETE \") + QStringLiteral(\"FROM \")\n"
                              "    + QStringLiteral(\"STATION.tbNurseNotes WHERE TransNum = ?\"); }\n");
        QTest::newRow("list renamed by position")
            << QStringLiteral("components/DrugsData.cpp")
            << QStringLiteral("void f(const db::Recordset &rs) {\n    for (const QVariantList &r : rs.rows())\n"
                              "        out.push_back({r[0], r.value(2)});\n}\n");
        QTest::newRow("list copied, then read by position")
            << QStringLiteral("components/RoomsData.cpp")
            << QStringLiteral("void f(const db::Recordset &rs) {\n    std::vector<QVariantList> rows = rs.rows();\n"
                              "    for (QVariantList &row : rows)\n        row << row[0];\n}\n");
        QTest::newRow("one row picked by position")
            << QStringLiteral("components/RoomPicker.cpp")
            << QStringLiteral("QString f(const db::Recordset &rs, int i) { return rs.rows()[size_t(i)][0].toString(); }\n");
        QTest::newRow("procedure header reached relative")
            << QStringLiteral("chart/frmVitals.cpp") << QStringLiteral("#include \"../server/procedures/chart/VitalsProcedures.h\"\n");
        QTest::newRow("server header in a window's folder")
            << QStringLiteral("shell/frmInfo.cpp") << QStringLiteral("#include \"server/hospital/Hospital.h\"\n");
        QTest::newRow("data unit including a server header that is no procedure's")
            << QStringLiteral("components/RoomsData.cpp") << QStringLiteral("#include \"../server/Rows.h\"\n");
        QTest::newRow("right code passed to a rights function")
            << QStringLiteral("billing/Revoke.cpp") << QStringLiteral("bool f() { return CheckUserRight(QStringLiteral(\"22\")); }\n");
        QTest::newRow("right code passed through a file's own helper")
            << QStringLiteral("chart/tabs/Tabs.cpp")
            << QStringLiteral("bool refused(const char *right) { return !CheckUserRight(QLatin1String(right)); }\n"
                              "void f() { if (refused(\"10\")) return; }\n");
        QTest::newRow("right code compared with a copy of one")
            << QStringLiteral("foundation/users/Holder.cpp")
            << QStringLiteral("int holder(const QString &rightCode) {\n    const QString code = rightCode.trimmed();\n"
                              "    return code == u\"29\" ? 2 : 0;\n}\n");
        QTest::newRow("right code set on a gate entry")
            << QStringLiteral("chart/Keys.cpp") << QStringLiteral("void f(gate::Entry &e) { e.rightCode = QStringLiteral(\"1\"); }\n");
        QTest::newRow("chart's admission box handed to a window")
            << QStringLiteral("chart/ChartActions.cpp")
            << QStringLiteral("void f(frmFinal &chart) { ShowPatientDoctors(chart.txtId->text(), QString()); }\n");
        QTest::newRow("current chart's number read")
            << QStringLiteral("records/frmSheet.cpp") << QStringLiteral("QString f() { return gCurrentChart.idNum.trimmed(); }\n");
        QTest::newRow("current chart's number read through a reference")
            << QStringLiteral("requests/RequestForm.cpp")
            << QStringLiteral("QString f() {\n    const CurrentChart &c = gCurrentChart;\n    return c.hospNum;\n}\n");
        QTest::newRow("client name compared in a form")
            << QStringLiteral("chart/frmNotes.cpp") << QStringLiteral("bool f() { return gClientName.trimmed() == u\"ZOR\"; }\n");
        QTest::newRow("client name copied before it is compared")
            << QStringLiteral("shell/Menus.cpp") << QStringLiteral("void f() { const QString client = gClientName;\n}\n");
        QTest::newRow("right code in the act table")
            << QStringLiteral("foundation/admission/Rules.cpp")
            << QStringLiteral("const Rule kRules[] = {\n    {Act::Diet, \"the diet\", u\"6\", true},\n};\n");
    }
    void rulesCatchEachBreach()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        writeFile(root, QStringLiteral("chart/frmFinal.h"), QStringLiteral("#include <QDialog>\n"));
        writeFile(root, QStringLiteral("foundation/ErrorNotice.h"), QStringLiteral("#include <QString>\n"));
        writeFile(root, QStringLiteral("foundation/Notice.h"), QStringLiteral("#include \"ErrorNotice.h\"\n"));
        writeFile(root, QStringLiteral("platform/ui/MessageBox.h"), QStringLiteral("#include <QString>\n"));
        writeFile(root, QStringLiteral("server/procedures/chart/VitalsProcedures.h"), QStringLiteral("#include <QString>\n"));
        // a check and its silent twin declared in one header, the telling one defined apart
        writeFile(root, QStringLiteral("foundation/checks/Checks.h"), QStringLiteral("bool IsClosed(); bool readClosed();\n"));
        writeFile(root, QStringLiteral("foundation/checks/CheckNotices.cpp"),
                  QStringLiteral("#include \"foundation/checks/Checks.h\"\n#include \"platform/ui/MessageBox.h\"\n"
                                 "bool IsClosed() { ui::MsgBox(QStringLiteral(\"Closed.\")); return true; }\n"));
        writeFile(root, QStringLiteral("chart/VitalsData.cpp"),
                  QStringLiteral("#include \"../server/procedures/chart/VitalsProcedures.h\"\n"
                                 "const char *q = \"DELETE FROM STATION.tbVitals WHERE IDNum = ?\";\n"));
        // the listed server header, the rights' home and numbers that are no right
        writeFile(root, QStringLiteral("server/hospital/Hospital.h"), QStringLiteral("#include <QString>\n"));
        writeFile(root, QStringLiteral("server/Rows.h"), QStringLiteral("#include <QString>\n"));
        writeFile(root, QStringLiteral("app/main.cpp"), QStringLiteral("#include \"server/hospital/Hospital.h\"\n"));
        writeFile(root, QStringLiteral("foundation/users/RightCodes.h"),
                  QStringLiteral("namespace rights { inline const QString Supervisory = QStringLiteral(\"29\"); }\n"));
        writeFile(root, QStringLiteral("foundation/users/UserRights.h"),
                  QStringLiteral("bool CheckUserRight(const QString &rightCode, const QString &employeeId = QString(), qint16 given = 0);\n"));
        writeFile(root, QStringLiteral("discharge/Dispositions.cpp"),
                  QStringLiteral("bool moved(const QString &code) { return code == u\"2\" && CheckUserRight(rights::Supervisory, QString(), 1); }\n"));
        // the loader writes the chart's numbers from a page's own box; a comment names the old read
        writeFile(root, QStringLiteral("chart/Loader.cpp"),
                  QStringLiteral("// once gCurrentChart.idNum and txtId->text()\n"
                                 "void load(QLineEdit *m_txtId) {\n    CurrentChart &c = gCurrentChart;\n    c.idNum = m_txtId->text();\n"
                                 "    c.hospNum = gCurrentChart.admission.hospNum;\n}\n"));
        // the client name where it is read: its rules, and the settings list that declares it
        writeFile(root, QStringLiteral("foundation/state/ClientRules.cpp"),
                  QStringLiteral("bool zor() { return gClientName == u\"ZOR\"; }\n"));
        writeFile(root, QStringLiteral("foundation/state/Settings.h"), QStringLiteral("extern QString gClientName;\n"));
        QCOMPARE(allProblems(Tree(root)), QStringList());

        writeFile(root, file, text);
        const QStringList problems = allProblems(Tree(root));
        QVERIFY2(problems.size() == 1 && problems[0].startsWith(file + u':'), qPrintable(problems.join(u'\n')));
    }

    // Includes between folders run one way: a group of folders that reach each other is found
    // wherever its edges lie, and told with an include line for each.
    void folderCyclesFound_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("edge");
        QTest::newRow("two sibling folders")
            << QStringLiteral("records/posted/frmListPosted.cpp") << QStringLiteral("#include <QString>\n#include \"records/returns/Frame.h\"\n")
            << QStringLiteral("records/posted -> records/returns: records/posted/frmListPosted.cpp:2 includes records/returns/Frame.h");
        QTest::newRow("a sub-folder back to its parent, written relative")
            << QStringLiteral("chart/tabs/Keys.cpp") << QStringLiteral("#include \"../frmFinal.h\"\n")
            << QStringLiteral("chart/tabs -> chart: chart/tabs/Keys.cpp:1 includes ../frmFinal.h");
        QTest::newRow("three folders round")
            << QStringLiteral("foundation/users/Logs.cpp") << QStringLiteral("#include \"foundation/checks/Lookups.h\"\n")
            << QStringLiteral("foundation/users -> foundation/checks: foundation/users/Logs.cpp:1 includes foundation/checks/Lookups.h");
    }
    void folderCyclesFound()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QString, edge);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        // one way only: chart -> chart/tabs; checks -> reports -> users; returns -> posted
        writeFile(root, QStringLiteral("chart/frmFinal.h"), QStringLiteral("#include \"chart/tabs/Switch.h\"\n"));
        writeFile(root, QStringLiteral("chart/tabs/Switch.h"), QStringLiteral("#include <QString>\n"));
        writeFile(root, QStringLiteral("chart/tabs/Keys.cpp"), QStringLiteral("#include \"Switch.h\"\n"));
        writeFile(root, QStringLiteral("foundation/checks/Lookups.h"), QStringLiteral("#include \"foundation/reports/Report.h\"\n"));
        writeFile(root, QStringLiteral("foundation/reports/Report.h"), QStringLiteral("#include \"foundation/users/Rights.h\"\n"));
        writeFile(root, QStringLiteral("foundation/users/Rights.h"), QStringLiteral("#include <QString>\n"));
        writeFile(root, QStringLiteral("records/returns/Frame.h"), QStringLiteral("#include <QString>\n"));
        writeFile(root, QStringLiteral("records/returns/frmReturn.cpp"), QStringLiteral("#include \"records/posted/frmListPosted.h\"\n"));
        writeFile(root, QStringLiteral("records/posted/frmListPosted.h"), QStringLiteral("#include <QString>\n"));
        QCOMPARE(folderCycles(Tree(root)), QStringList());

        writeFile(root, file, text);
        const QStringList cycles = folderCycles(Tree(root));
        QCOMPARE(cycles.size(), 1);
        QVERIFY2(cycles[0].split(u'\n').contains(QStringLiteral("    ") + edge), qPrintable(cycles[0]));
    }

    void topicFoldersFormNoCycle()
    {
        reportAll(folderCycles(Tree(QStringLiteral(NURSERY_SOURCE_DIR "/src"))));
    }

    void dataUnitsReachNoWidget()
    {
        const QStringList problems = speakingDataUnits(Tree(QStringLiteral(NURSERY_SOURCE_DIR "/src")));
        reportAll(problems);
    }

    void includesPointDown()
    {
        const QStringList problems = upwardIncludes(Tree(QStringLiteral(NURSERY_SOURCE_DIR "/src")));
        reportAll(problems);
    }

    void fieldsReadByName()
    {
        reportAll(positionalReads(Tree(QStringLiteral(NURSERY_SOURCE_DIR "/src"))));
    }

    void serverHeadersOnlyAsListed()
    {
        reportAll(serverHeadersOutside(Tree(QStringLiteral(NURSERY_SOURCE_DIR "/src"))));
    }

    void rightsByTheirConstants()
    {
        reportAll(bareRightCodes(Tree(QStringLiteral(NURSERY_SOURCE_DIR "/src"))));
    }

    void chartHandsOverValues()
    {
        reportAll(chartNumberReads(Tree(QStringLiteral(NURSERY_SOURCE_DIR "/src"))));
    }

    void clientNameOnlyInItsRules()
    {
        reportAll(clientNameOutsideItsRules(Tree(QStringLiteral(NURSERY_SOURCE_DIR "/src"))));
    }

    void formsReachNoProcedureHeader()
    {
        const QStringList problems = formsOnProcedures(Tree(QStringLiteral(NURSERY_SOURCE_DIR "/src")));
        reportAll(problems);
    }
};

NURSERY_TEST(SourceRulesTest)
#include "SourceRulesTest.moc"
