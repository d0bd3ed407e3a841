#include "support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

// The rules of the house that the compiler does not see, read from the program's sources: a
// data unit reaches no widget and no message box, and no include points up the layers.
namespace {

struct Include {
    int line = 0;
    bool angled = false; // <...>: Qt's or the system's
    QString name;
};

QString sourceDir()
{
    return QStringLiteral(NURSERY_SOURCE_DIR "/src");
}

// Every .h and .cpp of src/, by its path inside src/.
QStringList sourceFiles()
{
    QStringList files;
    QDirIterator it(sourceDir(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(sourceDir()).relativeFilePath(it.next());
    files.sort();
    return files;
}

QList<Include> includesOf(const QString &file)
{
    // (no raw string here: moc reads this file too)
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
    QFile f(sourceDir() + u'/' + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<Include> out;
    int line = 0;
    for (const QByteArray &text : f.readAll().split('\n')) {
        ++line;
        const QRegularExpressionMatch m = include.match(QString::fromUtf8(text));
        if (m.hasMatch())
            out.push_back({line, m.captured(1) == u"<", m.captured(2)});
    }
    return out;
}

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
bool isTellingHeader(const QString &name)
{
    return name == u"platform/ui/MessageBox.h" || name == u"foundation/ErrorNotice.h" || QFileInfo(name).fileName().startsWith(u"frm");
}

// The way from `file` to a widget header through the program's own headers ("a.h -> <QDialog>"),
// or "" when there is none.
QString widgetPath(const QString &file, QHash<QString, QString> &known, QStringList &visiting)
{
    if (const auto it = known.constFind(file); it != known.constEnd())
        return *it;
    if (visiting.contains(file))
        return {};
    visiting << file;
    QString path;
    for (const Include &i : includesOf(file)) {
        if (i.angled) {
            if (isWidgetHeader(i.name)) {
                path = u'<' + i.name + u'>';
                break;
            }
        } else if (QFileInfo::exists(sourceDir() + u'/' + i.name)) {
            const QString further = widgetPath(i.name, known, visiting);
            if (!further.isEmpty()) {
                path = i.name + QStringLiteral(" -> ") + further;
                break;
            }
        }
    }
    visiting.removeLast();
    known.insert(file, path);
    return path;
}

// A UI-free data unit: a *Data file anywhere, and every file of the server and of the
// platform's database and rules folders (the server's *Procedures units among them).
bool isDataUnit(const QString &file)
{
    const QString stem = QFileInfo(file).completeBaseName();
    return stem.endsWith(u"Data") || file.startsWith(u"server/") || file.startsWith(u"platform/db/")
           || file.startsWith(u"platform/rules/");
}

// The folder of src/ a path belongs to: the platform's folders one by one, the others whole.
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
        {QStringLiteral("platform/db"), 0},  {QStringLiteral("platform/rules"), 0}, {QStringLiteral("platform/agent"), 0},
        {QStringLiteral("platform/ui"), 1},  {QStringLiteral("platform/report"), 2}, {QStringLiteral("server"), 3},
        {QStringLiteral("components"), 4},   {QStringLiteral("foundation"), 5},      {QStringLiteral("billing"), 6},
        {QStringLiteral("results"), 6},      {QStringLiteral("records"), 6},         {QStringLiteral("discharge"), 7},
        {QStringLiteral("requests"), 7},     {QStringLiteral("chart"), 8},           {QStringLiteral("shell"), 9},
        {QStringLiteral("app"), 10},
    };
    return f;
}

} // namespace

class SourceRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The rules read the tree they are meant for: a widget header is known as one, a data unit
    // as one, and every folder of src/ has its floor.
    void rulesKnowTheTree()
    {
        QVERIFY(isWidgetHeader(QStringLiteral("QDialog")));
        QVERIFY(isWidgetHeader(QStringLiteral("QMessageBox")));
        QVERIFY(isWidgetHeader(QStringLiteral("QPrintDialog")));
        QVERIFY(!isWidgetHeader(QStringLiteral("QString")));
        QVERIFY(!isWidgetHeader(QStringLiteral("QColor")));
        QVERIFY(isDataUnit(QStringLiteral("billing/charges/oxygen/OxygenData.cpp")));
        QVERIFY(isDataUnit(QStringLiteral("server/Hospital.h")));
        QVERIFY(!isDataUnit(QStringLiteral("billing/charges/oxygen/TankChecks.cpp")));
        const QStringList files = sourceFiles();
        QVERIFY(files.size() > 400);
        QStringList unknown;
        for (const QString &file : files)
            if (const QString folder = layerFolder(file); !folder.isEmpty() && !floors().contains(folder) && !unknown.contains(folder))
                unknown << folder;
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("folders without a floor: ") + unknown.join(QStringLiteral(", "))));
    }

    // No data unit includes a widget header, a header that reaches one, the message service
    // or a form's header: asking and telling are the forms'.
    void dataUnitsReachNoWidget()
    {
        QHash<QString, QString> known;
        QStringList problems;
        for (const QString &file : sourceFiles()) {
            if (!isDataUnit(file))
                continue;
            for (const Include &i : includesOf(file)) {
                QString why;
                if (i.angled && isWidgetHeader(i.name)) {
                    why = QStringLiteral("a widget header");
                } else if (!i.angled && isTellingHeader(i.name)) {
                    why = QStringLiteral("a header that speaks to the nurse");
                } else if (!i.angled && QFileInfo::exists(sourceDir() + u'/' + i.name)) {
                    QStringList visiting;
                    if (const QString path = widgetPath(i.name, known, visiting); !path.isEmpty())
                        why = QStringLiteral("which reaches a widget: ") + path;
                }
                if (!why.isEmpty())
                    problems << QStringLiteral("src/%1:%2 includes %3, %4").arg(file).arg(i.line).arg(i.name, why);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(u'\n' + problems.join(u'\n')));
    }

    // No include points up the layers, nor sideways to another folder of the same floor.
    void includesPointDown()
    {
        QStringList problems;
        for (const QString &file : sourceFiles()) {
            const QString from = layerFolder(file);
            if (from.isEmpty())
                continue;
            for (const Include &i : includesOf(file)) {
                if (i.angled || !QFileInfo::exists(sourceDir() + u'/' + i.name))
                    continue;
                const QString to = layerFolder(i.name);
                if (to.isEmpty() || to == from || floors().value(to, 99) < floors().value(from, -1))
                    continue;
                problems << QStringLiteral("src/%1:%2 includes %3 (%4 may not include %5)").arg(file).arg(i.line).arg(i.name, from, to);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(u'\n' + problems.join(u'\n')));
    }
};

NURSERY_TEST(SourceRulesTest)
#include "SourceRulesTest.moc"
