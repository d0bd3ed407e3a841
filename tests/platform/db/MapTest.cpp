#include "support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The map (docs/ARCHITECTURE.md and the folder READMEs) names files and the tests that check its
// rules: a file it names exists, and a "checked by Class::slot" names a slot that exists.
namespace {

const QString kRepo = QStringLiteral(NURSERY_SOURCE_DIR);

QString readMapText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The map's pages, by their path from the repository's root.
QStringList mapPages(const QString &repo)
{
    QStringList pages{QStringLiteral("docs/ARCHITECTURE.md"), QStringLiteral("tests/roads/README.md")};
    for (const QString &folder : QDir(repo + QStringLiteral("/src")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(repo + QStringLiteral("/src/") + folder + QStringLiteral("/README.md")))
            pages << QStringLiteral("src/") + folder + QStringLiteral("/README.md");
    return pages;
}

// Every file name under the folders a page may name a file of, for a name written without its folder.
QSet<QString> mapFileNames(const QString &repo)
{
    QSet<QString> names;
    for (const char *folder : {"src", "tests", "reports", "scripts", "docs"}) {
        QDirIterator it(repo + u'/' + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QFileInfo(it.next()).fileName();
    }
    return names;
}

// Whether `path` (a file or a folder, `*` for part of one name, `**` for any depth) is there.
bool mapPathExists(const QString &base, const QString &path)
{
    if (!path.contains(u'*'))
        return QFileInfo::exists(base + u'/' + path);
    const QString folder = path.section(u'/', 0, -2), name = path.section(u'/', -1);
    if (name == u"**")
        return QFileInfo(base + u'/' + folder).isDir();
    return !folder.contains(u'*') && !QDir(base + u'/' + folder).entryList({name}, QDir::Files | QDir::Dirs).isEmpty();
}

// The backticked names of a page that are no file or folder of the tree, each as "page: `name`".
// A name is looked for from the root, from src/, from tests/, then beside the page; one without
// a folder anywhere. Placeholders (`<area>`, `vN`, `...`) and shapes (`frmName.h/.cpp`) are no names.
QStringList missingNames(const QString &repo, const QString &page, const QString &text, const QSet<QString> &fileNames)
{
    static const QRegularExpression ticked(QStringLiteral("`([^`\\n]+)`"));
    static const QRegularExpression placeholder(QStringLiteral("[<>\\[\\]\\s(),:=…]|\\.\\.\\.|/\\.|\\bvN\\b"));
    static const QRegularExpression fileName(QStringLiteral("\\.(h|cpp|md|rpt|sql)$"));
    const QString pageFolder = repo + u'/' + QFileInfo(page).path();
    QStringList missing;
    for (auto m = ticked.globalMatch(text); m.hasNext();) {
        QString name = m.next().captured(1);
        name.remove(u'"');
        while (name.startsWith(QStringLiteral("../")))
            name.remove(0, 3);
        if (placeholder.match(name).hasMatch() || (!name.contains(u'/') && !fileName.match(name).hasMatch()))
            continue;
        bool found = false;
        if (!name.contains(u'/'))
            found = name.contains(u'*') || fileNames.contains(name);
        else
            for (const QString &base : {repo, repo + QStringLiteral("/src"), repo + QStringLiteral("/tests"), pageFolder})
                found = found || mapPathExists(base, name);
        if (!found)
            missing << page + QStringLiteral(": `") + name + u'`';
    }
    return missing;
}

// The slots of every test class under tests/, as "Class::slot".
QSet<QString> testSlots(const QString &repo)
{
    static const QRegularExpression testClass(QStringLiteral("\\bclass\\s+(\\w+)\\s*:\\s*public\\s+QObject\\b"));
    static const QRegularExpression slot(QStringLiteral("^\\s*void\\s+(\\w+)\\s*\\(\\s*\\)"), QRegularExpression::MultilineOption);
    QSet<QString> found;
    QDirIterator it(repo + QStringLiteral("/tests"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = readMapText(it.next());
        const QRegularExpressionMatch c = testClass.match(text);
        if (!c.hasMatch())
            continue;
        for (auto m = slot.globalMatch(text, c.capturedEnd()); m.hasNext();)
            found << c.captured(1) + QStringLiteral("::") + m.next().captured(1);
    }
    return found;
}

// Each "checked by `Class::slot`" of a page whose slot no test has, and each "checked by" that
// names no slot.
QStringList unknownChecks(const QString &page, const QString &text, const QSet<QString> &known)
{
    static const QRegularExpression checkedBy(QStringLiteral("checked\\s+by\\s+`?([\\w:]*)`?"));
    QStringList unknown;
    for (auto m = checkedBy.globalMatch(text); m.hasNext();) {
        const QString name = m.next().captured(1);
        if (!known.contains(name))
            unknown << page + QStringLiteral(": checked by ") + (name.isEmpty() ? QStringLiteral("(no slot named)") : name);
    }
    return unknown;
}

void reportMapFaults(const QStringList &faults)
{
    for (const QString &f : faults)
        qWarning().noquote() << f;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults of the map, listed above").arg(faults.size())));
}

} // namespace

class MapTest : public QObject {
    Q_OBJECT
private slots:
    // What the checks read is caught in a page written to look wrong; a right page passes.
    void checksCatchAWrongPage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("faults");
        QTest::newRow("names that exist") << QStringLiteral("`src/app/` `chart/ChartWindows.cpp` `Road.h` `reports/*.rpt` "
                                                           "`server/procedures/**` `\"../../chart/frmFinal.h\"` `roads/Road.h`")
                                          << 0;
        QTest::newRow("shapes and code are no names")
            << QStringLiteral("`frmName.h/.cpp` `procedures/<area>/` `schema/vN/` `db::Transaction` `Call(lock, ...)`") << 0;
        QTest::newRow("a path gone") << QStringLiteral("`chart/ChartWindowz.cpp`") << 1;
        QTest::newRow("a file name gone") << QStringLiteral("lives in `NoSuchThing.h`.") << 1;
        QTest::newRow("a folder gone") << QStringLiteral("`foundation/nowhere/`") << 1;
        QTest::newRow("a slot that is") << QStringLiteral("(checked by `MapTest::checksCatchAWrongPage`)") << 0;
        QTest::newRow("a slot that is not") << QStringLiteral("(checked by `MapTest::nothing`)") << 1;
        QTest::newRow("a class, no slot") << QStringLiteral("(checked by `SourceRulesTest`)") << 1;
    }
    void checksCatchAWrongPage()
    {
        QFETCH(QString, text);
        QFETCH(int, faults);
        const QString page = QStringLiteral("tests/roads/README.md");
        const QStringList found = missingNames(kRepo, page, text, mapFileNames(kRepo)) + unknownChecks(page, text, testSlots(kRepo));
        QVERIFY2(found.size() == faults, qPrintable(found.join(u'\n')));
    }

    void mapNamesFilesThatExist()
    {
        const QSet<QString> names = mapFileNames(kRepo);
        const QStringList pages = mapPages(kRepo);
        QVERIFY(pages.size() > 10);
        QStringList faults;
        for (const QString &page : pages)
            faults += missingNames(kRepo, page, readMapText(kRepo + u'/' + page), names);
        reportMapFaults(faults);
    }

    void mapNamesChecksThatExist()
    {
        const QSet<QString> known = testSlots(kRepo);
        QStringList faults;
        for (const QString &page : mapPages(kRepo))
            faults += unknownChecks(page, readMapText(kRepo + u'/' + page), known);
        reportMapFaults(faults);
    }
};

NURSERY_TEST(MapTest)
#include "MapTest.moc"
