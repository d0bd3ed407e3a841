/*
 * Tests of the nursery chart window: page loading on tab visits, function-key rights, key handling
 * in its text boxes, the statement of account and the precautions indicator. Each test builds its
 * own patient database from a rights string, adds station settings and an admission, and installs
 * a WindowRecorder to log the windows the chart opens. It then opens the chart with
 * testsupport::openChart. Modal messages are scripted with MessageScript and checked with
 * verifyDone. Pages are visited through tabSSTab1->setCurrentIndex and function keys go through
 * Form_KeyDown. cleanup deletes report viewers, unloads the forms, and then releases the recorder
 * before the database.
 */
#include "ChartActionsFixture.h"
#include "chart/ChartActions.h"
#include "chart/ChartKeys.h"
#include "chart/PrecautionsIndicator.h"
#include "chart/vitals/VitalSignsTab.h"
#include "components/CurrentUser.h"
#include "chart/requests/NurseActivityTab.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using testsupport::MessageScript;
using testsupport::WindowRecorder;

class ChartKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    // Replaced on every open, so its log holds only the windows opened since that chart opened.
    // opened() joins the log with commas, so an empty log compares equal to an empty string.
    std::unique_ptr<WindowRecorder> m_windows;

    // The database must exist before the fixtures write to it. The recorder and station code are
    // set before openChart runs. A default AdmissionRow gives the fixture's standard admission.
    // The rights string, such as "|1" or "|19|17", goes to the database.
    frmFinal &open(const QString &rights, const fixtures::AdmissionRow &a = {})
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>(rights);
        fixtures::addStationSettings(m_db->conn());
        fixtures::addAdmission(m_db->conn(), a);
        m_windows = std::make_unique<WindowRecorder>();
        gStationCode = QStringLiteral("NIC");
        return testsupport::openChart();
    }
    db::Connection &conn() { return m_db->conn(); }
    QString opened() const { return m_windows->log.join(u','); }
    // Returns the code as Form_KeyDown leaves it. The data expects 0 when the key was taken, and
    // the code unchanged (117 for F6, 118 for F7) when F6 or F7 is refused.
    int press(frmFinal &chart, int fKey)
    {
        int code = ui::KeyCode::F(fKey);
        Form_KeyDown(chart, code, 0);
        return code;
    }
    // The chart of an admission with `recorded` precautions, the hospital showing them.
    frmFinal &openShowingPrecautions(const char *recorded)
    {
        // Unlike open, this sets no gStationCode and takes no admission row. The history row is
        // inserted and ShowPrecautions switched on before openChart, so the chart opens with both
        // in place.
        m_db = std::make_unique<testsupport::PatientComponentDatabase>(QStringLiteral("|1"));
        fixtures::addStationSettings(conn());
        fixtures::addAdmission(conn());
        server::insertRow(conn(), "PATIENT_DATA.tbPatientHistory", {{"IDNum", "126001"}, {"Precautions", recorded}});
        m_windows = std::make_unique<WindowRecorder>();
        conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET ShowPrecautions = 1"));
        return testsupport::openChart();
    }
    void setPrecautions(const QVariant &text)
    {
        // Every history row is removed first, so afterwards the one row for 126001 holds `text`;
        // the tests pass a null QVariant to stand for precautions taken away.
        conn().Execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbPatientHistory"));
        server::insertRow(conn(), "PATIENT_DATA.tbPatientHistory", {{"IDNum", "126001"}, {"Precautions", text}});
    }

private slots:
    // Report viewers are deleted directly, then all forms unloaded, and only then the recorder and
    // database released, so no form outlives the connection it was opened on.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmReportViewer *>(w))
                delete w;
        ui::unloadAll();
        m_windows.reset();
        m_db.reset();
    }

    // A refused page shows page 0 and keeps its flag; the page loads at the first permitted
    // visit, and a loader that fails keeps its flag for the next visit.
    void refusedAndFailingPages()
    {
        frmFinal &chart = open(QStringLiteral("|1"));
        // With every reload flag set, gLoadXrayTab stays true until the results page actually
        // loads.
        setAllChartReloadFlags(true);
        int loads = 0;
        bool fail = true;
        // The results loader is swapped for a counter that throws a DbError while fail is true;
        // the error's text is the message the chart is expected to show.
        chart.tabLoaders.LoadXrayResults = [&] {
            ++loads;
            if (fail)
                throw db::DbError(db::DbError::General, QStringLiteral("results are out of reach"));
        };
        MessageScript script;
        script.ok(QStringLiteral("Sorry, you don't have access right to View Results."));
        // Index 2 is the results page; with rights "|1" the refusal is shown, the tab falls back
        // to 0 and the loader is never called.
        chart.tabSSTab1->setCurrentIndex(2);
        script.verifyDone();
        QCOMPARE(chart.tabSSTab1->currentIndex(), 0);
        QVERIFY(gLoadXrayTab);
        QCOMPARE(loads, 0);

        // Rights "|10" now allow the page: the loader runs and throws, its message is shown, the
        // tab stays on 2 and the flag stays set for the next visit.
        conn().Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|10'"));
        MessageScript failing;
        failing.ok(QStringLiteral("results are out of reach"));
        chart.tabSSTab1->setCurrentIndex(2);
        failing.verifyDone();
        QCOMPARE(chart.tabSSTab1->currentIndex(), 2);
        QVERIFY(gLoadXrayTab);

        // loads is 1 after the failing call. The next visit to 2 runs the loader again (loads 2)
        // and clears the flag, and the last visit finds it clear, so loads stays 2.
        fail = false;
        chart.tabSSTab1->setCurrentIndex(0);
        chart.tabSSTab1->setCurrentIndex(2);
        chart.tabSSTab1->setCurrentIndex(0);
        chart.tabSSTab1->setCurrentIndex(2);
        QCOMPARE(loads, 2);
        QVERIFY(!gLoadXrayTab);
    }

    // The vital signs load at the first visit after an opening, not at every visit.
    void vitalSignsLoadOnce()
    {
        frmFinal &chart = open(QStringLiteral("|1"));
        // One reading with BP 70/40, expected at row 1, column 2 of the processed grid.
        server::insertRow(conn(), "STATION.tbNurseVitalSigns",
                          {{"TransNum", "1"}, {"IDNum", "126001"}, {"TRANSDATE", QDateTime(QDate(2026, 12, 9), QTime(8, 0))}, {"BP", "70/40"}});
        gLoadVitalSignsTab = true;
        chart.tabSSTab1->setCurrentIndex(3);
        QCOMPARE(chart.vitalSigns->mshflexProcessed_3->TextMatrix(1, 2), QStringLiteral("70/40"));
        QVERIFY(!gLoadVitalSignsTab);
        // The stored BP changes, but the first visit cleared gLoadVitalSignsTab, so the second
        // visit does not reload and the grid still shows 70/40.
        conn().Execute(QStringLiteral("UPDATE STATION.tbNurseVitalSigns SET BP = '72/45'"));
        chart.tabSSTab1->setCurrentIndex(0);
        chart.tabSSTab1->setCurrentIndex(3);
        QCOMPARE(chart.vitalSigns->mshflexProcessed_3->TextMatrix(1, 2), QStringLiteral("70/40"));
    }

    // A visit to the results by a nurse who may not print results leaves a later viewer's print
    // permission to the command that opens it: the pending requests' list prints.
    void resultsVisitLeavesLaterViewersAlone()
    {
        // Rights "|10" allow viewing results but not printing them; after the results page is
        // visited, the first pending-request image on page 1 opens a viewer whose print button
        // must be on.
        frmFinal &chart = open(QStringLiteral("|10"));
        chart.tabSSTab1->setCurrentIndex(2);
        chart.tabSSTab1->setCurrentIndex(1);
        chart.nurseActivity->imgPendingRequest[0]->click();
        frmReportViewer *viewer = nullptr;
        // The loop keeps the last frmReportViewer found among the top-level widgets.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<frmReportViewer *>(w))
                viewer = v;
        QVERIFY(viewer);
        QVERIFY(viewer->CRViewer1->enablePrintButton());
        viewer->close();
    }

    void functionKeyRights_data()
    {
        // Each row gives the rights, the F key, the expected refusal and logged window (empty for
        // none), and the key code the handler leaves.
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("fKey");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("codeAfter");
        QTest::newRow("F6 without 1") << "|4" << 6 << "Sorry, you don't have access right to Request Medicines." << "" << 117;
        QTest::newRow("F6") << "|1" << 6 << "" << "frmPHEntry" << 0;
        QTest::newRow("F7 without 1") << "|4" << 7 << "Sorry, you don't have access right to request from Central Supplies." << "" << 118;
        QTest::newRow("F7") << "|1" << 7 << "" << "frmCSREntry" << 0;
        QTest::newRow("F8 without 4 or 5") << "|1" << 8 << "Sorry, you don't have access right to Discharge and Transfer Room of Patient."
                                           << "" << 0;
        // The discharge menu is logged with the date and time passed to frmDischargeMenuAt, taken
        // from the fixture admission.
        QTest::newRow("F8") << "|5" << 8 << "" << "frmDischargeMenu 12/01/2026 08:00:00 AM" << 0;
        QTest::newRow("F9 without 6") << "|1" << 9 << "Sorry, you don't have access right to Send Clearance/Discharge Order." << ""
                                      << 0;
        QTest::newRow("F9") << "|6" << 9 << "" << "frmHBPS" << 0;
        // With an empty rights string, the data expects F10 to open ICD validation without any
        // refusal.
        QTest::newRow("F10") << "" << 10 << "" << "ValidateICDCode" << 0;
        QTest::newRow("F11 without 19") << "|1" << 11 << "Sorry, you don't have access right to View Statement Of Account." << ""
                                        << 0;
    }
    void functionKeyRights()
    {
        QFETCH(QString, rights);
        QFETCH(int, fKey);
        QFETCH(QString, refusal);
        QFETCH(QString, window);
        QFETCH(int, codeAfter);
        frmFinal &chart = open(rights);
        // Both flags are set in every row, so the rows differ only by rights and key.
        conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyCS = 1, OkeyPH = 1"));
        // The discharge menu and ICD validation are replaced by loggers writing to the same log,
        // so opened() shows them like recorded windows.
        chartWindows().frmDischargeMenuAt = [this](const QString &date, const QString &time) {
            m_windows->log << QStringLiteral("frmDischargeMenu %1 %2").arg(date, time);
        };
        chartWindows().ValidateICDCode = [this] { m_windows->log << QStringLiteral("ValidateICDCode"); };
        MessageScript script;
        // An empty refusal scripts no message at all.
        if (!refusal.isEmpty())
            script.ok(refusal);
        QCOMPARE(press(chart, fKey), codeAfter);
        script.verifyDone();
        QCOMPARE(opened(), window);
    }

    // F5 reloads the header through its timer; keys other than F5 to F11 keep their work in
    // the box, and an apostrophe reaches a text box as typed or pasted.
    void keysInTheBoxes()
    {
        frmFinal &chart = open(QStringLiteral("|1"));
        // The name box is cleared so that only the F5 reload can refill it; QTRY_COMPARE waits for
        // Timer1 to fire and the header to load.
        chart.txtPatient->clear();
        QTest::keyClick(chart.txtPatient, Qt::Key_F5);
        QVERIFY(chart.Timer1->isActive());
        QTRY_COMPARE(chart.txtPatient->text(), QStringLiteral("DELA CRUZ, BABY BOY SANTOS"));

        QLineEdit *box = chart.vitalSigns->txtTemperature;
        // Typing 365, moving left twice and typing a point gives 3.65; End then Backspace gives
        // 3.6, so ordinary editing keys keep working in the box.
        QTest::keyClicks(box, QStringLiteral("365"));
        QCOMPARE(box->text(), QStringLiteral("365"));
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClicks(box, QStringLiteral("."));
        QCOMPARE(box->text(), QStringLiteral("3.65"));
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("3.6"));

        chart.txtPatient->clear();
        // Typed lower case comes out upper case with the apostrophe kept, and a Ctrl+V paste keeps
        // the apostrophe as well.
        QTest::keyClicks(chart.txtPatient, QStringLiteral("o'neil"));
        QCOMPARE(chart.txtPatient->text(), QStringLiteral("O'NEIL"));
        QApplication::clipboard()->setText(QStringLiteral("D'ANGELO"));
        chart.txtPatient->clear();
        QTest::keyClick(chart.txtPatient, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(chart.txtPatient->text(), QStringLiteral("D'ANGELO"));
    }

    void statementOfAccount_data()
    {
        QTest::addColumn<QString>("account");  // "" the patient's own
        QTest::addColumn<bool>("discharged");
        QTest::addColumn<QStringList>("values");
        // The lists hold sixteen strings, the seventeen values less index 3. Only the discharged
        // row fills the discharge date (index 7) and time (index 11).
        QTest::newRow("not discharged, own account")
            << "" << false
            << QStringList{"126001", "1 MAIN ST", "DELA CRUZ, BABY BOY SANTOS", "H1", "PERSONAL", "H1", "12/01/2026", "", "NICU-01",
                           "1500", "08:00:00 AM", "", "", "", "NURSE ONE", ""};
        QTest::newRow("discharged, company account")
            << "C100" << true
            << QStringList{"126001", "1 MAIN ST", "DELA CRUZ, BABY BOY SANTOS", "C100", "ACME CORP", "H1", "12/01/2026", "12/09/2026",
                           "NICU-01", "1500", "08:00:00 AM", "03:04:05 PM", "", "", "NURSE ONE", ""};
    }
    // The seventeen values in order (the address, value 4, is checked apart).
    void statementOfAccount()
    {
        QFETCH(QString, account);
        QFETCH(bool, discharged);
        QFETCH(QStringList, values);
        // The admission takes the row's account and, when discharged, a discharge date and time;
        // an empty account leaves the patient's own.
        fixtures::AdmissionRow a;
        a.account = account;
        if (discharged)
            a.dischargeDate = QDateTime(QDate(2026, 12, 9), QTime(15, 4, 5));
        // Built by hand instead of through open, so the company exists before the admission that
        // names it. Rights "|19" are used because F11 without 19 is refused.
        m_db = std::make_unique<testsupport::PatientComponentDatabase>(QStringLiteral("|19"));
        fixtures::addStationSettings(conn());
        if (!account.isEmpty())
            fixtures::addCompany(conn(), account, QStringLiteral("ACME CORP"));
        fixtures::addAdmission(conn(), a);
        m_windows = std::make_unique<WindowRecorder>();
        frmFinal &chart = testsupport::openChart();
        // Both globals are set after the chart opens and just before the values are read, and the
        // expected lists rely on the values taken at that call.
        gAddress1 = QStringLiteral("1 MAIN ST");
        gCurrentUser->EmployeeName = QStringLiteral("NURSE ONE");
        QVariantList got = StatementOfAccountValues(chart);
        QCOMPARE(got.size(), 17);
        // Removing index 3 leaves sixteen values, matched one for one with the row's list.
        got.removeAt(3);
        QStringList texts;
        for (const QVariant &v : got)
            texts << v.toString();
        // Value 9 may come as 1500.00; chopping ".00" lets it match 1500 either way.
        if (texts[9].endsWith(QLatin1String(".00")))
            texts[9].chop(3);
        QCOMPARE(texts, values);
    }

    void statementPrintPermission_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("printAllowed");
        // Right 17 next to 19 turns the viewer's print button on; without it the button is off.
        QTest::newRow("right 17") << "|19|17" << true;
        QTest::newRow("without 17") << "|19" << false;
    }
    void statementPrintPermission()
    {
        QFETCH(QString, rights);
        QFETCH(bool, printAllowed);
        frmFinal &chart = open(rights);
        // One daily bill line of 250 for the admission before F11 is pressed.
        server::insertRow(conn(), "BILLING.tbBillDailyBill", {{"IDNum", "126001"}, {"RefNum", "1000"}, {"RevenueID", "NU"},
                                                              {"ItemID", "NU01"}, {"Quantity", 1.0}, {"Amount", 250.0}});
        // F11 is expected to be taken (code 0) and to open a viewer titled Statement Of Accounts.
        QCOMPARE(press(chart, 11), 0);
        frmReportViewer *viewer = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<frmReportViewer *>(w))
                viewer = v;
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Statement Of Accounts"));
        QCOMPARE(viewer->CRViewer1->enablePrintButton(), printAllowed);
    }

    // Blanks count as none; precautions entered through the button start the blinking at
    // once, and removing them stops it at once with the button-face colour.
    void precautions()
    {
        // Three blanks are recorded. The button shows and the checking timer runs, but blanks
        // count as none, so no blinking starts and the colour stays ButtonFace.
        frmFinal &chart = openShowingPrecautions("   ");
        PrecautionsIndicator &p = *chart.precautions;
        QVERIFY(p.cmdPrecautions->isVisibleTo(&chart));
        QVERIFY(p.tmrPrecautions->isActive());
        QVERIFY(!p.tmrBlinkPrecautions->isActive());
        QCOMPARE(p.BackColor(), ui::SysColor::ButtonFace);

        QVariant entered = QStringLiteral("AIRBORNE");
        // The precautions window is replaced by a callback that writes `entered` to the history,
        // so each click records whatever `entered` holds.
        chartWindows().frmPrecautions = [&] { setPrecautions(entered); };
        p.cmdPrecautions->click();
        QVERIFY(p.tmrBlinkPrecautions->isActive());
        // Waits until the blink step reaches 3, so the colour has had time to leave ButtonFace.
        QTRY_VERIFY(p.BlinkStep() >= 3);
        QVERIFY(p.BackColor() != ui::SysColor::ButtonFace);

        // A null value stands for precautions removed. The click stops the blinking and resets the
        // colour at once, with no wait.
        entered = QVariant();
        p.cmdPrecautions->click();
        QVERIFY(!p.tmrBlinkPrecautions->isActive());
        QCOMPARE(p.BackColor(), ui::SysColor::ButtonFace);
    }

    // Precautions recorded before the chart opens blink from its header load on.
    void recordedPrecautionsBlinkFromTheHeaderLoad()
    {
        QVERIFY(openShowingPrecautions("CONTACT").precautions->tmrBlinkPrecautions->isActive());
    }

    void precautionsOff()
    {
        // open does not turn ShowPrecautions on, and the test expects the button hidden and its
        // timer idle.
        frmFinal &chart = open(QStringLiteral("|1"));
        QVERIFY(!chart.precautions->cmdPrecautions->isVisibleTo(&chart));
        QVERIFY(!chart.precautions->tmrPrecautions->isActive());
    }
};

NURSERY_TEST(ChartKeysTest)

#include "ChartKeysTest.moc"
