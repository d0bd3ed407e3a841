#include "support/TestRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The one file that makes multi-line boxes: there Tab leaves them and what reaches them is kept
// to what the nurse meant.
const QString kMemoFactory = QStringLiteral("platform/ui/Widgets.cpp");

QString withoutComments(QString text)
{
    static const QRegularExpression comments(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption);
    return text.remove(comments);
}

// Each multi-line box `text` makes or derives itself, one line per box with its line number.
QStringList multiLineBoxesMade(const QString &text)
{
    static const QRegularExpression made(QStringLiteral(
        R"(\bnew\s+(?:QTextEdit|QPlainTextEdit|QTextBrowser)\b|\bpublic\s+(?:QTextEdit|QPlainTextEdit|QTextBrowser)\b|)"
        R"(\b(?:QTextEdit|QPlainTextEdit|QTextBrowser)\s+\w+\s*[({;])"));
    QStringList found;
    const QStringList lines = withoutComments(text).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (made.match(lines[i]).hasMatch())
            found << QStringLiteral("%1: %2").arg(i + 1).arg(lines[i].trimmed());
    return found;
}

} // namespace

class MemoRulesTest : public QObject {
    Q_OBJECT
private slots:
    void rulesCatchEachBreach_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("breaches");
        QTest::newRow("made with new") << "box = new QTextEdit(this);" << 1;
        QTest::newRow("plain box made with new") << "auto *b = new QPlainTextEdit(QString(), this);" << 1;
        QTest::newRow("a box of its own kind") << "class Notes : public QPlainTextEdit {" << 1;
        QTest::newRow("a box on the stack") << "QTextEdit scratch;" << 1;
        QTest::newRow("a browser") << "box = new QTextBrowser(frame);" << 1;
        QTest::newRow("made by the factory") << "txtRemarks = ui::memo(this, \"txtRemarks\");\nQTextEdit *box = ui::plainMemo(p, \"b\");" << 0;
        QTest::newRow("a pointer or a cast") << "QTextEdit *te = qobject_cast<QTextEdit *>(w);" << 0;
        QTest::newRow("only in words") << "// no new QTextEdit here\n/* class X : public QTextEdit */" << 0;
    }
    void rulesCatchEachBreach()
    {
        QFETCH(QString, text);
        QFETCH(int, breaches);
        QCOMPARE(multiLineBoxesMade(text).size(), breaches);
    }

    // Every multi-line box of the program comes from the memo factory, so none lets Tab type a
    // character or a pasted mark turn a note around.
    void everyMultiLineBoxComesFromTheFactory()
    {
        const QString root = QStringLiteral(NURSERY_SOURCE_DIR "/src/");
        QStringList problems;
        int files = 0;
        QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString file = path.mid(root.size());
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            if (file == kMemoFactory)
                continue;
            for (const QString &line : multiLineBoxesMade(QString::fromUtf8(f.readAll())))
                problems << file + u':' + line + QStringLiteral("  (make it with ui::memo or ui::plainMemo)");
        }
        QVERIFY2(files > 100, "the sources were not found");
        QVERIFY2(problems.isEmpty(), qPrintable(u'\n' + problems.join(u'\n')));
    }
};

NURSERY_TEST(MemoRulesTest)
#include "MemoRulesTest.moc"
