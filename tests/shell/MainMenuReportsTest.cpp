/*
 * Drives the main menu's report commands through RunMainMenuReport and checks each one. It checks
 * which dialogs a command shows and which report file it opens with which values. It checks how
 * rights, cancelled dialogs, the income export offer and a failing preparation end a command, and
 * how commands are wired to menu items. openDatabase sets the globals the commands read before
 * each test, and init and cleanup swap the ward list's cell reader. Reports are captured by
 * recordReports, dialogs answered by DialogAnswerer and message boxes scripted by MessageScript,
 * so no window waits for a user.
 */
#include "components/drugs/DrugList.h"
#include "foundation/reports/ReportDialogs.h"
#include "foundation/reports/ReportProcedures.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/demo/DemoHospital.h"
#include "server/Rows.h"
#include "shell/MainMenuReports.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/ReportRecorder.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using testsupport::MessageScript;
using testsupport::PatientComponentDatabase;

namespace {

// The period and month the rows expect the date dialogs to yield.
const QDate kFrom(2024, 3, 1), kTo(2024, 3, 31), kMonth(2024, 3, 1);
// Used both as the connection's server time and as gServerDate, so date defaults do not follow the
// real clock.
const QDateTime kServerNow(QDate(2024, 3, 31), QTime(10, 0));

using Recorded = testsupport::RecordedReports;
using testsupport::DialogAnswerer;
using testsupport::recordReports;

// Counts this workstation's rows in one of the work tables. The table name is pasted into the text
// from the fixed list the caller gives.
int workRows(db::Connection &c, const char *table)
{
    return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Workstation = HOST_NAME()").arg(QLatin1String(table)))["n"].toInt32();
}

} // namespace

class MainMenuReportsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PatientComponentDatabase> m_db;
    // Owns the drug list that gDrugList points to while a test runs.
    std::unique_ptr<components::clsListDrugs> m_drugs;
    // The cell reader that was in place before init; cleanup puts it back.
    std::function<QString(int)> m_realCells;

    // rights is a "|"-separated list. In the refusal rows, a list without 18 is refused the
    // detailed income reports, and one without 21 the summary ones.
    void openDatabase(const QString &rights)
    {
        m_db = std::make_unique<PatientComponentDatabase>(rights);
        auto &c = m_db->conn();
        c.setFixedServerTime(kServerNow);
        gServerDate = kServerNow;
        m_drugs = std::make_unique<components::clsListDrugs>();
        m_drugs->InitConnection(c, QString());
        gDrugList = m_drugs.get();
        gStationCode = QStringLiteral("NICU");
        gStationName = QStringLiteral("NEONATAL ICU ");
        // Several globals carry blanks at either end, so the rows below can check which commands
        // trim a value and which pass it as it is.
        gCompany = QStringLiteral(" SAN ISIDRO MEDICAL CENTER ");
        gAddress1 = QStringLiteral(" 123 Rizal Avenue ");
        gIsShowAmount = true;
        gCurrentHospNum = QStringLiteral(" H100001 ");
        gCurrentIdNum = QStringLiteral(" 126001 ");
        gPatientName = QStringLiteral("DELA CRUZ, BABY BOY");
        gPatientAddress = QStringLiteral("45 Mabini St.");
        gAccountNumber = QStringLiteral("C001");
        gAccountCompany = QStringLiteral("MEDICARD");
        gAdmissionDate = QDateTime(QDate(2024, 3, 2), QTime(8, 0));
        gRoomId = QStringLiteral("NICU-01");
    }
    // Gives the item and location pickers one entry each. The drug consumption and inventory rows
    // expect D1 and PH01 to be picked.
    void addPickables(db::Connection &c)
    {
        server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D1"}, {"ItemName", "AMPICILLIN"}});
        server::insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "PH01"}, {"Location", "MAIN PHARMACY"}});
        server::insertRow(c, "BUILD_FILE.tbCoRevenueCode",
                          {{"RevenueID", "PH"}, {"ItemName", "PHARMACY"}, {"LocationID", "PH01"}, {"RecordStatus", "A"}, {"NURActive", "Y"}});
    }

private slots:
    void init()
    {
        m_realCells = wardListCellReader();
        // Column 1 reads as the hospital number and any other column as the admission number, both
        // with blanks around them.
        wardListCellReader() = [](int col) { return col == 1 ? QStringLiteral(" H100001 ") : QStringLiteral(" 126001 "); };
        // Reset before and after each test, so hooks set by one test do not reach the next.
        resetReportOutput();
        resetReportServices();
    }
    void cleanup()
    {
        wardListCellReader() = m_realCells;
        resetReportOutput();
        resetReportServices();
        // The global is cleared before the list it points to is freed.
        gDrugList = nullptr;
        m_drugs.reset();
        m_db.reset();
    }

    // Each row gives a menu item, the dialogs it must show as "form:caption" in order, the one
    // file it opens, the values of the first opened report, and how that report is shown.
    void everyMemberOpensItsFileWithItsValues_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("tree");
        QTest::addColumn<bool>("modal");
        const QString company = QStringLiteral(" SAN ISIDRO MEDICAL CENTER "), address = QStringLiteral(" 123 Rizal Avenue ");
        const QStringList income{QStringLiteral("frmReport:Enter Report Date for Income Report")};
        const QStringList month{QStringLiteral("frmReportDate:Report Date")};
        const QString drugDates = QStringLiteral("frmReport:Enter Report Date for Drug Consumption Report");
        const QVariantList incomeValues{kFrom, kTo, "NICU", true};
        const QVariantList newFormatValues{kFrom, kTo, "NICU"};
        // Caption, tree and modal default to an empty caption, no tree and not modal.
        auto row = [](const char *item, QStringList dialogs, const char *file, QVariantList values, const char *caption = "",
                      bool tree = false, bool modal = false) {
            QTest::newRow(item) << QString::fromLatin1(item) << dialogs << QString::fromLatin1(file) << values
                                << QString::fromLatin1(caption) << tree << modal;
        };
        row("mnuDetailed", income, "Nurse_Station_Income_Detailed.RPT", incomeValues, "Income Report (Detailed)");
        row("mnuOldIncomeFormatDetailed", income, "Nurse_Station_Income_Detailed.RPT", incomeValues, "Income Report (Detailed)");
        row("mnuSummary", income, "Nurse_Station_Income_Summary.RPT", incomeValues, "Income Report (Summary)");
        row("mnuOldIncomeSummary", income, "Nurse_Station_Income_Summary.RPT", incomeValues, "Income Report (Summary)");
        row("OSKAIncomeFormatDetailed", income, "ProcedureCountOSKA.rpt", newFormatValues, "Income Report (Detailed)");
        row("OSKAIncomeSummary", income, "IncomeReportOSKA.rpt", newFormatValues, "Income Report (Summary)");
        row("mnuAudit", {"frmReport:Enter Report Date for Audit Report"}, "Audit_report.RPT",
            {kFrom, kTo, company, address, "ICU AUDIT REPORT"});
        row("mnuMonthly", {"frmReport:Enter Report Date for Monthly Report"}, "Monthly_Report.RPT",
            {company, address, "MONTHLY NURSERY REPORT", kFrom, kTo}, "", true);
        // The diet and discharge lists get the company and address trimmed, while the audit,
        // monthly and ledger reports get them with their blanks.
        row("mnuDiet", {}, "Diet_List.Rpt", {"NICU", "SAN ISIDRO MEDICAL CENTER", "123 Rizal Avenue", "NEONATAL ICU - Diet List"},
            "Diet List");
        row("mnuCensus", month, "CensusByStation_TIB.rpt", {kMonth}, "Census Report by Station");
        row("mnuDischarge", {}, "NurseDischargeReport.rpt", {"NEONATAL ICU", "SAN ISIDRO MEDICAL CENTER", "123 Rizal Avenue"},
            "Discharged List");
        row("mnuOccupancyReport", month, "OccupancyReport.RPT", {"NICU", kMonth}, "ROOM OCCUPANCY REPORT", true);
        row("mnuPriceList", {}, "ListProcedures.RPT", {"NICU"}, "List of Procedures and Supplies");
        // the numbers twice, swapped; an empty third value; "NIC" last whatever the station
        row("mnuLedger", {}, "Patient_Ledger.RPT",
            {company, address, "", "PATIENT'S NURSERY LEDGER", "DELA CRUZ, BABY BOY", "45 Mabini St.", "C001", "MEDICARD",
             "126001", "H100001", QDateTime(QDate(2024, 3, 2), QTime(8, 0)), QVariant(), "NICU-01", "H100001", "126001", "NIC"});
        // Drug consumption passes the trimmed hospital number, the address, and the item picked in
        // the drug list. Inventory monitoring passes the location's name, the period as "from-to"
        // text, and its ID.
        row("mnuDrugConsumption", {"frmDrugList:Items", drugDates}, "DrugConsumptionReport.rpt",
            {"H100001", "123 Rizal Avenue", "D1", kFrom, kTo}, "Drug Consumption Report");
        row("mnuInventoryMonitoring", {"frmLocation:Locations", drugDates}, "rptMonitor.rpt",
            {"MAIN PHARMACY", "03/01/2024-03/31/2024", "PH01"}, "Inventory Monitoring");
        row("mnuDischargeNoticeStatus", {}, "PatientDischargeNoticeStatus.RPT", {"NICU"}, "Patient Discharge Notice Status");
        row("mnuRS", {}, "List_of_RequestOrders.Rpt", {"126001"}, "", true);
        row("mnuCrib", {}, "CribTag.Rpt", {"126001"}, "", true);
        // The wristband takes the hospital number as the list shows it, blanks included.
        row("mnuPrintWristBand", {}, "Wristband.Rpt", {" H100001 "}, "", true);
        row("mnuPrintDSheet", {}, "DataSheet.RPT", {"126001"}, "NICU DATA SHEET", false, true);
        // the newborn and laboratory sheets take the list's admission number as shown
        row("mnuApgar", {}, "ApgarScore.rpt", {" 126001 "}, "Apgar Score");
        row("mnuMaturity", {}, "NewbornMaturityRating.rpt", {" 126001 "}, "Newborn Maturity Rating");
        row("mnuNewBornClassification", {}, "ClassificationofNewborn.rpt", {" 126001 "}, "Classification of Newborns");
        row("mnuNewBornDiscInstructions", {}, "NewbornDischargeInstruction.rpt", {" 126001 "}, "Newborn Discharge Instructions");
        row("mnuScreening", {}, "NewbornScreeningTest.rpt", {" 126001 "}, "New Born Screening Test");
        row("mnuLabChemistry", {}, "LabChemistry.rpt", {" 126001 "}, "LABORATORY RESULT CHEMISTRY");
        row("mnuLabHematology", {}, "LabHematology.rpt", {" 126001 "}, "LABORATORY RESULT HEMATOLOGY");
        row("mnuLabImmunoSerology", {}, "LabImmunoSerology.rpt", {" 126001 "}, "LABORATORY RESULT IMMUNOSEROLOGY");
        row("mnuLabMicrobiology", {}, "LabMicrobiology.rpt", {" 126001 "}, "LABORATORY RESULT MICROBIOLOGY");
        row("mnuLabMicroscopic", {}, "LabMicroscopic.rpt", {" 126001 "}, "LABORATORY RESULT MICROSCOPIC");
    }
    void everyMemberOpensItsFileWithItsValues()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, caption);
        QFETCH(bool, tree);
        QFETCH(bool, modal);
        // Both 18 and 21 are given, so every income row gets past the rights check.
        openDatabase(QStringLiteral("|1|18|21"));
        addPickables(m_db->conn());
        Recorded r;
        recordReports(r);
        DialogAnswerer answers;
        MessageScript noBoxes;
        QVERIFY(RunMainMenuReport(item));
        QCOMPARE(answers.shown, dialogs);
        QCOMPARE(r.opened, QStringList{file});
        QCOMPARE(r.values.value(0), values);
        QVERIFY(r.offered.isEmpty()); // the export offer is off on this workstation
        // Exactly one report is shown, however many dialogs came before it.
        QCOMPARE(r.shown.size(), 1);
        QCOMPARE(r.shown[0].caption, caption);
        QCOMPARE(r.shown[0].tree, tree);
        QCOMPARE(r.shown[0].modal, modal);
    }

    void tableHoldsOneRowPerItem()
    {
        QStringList items;
        for (const ReportCommand &c : MainMenuReportCommands())
            items << c.item;
        // 31 commands with no repeated item. An item outside the table, such as mnuFluidIO, is not
        // run and returns false.
        QCOMPARE(items.size(), 31);
        QCOMPARE(QSet<QString>(items.begin(), items.end()).size(), 31);
        QVERIFY(!RunMainMenuReport(QStringLiteral("mnuFluidIO")));
    }

    // The refusal text follows the missing right: without 18 the detailed message, without 21 the
    // summary one. The new-format summary also asks for 18, and with 18 alone it opens.
    void refusedRightStopsBeforeAnyDialog_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("refusal"); // empty: allowed
        const QString detailed = QStringLiteral("Sorry, you don't have access right to view Detailed Income Report.");
        const QString summary = QStringLiteral("Sorry, you don't have access right to view Summary Income Report.");
        QTest::newRow("detailed") << "mnuDetailed" << "|1|21" << detailed;
        QTest::newRow("old-format detailed") << "mnuOldIncomeFormatDetailed" << "|1|21" << detailed;
        QTest::newRow("summary") << "mnuSummary" << "|1|18" << summary;
        QTest::newRow("old-format summary") << "mnuOldIncomeSummary" << "|1|18" << summary;
        QTest::newRow("new-format detailed") << "OSKAIncomeFormatDetailed" << "|1|21" << detailed;
        QTest::newRow("new-format summary wants the detailed right") << "OSKAIncomeSummary" << "|1|21" << detailed;
        QTest::newRow("new-format summary with the detailed right only") << "OSKAIncomeSummary" << "|18" << "";
    }
    void refusedRightStopsBeforeAnyDialog()
    {
        QFETCH(QString, item);
        QFETCH(QString, rights);
        QFETCH(QString, refusal);
        openDatabase(rights);
        Recorded r;
        recordReports(r);
        DialogAnswerer answers;
        MessageScript script;
        // A refusal is scripted as the one box, answered OK, and verifyDone confirms it came.
        // Allowed rows script no box.
        if (!refusal.isEmpty())
            script.ok(refusal);
        RunMainMenuReport(item);
        script.verifyDone();
        if (refusal.isEmpty()) {
            QCOMPARE(r.opened.size(), 1);
            return;
        }
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        QCOMPARE(script.last().icon, ui::Icon::Information);
        // A refusal comes before any dialog or report.
        QVERIFY(answers.shown.isEmpty());
        QVERIFY(r.opened.isEmpty() && r.shown.isEmpty());
    }

    // Whichever dialog is cancelled, nothing runs after it: no preparation rewrites the
    // workstation's work rows, no report opens, no message.
    void cancelledDialogEndsTheCommand_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("cancelled");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("income dates") << "mnuDetailed" << "frmReport" << 1;
        QTest::newRow("census month") << "mnuCensus" << "frmReportDate" << 1;
        QTest::newRow("occupancy month") << "mnuOccupancyReport" << "frmReportDate" << 1;
        QTest::newRow("no item picked") << "mnuDrugConsumption" << "frmDrugList" << 1;
        QTest::newRow("drug consumption dates") << "mnuDrugConsumption" << "frmReport" << 2;
        QTest::newRow("no location picked") << "mnuInventoryMonitoring" << "frmLocation" << 1;
        QTest::newRow("inventory dates") << "mnuInventoryMonitoring" << "frmReport" << 2;
    }
    void cancelledDialogEndsTheCommand()
    {
        QFETCH(QString, item);
        QFETCH(QString, cancelled);
        QFETCH(int, dialogs);
        openDatabase(QStringLiteral("|18|21"));
        auto &c = m_db->conn();
        addPickables(c);
        // One work row per table for this workstation. After the cancel each table must still hold
        // exactly one, so no preparation ran.
        c.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbNurseCensusWork VALUES (HOST_NAME(), 'NIC', ?, 1, 0, 0, 1)"), {kServerNow});
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseOccupancyWork VALUES (HOST_NAME(), ?, 'NIC', 'WARD', 'NICU-01', 31, 3, 1)"), {kServerNow});
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseInventoryWork VALUES (HOST_NAME(), 'PH01', 'D1', 'AMPICILLIN', 1, 1)"));
        Recorded r;
        recordReports(r);
        DialogAnswerer answers;
        // The dialog of the named form answers Cancel. "dialogs" counts those shown up to and
        // including it.
        answers.cancel = {cancelled};
        MessageScript noBoxes;
        QVERIFY(!RunMainMenuReport(item));
        QCOMPARE(answers.shown.size(), dialogs);
        QVERIFY(answers.shown.last().startsWith(cancelled + u':'));
        QVERIFY(r.opened.isEmpty() && r.shown.isEmpty());
        for (const char *table : {"PATIENT_DATA.tbNurseCensusWork", "STATION.tbNurseOccupancyWork", "STATION.tbNurseInventoryWork"})
            QCOMPARE(workRows(c, table), 1);
    }

    void exportOffer_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("answer"); // 0 no box, 1 Yes, 2 No
        QTest::addColumn<QString>("file"); // what the save dialog answers; empty: cancelled
        QTest::addColumn<bool>("previewed");
        QTest::newRow("Yes, written") << "mnuDetailed" << 1 << "income.xlsx" << false;
        QTest::newRow("No") << "mnuOldIncomeSummary" << 2 << "" << true;
        QTest::newRow("Yes, save dialog cancelled") << "mnuSummary" << 1 << "" << true;
        QTest::newRow("new format never asks") << "OSKAIncomeFormatDetailed" << 0 << "" << true;
    }
    // gOfferIncomeExport turns the Yes/No box on. Yes with a file name writes a workbook and skips
    // the preview. No, a cancelled save dialog, or the new-format report that never asks all end
    // in the preview.
    void exportOffer()
    {
        QFETCH(QString, item);
        QFETCH(int, answer);
        QFETCH(QString, file);
        QFETCH(bool, previewed);
        openDatabase(QStringLiteral("|18|21"));
        auto &c = m_db->conn();
        fixtures::addAdmission(c, {.idNum = QStringLiteral("126001"), .hospNum = QStringLiteral("H100001")});
        server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D1"}, {"ItemName", "AMPICILLIN 250MG VIAL"}});
        // One billed line whose item name must appear in the written workbook.
        server::insertRow(c, "BILLING.tbBillDailyBill", {{"IDNum", "126001"}, {"RefNum", "0990"}, {"RevenueID", "PH"}, {"ItemID", "D1"},
                                                         {"Quantity", 2}, {"Amount", 240.0}, {"TransDate", QDateTime(QDate(2024, 3, 5), QTime(9, 0))}});
        gOfferIncomeExport = true;
        QTemporaryDir dir;
        const QString target = file.isEmpty() ? QString() : dir.filePath(file);
        reportServices().saveFileName = [&](const QString &) { return target; };
        Recorded r;
        recordReports(r, true, true);
        DialogAnswerer answers;
        MessageScript script;
        if (answer)
            script.answer(answer == 1 ? ui::Answer::Yes : ui::Answer::No, QStringLiteral("Click YES to export"));
        if (!target.isEmpty())
            script.ok(QStringLiteral("Successfully exported report: Nursery Station Income Detailed - 03/01/2024 - 03/31/2024"));
        QVERIFY(RunMainMenuReport(item));
        script.verifyDone();
        QCOMPARE(r.shown.size(), previewed ? 1 : 0);
        if (!target.isEmpty()) {
            // An .xlsx file is a zip archive with its text in xl/sharedStrings.xml. unzip -p
            // prints that part, so the billed item's name shows the rows were written.
            QProcess unzip;
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), target, QStringLiteral("xl/sharedStrings.xml")});
            unzip.waitForFinished();
            QVERIFY(unzip.readAllStandardOutput().contains("AMPICILLIN 250MG VIAL"));
        }
    }

    void failingPreparationEndsInTheErrorNotice()
    {
        openDatabase(QStringLiteral("|18|21"));
        // With the connection read-only the census preparation cannot write, so the command ends
        // in the error notice and opens nothing.
        m_db->conn().setReadOnly();
        Recorded r;
        recordReports(r);
        DialogAnswerer answers;
        MessageScript script;
        script.ok(QStringLiteral("Please notify your IT department."));
        QVERIFY(!RunMainMenuReport(QStringLiteral("mnuCensus")));
        script.verifyDone();
        QVERIFY(r.opened.isEmpty() && r.shown.isEmpty());
    }

    // Just after midnight the last clock reading is still yesterday's.
    void dischargesOfTheDayReadTheServerClockFirst()
    {
        openDatabase(QStringLiteral("|1"));
        auto &c = m_db->conn();
        // The server clock reads 20 seconds past midnight, while gServerDate holds a time 30
        // seconds earlier, on the previous day. The discharge at 10 seconds past midnight lands
        // under the new day only if the command reads the server clock.
        const QDateTime midnight(QDate(2024, 3, 31), QTime(0, 0, 20));
        c.setFixedServerTime(midnight);
        gServerDate = midnight.addSecs(-30);
        fixtures::addAdmission(c, {.idNum = QStringLiteral("126001"), .hospNum = QStringLiteral("H1"),
                                   .admitted = QDateTime(QDate(2024, 3, 28), QTime(8, 0)),
                                   .dischargeDate = QDateTime(QDate(2024, 3, 31), QTime(0, 0, 10))});
        Recorded r;
        recordReports(r);
        QVERIFY(RunMainMenuReport(QStringLiteral("mnuDischarge")));
        db::Recordset rs = c.Query(QStringLiteral("SELECT IDNum, ListDate FROM STATION.tbNurseDischargeListWork WHERE Workstation = HOST_NAME()"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["ListDate"].toDate(), QDate(2024, 3, 31));
    }

    // The commands reach the menu items and the toolbar's drop-down entries by name; what
    // those were connected to before no longer runs, and wiring twice still runs once.
    void wiringFindsTheItemsByName()
    {
        openDatabase(QStringLiteral("|1"));
        QWidget window;
        auto *audit = new QAction(QStringLiteral("Audit Report"), &window);
        audit->setObjectName(QStringLiteral("mnuAudit"));
        auto *census = new QAction(QStringLiteral("Census Report"), &window);
        // Named Report_Census rather than mnuCensus, the toolbar entry is still found and runs the
        // census command.
        census->setObjectName(QStringLiteral("Report_Census"));
        auto *fluids = new QAction(QStringLiteral("Fluid Input and Ouptut"), &window);
        fluids->setObjectName(QStringLiteral("mnuFluidIO"));
        int forwarded = 0, fluidRuns = 0;
        // Handlers connected before the wiring: the census one must be cut off, while the fluid
        // one, for an item with no report command, keeps running.
        QObject::connect(census, &QAction::triggered, [&] { ++forwarded; });
        QObject::connect(fluids, &QAction::triggered, [&] { ++fluidRuns; });
        wireMainMenuReports(&window);
        // Wiring twice must not connect twice: each trigger below opens one report.
        wireMainMenuReports(&window);
        Recorded r;
        recordReports(r);
        DialogAnswerer answers;
        audit->trigger();
        census->trigger();
        fluids->trigger();
        QCOMPARE(r.opened, (QStringList{"Audit_report.RPT", "CensusByStation_TIB.rpt"}));
        QCOMPARE(forwarded, 0);
        QCOMPARE(fluidRuns, 1);
    }

    // Each report's queries run on the demo hospital, on both backends, and show rows.
    void everyReportRendersOnTheDemoData()
    {
        openDatabase(QStringLiteral("|18|21"));
        const QDateTime now = testsupport::seedDemoForReports(m_db->conn());
        // The demo numbers without blanks, so the reports' queries find the seeded patient.
        wardListCellReader() = [](int col) { return col == 1 ? QStringLiteral("H100001") : QStringLiteral("126001"); };
        gCurrentIdNum = QStringLiteral("126001");
        QStringList empty;
        // renderReports lists in empty every report that rendered no rows. The check at the end
        // allows only the two lab sheets named there.
        testsupport::renderReports(empty);
        DialogAnswerer answers;
        answers.from = now.date().addDays(-7);
        answers.to = now.date();
        answers.day = now.date();
        answers.itemCode = QStringLiteral("10001");
        MessageScript noBoxes;
        QSet<QString> files;
        for (const ReportCommand &command : MainMenuReportCommands()) {
            QVERIFY2(RunMainMenuReport(command.item), qPrintable(command.item));
            files << command.file;
        }
        // 31 commands open 29 files, because the old-format detailed and summary income items
        // share files with mnuDetailed and mnuSummary.
        QCOMPARE(files.size(), 29);
        // the demo laboratory has no microscopy or immuno-serology section: their sheets are empty
        empty.removeAll(QStringLiteral("LabMicroscopic.rpt"));
        empty.removeAll(QStringLiteral("LabImmunoSerology.rpt"));
        QCOMPARE(empty.join(u','), QString());
    }
};

// The moc include below supplies the Q_OBJECT code for a class declared in this .cpp.
NURSERY_TEST(MainMenuReportsTest)
#include "MainMenuReportsTest.moc"
