#include "platform/ui/Forms.h"
#include "shell/mdiOrMenu.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

// Where nothing maximizes the main window (no window manager), it still opens on the screen:
// on the ward laptop's 1366 x 768, its status bar is in view.
class MainWindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithinTheScreen()
    {
        testsupport::SharedDatabase db;
        mdiOrMenu main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.contains(main.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(main.frameGeometry().x()).arg(main.frameGeometry().y())
                                                                    .arg(main.frameGeometry().width()).arg(main.frameGeometry().height())));
        const QRect status(main.statusBar()->mapToGlobal(QPoint(0, 0)), main.statusBar()->size());
        QVERIFY(area.contains(status));
        ui::unloadAll();
    }
};

NURSERY_TEST(MainWindowPlacementTest)
#include "MainWindowPlacementTest.moc"
