/*
 * With the historical lab format and tabular selection switched on, opens a baby's Laboratory
 * results in tabular format and prints one exam's history. Handlers for the period dialog and the
 * exam picker are set before cmdPrintTab, and the picker's handler queues the report viewer's
 * handler itself. The exam name and page text they capture are checked once every window has
 * closed.
 */
#include "chart/frmFinal.h"
#include "roads/PageText.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using Modals = testsupport::ModalScript;

// A hospital that prints the historical laboratory report per exam: from the chart's
// Laboratory results in tabular format, "Print Tabular Format" asks the period, then the
// exam, found by its code, and previews the report.
class LabHistoryRoad : public roads::RoadTest {
    Q_OBJECT

public:
    LabHistoryRoad()
        : RoadTest([](db::Connection &c) {
            // Adds one setup row per key, each with value and status set to '1'.
            for (const char *key : {"HistoricalUseLabFormat", "LabTabularSelection"})
                c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {QLatin1String(key)});
          })
    {
    }

private slots:
    void oneExamsHistory()
    {
        frmFinal *chart = m_road->viewClinicalResults(QStringLiteral("126001"));
        QVERIFY(chart);
        QTabBar *bar = chart->tabSSTab2->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        QCOMPARE(chart->tabSSTab2->currentIndex(), 3);
        Modals &modals = m_road->modals();
        QString exam, page;
        // cmdOption_0 accepts the period as offered.
        modals.expect("frmReport", [](QDialog &period) { QVERIFY(roads::Road::click(period, QStringLiteral("cmdOption_0"))); });
        modals.expect("results::frmSelectLabExam", [&](QDialog &d) {
            auto *code = d.findChild<QLineEdit *>(QStringLiteral("txtCode"));
            auto *name = d.findChild<QLineEdit *>(QStringLiteral("txtExam"));
            QVERIFY(code && name);
            // a code with an apostrophe finds no exam and changes nothing
            QVERIFY(roads::Road::type(d, QStringLiteral("txtCode"), QStringLiteral("O'NEIL")));
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdSearchExam")));
            // The failed search leaves the typed code as it was and the exam name empty.
            QCOMPARE(code->text(), QStringLiteral("O'NEIL"));
            QVERIFY(name->text().isEmpty());
            code->setFocus();
            // Ctrl+A then typing replaces the bad code.
            QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(code, QStringLiteral("lb001"));
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdSearchExam")));
            // The code comes back in capitals after the search, so lb001 finds LB001.
            QCOMPARE(code->text(), QStringLiteral("LB001"));
            exam = name->text();
            // Queued from inside the picker because cmdView opens the viewer while the picker is
            // still showing.
            modals.expect("frmReportMedicationsheet", [&page](QDialog &viewer) {
                QCOMPARE(viewer.windowTitle(), QStringLiteral("LABORATORY Tabular Result"));
                page = roads::viewerText(viewer);
            });
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdView")));
            QVERIFY(!d.isVisible());
        });
        // cmdTabular switches the results to tabular format before cmdPrintTab starts the queued
        // windows.
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdTabular")));
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdPrintTab")));
        QCOMPARE(modals.pending(), 0);
        QCOMPARE(exam, QStringLiteral("COMPLETE BLOOD COUNT"));
        QVERIFY2(page.contains(QLatin1String("DELA CRUZ")), qPrintable(page));
    }
};

NURSERY_TEST(LabHistoryRoad)
#include "LabHistoryRoad.moc"
