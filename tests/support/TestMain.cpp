#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "server/access/Passwords.h"
#include "platform/ui/GridFaults.h"

#include <QApplication>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTest>
#include <memory>

namespace testsupport {
std::vector<TestEntry> &testRegistry()
{
    static std::vector<TestEntry> r;
    return r;
}
} // namespace testsupport

// The offscreen platform's own screen is 800 x 600; the tests stand on the commonest ward
// laptop's, 1366 x 768, so windows are placed and clamped as a nurse sees them.
// NURSERY_TEST_SCREEN ("1280x720") gives a smaller ward screen instead.
static QByteArray platform(QTemporaryFile &screens)
{
    const QByteArray given = qgetenv("QT_QPA_PLATFORM");
    if (!given.isEmpty() && given != "offscreen")
        return given;
    if (!screens.open())
        return "offscreen";
    const QList<QByteArray> size = qgetenv("NURSERY_TEST_SCREEN").split('x');
    const bool sized = size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0;
    screens.write(QStringLiteral(R"({"screens": [{"name": "ward", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "dpr": 1}]})")
                      .arg(sized ? size[0].toInt() : 1366)
                      .arg(sized ? size[1].toInt() : 768)
                      .toUtf8());
    screens.close();
    return "offscreen:configfile=" + screens.fileName().toLocal8Bit();
}

// The tests' hospitals and files go to the memory file system where the machine has one with a
// gigabyte free (a container's is often far smaller): SQLite syncs every transaction to the
// disk, and on a disk busy with builds those waits made most of a test's time. A TMPDIR the
// caller gave is kept.
static void temporaryFilesInMemory()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    if (qEnvironmentVariableIsEmpty("TMPDIR") && shm.isDir() && shm.isWritable()
        && QStorageInfo(shm.filePath()).bytesAvailable() > qint64(1) << 30)
        qputenv("TMPDIR", "/dev/shm");
}

int main(int argc, char *argv[])
{
    temporaryFilesInMemory();
    QTemporaryFile screens;
    qputenv("QT_QPA_PLATFORM", platform(screens));
    QApplication app(argc, argv);
    testsupport::installUnexpectedBoxHandler();
    ui::setGridFaultHandler(testsupport::failTestOnGridFault);
    // The suite's nurses sign in thousands of times; the hashing itself is tested on its own.
    server::setPasswordHashCost(server::HashCost::Least);
    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args[1].startsWith(u'-')) {
        for (const auto &e : testsupport::testRegistry())
            if (args[1] == QLatin1String(e.name)) { only = args[1]; args.removeAt(1); break; }
    }
    int failed = 0;
    for (const auto &e : testsupport::testRegistry()) {
        if (!only.isEmpty() && only != QLatin1String(e.name))
            continue;
        std::unique_ptr<QObject> t(e.make());
        failed += QTest::qExec(t.get(), args) != 0 ? 1 : 0;
    }
    return failed;
}
