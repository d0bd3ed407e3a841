/*
 * Tests the report procedures in a real test database: OpenReport and OpenSubreport, ShowReport,
 * and ExportReportToExcel. OpenReport fills the shared gReport slot. ShowReport then prints that
 * report to PDF, or opens it in a modeless frmReportViewer or a modal frmReportMedicationsheet;
 * printing or closing the window empties the slot. Printed PDFs land in a per-test folder named by
 * NURSERY_PRINT_DIR, and printed() counts them. init and cleanup reset the report services and
 * delete leftover viewers, so window and file counts start at zero. whenModal reaches into windows
 * that block ShowReport until they close.
 */
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/reports/frmReportMedicationsheet.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportViewer.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QScrollBar>
#include <QGraphicsView>

using testsupport::MessageScript;
using testsupport::SharedDatabase;

namespace {

// The day whose station logs the reports select.
const QDate kDay(2024, 3, 5);

// Idnum and UserID are fixed, so every row belongs to one patient and one nurse. The station
// defaults to NIC.
void addLog(db::Connection &c, const QDateTime &when, const QString &remarks, const QString &station = QStringLiteral("NIC"))
{
    server::insertRow(c, "STATION.tbStationLogs", {{"Idnum", QStringLiteral("126001")}, {"Transdate", when},
                                                   {"Remarks", remarks}, {"UserID", QStringLiteral("N001")},
                                                   {"StationID", station}});
}

// Two entries of the day, one of the next day, one of another station.
void addDay(db::Connection &c)
{
    // With station NIC and the range kDay to kDay, exactly the first two rows qualify. The
    // next-day row and the ER row are excluded.
    addLog(c, QDateTime(kDay, QTime(8, 0)), QStringLiteral("Fed 30 ml"));
    addLog(c, QDateTime(kDay, QTime(9, 0)), QStringLiteral("Bathed"));
    addLog(c, QDateTime(kDay.addDays(1), QTime(8, 0)), QStringLiteral("Next day"));
    addLog(c, QDateTime(kDay, QTime(8, 0)), QStringLiteral("Emergency room"), QStringLiteral("ER"));
}

int detailRows(report::Report &r)
{
    // Renders the report and counts rows in its first table, which holds the detail lines.
    return int(r.render()->tables().front().values.size());
}

QList<frmReportViewer *> viewers()
{
    QList<frmReportViewer *> out;
    // Hidden viewers are skipped, so a viewer that was closed but not yet deleted is not counted.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible())
            out << v;
    return out;
}

// Runs `act` on the modal window once it is up, then closes it.
void whenModal(std::function<void(QWidget *)> act)
{
    // A zero timer fires only once an event loop runs. Queued before a blocking call, it runs
    // inside the modal window's loop. Closing the window afterwards lets that call return.
    QTimer::singleShot(0, [act] {
        QWidget *w = QApplication::activeModalWidget();
        QVERIFY(w);
        act(w);
        w->close();
    });
}

QString writeReport(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    // Writes the text as UTF-8 and returns the full path. The file closes when f goes out of
    // scope, before the caller reads it.
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return f.fileName();
}

} // namespace

class ReportProceduresTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_printDir;
    // Counts the PDFs written to this test's print folder.
    QStringList printed() const { return QDir(m_printDir->path()).entryList({QStringLiteral("*.pdf")}); }

private slots:
    void init()
    {
        // A fresh folder for each test, so PDFs from earlier tests are never counted.
        m_printDir = std::make_unique<QTemporaryDir>();
        qputenv("NURSERY_PRINT_DIR", m_printDir->path().toLocal8Bit());
        // The services are reset in both init and cleanup, so hooks such as the saveFileName
        // replacement in excelExport cannot carry over to another test.
        resetReportServices();
    }
    void cleanup()
    {
        // Deleting leftover viewers keeps the viewers() counts in the next test accurate.
        for (frmReportViewer *v : viewers())
            delete v;
        qunsetenv("NURSERY_PRINT_DIR");
        resetReportServices();
    }

    void parametersByPosition_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QList<bool>>("filled");
        QTest::addColumn<int>("rows");
        // A field without a value is Null in the queries, so its condition selects nothing.
        QTest::newRow("none") << QVariantList{} << QList<bool>{false, false, false} << 0;
        QTest::newRow("fewer") << QVariantList{"NIC"} << QList<bool>{true, false, false} << 0;
        // Station NIC for the day of kDay gives the two rows addDay inserts for that day and
        // station.
        QTest::newRow("one each") << QVariantList{"NIC", kDay, kDay} << QList<bool>{true, true, true} << 2;
        // Values past the report's three parameters are dropped, and parameterCount stays 3.
        QTest::newRow("more") << QVariantList{"NIC", kDay, kDay, "extra", 7} << QList<bool>{true, true, true} << 2;
    }
    void parametersByPosition()
    {
        QFETCH(QVariantList, values);
        QFETCH(QList<bool>, filled);
        QFETCH(int, rows);
        SharedDatabase t;
        addDay(t.conn());
        OpenReport(ReportFile(QStringLiteral("Station_Activity.RPT")), values);
        QVERIFY(gReport);
        QCOMPARE(gReport->parameterCount(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(gReport->hasValue(i), filled[i]);
        QCOMPARE(detailRows(*gReport), rows);
    }

    void findsTheFileBesideTheProgramWhateverItsCase_data()
    {
        QTest::addColumn<QString>("path");
        const QString dir = QCoreApplication::applicationDirPath();
        QTest::newRow("as stored") << ReportFile(QStringLiteral("Station_Activity.RPT"));
        QTest::newRow("lower case") << ReportFile(QStringLiteral("station_activity.rpt"));
        QTest::newRow("mixed extension") << ReportFile(QStringLiteral("STATION_ACTIVITY.Rpt"));
        // A backslash path into a REPORTS folder under the program's folder still resolves. The
        // loaded report keeps its stored spelling, whatever case the caller used.
        QTest::newRow("folder and backslashes") << dir + QStringLiteral("\\REPORTS\\Station_Activity.rpt");
    }
    void findsTheFileBesideTheProgramWhateverItsCase()
    {
        QFETCH(QString, path);
        SharedDatabase t;
        OpenReport(path, {QStringLiteral("NIC")});
        QVERIFY(gReport);
        QCOMPARE(gReport->fileName(), QStringLiteral("Station_Activity.RPT"));
    }

    void missingFileReachesTheCallersNotice()
    {
        SharedDatabase t;
        // Fills the slot first, so there is a non-null gReport to compare after the failed open.
        OpenReport(ReportFile(QStringLiteral("Plain_Notice.rpt")), {});
        const auto before = gReport;
        MessageScript script;
        script.ok(QStringLiteral("No_Such_Report.RPT was not found"));
        try {
            OpenReport(ReportFile(QStringLiteral("No_Such_Report.RPT")), {QDate(), QDate()});
            QFAIL("no error");
        } catch (const std::exception &e) {
            // The notice must name the missing file and end with the standard closing sentence.
            ShowErrorNotice(e); // what every report command does with it
        }
        script.verifyDone();
        QVERIFY(script.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QCOMPARE(gReport, before); // the slot is replaced only by a report that opened
    }

    void everyReportGetsTheHospitalNameAndAddress_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("own page header") << QStringLiteral("Station_Activity.RPT");
        QTest::newRow("no header, no query") << QStringLiteral("Plain_Notice.rpt");
    }
    void everyReportGetsTheHospitalNameAndAddress()
    {
        QFETCH(QString, file);
        SharedDatabase t;
        // 120 entries, one a minute from 06:00 to 07:59, so the detail runs over more than one
        // page and each page's header is checked.
        for (int i = 0; i < 120; ++i)
            addLog(t.conn(), QDateTime(kDay, QTime(6, 0).addSecs(i * 60)), QStringLiteral("Entry %1").arg(i));
        gCompany = QStringLiteral("SAINT BRIGID MEDICAL CENTER");
        gAddress1 = QStringLiteral("12 Mabini Street, Cebu City");
        OpenReport(ReportFile(file), {QStringLiteral("NIC"), kDay, kDay});
        // The name and address come from gCompany and gAddress1 when the report opens, even for a
        // file without its own header or query.
        QCOMPARE(gReport->hospitalName(), gCompany);
        QCOMPARE(gReport->hospitalAddress(), gAddress1);
        const auto doc = gReport->render();
        for (int p = 0; p < doc->pageCount(); ++p) {
            const QStringList texts = doc->pageTexts(p);
            QVERIFY2(texts.contains(gCompany) && texts.contains(gAddress1), qPrintable(QString::number(p)));
        }
    }

    void openSubreportFillsItsOwnFields()
    {
        SharedDatabase t;
        addDay(t.conn());
        OpenReport(ReportFile(QStringLiteral("Station_Activity.RPT")), {QStringLiteral("NIC"), kDay, kDay});
        // The subreport name matches in any case: "summary" finds "Summary". Its one field takes
        // the first value, and the second value is dropped.
        OpenSubreport(QStringLiteral("summary"), {QStringLiteral("NIC"), QStringLiteral("ignored")});
        QCOMPARE(gReport->subreport(QStringLiteral("Summary")).parameterValue(0), QVariant(QStringLiteral("NIC")));
        // The subreport's rows are in the second table. All logs share UserID N001, so NIC has one
        // nurse.
        QCOMPARE(gReport->render()->tables()[1].values.size(), size_t(1)); // one nurse at NIC
        // An unknown subreport name throws instead of being ignored.
        QVERIFY_THROWS_EXCEPTION(report::ReportError, OpenSubreport(QStringLiteral("HospitalBill"), {}));
    }

    void directPrintWritesOnePdfAndEmptiesTheSlot()
    {
        SharedDatabase t;
        addDay(t.conn());
        OpenReport(ReportFile(QStringLiteral("Station_Activity.RPT")), {QStringLiteral("NIC"), kDay, kDay});
        // The third argument prints straight away. The fourth would ask for the modal viewer, and
        // the test would block if one opened.
        ShowReport(true, QStringLiteral("ignored"), true, true); // would block if it opened the modal viewer
        QCOMPARE(printed().size(), 1);
        QVERIFY(!gReport);
        QVERIFY(viewers().isEmpty());
        // With the slot already emptied by printing, there is no report to print, and ShowReport
        // throws.
        QVERIFY_THROWS_EXCEPTION(report::ReportError, ShowReport(false, QString(), true, false)); // nothing left to print
    }

    void viewerWindowsFollowTheirRules_data()
    {
        QTest::addColumn<bool>("printAllowed");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("tree");
        QTest::addColumn<bool>("printEnabled");
        QTest::addColumn<int>("zoom"); // the modeless viewer's at most: less when the page is wider than its view
        // Arguments map to ShowReport's group tree flag, its modal flag and its print permission.
        QTest::newRow("modeless, allowed") << true << false << false << true << 125;
        QTest::newRow("modeless, refused") << false << false << true << false << 125;
        QTest::newRow("modal, refused") << false << true << true << false << 100;
        QTest::newRow("modal, allowed") << true << true << false << true << 100;
    }
    void viewerWindowsFollowTheirRules()
    {
        QFETCH(bool, printAllowed);
        QFETCH(bool, modal);
        QFETCH(bool, tree);
        QFETCH(bool, printEnabled);
        QFETCH(int, zoom);
        SharedDatabase t;
        addDay(t.conn());
        OpenReport(ReportFile(QStringLiteral("Station_Activity.RPT")), {QStringLiteral("NIC"), kDay, kDay});
        // The modal window is closed before ShowReport returns, so its state is copied here while
        // it is still open.
        struct Seen { QString title; bool print = false, treeShown = false, treeEnabled = false; int zoom = 0, pages = 0; bool sideways = false; } seen;
        auto look = [&seen](QWidget *w) {
            auto *v = w->findChild<report::ReportViewer *>(QStringLiteral("CRViewer1"));
            const auto *pages = v->findChild<QGraphicsView *>();
            // sideways is true when the page view's horizontal scroll bar has any range, meaning
            // the page is wider than the view.
            seen = {w->windowTitle(), v->enablePrintButton(), v->findChild<QTreeWidget *>(QStringLiteral("tvwGroupTree"))->isVisible(),
                    v->enableGroupTree(), v->zoomPercent(), v->pageCount(), pages && pages->horizontalScrollBar()->maximum() > 0};
        };
        if (modal) {
            // The modal path blocks inside ShowReport, so the check must be queued before the
            // call.
            whenModal([&](QWidget *w) {
                QVERIFY(qobject_cast<frmReportMedicationsheet *>(w));
                look(w);
            });
            ShowReport(tree, QStringLiteral("Nurse Log"), false, true, printAllowed);
        } else {
            // The modeless path returns at once and leaves the viewer open.
            ShowReport(tree, QStringLiteral("Nurse Log"), false, false, printAllowed);
            QCOMPARE(viewers().size(), 1);
            QVERIFY(!viewers()[0]->pctGenerate->isVisible()); // hidden once loaded
            look(viewers()[0]);
            viewers()[0]->close();
        }
        QCOMPARE(seen.title, QStringLiteral("Nurse Log"));
        QCOMPARE(seen.print, printEnabled);
        QCOMPARE(seen.treeShown, tree);
        QCOMPARE(seen.treeEnabled, tree);
        if (modal) {
            // The modal viewer always opens at 100%. The modeless one fits the page width, capped
            // at 125% and at least 50%.
            QCOMPARE(seen.zoom, zoom);
        } else {
            // the page's width in view: no column off to the right
            QVERIFY2(seen.zoom <= zoom && seen.zoom >= 50, qPrintable(QString::number(seen.zoom)));
            QVERIFY(!seen.sideways);
        }
        QVERIFY(seen.pages >= 1);
        QVERIFY(!gReport); // closing either window empties the slot
    }

    void twoModelessViewersStayIndependent()
    {
        SharedDatabase t;
        addDay(t.conn());
        OpenReport(ReportFile(QStringLiteral("Station_Activity.RPT")), {QStringLiteral("NIC"), kDay, kDay});
        ShowReport(false, QStringLiteral("First"), false, false);
        OpenReport(ReportFile(QStringLiteral("Station_Activity.RPT")), {QStringLiteral("NIC"), kDay.addDays(1), kDay.addDays(1)});
        ShowReport(false, QStringLiteral("Second"), false, false);
        QList<frmReportViewer *> open = viewers();
        QCOMPARE(open.size(), 2);
        // topLevelWidgets gives no set order, so the viewers are matched by title.
        if (open[0]->windowTitle() != QStringLiteral("First"))
            std::swap(open[0], open[1]);
        QPointer<frmReportViewer> first = open[0];
        frmReportViewer *second = open[1];

        first->close();
        QVERIFY(!gReport);
        // The window is deleted some time after it closes. The QPointer becomes null once deletion
        // happens, and QTRY_VERIFY waits for it.
        QTRY_VERIFY(first.isNull());
        QVERIFY(second->CRViewer1->isLoaded());
        // One row: the second viewer kept its own next-day report, not the slot that closing the
        // first viewer emptied.
        QCOMPARE(detailRows(*second->CRViewer1->reportSource()), 1); // still its own report, the next day's
        second->CRViewer1->showPage(1);
        QCOMPARE(second->CRViewer1->currentPage(), 1);
        // Printing from the surviving viewer still writes one PDF, even though gReport is now
        // empty.
        second->CRViewer1->findChild<QToolButton *>(QStringLiteral("btnPrint"))->click();
        QCOMPARE(printed().size(), 1);
    }

    // A refusal belongs to the viewer it was decided for: the chart's results, for a nurse
    // without right "16", then a main-menu report, which prints.
    void printRefusalStaysWithItsViewer()
    {
        SharedDatabase t;
        addDay(t.conn());
        OpenReport(ReportFile(QStringLiteral("Station_Activity.RPT")), {QStringLiteral("NIC"), kDay, kDay});
        // The fifth argument false refuses printing for this viewer only. The second viewer uses
        // the default and may print.
        ShowReport(false, QStringLiteral("Results"), false, false, false);
        OpenReport(ReportFile(QStringLiteral("Station_Activity.RPT")), {QStringLiteral("NIC"), kDay, kDay});
        ShowReport(false, QStringLiteral("Census"), false, false);
        QList<frmReportViewer *> open = viewers();
        QCOMPARE(open.size(), 2);
        if (open[0]->windowTitle() != QStringLiteral("Results"))
            std::swap(open[0], open[1]);
        QVERIFY(!open[0]->CRViewer1->enablePrintButton());
        QVERIFY(open[1]->CRViewer1->enablePrintButton());
        open[1]->CRViewer1->findChild<QToolButton *>(QStringLiteral("btnPrint"))->click();
        QCOMPARE(printed().size(), 1);
    }

    void failureWhileAViewerOpensReachesTheCaller_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modeless") << false;
        QTest::newRow("modal") << true;
    }
    void failureWhileAViewerOpensReachesTheCaller()
    {
        QFETCH(bool, modal);
        SharedDatabase t;
        QTemporaryDir dir;
        const QString path = writeReport(dir, QStringLiteral("Broken.rpt"),
            QStringLiteral("[query]\nSELECT Remarks FROM STATION.tbStationLogs\n[columns]\nNoSuchField | Missing\n"));
        // OpenReport with this file succeeds. The failure shows up only in ShowReport.
        OpenReport(path, {});
        try {
            ShowReport(false, QStringLiteral("Broken"), false, modal);
            QFAIL("no error");
        } catch (const report::ReportError &e) {
            QVERIFY(e.description().contains(QStringLiteral("NoSuchField")));
        }
        // Both paths must leave no viewer and no modal window behind when the load fails.
        QVERIFY(viewers().isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void excelExport_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("file"); // what the save dialog answers; empty: cancelled
        QTest::addColumn<bool>("exported");
        QTest::newRow("answered No") << false << QString() << false;
        QTest::newRow("save dialog cancelled") << true << QString() << false;
        QTest::newRow("written") << true << QStringLiteral("income.xlsx") << true;
    }
    void excelExport()
    {
        QFETCH(bool, yes);
        QFETCH(QString, file);
        QFETCH(bool, exported);
        SharedDatabase t;
        addDay(t.conn());
        QTemporaryDir dir;
        const QString target = file.isEmpty() ? QString() : dir.filePath(file);
        QStringList filters;
        // Replaces the save dialog: it records the filter it was asked for and returns the target,
        // where empty means cancelled.
        reportServices().saveFileName = [&](const QString &filter) {
            filters << filter;
            return target;
        };
        OpenReport(ReportFile(QStringLiteral("Station_Activity.RPT")), {QStringLiteral("NIC"), kDay, kDay});
        const auto opened = gReport;
        MessageScript script;
        // The Yes/No box comes first. No means the caller shows the report, so the save dialog is
        // never asked.
        script.answer(yes ? ui::Answer::Yes : ui::Answer::No, QStringLiteral("Click YES to export, NO to view report."));
        if (exported)
            script.ok(QStringLiteral("Successfully exported report: Nursery Station Income Detailed - 03/05/2024 - 03/05/2024"));
        const bool result = ExportReportToExcel(QStringLiteral("Nursery Station Income Detailed - 03/05/2024 - 03/05/2024"));
        script.verifyDone();
        QCOMPARE(script.boxes().first().title, QStringLiteral("Export report?"));
        QCOMPARE(result, exported);
        QCOMPARE(filters, yes ? QStringList{QStringLiteral("Microsof Excel (*.xlsx)")} : QStringList());
        // Only a written export empties the slot. After No or a cancelled save, the report stays
        // for the caller's preview.
        QCOMPARE(gReport, exported ? nullptr : opened); // the caller previews what is still there
        if (exported) {
            QCOMPARE(script.last().title, QStringLiteral("Notification"));
            QProcess unzip;
            // An xlsx file is a zip archive. unzip -p prints the shared strings part to standard
            // output, where the row texts can be searched.
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), target, QStringLiteral("xl/sharedStrings.xml")});
            unzip.waitForFinished();
            const QByteArray strings = unzip.readAllStandardOutput();
            // The day's two NIC entries are in the file, and the next day's entry is not.
            QVERIFY(strings.contains("Fed 30 ml") && strings.contains("Bathed") && !strings.contains("Next day"));
        }
    }
};

NURSERY_TEST(ReportProceduresTest)
#include "ReportProceduresTest.moc"
