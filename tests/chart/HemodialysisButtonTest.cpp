/*
 * Checks that the chart's hidden hemodialysis button, cmdNextPatient[8], opens
 * frmNotificationforHemodialysis modally with the chart admission's ID, hospital number and
 * patient name, and that closing it with option 1 unloads the window.
 */
#include "ChartActionsFixture.h"
#include "chart/ChartActions.h"
#include "requests/hemodialysis/frmNotificationforHemodialysis.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

// The chart's hidden "Notification for Hemo" opens the hemodialysis window on the chart's
// admission, with no check before.
class HemodialysisButtonTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void opensWindowOnChartAdmission()
    {
        testsupport::PatientComponentDatabase db(QStringLiteral("|10"));
        fixtures::addStationSettings(db.conn());
        fixtures::addAdmission(db.conn());
        resetChartWindows();
        frmFinal &chart = testsupport::openChart();
        QPushButton *button = chart.actions->cmdNextPatient[8];
        // The button is hidden, yet click() still fires it.
        QVERIFY(!button->isVisible());
        QString seen;
        // The callback runs when a modal shows, ignores any other window, reads the three values
        // and closes the window.
        testsupport::whenShown([&seen] {
            auto *w = qobject_cast<frmNotificationforHemodialysis *>(QApplication::activeModalWidget());
            if (!w)
                return;
            seen = w->IdNum() + u'|' + w->HospNum() + u'|' + w->lblData[0]->text();
            w->cmdOption[1]->click();
        });
        button->click();
        QCOMPARE(seen, QStringLiteral("126001|H1|DELA CRUZ"));
        QVERIFY(!frmNotificationforHemodialysis::isLoaded());
    }
};
NURSERY_TEST(HemodialysisButtonTest)

#include "HemodialysisButtonTest.moc"
