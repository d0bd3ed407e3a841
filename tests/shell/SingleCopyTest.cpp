#include "server/hospital/Hospital.h"
#include "shell/SingleCopy.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// One copy of the program per workstation and hospital: a second copy is refused in words that
// say where the first one runs, whatever temporary folder it was started with.
class SingleCopyTest : public QObject {
    Q_OBJECT
private slots:
    void theLockOfAnSqliteHospitalLiesBesideIt()
    {
        QTemporaryDir hospital;
        const QString cs = QStringLiteral("sqlite:") + hospital.path();
        const QString before = SingleCopy::lockPathFor(cs);
        QCOMPARE(QFileInfo(before).absolutePath(), QFileInfo(hospital.path()).absoluteFilePath());
        // another temporary folder changes nothing
        const QByteArray tmp = qgetenv("TMPDIR");
        QTemporaryDir other;
        qputenv("TMPDIR", other.path().toUtf8());
        QCOMPARE(SingleCopy::lockPathFor(cs), before);
        qputenv("TMPDIR", tmp);
        // two addresses, two locks
        QTemporaryDir second;
        QVERIFY(SingleCopy::lockPathFor(QStringLiteral("sqlite:") + second.path()) != before);
    }

    // The first start of a fresh home folder locks where every later start will.
    void theEmbeddedHospitalLocksInItsFolderFromTheFirstStart()
    {
        QTemporaryDir home;
        const QByteArray data = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        const QString cs = server::embeddedConnectionString();
        const QString first = SingleCopy::lockPathFor(cs);
        QCOMPARE(QFileInfo(first).absolutePath(), QFileInfo(home.path() + QStringLiteral("/nursery/hospital")).absoluteFilePath());
        QCOMPARE(SingleCopy::lockPathFor(cs), first);
        qputenv("XDG_DATA_HOME", data);
    }

    void aSecondCopyIsToldWhereTheFirstRuns()
    {
        QTemporaryDir hospital;
        const QString path = SingleCopy::lockPathFor(QStringLiteral("sqlite:") + hospital.path());
        SingleCopy first;
        QVERIFY(first.acquire(path));
        SingleCopy second;
        QVERIFY(!second.acquire(path));
        const QString refusal = second.refusal();
        QVERIFY2(refusal.startsWith(QStringLiteral("Program is already loaded.")), qPrintable(refusal));
        QVERIFY2(refusal.contains(QStringLiteral("It was started by ")), qPrintable(refusal));
        QVERIFY2(refusal.contains(QDir::toNativeSeparators(path)), qPrintable(refusal));
        first.release();
        QVERIFY(second.acquire(path));
    }

    void aLockThatCannotBeMadeIsNotCalledAnotherCopy()
    {
        SingleCopy copy;
        const QString path = QStringLiteral("/proc/no-such-folder/station.lock");
        QVERIFY(!copy.acquire(path));
        QVERIFY2(copy.refusal().contains(QStringLiteral("cannot make its lock file")), qPrintable(copy.refusal()));
    }
};

NURSERY_TEST(SingleCopyTest)
#include "SingleCopyTest.moc"
