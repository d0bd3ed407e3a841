/*
 * Drives the chart's action buttons, picked by their index in cmdNextPatient, against a fresh
 * database holding one admission, with the later windows swapped for a WindowRecorder so a test
 * reads which windows opened, in what order and with what setup. Each test first calls open(),
 * which builds the database with the rights given, adds its own rows through a callback before the
 * header loads, and only then installs the recorder and opens the chart. Expected messages are
 * scripted with MessageScript before a press and checked with verifyDone() after it. cleanup()
 * unloads every form, then drops the recorder, then the database.
 */
#include "ChartActionsFixture.h"
#include "billing/charges/entry/frmCharge.h"
#include "platform/ui/ListView.h"
#include "chart/ChartActions.h"
#include "chart/doctors/frmDoctors.h"
#include "chart/requests/NurseActivityTab.h"
#include "platform/ui/FlexGrid.h"
#include "foundation/MainWindowHooks.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "server/Rows.h"
#include "support/CheckFixtures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using testsupport::MessageScript;
using testsupport::WindowRecorder;

class ChartButtonsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    // Built in open() after the database rows; its destructor resets the chart windows.
    std::unique_ptr<WindowRecorder> m_windows;

    // The rows callback runs before the chart opens because the header load reads those rows. The
    // recorder is installed before openChart, so nothing the load triggers reaches a real window.
    // gStationCode is set after the chart is open and is the department code postChargesWindow
    // expects in the charge setup ("NIC").
    frmFinal &open(const QString &rights, const std::function<void(db::Connection &)> &rows = {})
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>(rights);
        fixtures::addStationSettings(m_db->conn());
        fixtures::addAdmission(m_db->conn());
        if (rows)
            rows(m_db->conn());
        m_windows = std::make_unique<WindowRecorder>();
        frmFinal &chart = testsupport::openChart();
        gStationCode = QStringLiteral("NIC");
        return chart;
    }
    db::Connection &conn() { return m_db->conn(); }
    // Joined with commas, so an empty string means nothing opened and the order is kept, e.g.
    // "frmPostDiet,frmCharge".
    QString opened() const { return m_windows->log.join(u','); }
    // The index is the one in cmdNextPatient; in these tests 5 opens post charges and 6 sends the
    // discharge order.
    void press(frmFinal &chart, int index) { chart.actions->cmdNextPatient[index]->click(); }

private slots:
    void cleanup()
    {
        // postChargesOpensTheWindow points this hook at a local QMdiArea, so it must not outlive
        // that test.
        mainWindowHooks().showChild = nullptr;
        // Forms go before the recorder, whose destructor resets the chart windows, and the
        // database goes last.
        ui::unloadAll();
        m_windows.reset();
        m_db.reset();
    }

    void dischargeOrder_data()
    {
        QTest::addColumn<QTime>("serverTime");
        QTest::addColumn<QString>("pending");   // description of a pending request; "-" none
        QTest::addColumn<double>("remote");     // remote control not credited; 0 with a row, -1 none
        QTest::addColumn<bool>("unpaid");       // an unpaid nursery assessment, the test on
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("window");
        // The message for a press at or after the cut-off; the double space is part of the
        // expected text.
        const QString late = QStringLiteral("Sending of Clearance/Discharge Order! is up to  05:00:00 PM only.\n"
                                            "Please notify the Billing staff immediately for further instructions.");
        const QString pendingMsg = QStringLiteral("You can't send discharge order at this time. There are still pending requests.");
        // One second before the 17:00 cut-off the order goes through and the HBPS window opens.
        QTest::newRow("a second before the cut-off") << QTime(16, 59, 59) << "-" << -1.0 << false << "DEMO" << "" << "frmHBPS";
        // Exactly 17:00 is already refused, so the cut-off is inclusive.
        QTest::newRow("at the cut-off") << QTime(17, 0, 0) << "-" << -1.0 << false << "DEMO" << late << "";
        QTest::newRow("after the cut-off") << QTime(21, 0, 0) << "-" << -1.0 << false << "DEMO" << late << "";
        // An empty description still adds a request row; only "-" means no row, and the row alone
        // blocks the order.
        QTest::newRow("pending request without a description") << QTime(9, 0) << "" << -1.0 << false << "DEMO" << pendingMsg << "";
        QTest::newRow("pending request") << QTime(9, 0) << "CBC" << -1.0 << false << "DEMO" << pendingMsg << "";
        QTest::newRow("unpaid assessment") << QTime(9, 0) << "-" << -1.0 << true << "DEMO"
                                           << "You can't send discharge order at this time. There are still unpaid assessments." << "";
        // A remote control row of amount 0 does not block; only a charged one (50 in the next row)
        // does.
        QTest::newRow("remote control of no amount") << QTime(9, 0) << "-" << 0.0 << false << "DEMO" << "" << "frmHBPS";
        QTest::newRow("remote control charged") << QTime(9, 0) << "-" << 50.0 << false << "DEMO"
                                                << "Records indicate that the patient has Remote Control charges. \n"
                                                   "Please credit first the remote control charge before sending Discharge Order."
                                                << "";
        // For client WEP the HBPS window is called with its case-rate flag, recorded as
        // frmHBPSCaseRate.
        QTest::newRow("client WEP gets the case rates") << QTime(9, 0) << "-" << -1.0 << false << "WEP" << "" << "frmHBPSCaseRate";
    }
    // The cut-off is read against the server's clock as it is when the nurse presses, not as
    // the last poll left gServerDate.
    void dischargeOrder()
    {
        QFETCH(QTime, serverTime);
        QFETCH(QString, pending);
        QFETCH(double, remote);
        QFETCH(bool, unpaid);
        QFETCH(QString, client);
        QFETCH(QString, message);
        QFETCH(QString, window);
        frmFinal &chart = open(QStringLiteral("|6"), [&](db::Connection &c) {
            if (pending != QLatin1String("-"))
                fixtures::addRequest(c, {.description = pending});
            if (remote >= 0)
                server::insertRow(c, "STATION.tbNurseRemoteControl", {{"IDNum", "126001"}, {"Amount", remote}});
            if (unpaid) {
                // An unpaid assessment blocks only together with the ChkUnpaidAssessDOrder setting
                // on the next line.
                server::insertRow(c, "BILLING.tbCashAssessment", {{"RefNum", "CA1"}, {"IDNum", "126001"}, {"AssessType", "NU"}, {"Amount", 80.0}});
                server::insertRow(c, "STATION.tbNurseSetup", {{"Field", "ChkUnpaidAssessDOrder"}, {"value", "1"}, {"status", "1"}});
            }
        });
        // Parameters are read again so the setup row added in the callback is seen.
        gParameters().LoadParameters(conn());
        gClientName = client;
        gIsCutoffClearance = true;
        // Only the time of day of the cut-off is compared; the date part is a fixed base.
        gCutoffClearanceTime = QDateTime(QDate(1899, 12, 30), QTime(17, 0));
        // The server answers with the row's time while gServerDate still holds 08:00. Had the
        // chart compared against gServerDate, every row would pass the cut-off, so the late rows
        // prove the clock is read at the press.
        conn().setFixedServerTime(QDateTime(QDate(2026, 12, 9), serverTime));
        gServerDate = QDateTime(QDate(2026, 12, 9), QTime(8, 0)); // an old poll
        MessageScript script;
        if (!message.isEmpty())
            script.ok(message);
        press(chart, 6);
        script.verifyDone();
        // Empty for every refused row: a refusal opens no window.
        QCOMPARE(opened(), window);
    }

    void roomTransferRights_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("discharge right") << "|4" << true;
        QTest::newRow("room transfer right") << "|5" << true;
        // "|1|45" contains the characters "|4" yet is refused, so rights are matched as whole
        // entries, not as substrings.
        QTest::newRow("neither") << "|1|45" << false;
    }
    void roomTransferRights()
    {
        QFETCH(QString, rights);
        QFETCH(bool, opens);
        frmFinal &chart = open(rights);
        MessageScript script;
        if (!opens)
            script.ok(QStringLiteral("Sorry, you don't have access right to Discharge and Transfer Room of Patient."));
        press(chart, 4);
        script.verifyDone();
        QCOMPARE(opened(), opens ? QStringLiteral("frmDischargeMenu") : QString());
    }

    void setUpAndGating()
    {
        frmFinal &chart = open(QStringLiteral("|1"), [](db::Connection &c) {
            // With room transfer turned off in the settings, button 4 is disabled below.
            c.Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET NoRoomTransfer = 1"));
            // Every department flag set: button 11 is disabled while all of them are on.
            for (const char *flag : {"OkeyLab", "OkeyXray", "OkeyUltra", "OkeyCS", "OkeyCT", "OkeyPT", "OkeyHS", "OkeyRTS", "OkeyNU"})
                c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET %1 = 1").arg(QLatin1String(flag)));
        });
        QPushButton **b = chart.actions->cmdNextPatient;
        QVERIFY(!b[4]->isEnabled());
        QVERIFY(b[8]->isHidden());
        QVERIFY(!b[11]->isEnabled()); // every department may charge the account
        // Clearing one flag and reloading the header enables button 11, so its state is worked out
        // again on each header load.
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyCT = 0"));
        chart.LoadChartHeader();
        QVERIFY(b[11]->isEnabled());
        QVERIFY(b[1]->isEnabled() && b[2]->isEnabled());
    }

    // The post-charges window opens beside the chart for the admission shown, filled once; a
    // second press brings it forward instead of filling it again.
    void postChargesWindow()
    {
        frmFinal &chart = open(QStringLiteral("|3"), [](db::Connection &c) {
            server::insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", "NU"}, {"ItemName", "NURSING SERVICES"}, {"RecordStatus", "A"}, {"DRCR", "D"}});
            server::insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", "DR"}, {"ItemName", "DOCTORS FEES"}, {"RecordStatus", "A"}, {"DRCR", "P"}});
        });
        // The second press leaves a single frmCharge in the log: while the first window is open
        // the factory is not called again.
        press(chart, 5);
        press(chart, 5);
        QCOMPARE(opened(), QStringLiteral("frmCharge"));
        const ChargeWindowSetup &s = m_windows->setups.at(0);
        QCOMPARE(s.idNum, QStringLiteral("126001"));
        QCOMPARE(s.caption, QStringLiteral("POST CHARGES"));
        QCOMPARE(s.deptCode, QStringLiteral("NIC"));
        // Both revenue codes are listed, DR before NU though NU was inserted first, whatever their
        // DRCR value.
        QCOMPARE(s.departments, (QList<QPair<QString, QString>>{{"DR", "DOCTORS FEES"}, {"NU", "NURSING SERVICES"}}));
        // the header as the chart shows it, every value under its own name
        const ChartHeader &h = s.header;
        QCOMPARE(h.patient, QStringLiteral("DELA CRUZ, BABY BOY SANTOS"));
        QCOMPARE(h.idNum, QStringLiteral("126001"));
        // Each header box paired with the setup field it must equal; a failure names the box and
        // the expected value.
        const std::pair<const QLineEdit *, QString> shown[] = {
            {chart.txtPatient, h.patient},          {chart.txtDoctor1, h.admittingDoctor},  {chart.txtDoctor2, h.attendingDoctor1},
            {chart.txtDoctor3, h.attendingDoctor2}, {chart.txtId, h.idNum},                 {chart.txtPno, h.hospNum},
            {chart.txtDateAdmitted, h.dateAdmitted}, {chart.txtDateDischarged, h.dateDischarged}, {chart.txtDob, h.birthDate},
            {chart.txtRoom, h.room},                {chart.txtAge, h.age},                  {chart.txtSex, h.sex},
            {chart.txtBloodType, h.bloodType},      {chart.txtStatus, h.civilStatus},       {chart.txtAdiet, h.diet},
            {chart.txtDiagnosis, h.diagnosis}};
        for (const auto &[box, value] : shown)
            QVERIFY2(box->text() == value, qPrintable(box->objectName() + QStringLiteral(": ") + value));
        // Once the window is closed the next press builds a new one, giving a second log entry.
        m_windows->windows.back()->close();
        press(chart, 5);
        QCOMPARE(opened(), QStringLiteral("frmCharge,frmCharge"));
    }

    // A diet posted in its window shows in the header, and the next window the chart opens
    // is handed it, not the diet the header was loaded with.
    void postedDietGoesWithTheHeader()
    {
        frmFinal &chart = open(QStringLiteral("|6|3"), [](db::Connection &c) {
            server::insertRow(c, "BUILD_FILE.tbCoDiet", {{"DietID", "BF"}, {"Diet", "BREASTFEEDING"}});
        });
        // Runs inside the diet window as it opens, storing a diet as if the nurse posted it there.
        m_windows->duringEntry = [this] {
            conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET DietID = 'BF' WHERE IDNum = '126001'"));
        };
        press(chart, 3);
        // Cleared so the charge window opened next does not run it again.
        m_windows->duringEntry = nullptr;
        // The header is read again after the diet window returns.
        QCOMPARE(chart.txtAdiet->text(), QStringLiteral("BREASTFEEDING"));
        press(chart, 5);
        QCOMPARE(opened(), QStringLiteral("frmPostDiet,frmCharge"));
        // Index 0 is the frmCharge setup, because the diet window records no setup.
        QCOMPARE(m_windows->setups.at(0).header.diet, QStringLiteral("BREASTFEEDING"));
    }

    // The landed window: the chart's button opens the post-charges window on the chart's
    // admission in the work area, and a second press, after the nurse went to another
    // window, brings the same window forward as the work area's active one.
    void postChargesOpensTheWindow()
    {
        frmFinal &chart = open(QStringLiteral("|3"), [](db::Connection &c) {
            server::insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", "NU"}, {"ItemName", "NURSING SERVICES"}, {"RecordStatus", "A"}, {"DRCR", "D"}});
        });
        // Removes the recorder's factories so the real frmCharge opens.
        resetChartWindows();
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        QMdiSubWindow *other = area.addSubWindow(new QWidget);
        other->show();
        // Adds the form to the work area unless it already sits in a sub-window, then makes that
        // sub-window active.
        mainWindowHooks().showChild = [&area](QWidget *form) {
            auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
            if (!sub)
                sub = area.addSubWindow(form);
            form->show();
            sub->show();
            area.setActiveSubWindow(sub);
        };
        press(chart, 5);
        QVERIFY(frmCharge::isLoaded());
        frmCharge &f = frmCharge::instance();
        QCOMPARE(f.txtId->text(), QStringLiteral("126001"));
        QCOMPARE(f.txtPno->text(), chart.txtPno->text());
        QCOMPARE(f.lvwDepartments->itemText(1), QStringLiteral("NU"));
        QVERIFY(area.activeSubWindow() && area.activeSubWindow()->widget() == &f);
        // Stands for the nurse going to another window between presses.
        area.setActiveSubWindow(other);
        QCOMPARE(area.activeSubWindow(), other);
        mainWindowHooks().showChild = nullptr; // only the bringing forward can make it active now
        press(chart, 5);
        QCOMPARE(&frmCharge::instance(), &f);
        QVERIFY(area.activeSubWindow() && area.activeSubWindow()->widget() == &f);
        // Unloaded here while the local area still exists, since the form sits in one of its
        // sub-windows.
        frmCharge::unload();
    }

    // The grids are read again after a modal request entry closes, not after a charge
    // window opens beside the chart.
    void gridsFollowModalEntries_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("pharmacy request menu") << 1 << true;
        QTest::newRow("central supply request menu") << 2 << true;
        QTest::newRow("post charges") << 5 << false;
    }
    void gridsFollowModalEntries()
    {
        QFETCH(int, button);
        QFETCH(bool, reloaded);
        frmFinal &chart = open(QStringLiteral("|1|3"));
        // Adds a CBC request while the entry window is open, so it only shows if the grids are
        // read after that window returns.
        m_windows->duringEntry = [this] { fixtures::addRequest(conn(), {.description = QStringLiteral("CBC")}); };
        press(chart, button);
        // Row 1, column 1 of the processed grid holds the new request only when the grids were
        // reloaded.
        QCOMPARE(chart.nurseActivity->mshflexProcessed[1]->TextMatrix(1, 1) == QLatin1String("CBC"), reloaded);
    }

    void incompleteRoomRecord()
    {
        frmFinal &chart = open(QStringLiteral("|3|9"));
        // A room class of spaces only is enough for the refusal.
        gPatientSearch->Admission.Room.RoomClassID = QStringLiteral("  ");
        MessageScript script;
        script.ok(QStringLiteral("Patient has incomplete admission records!"));
        chart.actions->cmdNextPatient_Click(7);
        script.verifyDone();
        // The refusal is shown with the critical icon.
        QCOMPARE(script.last().icon, ui::Icon::Critical);
        QCOMPARE(opened(), QString());
    }

    // The clinical departments offered are those under cash basis, unless the setting lets
    // the nurse assess every department.
    void clinicalAssessmentDepartments_data()
    {
        QTest::addColumn<bool>("allowAll");
        QTest::addColumn<QStringList>("departments");
        QTest::newRow("cash basis only") << false << QStringList{"XR"};
        QTest::newRow("every department") << true << QStringList{"LB", "XR"};
    }
    void clinicalAssessmentDepartments()
    {
        QFETCH(bool, allowAll);
        QFETCH(QStringList, departments);
        frmFinal &chart = open(QStringLiteral("|1"), [](db::Connection &c) {
            server::insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", "LB"}, {"ItemName", "LABORATORY"}, {"ClinicalAssessment", 1}});
            server::insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", "XR"}, {"ItemName", "X-RAY"}, {"ClinicalAssessment", 1}});
            // LB has its department flag set and XR does not; with the setting off only XR is
            // offered, with it on both, LB first.
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyLab = 1, OkeyXray = 0"));
        });
        gIsAllowClinicalAssessmentWithoutValidation = allowAll;
        press(chart, 11);
        QCOMPARE(opened(), QStringLiteral("frmAssessmentClinical"));
        QStringList got;
        for (const auto &d : m_windows->setups.at(0).departments)
            got << d.first;
        QCOMPARE(got, departments);
        QCOMPARE(m_windows->setups.at(0).header.idNum, QStringLiteral("126001"));
    }

    void smallButtons()
    {
        frmFinal &chart = open(QStringLiteral("|1"));
        // Button 8 opens the hemodialysis notice with the admission's ID and hospital numbers.
        press(chart, 8);
        // Button 12 opens the older medication sheet and marks gDcrFromChart.
        press(chart, 12);
        QVERIFY(gDcrFromChart);
        // With NewDischargeMedication on and parameters reloaded, the same button opens the new
        // sheet instead.
        server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", "NewDischargeMedication"}, {"value", "1"}, {"status", "1"}});
        gParameters().LoadParameters(conn());
        press(chart, 12);
        // Medicines administered: the validation left with Esc opens nothing.
        auto &v = frmTransaction_UserValidation::instance();
        // The user validation shown by button 9 is left with Esc, so no administered-medicines
        // entry reaches the log.
        testsupport::whenShown(v, [&v] { QTest::keyClick(&v, Qt::Key_Escape); });
        press(chart, 9);
        QCOMPARE(opened(), QStringLiteral("frmNotificationforHemodialysis 126001 H1,frmDCRInstructionMedicationSheet 126001,"
                                          "frmDCRInstructionMedicationSheetNew 126001"));
    }

    // The patient's doctors open for the chart's patient; closing them reads the header again.
    void doctorsThenHeader()
    {
        frmFinal &chart = open(QStringLiteral("|1"));
        // The room changes in the database before the press, so the header only shows R9 if it is
        // read again.
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = 'R9' WHERE IDNum = '126001'"));
        QString shownFor;
        auto &d = frmDoctors::instance();
        // The label is captured while the doctors window is shown, to check it names the chart's
        // patient.
        testsupport::whenShown(d, [&] { shownFor = d.lblPatient->text(); });
        press(chart, 10);
        QVERIFY2(shownFor.contains(chart.txtPatient->text()), qPrintable(shownFor));
        QCOMPARE(chart.txtRoom->text().trimmed(), QStringLiteral("R9"));
    }

    // A database error inside a button's work is shown with the error notice.
    void errorNotice()
    {
        frmFinal &chart = open(QStringLiteral("|1"));
        // Button 1's work reads this table, so breaking it makes that work fail.
        fixtures::breakTable(conn(), QStringLiteral("STATION.tbNurseClearance"));
        MessageScript script;
        // The failure ends in the IT notice and opens nothing.
        script.ok(QStringLiteral("Please notify your IT department."));
        press(chart, 1);
        script.verifyDone();
        QCOMPARE(opened(), QString());
    }
};

// Registers the test class with the nursery test runner.
NURSERY_TEST(ChartButtonsTest)

#include "ChartButtonsTest.moc"
