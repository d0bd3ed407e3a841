#include "support/TestRegistry.h"

#include <QProcess>
#include <QTest>

// `nursery --help` prints what the program takes and ends, opening no window and no hospital.
class ProgramHelpTest : public QObject {
    Q_OBJECT

private slots:
    void helpIsPrinted_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << QStringLiteral("--help");
        QTest::newRow("-h") << QStringLiteral("-h");
    }
    void helpIsPrinted()
    {
        QFETCH(QString, option);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // a hospital that cannot be opened: the help must not try
        env.insert(QStringLiteral("NURSERY_DB"), QStringLiteral("sqlite:/nonexistent/hospital"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NURSERY_PROGRAM), {option});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        for (const char *part : {"--create-hospital", "--demo", "--app-role", "NURSERY_DB", "--help"})
            QVERIFY2(out.contains(QLatin1String(part)), qPrintable(out));
    }
};

NURSERY_TEST(ProgramHelpTest)
#include "ProgramHelpTest.moc"
