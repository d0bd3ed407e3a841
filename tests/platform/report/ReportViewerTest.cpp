/*
 * Drives the report viewer against a test database filled with station log rows for three users,
 * checking paging, zoom, the group tree, the staged layout of pages and printing. Each test builds
 * its own database and viewer, hands the viewer a report from threePageReport, then shows it and
 * calls viewReport before checking anything, because the controls follow the rendered document.
 * Controls are reached by object name through child. The printing tests steer output through the
 * NURSERY_PRINT_DIR and HOME environment variables and reset them before their assertions.
 */
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "server/Rows.h"
#include "support/FakeLp.h"
#include "support/MessageScript.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using testsupport::TestDatabase;

namespace {

// Every inserted row falls on this one day, and the same day is passed as both ends of the
// report's date parameters, so every row is in range.
const QDate kDay(2024, 3, 5);

// Three nurses, the first with enough rows for a page of her own.
// Three nurses' rows, `times` as many as fill three pages.
std::shared_ptr<report::Report> threePageReport(db::Connection &c, int times = 1)
{
    // n counts rows across all three users so that each row gets its own minute after 06:00. With
    // times 1 that is 60+50+40 = 150 rows, the last at 06:00 + 149 min = 08:29. With times 4 it is
    // 600 rows, the last at 15:59, still on kDay.
    int n = 0;
    // All rows are committed together before the report opens and logs on, so the report reads the
    // full set.
    db::Transaction t(c);
    for (const auto &[user, rows] : {std::pair{"N001", 60}, {"N002", 50}, {"S001", 40}})
        for (int i = 0; i < rows * times; ++i, ++n)
            server::insertRow(c, "STATION.tbStationLogs", {{"Idnum", QStringLiteral("126001")},
                {"Transdate", QDateTime(kDay, QTime(6, 0).addSecs(n * 60))}, {"Remarks", QStringLiteral("Fed")},
                {"UserID", QString::fromLatin1(user)}, {"StationID", QStringLiteral("NIC")}});
    t.commit();
    // The report definition is looked up in a Reports folder beside the test executable.
    auto r = report::Report::open(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/Station_Activity.RPT"));
    r->logOn(c);
    r->setParameterValues({QStringLiteral("NIC"), kDay, kDay});
    return r;
}

// Finds a descendant of type T by object name. If none is found, qFatal stops the run at once
// rather than letting a null pointer crash a later line.
template <class T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

} // namespace

class ReportViewerTest : public QObject {
    Q_OBJECT
private slots:
    void pagesZoomsAndFollowsTheGroupTree()
    {
        TestDatabase t;
        report::ReportViewer v;
        v.resize(1000, 700);
        v.setReportSource(threePageReport(t.conn()));
        v.setDisplayGroupTree(true);
        v.setEnableGroupTree(true);
        v.show();
        // The spy is attached before viewReport so that its single loaded emission is counted.
        QSignalSpy loaded(&v, &report::ReportViewer::loaded);
        v.viewReport();
        QCOMPARE(loaded.size(), 1);
        const int pages = v.pageCount();
        // 150 rows, with the first user alone filling a page, give at least three pages.
        QVERIFY(pages >= 3);
        QCOMPARE(v.currentPage(), 1);
        QVERIFY(!child<QToolButton>(v, "btnPreviousPage")->isEnabled());

        child<QToolButton>(v, "btnNextPage")->click();
        QCOMPARE(v.currentPage(), 2);
        // The page spin box is kept in step with the buttons, and setting it turns the page too.
        QCOMPARE(child<QSpinBox>(v, "spnPage")->value(), 2);
        child<QToolButton>(v, "btnLastPage")->click();
        QCOMPARE(v.currentPage(), pages);
        QVERIFY(!child<QToolButton>(v, "btnNextPage")->isEnabled());
        child<QSpinBox>(v, "spnPage")->setValue(1);
        QCOMPARE(v.currentPage(), 1);

        v.zoom(125);
        QCOMPARE(v.zoomPercent(), 125);
        // From 125, one zoom-in step lands on 150.
        child<QToolButton>(v, "btnZoomIn")->click();
        QCOMPARE(v.zoomPercent(), 150);

        auto *tree = child<QTreeWidget>(v, "tvwGroupTree");
        QVERIFY(tree->isVisible() && tree->isEnabled());
        QCOMPARE(tree->topLevelItemCount(), 3);
        QTreeWidgetItem *last = tree->topLevelItem(2);
        QCOMPARE(last->text(0), QStringLiteral("Nurse S001"));
        // QTest has no item click, so the signal is emitted directly. The group tree's page is
        // zero-based while currentPage is one-based, hence the +1.
        emit tree->itemClicked(last, 0);
        QCOMPARE(v.currentPage(), v.reportSource()->render()->groupTree()[2].page + 1);
        QVERIFY(v.currentPage() > 1);
    }

    // The first page is on screen at once; the others follow when the event loop runs, and
    // then every page is there, the group tree with them.
    void firstPageShownBeforeTheRest()
    {
        TestDatabase t;
        report::ReportViewer v;
        v.setReportSource(threePageReport(t.conn()));
        v.setDisplayGroupTree(true);
        v.show();
        v.viewReport();
        auto *preview = child<QPrintPreviewWidget>(v, "pvwPages");
        // Before the event loop runs, the preview holds only the first page.
        QCOMPARE(preview->pageCount(), 1);
        QCOMPARE(v.currentPage(), 1);
        // QTRY_VERIFY spins the event loop until the remaining pages arrive; every later check
        // relies on that.
        QTRY_VERIFY(preview->pageCount() > 1);
        const int pages = v.reportSource()->render()->pageCount();
        QVERIFY(pages >= 3);
        QCOMPARE(preview->pageCount(), pages);
        QCOMPARE(v.pageCount(), pages);
        QCOMPARE(v.currentPage(), 1);
        QCOMPARE(child<QSpinBox>(v, "spnPage")->maximum(), pages);
        QCOMPARE(child<QTreeWidget>(v, "tvwGroupTree")->topLevelItemCount(), 3);
    }

    // Without the group tree, the pages after the first are laid out only as the nurse turns
    // to them: the first shows alone, "of 1+", however long the event loop runs. A report
    // longer than its first rows reads the rest then: a line written meanwhile is on its pages.
    void laterPagesWaitUntilTurnedTo_data()
    {
        QTest::addColumn<int>("times");
        QTest::newRow("read at once") << 1;
        // With four times the rows, the report is read in more than one part.
        QTest::newRow("read in parts") << 4; // 600 rows
    }
    void laterPagesWaitUntilTurnedTo()
    {
        QFETCH(int, times);
        TestDatabase t;
        report::ReportViewer v;
        v.setReportSource(threePageReport(t.conn(), times));
        v.setDisplayGroupTree(false);
        v.show();
        v.viewReport();
        // The event loop runs for 50 ms, yet no further page is laid out.
        QTest::qWait(50);
        auto *preview = child<QPrintPreviewWidget>(v, "pvwPages");
        QCOMPARE(preview->pageCount(), 1);
        QVERIFY(!v.reportSource()->render()->isLaidOut());
        // A trailing "+" marks the total as not yet known.
        QCOMPARE(child<QLabel>(v, "lblPageCount")->text(), QStringLiteral("of 1+"));
        server::insertRow(t.conn(), "STATION.tbStationLogs", {{"Idnum", QStringLiteral("126001")},
            {"Transdate", QDateTime(kDay, QTime(5, 0))}, {"Remarks", QStringLiteral("Written meanwhile")},
            {"UserID", QStringLiteral("N002")}, {"StationID", QStringLiteral("NIC")}});
        child<QToolButton>(v, "btnNextPage")->click();
        QCOMPARE(v.currentPage(), 2);
        QVERIFY(!v.reportSource()->render()->isLaidOut());
        // Jumping to the last page forces the whole report to be laid out, after which the label
        // shows the exact count.
        child<QToolButton>(v, "btnLastPage")->click();
        const auto doc = v.reportSource()->render();
        const int pages = doc->pageCount();
        QVERIFY(pages >= 3);
        QStringList texts;
        for (int p = 0; p < pages; ++p)
            texts += doc->pageTexts(p);
        QCOMPARE(texts.contains(QStringLiteral("Written meanwhile")), times > 1);
        QCOMPARE(v.currentPage(), pages);
        QCOMPARE(preview->pageCount(), pages);
        QCOMPARE(child<QLabel>(v, "lblPageCount")->text(), QStringLiteral("of %1").arg(pages));
        QVERIFY(!child<QToolButton>(v, "btnNextPage")->isEnabled());
    }

    void groupTreeHiddenIsNotOfferedEither()
    {
        TestDatabase t;
        report::ReportViewer v;
        v.setReportSource(threePageReport(t.conn()));
        v.setDisplayGroupTree(false);
        // Both hiding and disabling are turned off, so neither the tree nor its toggle button is
        // offered.
        v.setEnableGroupTree(false);
        v.show();
        v.viewReport();
        QVERIFY(!child<QTreeWidget>(v, "tvwGroupTree")->isVisible());
        QVERIFY(!child<QToolButton>(v, "btnGroupTree")->isEnabled());
    }

    void printButtonPrintsWhenEnabled()
    {
        TestDatabase t;
        QTemporaryDir dir;
        // Printing writes a PDF into this temporary directory, where the file is counted
        // afterwards.
        qputenv("NURSERY_PRINT_DIR", dir.path().toLocal8Bit());
        report::ReportViewer v;
        v.setReportSource(threePageReport(t.conn()));
        v.show();
        v.viewReport();
        auto *print = child<QToolButton>(v, "btnPrint");
        v.setEnablePrintButton(false);
        QVERIFY(!print->isEnabled());
        v.setEnablePrintButton(true);
        print->click();
        // The variable is unset before any assertion, so a failing compare cannot leave it set for
        // later tests.
        qunsetenv("NURSERY_PRINT_DIR");
        const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.pdf")});
        QCOMPARE(files.size(), 1);
        // The PDF name starts with the report file's name.
        QVERIFY(files[0].startsWith(QStringLiteral("Station_Activity_")));
    }

    // With no printer to offer (CUPS not answering), Print asks the default printer, tells why
    // it cannot print in CUPS's words, counts nothing printed and writes no file anywhere.
    void noPrinterIsToldAndNothingIsWritten()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this workstation has a printer");
        TestDatabase t;
        QTemporaryDir home;
        const QByteArray realHome = qgetenv("HOME");
        // HOME is pointed at an empty temporary directory, so the final entryList catches any file
        // written there.
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("NURSERY_PRINT_DIR");
        // FakeLp is given an empty string, the scheduler error text and 1. The message box
        // scripted below quotes that text.
        testsupport::FakeLp lp(QString(), QStringLiteral("lp: Error - Scheduler Not Responding.\\n"), 1);
        report::ReportViewer v;
        v.setReportSource(threePageReport(t.conn()));
        v.show();
        v.viewReport();
        // The expected box must be scripted before the click that raises it. verifyDone then
        // checks that it was shown.
        testsupport::MessageScript boxes;
        boxes.ok(QStringLiteral("answered: Error - Scheduler Not Responding."));
        QTest::mouseClick(child<QToolButton>(v, "btnPrint"), Qt::LeftButton);
        // HOME is restored before the checks, so a failing check cannot leave it redirected.
        qputenv("HOME", realHome);
        boxes.verifyDone();
        QVERIFY(!v.hasPrinted());
        QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    }
};

// Registers the test class with the suite.
NURSERY_TEST(ReportViewerTest)
#include "ReportViewerTest.moc"
