/*
 * Checks when entering the chart's results page and its sub-tabs runs the list loaders, and when
 * the nurse's right 10 is checked. Tabs connects each widget's currentChanged signal to the
 * tab-switch handler under test, with loaders that count their runs. Each test row starts with
 * every chart reload flag set and scripts the expected message boxes in order. It then plays the
 * steps and compares the loader counts, the final chart page and the two global load flags.
 */
#include "chart/tabs/ChartTabSwitch.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "results/ResultsTabSwitch.h"
#include "support/ChartFixture.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QTabWidget>
#include <QTest>
#include <stdexcept>

namespace {

// The chart's pages and the results sub-tabs, with loaders that count their runs; the
// ultrasound loader fails while `failUltra` is set.
struct Tabs {
    // The chart has eight pages and the results page has nine sub-tabs; tab switches on these
    // widgets drive the handlers.
    QTabWidget chart, results;
    ChartTabLoaders chartLoaders;
    ResultsTabLoaders resultLoaders;
    // These counters record loader runs. A run that throws still counts, because the counter is
    // incremented before the throw.
    int xray = 0, ultra = 0, ct = 0;
    bool failUltra = false;

    Tabs()
    {
        for (int i = 0; i < 8; ++i)
            chart.addTab(new QWidget, QString::number(i));
        for (int i = 0; i < 9; ++i)
            results.addTab(new QWidget, QString::number(i));
        // Only sub-tabs 1 and 2 get loaders. Sub-tab 0 has none, because the X-ray list is loaded
        // through the chart loader when the results page opens.
        chartLoaders.LoadXrayResults = [this] { ++xray; };
        resultLoaders.byIndex[1] = [this] {
            ++ultra;
            if (failUltra)
                throw std::runtime_error("ultrasound list failed");
        };
        resultLoaders.byIndex[2] = [this] { ++ct; };
        // The signals are connected after the tabs are added, so the currentChanged signal raised
        // by the first addTab runs no handler during construction.
        QObject::connect(&chart, &QTabWidget::currentChanged, [this] { tabSSTab1_Click(chart, chartLoaders); });
        QObject::connect(&results, &QTabWidget::currentChanged, [this] { tabSSTab2_Click(results, resultLoaders); });
    }
};

} // namespace

class ResultsTabRuleTest : public QObject {
    Q_OBJECT
private slots:
    // Steps: "T<n>" chart page n, "S<n>" results sub-tab n, "R<rights>" the nurse's rights
    // from then on, "F"/"f" the ultrasound loader failing or not. Boxes: the texts expected,
    // in order.
    void loadRule_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QList<int>>("loads"); // X-ray, ultrasound, CT runs
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("xrayFlag");
        QTest::addColumn<bool>("ultraFlag");

        // When right 10 is missing, this box is the only text the script expects. After it, the
        // chart returns to page 0, as the refusal rows show.
        const QString refusal = QStringLiteral("Sorry, you don't have access right to View Results.");
        QTest::newRow("entered twice: one load, right 10 read each time")
            << "|10|16|" << QStringList{"T2", "T0", "R|10|", "T2"} << QStringList{} << QList<int>{1, 0, 0} << 2 << false << true;
        QTest::newRow("right 10 gone at the second entry")
            << "|10|16|" << QStringList{"T2", "T0", "R|16|", "T2"} << QStringList{refusal} << QList<int>{1, 0, 0} << 0 << false
            << true;
        QTest::newRow("sub-tabs load once, X-ray never")
            << "|10|" << QStringList{"T2", "S1", "S0", "S1", "S2", "S0", "S2"} << QStringList{} << QList<int>{1, 1, 1} << 2
            << false << false;
        QTest::newRow("without 10 the tab stays shut")
            << "|16|" << QStringList{"T2"} << QStringList{refusal} << QList<int>{0, 0, 0} << 0 << true << true;
        QTest::newRow("a failing loader runs again")
            << "|10|" << QStringList{"T2", "F", "S1", "S0", "f", "S1", "S0", "S1"} << QStringList{"ultrasound list failed"}
            << QList<int>{1, 2, 0} << 2 << false << false;
    }
    void loadRule()
    {
        QFETCH(QString, rights);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, boxes);
        QFETCH(QList<int>, loads);
        QFETCH(int, page);
        QFETCH(bool, xrayFlag);
        QFETCH(bool, ultraFlag);

        testsupport::PatientComponentDatabase db(rights);
        Tabs tabs;
        // Every chart reload flag is set before the steps, so each row starts with the pages
        // marked to load.
        setAllChartReloadFlags(true);
        testsupport::MessageScript script;
        // The boxes are queued in the order they must appear; verifyDone then fails if any of them
        // was not shown.
        for (const QString &b : boxes)
            script.ok(b);
        for (const QString &step : steps) {
            if (step.startsWith(u'T'))
                tabs.chart.setCurrentIndex(step.mid(1).toInt());
            else if (step.startsWith(u'S'))
                tabs.results.setCurrentIndex(step.mid(1).toInt());
            else if (step.startsWith(u'R'))
                db.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ?"), {step.mid(1)});
            else
                tabs.failUltra = step == QLatin1String("F");
        }
        script.verifyDone();
        QCOMPARE((QList<int>{tabs.xray, tabs.ultra, tabs.ct}), loads);
        QCOMPARE(tabs.chart.currentIndex(), page);
        QCOMPARE(gLoadXrayTab, xrayFlag);
        QCOMPARE(gLoadUltrasoundTab, ultraFlag);
    }
};

NURSERY_TEST(ResultsTabRuleTest)
#include "ResultsTabRuleTest.moc"
