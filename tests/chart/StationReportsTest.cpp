/*
 * Tests the station's report list and what each report code does. open() seeds a database with the
 * nurse's rights, a fixed clock, padded station and company globals and list rows for codes 0 to
 * 16 and 99, then fills a StationReportsList bound to a patient-ID box. run() finds a code's row
 * in the grid and fires the double-click handler. Each test records opened reports through
 * RecordedReports, answers or cancels date dialogs through DialogAnswerer and lists the message
 * boxes it expects in MessageScript. init and cleanup reset the report output and services so that
 * recordings do not carry from one test to the next.
 */
#include "ChartActionsFixture.h"
#include "chart/reports/StationReports.h"
#include "chart/requests/NurseActivityTab.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/ReportState.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/demo/DemoHospital.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/ReportRecorder.h"
#include "support/TestRegistry.h"

#include <QLineEdit>

using testsupport::DialogAnswerer;
using testsupport::MessageScript;
using testsupport::RecordedReports;

namespace {

// The range DialogAnswerer enters in date dialogs. The expected values for codes 3, 8, 9 and 14
// start with it.
const QDate kFrom(2024, 3, 1), kTo(2024, 3, 31);
// Sets "today" to 2024-03-31, the date codes 1, 13 and 16 pass.
const QDateTime kServerNow(QDate(2024, 3, 31), QTime(10, 0));

// Values and their kinds: a date must arrive as a date, not as its text.
QString described(const QVariantList &values)
{
    QStringList out;
    for (const QVariant &v : values)
        out << QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName() ? v.typeName() : "null"), v.toString());
    return out.join(QStringLiteral(" | "));
}

} // namespace

class StationReportsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    // The box's text keeps its trailing space, which codes 4 to 6 pass on unchanged. The list
    // holds this box, so cleanup resets the list first.
    std::unique_ptr<QLineEdit> m_txtId;
    std::unique_ptr<StationReportsList> m_list;

    // A list offering every code from 0 to 16 and 99, in code order, for nurse N001 with `rights`.
    StationReportsList &open(const QString &rights = QStringLiteral("|18|21"))
    {
        // The rights string goes to the test database. The refusal rows show that detailed income
        // (code 8) needs 18 and summary income (code 9) needs 21; the default grants both.
        m_db = std::make_unique<testsupport::PatientComponentDatabase>(rights);
        auto &c = m_db->conn();
        c.setFixedServerTime(kServerNow);
        gServerDate = kServerNow;
        gStationCode = QStringLiteral("NICU");
        // The station name, company and address are padded. Code 0 expects them trimmed, code 2
        // trims the name, and code 3 passes the name with its trailing space.
        gStationName = QStringLiteral("NEONATAL ICU ");
        gCompany = QStringLiteral(" SAN ISIDRO MEDICAL CENTER ");
        gAddress1 = QStringLiteral(" 123 Rizal Avenue ");
        gIsShowAmount = true;
        // Code 17 is stored as 99, so the names run from "Report 00" to "Report 16", followed by
        // "Report 99".
        for (int code = 0; code <= 17; ++code) {
            const int shown = code == 17 ? 99 : code;
            server::insertRow(c, "STATION.tbNurse_ReportList",
                              {{"ReportType", QString::number(shown)}, {"ReportName", QStringLiteral("Report %1").arg(shown, 2, 10, QLatin1Char('0'))},
                               {"RecordStatus", 1}});
        }
        m_txtId = std::make_unique<QLineEdit>(QStringLiteral("126001 "));
        m_list = std::make_unique<StationReportsList>(m_txtId.get());
        m_list->Fill();
        return *m_list;
    }

    // Double-clicks the row of `code`.
    void run(const QString &code)
    {
        ui::FlexGrid &g = *m_list->mshflexReports;
        // Row 0 is the heading, so the search starts at row 1. The row is made current before the
        // handler runs, because the handler acts on the current row.
        for (int r = 1; r < g.Rows(); ++r)
            if (StationReportsList::Columns().text(g, r, "ReportType") == code) {
                g.setRow(r);
                m_list->mshflexReports_DblClick();
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no row of code ") + code));
    }

private slots:
    void init()
    {
        resetReportOutput();
        resetReportServices();
    }
    void cleanup()
    {
        resetReportOutput();
        resetReportServices();
        ui::unloadAll();
        m_list.reset();
        m_txtId.reset();
        m_db.reset();
    }

    void everyCodeOpensItsFileWithItsValues_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("tree");
        const QStringList income{QStringLiteral("frmReport:Enter Report Date for Income Report")};
        const QDate today = kServerNow.date();
        // tree defaults to false. Each row's name is its code, which is what QTest::currentDataTag
        // returns.
        auto row = [](const char *code, QStringList dialogs, const char *file, QVariantList values, const char *caption,
                      bool tree = false) {
            QTest::newRow(code) << QString::fromLatin1(code) << dialogs << QString::fromLatin1(file) << values
                                << QString::fromLatin1(caption) << tree;
        };
        row("0", {}, "Diet_List.Rpt", {"NICU", "SAN ISIDRO MEDICAL CENTER", "123 Rizal Avenue", "NEONATAL ICU - Diet List"},
            "Diet List");
        row("1", {}, "CensusByStation_TIB.rpt", {today}, "Census Report by Station");
        row("2", {}, "NurseDischargeReport.rpt", {"NEONATAL ICU", "SAN ISIDRO MEDICAL CENTER", "123 Rizal Avenue"},
            "Discharged List");
        // the dialog keeps its own caption
        row("3", {"frmReport:ENTER Report Date"}, "List_Of_Proccess_Request_AllPatient.rpt",
            {kFrom, kTo, "NICU", "NEONATAL ICU "}, "List of Request and Orders", true);
        // the admission as the header box shows it
        row("4", {}, "Posted Medicines.RPT", {"126001 ", true}, "");
        row("5", {}, "Posted Supplies.RPT", {"126001 ", true}, "");
        row("6", {}, "List_Of_Proccess_Request_New.rpt", {"126001 ", "NICU"}, "List of Processed Request");
        row("7", {}, "PatientDischargeNoticeStatus.RPT", {"NICU"}, "Patient Discharge Notice Status");
        row("8", income, "Nurse_Station_Income_Detailed.RPT", {kFrom, kTo, "NICU", true}, "Income Report (Detailed)");
        row("9", income, "Nurse_Station_Income_Summary.RPT", {kFrom, kTo, "NICU", true}, "Income Report (Summary)");
        row("10", {}, "LevelOfCare.RPT", {"NICU"}, "Level Of Care");
        row("13", {}, "CensusAllPatient_TIB.rpt", {today, ""}, "Census Report (All Station)");
        // Code 14 also passes a trailing 2 after the dates.
        row("14", {"frmReport:Enter Report Date for Room Transfer"}, "DailySummaryOfRoomTransfer.rpt", {kFrom, kTo, 2},
            "Room Transfer (By Date)");
        row("16", {}, "DoctorPxList.rpt", {today, ""}, "Patient List (Group by doctor)", true);
    }
    void everyCodeOpensItsFileWithItsValues()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, caption);
        QFETCH(bool, tree);
        open();
        RecordedReports r;
        testsupport::recordReports(r);
        DialogAnswerer answers;
        answers.from = kFrom;
        answers.to = kTo;
        MessageScript noBoxes;
        run(code);
        QCOMPARE(answers.shown, dialogs);
        QCOMPARE(r.opened, QStringList{file});
        // Only the values of the first opened report are compared, and they are compared with
        // their kinds.
        QCOMPARE(described(r.values.value(0)), described(values));
        // Each report is opened and shown non-modally exactly once, with nothing offered to the
        // user.
        QVERIFY(r.offered.isEmpty());
        QCOMPARE(r.shown.size(), 1);
        QCOMPARE(r.shown[0].caption, caption);
        QCOMPARE(r.shown[0].tree, tree);
        QVERIFY(!r.shown[0].modal);
    }

    // These codes are in the list but produce no dialog, no report and no message box when
    // double-clicked.
    void codesWithoutAReportDoNothing()
    {
        open();
        RecordedReports r;
        testsupport::recordReports(r);
        DialogAnswerer answers;
        MessageScript noBoxes;
        for (const char *code : {"11", "12", "15", "99"})
            run(QLatin1String(code));
        QVERIFY(answers.shown.isEmpty());
        QVERIFY(r.opened.isEmpty() && r.shown.isEmpty());
    }

    void refusedRightStopsBeforeAnyDialog_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("detailed") << "8" << "|21" << "Sorry you don't have access right to view Detailed Income Report.";
        QTest::newRow("summary") << "9" << "|18" << "Sorry you don't have access right to view Summary Income Report.";
    }
    // The right is checked before any date dialog appears, so a refused nurse sees only the
    // notification.
    void refusedRightStopsBeforeAnyDialog()
    {
        QFETCH(QString, code);
        QFETCH(QString, rights);
        QFETCH(QString, refusal);
        open(rights);
        RecordedReports r;
        testsupport::recordReports(r);
        DialogAnswerer answers;
        MessageScript script;
        script.ok(refusal);
        run(code);
        script.verifyDone();
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        QCOMPARE(script.last().icon, ui::Icon::Information);
        QVERIFY(answers.shown.isEmpty());
        QVERIFY(r.opened.isEmpty() && r.shown.isEmpty());
    }

    // Each of the four codes shows one frmReport dialog, four in all. Cancelling it stops the
    // report before any file is opened.
    void cancelledDialogPrintsNothing()
    {
        open();
        RecordedReports r;
        testsupport::recordReports(r);
        DialogAnswerer answers;
        answers.cancel = {QStringLiteral("frmReport")};
        MessageScript noBoxes;
        for (const char *code : {"3", "8", "9", "14"})
            run(QLatin1String(code));
        QCOMPARE(answers.shown.size(), 4);
        QVERIFY(r.opened.isEmpty() && r.shown.isEmpty());
    }

    // Just after midnight the clock the main window read up to 30 seconds ago is still
    // yesterday's: the day reports read it afresh.
    void dayReportsReadTheServerClockFirst()
    {
        open();
        auto &c = m_db->conn();
        // The server reads 00:20 on April 1. gServerDate is reset to 30 seconds earlier, 23:59:50
        // on March 31, before each run.
        const QDateTime midnight(QDate(2024, 4, 1), QTime(0, 0, 20));
        c.setFixedServerTime(midnight);
        // A discharge at 00:00:10 on April 1, which the discharge list (code 2) has to pick up for
        // the new day.
        fixtures::addAdmission(c, {.idNum = QStringLiteral("126001"), .hospNum = QStringLiteral("H1"),
                                   .admitted = QDateTime(QDate(2024, 3, 28), QTime(8, 0)),
                                   .dischargeDate = QDateTime(QDate(2024, 4, 1), QTime(0, 0, 10))});
        RecordedReports r;
        testsupport::recordReports(r);
        MessageScript noBoxes;
        for (const char *code : {"1", "2", "13", "16"}) {
            gServerDate = midnight.addSecs(-30);
            run(QLatin1String(code));
        }
        QCOMPARE(r.opened.size(), 4);
        // Values 0, 2 and 3 belong to codes 1, 13 and 16. Code 2 passes no date, so index 1 is not
        // checked.
        QCOMPARE(r.values[0].value(0), QVariant(QDate(2024, 4, 1)));
        QCOMPARE(r.values[2].value(0), QVariant(QDate(2024, 4, 1)));
        QCOMPARE(r.values[3].value(0), QVariant(QDate(2024, 4, 1)));
        // the preparations wrote the new day: April's census, the discharge of 00:00:10
        QCOMPARE(c.Query(QStringLiteral("SELECT MAX(CensusDate) AS D FROM PATIENT_DATA.tbNurseCensusWork"))["D"].toDate(),
                 QDate(2024, 4, 1));
        db::Recordset rs = c.Query(QStringLiteral("SELECT IDNum, ListDate FROM STATION.tbNurseDischargeListWork"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["ListDate"].toDate(), QDate(2024, 4, 1));
    }

    void listShowsTheListedReportsByName()
    {
        open();
        auto &c = m_db->conn();
        // Replaces the list with three rows, one inactive. The grid expects a heading plus two
        // rows sorted by code: 0 before 7, with 2 left out.
        c.Execute(QStringLiteral("DELETE FROM STATION.tbNurse_ReportList"));
        server::insertRow(c, "STATION.tbNurse_ReportList", {{"ReportType", "7"}, {"ReportName", "Notices"}, {"RecordStatus", 1}});
        server::insertRow(c, "STATION.tbNurse_ReportList", {{"ReportType", "0"}, {"ReportName", "Diet List"}, {"RecordStatus", 1}});
        server::insertRow(c, "STATION.tbNurse_ReportList", {{"ReportType", "2"}, {"ReportName", "Discharges"}, {"RecordStatus", 0}});
        m_list->Fill();
        ui::FlexGrid &g = *m_list->mshflexReports;
        QVERIFY(g.isEnabled());
        QCOMPARE(g.Rows(), 3);
        const auto &cols = StationReportsList::Columns();
        QCOMPARE(cols.text(g, 1, "ReportName"), QStringLiteral("Diet List"));
        QCOMPARE(cols.text(g, 2, "ReportType"), QStringLiteral("7"));
        QCOMPARE(g.TextMatrix(0, 3), QStringLiteral("Report Name"));
        // Column 1 has an empty heading and zero width, and each row is 280 high.
        QCOMPARE(g.TextMatrix(0, 1), QString());
        QCOMPARE(g.ColWidth(1), 0);
        QCOMPARE(g.RowHeight(1), 280);
        QVERIFY(!g.CellPicture(2, 2).isNull());

        // nothing listed: the heading only, disabled, and a double-click does nothing
        c.Execute(QStringLiteral("UPDATE STATION.tbNurse_ReportList SET RecordStatus = 0"));
        m_list->Fill();
        QVERIFY(!g.isEnabled());
        QCOMPARE(cols.text(g, 1, "ReportName"), QString());
        RecordedReports r;
        testsupport::recordReports(r);
        MessageScript noBoxes;
        m_list->mshflexReports_DblClick();
        QVERIFY(r.opened.isEmpty());
    }

    // Rows 3 and 4 are overlays; a row past the image list has no picture.
    void picturesFollowTheRowNotTheCode()
    {
        QList<QPixmap> images;
        // Image i is filled with red i*20, so a pixel's red value names the image shown: row 3
        // reads 80, image 4 on top; row 4 reads 100, image 5 on top; rows 5 to 7 map to images 5,
        // 7 and 8.
        for (int i = 1; i <= 8; ++i) {
            QPixmap p(4, 4);
            p.fill(QColor(i * 20, 0, 0));
            images << p;
        }
        auto red = [&](int row) {
            const QPixmap p = StationReportPicture(row, images);
            return p.isNull() ? -1 : p.toImage().pixelColor(0, 0).red();
        };
        QCOMPARE(red(1), 20);
        QCOMPARE(red(2), 40);
        QCOMPARE(red(3), 80);  // image 4 drawn over image 3
        QCOMPARE(red(4), 100); // image 5 over image 6
        QCOMPARE(red(5), 100);
        QCOMPARE(red(6), 140);
        QCOMPARE(red(7), 160);
        QCOMPARE(red(8), -1);
    }

    // The chart's set-up fills the list on its "Nurses Activity Request" page.
    void chartSetUpFillsTheList()
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>();
        fixtures::addStationSettings(m_db->conn());
        fixtures::addAdmission(m_db->conn());
        server::insertRow(m_db->conn(), "STATION.tbNurse_ReportList", {{"ReportType", "0"}, {"ReportName", "Diet List"}, {"RecordStatus", 1}});
        // The list is filled while the chart opens, with no call to Fill here. The grid is found
        // by its object name.
        frmFinal &chart = testsupport::openChart();
        auto *grid = chart.findChild<ui::FlexGrid *>(QStringLiteral("mshflexReports"));
        QVERIFY(grid && grid->isEnabled());
        QCOMPARE(StationReportsList::Columns().text(*grid, 1, "ReportName"), QStringLiteral("Diet List"));
    }

    // A list that cannot be read is told once when the chart opens, and stays empty.
    void chartSetUpTellsAFailingListOnce()
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>();
        fixtures::addStationSettings(m_db->conn());
        fixtures::addAdmission(m_db->conn());
        // With the table broken, opening the chart shows the database-error text once and leaves
        // the grid disabled and empty.
        fixtures::breakTable(m_db->conn(), QStringLiteral("STATION.tbNurse_ReportList"));
        MessageScript script;
        script.ok(QStringLiteral("Please notify your IT department."));
        frmFinal &chart = testsupport::openChart();
        script.verifyDone();
        auto *grid = chart.findChild<ui::FlexGrid *>(QStringLiteral("mshflexReports"));
        QVERIFY(grid && !grid->isEnabled());
        QCOMPARE(StationReportsList::Columns().text(*grid, 1, "ReportName"), QString());
    }

    // Each report's queries run on the demo hospital, on both backends, show rows and print
    // the hospital's name.
    void everyReportRendersOnTheDemoData()
    {
        open();
        m_db->conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurse_ReportList"));
        // Clears the numbered rows and seeds the demo data, whose list then fills 15 rows. now is
        // used to set the dialog range to the week up to it.
        const QDateTime now = testsupport::seedDemoForReports(m_db->conn());
        m_list->Fill();
        QCOMPARE(m_list->mshflexReports->Rows(), 15);
        QStringList empty;
        // renderReports is given the list that must stay empty. Joining it into one string makes a
        // failure print the names it holds.
        testsupport::renderReports(empty);
        DialogAnswerer answers;
        answers.from = now.date().addDays(-7);
        answers.to = now.date();
        MessageScript noBoxes;
        // Runs every command built for patient 126001. A failing command reports its item name.
        for (const ReportCommand &command : StationReportCommands(QStringLiteral("126001")))
            QVERIFY2(RunReportCommand(command), qPrintable(command.item));
        QCOMPARE(empty.join(u','), QString());
    }
};

NURSERY_TEST(StationReportsTest)
#include "StationReportsTest.moc"
