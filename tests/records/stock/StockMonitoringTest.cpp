/*
 * Tests the stock monitoring window and the report it opens. The first test checks that viewing
 * needs a checked revenue option, and that each option passes its own code to StockMonitoring.RPT.
 * The second renders the report directly for each code. It checks that the page lists only that
 * revenue's ward stock under its heading.
 */
#include "records/SheetFixture.h"
#include "records/stock/frmStockMonitoring.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QRadioButton>

using testsupport::MessageScript;

class StockMonitoringTest : public QObject {
    Q_OBJECT
private slots:
    void viewNeedsARevenue()
    {
        testsupport::SheetDatabase db;
        MessageScript boxes;
        frmStockMonitoring d;
        d.show();
        // With no option checked yet, the first click must be refused with this box, leave the
        // window open and open no report.
        boxes.ok(QStringLiteral("Please select revenue to view stock monitoring."));
        d.cmdBtn[0]->click();
        QVERIFY(d.isVisible());
        QVERIFY(db.reports.opened.isEmpty());
        // Option 0 and then option 1 are checked, with a click after each, so the two reports must
        // arrive in that order, passing FM and then FF.
        for (int i : {0, 1}) {
            d.optLocations[size_t(i)]->setChecked(true);
            d.cmdBtn[0]->click();
        }
        QCOMPARE(db.reports.opened, (QStringList{QStringLiteral("StockMonitoring.RPT"), QStringLiteral("StockMonitoring.RPT")}));
        QCOMPARE(db.reports.values, (QList<QVariantList>{{QStringLiteral("FM")}, {QStringLiteral("FF")}}));
        // Only the first report's caption and modality are checked, and the window is hidden by
        // the end.
        QCOMPARE(db.reports.shown[0].caption, QStringLiteral("Stocks Monitoring"));
        QVERIFY(db.reports.shown[0].modal);
        QVERIFY(!d.isVisible());
        boxes.verifyDone();
    }

    // Each row gives a revenue code, an item that must appear for it and an item of the other
    // revenue that must not.
    void reportListsTheWardStockOfTheRevenue_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("other");
        QTest::newRow("medicines") << QStringLiteral("FM") << QStringLiteral("AMPICILLIN 250MG VIAL") << QStringLiteral("SYRINGE 10CC");
        QTest::newRow("supplies") << QStringLiteral("FF") << QStringLiteral("SYRINGE 10CC") << QStringLiteral("AMPICILLIN 250MG VIAL");
    }
    void reportListsTheWardStockOfTheRevenue()
    {
        QFETCH(QString, code);
        QFETCH(QString, item);
        QFETCH(QString, other);
        testsupport::SheetDatabase db;
        OpenReport(ReportFile(QStringLiteral("StockMonitoring.RPT")), {code});
        const QString page = gReport->render()->pageTexts(0).join(u'\n');
        // The heading depends on the code, NICU MEDICINES for FM and otherwise NICU SUPPLIES, and
        // the whole page text is printed when the check fails.
        QVERIFY2(page.contains(item) && page.contains(code == QLatin1String("FM") ? QStringLiteral("NICU MEDICINES") : QStringLiteral("NICU SUPPLIES")),
                 qPrintable(page));
        QVERIFY(!page.contains(other));
    }
};

NURSERY_TEST(StockMonitoringTest)
#include "StockMonitoringTest.moc"
