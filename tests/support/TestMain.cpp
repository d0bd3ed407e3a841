#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace testsupport {
std::vector<TestEntry> &testRegistry()
{
    static std::vector<TestEntry> r;
    return r;
}
} // namespace testsupport

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testsupport::installUnexpectedBoxHandler();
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
