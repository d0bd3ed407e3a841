/*
 * Checks that a report preview, opened without a modal wait, sits in the main window's MDI area as
 * a sub-window rather than a top-level window. The preview must appear in the "&Window" menu, and
 * closing its frame must destroy the viewer and leave gReport empty.
 */
#include "foundation/reports/ReportProcedures.h"
#include "foundation/reports/frmReportViewer.h"
#include "foundation/state/ReportState.h"
#include "platform/ui/Forms.h"
#include "shell/mdiOrMenu.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

// A modeless preview is one of the main window's child windows, listed under "&Window".
class ReportChildTest : public QObject {
    Q_OBJECT

    static QStringList windowList(mdiOrMenu &main)
    {
        QMenu *window = main.menuItem(QStringLiteral("mnuWindow"))->menu();
        // Emitting aboutToShow lets the menu rebuild its window entries before its actions are
        // read.
        emit window->aboutToShow();
        QStringList titles;
        for (QAction *a : window->actions())
            titles << a->text();
        return titles;
    }

private slots:
    void previewIsAChildWindowOfTheMainWindow()
    {
        testsupport::SharedDatabase db;
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("Logs.rpt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A minimal report with a query and a column section, written to a temporary directory.
        file.write("[query]\nSELECT Remarks FROM STATION.tbStationLogs\n[columns]\nRemarks | Remarks\n");
        file.close();
        mdiOrMenu main;
        main.show();

        OpenReport(file.fileName(), {});
        ShowReport(false, QStringLiteral("Census Report"), false, false);
        const QList<QMdiSubWindow *> subs = main.mdiArea->subWindowList();
        QCOMPARE(subs.size(), 1);
        // The QPointer turns null once the viewer is deleted, so QTRY_VERIFY can wait for the
        // deferred deletion.
        QPointer<frmReportViewer> viewer = qobject_cast<frmReportViewer *>(subs[0]->widget());
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible() && !viewer->isWindow());
        QVERIFY(windowList(main).contains(QStringLiteral("&1 Census Report")));

        subs[0]->close(); // the frame's close button: viewer and frame go
        QTRY_VERIFY(viewer.isNull());
        QTRY_VERIFY(main.mdiArea->subWindowList().isEmpty());
        QVERIFY(!gReport);
        ui::unloadAll();
    }
};

NURSERY_TEST(ReportChildTest)
#include "ReportChildTest.moc"
