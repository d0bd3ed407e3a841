/*
 * Loads the chart header through frmFinal::openFor on a database that init() seeds with one
 * doctor, one patient and one admission carrying a discharge time, history and diet, then checks
 * the header boxes, the globals the load sets (gCurrentChart, the rate classes, the membership)
 * and the hooks other windows call. Further tests cover an unknown admission, out-patient visits
 * whose IDs end in b or B, the PhilHealth label, reopening a kept chart window, guarded tabs, the
 * mouse wheel and the exit questions of backToPatientList. Each test opens its own chart with
 * open(), which waits for the header load; cleanup() unloads every form before dropping the
 * database.
 */
#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/vitals/VitalSignsTab.h"
#include "foundation/frmMessage.h"
#include "foundation/ChartHooks.h"
#include "foundation/Globals.h"
#include "foundation/state/chart/CurrentChart.h"
#include <QCalendarWidget>
#include "platform/ui/FlexGrid.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using testsupport::MessageScript;

class ChartHeaderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;

    // openFor returns before the header is loaded; the load is done once Timer1 stops, and a timer
    // that never stops fails the test.
    frmFinal &open(const QString &hosp, const QString &id)
    {
        frmFinal &chart = frmFinal::instance();
        chart.openFor(hosp, id, 0);
        if (!QTest::qWaitFor([&] { return !chart.Timer1->isActive(); }))
            QTest::qFail("the chart's header never loaded", __FILE__, __LINE__);
        return chart;
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>();
        auto &c = m_db->conn();
        fixtures::addDoctor(c, QStringLiteral("D1"), QStringLiteral("MACARAEG"), QStringLiteral("LORNA"), QStringLiteral("SY"));
        // The last name carries trailing spaces, which the header drops: "ABAD  " becomes "ABAD,
        // BABY BOY CRUZ".
        fixtures::addPatient(c, {QStringLiteral("H1"), QStringLiteral("ABAD  "), QStringLiteral("BABY BOY"), QStringLiteral("CRUZ"),
                                 QStringLiteral("M"), QDateTime(QDate(2026, 12, 1), QTime(6, 0)), QString()});
        fixtures::AdmissionRow a;
        a.doctor = QStringLiteral("D1");
        a.dischargeDate = QDateTime(QDate(2026, 12, 9), QTime(15, 4, 5));
        fixtures::addAdmission(c, a);
        server::insertRow(c, "PATIENT_DATA.tbPatientHistory",
                          {{"IDNum", "126001"}, {"ADMDiagnosis", "PRETERM"}, {"Height", "48"}, {"Weight", "2.4"}});
        server::insertRow(c, "BUILD_FILE.tbCoDiet", {{"DietID", "BF"}, {"Diet", "BREASTFEEDING"}});
        // The membership has spaces on both sides to show that the label trims it while
        // gPatientMembership keeps it as stored.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET DietID = 'BF', PHICMembership = '  MEMBER ' WHERE IDNum = '126001'"));
    }
    void cleanup()
    {
        ui::unloadAll();
        m_db.reset();
    }

    void headerAndModuleValues()
    {
        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("126001"));
        QCOMPARE(chart.txtPatient->text(), QStringLiteral("ABAD, BABY BOY CRUZ"));
        QCOMPARE(chart.txtRoom->text(), QStringLiteral("NICU-01"));
        // Dates show as month/day/year with a 12-hour time, so 15:04:05 becomes 03:04:05 PM on the
        // next line.
        QCOMPARE(chart.txtDateAdmitted->text(), QStringLiteral("12/01/2026 08:00:00 AM"));
        QCOMPARE(chart.txtDateDischarged->text(), QStringLiteral("12/09/2026 03:04:05 PM"));
        QCOMPARE(chart.txtDoctor2->text(), QStringLiteral("MACARAEG, LORNA SY"));
        QCOMPARE(chart.txtDiagnosis->text(), QStringLiteral("PRETERM"));
        QCOMPARE(chart.txtADMDiagnosis->toPlainText(), QStringLiteral("PRETERM"));
        QCOMPARE(chart.txtHt->text(), QStringLiteral("48"));
        QCOMPARE(chart.txtAdiet->text(), QStringLiteral("BREASTFEEDING"));
        // The label is the trimmed membership with one leading space, the same form as "
        // NON-PHIC".
        QCOMPARE(chart.lblPhilhealth[1]->text(), QStringLiteral(" MEMBER"));
        QCOMPARE(gPatientMembership, QStringLiteral("  MEMBER "));
        // Without the HMO rate setting both rate classes are A.
        QCOMPARE(gCurrentChart.rateClass, QStringLiteral("A"));
        QCOMPARE(gExamRateClass, QStringLiteral("A"));
        QCOMPARE(gAttendingDoctorCode, QStringLiteral("D1"));
        QCOMPARE(gCurrentChart.dischargeDate, QDateTime(QDate(2026, 12, 9), QTime(15, 4, 5)));
        QVERIFY(chart.tabSSTab1->isEnabled());
        QCOMPARE(chart.tabSSTab1->count(), 8);
        QCOMPARE(chart.tabSSTab1->tabText(2), QStringLiteral("&View  Results"));
        QCOMPARE(chart.tabSSTab2->count(), 9);
        // Tabs 5 and 8 of the second tab set stay hidden for this admission.
        QVERIFY(!chart.tabSSTab2->isTabVisible(5) && !chart.tabSSTab2->isTabVisible(8));
    }

    // The payor, the HMO rate class and the blood type, from the one read of the admission;
    // the patient master is the chart's patient for the windows opened from it.
    void payorHmoRateAndBloodType()
    {
        auto &c = m_db->conn();
        // The company row used as the payor; its account is set on the admission on the next line.
        fixtures::addCompany(c, QStringLiteral("C001"), QStringLiteral("MAXICARE"), QStringLiteral("P"));
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C001', AccountNumII = 'H1' WHERE IDNum = '126001'"));
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET BloodType = 'O+', Town = 'PASIG' WHERE HospNum = 'H1'"));
        server::insertRow(c, "STATION.tbNurseSetup", {{"Field", "EnableNICUHMORate"}, {"value", "1"}, {"status", "1"}});
        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("126001"));
        // The payor box shows the company's name followed by /PERSONAL for this company row.
        QCOMPARE(chart.txtPxAccount->text(), QStringLiteral("MAXICARE/PERSONAL"));
        QCOMPARE(gCurrentChart.payor, QStringLiteral("MAXICARE/PERSONAL"));
        QCOMPARE(chart.txtBloodType->text(), QStringLiteral("O+"));
        QCOMPARE(gChartPatientAddress, QStringLiteral("PASIG"));
        // With EnableNICUHMORate on and a company account, both rate classes are H instead of A.
        QCOMPARE(gExamRateClass, QStringLiteral("H"));
        QCOMPARE(gCurrentChart.rateClass, QStringLiteral("H"));
        // The patient master read with the admission is left in gPatientSearch for the windows
        // opened from the chart.
        QCOMPARE(gPatientSearch->PatientMaster.HospitalNumber, QStringLiteral("H1"));
        QCOMPARE(gPatientSearch->PatientMaster.BloodType, QStringLiteral("O+"));
    }

    void unknownAdmissionLoadsNothingButEnablesTheTabs()
    {
        // Set beforehand to show that a failed load leaves gRoomClass as it was.
        gRoomClass = QStringLiteral("X");
        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("999999"));
        // The patient box gets a single space, not an empty text.
        QCOMPARE(chart.txtPatient->text(), QStringLiteral(" "));
        QCOMPARE(chart.lblPhilhealth[1]->text(), QStringLiteral(" "));
        QCOMPARE(gRoomClass, QStringLiteral("X"));
        QVERIFY(!gCurrentChart.isOpen());
        // The tabs are enabled even though no chart is open.
        QVERIFY(chart.tabSSTab1->isEnabled());
    }

    // The chart window kept after a discharge closed it (no question: what was typed goes)
    // shows the next opening as a new window does, even one whose admission is not found.
    void aKeptChartHoldsNothingOfTheBabyBefore()
    {
        const auto shown = [](const frmFinal &chart) {
            // The title, the label, the typed texts and every line edit whose name starts with
            // txt, each keyed by its name, so any leftover value changes the list.
            QStringList texts{chart.windowTitle(), chart.lblPhilhealth[1]->text(), chart.nurseNotes->txtNotesEntry->toPlainText(),
                              chart.vitalSigns->txtTemperature->text(), chart.txtImpression->toPlainText()};
            for (const QLineEdit *box : chart.findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^txt"))))
                texts << box->objectName() + u'=' + box->text();
            return texts;
        };
        // The baseline: a newly created window on an admission that is not found.
        const QStringList fresh = shown(open(QStringLiteral("H1"), QStringLiteral("999999")));
        ui::unloadAll();

        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("126001"));
        chart.txtImpression->setPlainText(QStringLiteral("JAUNDICE"));
        chart.nurseNotes->txtNotesEntry->setPlainText(QStringLiteral("Typed for ABAD"));
        chart.vitalSigns->txtTemperature->setText(QStringLiteral("37.1"));
        // Closes without a question, keeping the window object but marking the form unloaded and
        // unregistering the reload hook.
        chartHooks().closeChart();
        QVERIFY(!frmFinal::isLoaded());
        QVERIFY(!chart.isVisible());
        QVERIFY(!gCurrentChart.isOpen());
        QVERIFY(!chartHooks().reloadHeader.isRegistered());

        // Opening again returns the same window object and registers the hook again.
        QCOMPARE(&open(QStringLiteral("H1"), QStringLiteral("999999")), &chart);
        QVERIFY(frmFinal::isLoaded());
        QVERIFY(chartHooks().reloadHeader.isRegistered());
        // Nothing typed for the earlier baby is left in the kept window.
        QCOMPARE(shown(chart), fresh);
    }

    // What the windows the chart opens read and ask of it, without the chart's boxes.
    void currentChartStateAndHooks()
    {
        QVERIFY(!chartHooks().reloadHeader.isRegistered());
        // Calling the unregistered hook does nothing.
        chartHooks().reloadHeader(); // no chart: nothing happens
        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("126001"));
        QCOMPARE(gCurrentChart.idNum, QStringLiteral("126001"));
        QCOMPARE(gCurrentChart.hospNum, QStringLiteral("H1"));
        QCOMPARE(gCurrentChart.patientName, QStringLiteral("ABAD, BABY BOY CRUZ"));
        QCOMPARE(gCurrentChart.sex, QStringLiteral("M"));
        QCOMPARE(gCurrentChart.room, QStringLiteral("NICU-01"));
        QCOMPARE(gCurrentChart.age, chart.txtAge->text());
        QVERIFY(!gCurrentChart.age.isEmpty());
        QCOMPARE(gCurrentChart.attendingDoctor1, QStringLiteral("MACARAEG, LORNA SY"));

        // A name change in the database shows in gCurrentChart and the header once the hook is
        // called.
        m_db->conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET FirstName = 'BABY GIRL' WHERE HospNum = 'H1'"));
        chartHooks().reloadHeader();
        QCOMPARE(gCurrentChart.patientName, QStringLiteral("ABAD, BABY GIRL CRUZ"));
        QCOMPARE(chart.txtPatient->text(), gCurrentChart.patientName);

        MessageScript yes;
        yes.yes();
        QVERIFY(chart.backToPatientList());
        // The form is deleted later, so the pending deletions are run before checking it is
        // unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmFinal::isLoaded());
        QVERIFY(!gCurrentChart.isOpen());
        // Leaving the chart clears the shared chart state, not just its open flag.
        QVERIFY(gCurrentChart.patientName.isEmpty() && gCurrentChart.room.isEmpty());
        QVERIFY(!chartHooks().reloadHeader.isRegistered());
        chartHooks().reloadHeader();
        QVERIFY(!frmFinal::isLoaded()); // the closed chart is not brought back
    }

    void philhealthLabel_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariant>("membership");
        QTest::addColumn<QVariant>("master2");
        QTest::addColumn<QString>("label");
        // An in-patient without a membership value is NON-PHIC.
        QTest::newRow("in-patient, no membership") << "126001" << QVariant() << QVariant() << " NON-PHIC";
        // For an out-patient the label comes from the PhilHealth value of the patient's master:
        // "12-345" gives WITH-PHIC, while "0" and NULL give NON-PHIC.
        QTest::newRow("out-patient, lower-case b, member") << "126201b" << QVariant() << QVariant("12-345") << " WITH-PHIC";
        QTest::newRow("out-patient, zero") << "126201b" << QVariant() << QVariant("0") << " NON-PHIC";
        // A null string variant is stored as NULL.
        QTest::newRow("out-patient, null master") << "126201b" << QVariant() << QVariant(QMetaType(QMetaType::QString)) << " NON-PHIC";
    }
    void philhealthLabel()
    {
        QFETCH(QString, id);
        QFETCH(QVariant, membership);
        QFETCH(QVariant, master2);
        QFETCH(QString, label);
        auto &c = m_db->conn();
        // Membership is set for every row, here always empty, so the out-patient rows rely only on
        // the master's value.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET PHICMembership = ?"), {membership});
        // A trailing b marks an out-patient visit, stored through its own fixture.
        if (id.endsWith(u'b')) {
            fixtures::OutPatientRow v; // stored as the hospital stores an out-patient visit
            v.idNum = id;
            fixtures::addOutPatientVisit(c, v);
            server::insertRow(c, "PATIENT_DATA.tbMaster2", {{"HospNum", "H1"}, {"Philhealth", master2}});
        }
        frmFinal &chart = open(QStringLiteral("H1"), id);
        QCOMPARE(chart.lblPhilhealth[1]->text(), label);
    }

    // An out-patient visit loads its header from the out-patient tables: no room, its doctor
    // as the attending one, its complaint, and the PhilHealth text of the patient's master.
    void outPatientVisitHeader()
    {
        auto &c = m_db->conn();
        fixtures::OutPatientRow v;
        v.doctor = QStringLiteral("D1");
        v.complaint = QStringLiteral("FEVER");
        fixtures::addOutPatientVisit(c, v);
        server::insertRow(c, "PATIENT_DATA.tbMaster2", {{"HospNum", "H1"}, {"Philhealth", "12-345"}});
        gRoomClass = QStringLiteral("X");
        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("126201B"));
        QCOMPARE(chart.txtPatient->text(), QStringLiteral("ABAD, BABY BOY CRUZ"));
        // The visit's own time, not the in-patient admission's, fills the admitted box.
        QCOMPARE(chart.txtDateAdmitted->text(), QStringLiteral("12/09/2026 02:00:00 PM"));
        QVERIFY(chart.txtDateDischarged->text().isEmpty());
        QVERIFY(chart.txtRoom->text().isEmpty());
        // An out-patient visit has no rate class.
        QVERIFY(gCurrentChart.rateClass.isEmpty());
        QCOMPARE(gRoomClass, QStringLiteral("X")); // the ward list's, which the chart leaves alone
        QCOMPARE(chart.txtDoctor2->text(), QStringLiteral("MACARAEG, LORNA SY"));
        QCOMPARE(chart.txtChiefComplaints->toPlainText(), QStringLiteral("FEVER"));
        QVERIFY(chart.txtHt->text().isEmpty()); // the in-patient's height is not the visit's
        QCOMPARE(chart.lblPhilhealth[1]->text(), QStringLiteral(" WITH-PHIC"));
        QCOMPARE(gCurrentChart.idNum, QStringLiteral("126201B"));
    }

    // The window load: calendar on the server's day, the results' "View" buttons by the
    // print setting, and no exam schedule left from an earlier chart.
    void windowLoad_data()
    {
        QTest::addColumn<bool>("nursePrint");
        QTest::newRow("station prints") << true;
        QTest::newRow("station does not print") << false;
    }
    void windowLoad()
    {
        QFETCH(bool, nursePrint);
        server::insertRow(m_db->conn(), "PATIENT_DATA.tbHospitalInfo", {{"ClientName", "DEMO"}, {"IsNursePrint", nursePrint ? 1 : 0}});
        // Two seconds before midnight, so the calendar must take the server's day and not the next
        // one.
        gServerDate = QDateTime(QDate(2026, 12, 10), QTime(23, 59, 58));
        // A schedule left from an earlier chart, which the load must clear.
        gOrderSchedule = QStringLiteral("12/11/2026 08:00:00 AM");
        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("126001"));
        QCOMPARE(chart.MonthView1->selectedDate(), QDate(2026, 12, 10));
        QVERIFY(gOrderSchedule.isEmpty());
        // The three View buttons are shown only when the station prints.
        for (QPushButton *view : {chart.cmdResultX_2, chart.cmdResultU_2, chart.cmdCTExit_2}) {
            QCOMPARE(view->text(), QStringLiteral("View"));
            QCOMPARE(!view->isHidden(), nursePrint);
        }
    }

    // A wheel turn over a grid scrolls that grid one row, within its rows; elsewhere nothing.
    void wheelScrollsTheGridUnderThePointer()
    {
        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("126001"));
        chart.resize(900, 900); // tall enough for the orders grid to be in view
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        ui::FlexGrid *grid = chart.mshflexOrders;
        grid->setRows(200);
        QCoreApplication::processEvents(); // the view lays the new rows out
        const QPoint inside = grid->mapToGlobal(QPoint(grid->width() / 2, grid->height() / 2));
        // Each turn of -120 scrolls one row down: from top row 1, two turns give 3.
        chart.MouseWheel(0, -120, inside.x(), inside.y());
        chart.MouseWheel(0, -120, inside.x(), inside.y());
        QCOMPARE(grid->TopRow(), 3);
        // A turn of +120 scrolls one row back up.
        chart.MouseWheel(0, 120, inside.x(), inside.y());
        QCOMPARE(grid->TopRow(), 2);
        chart.MouseWheel(0, 120, inside.x(), inside.y());
        chart.MouseWheel(0, 120, inside.x(), inside.y());
        // Two more upward turns from row 2 stop at row 1.
        QCOMPARE(grid->TopRow(), 1); // never above the first row
        const QPoint outside = chart.cmdExit->mapToGlobal(QPoint(1, 1));
        // Over a button outside the grid the wheel scrolls nothing.
        chart.MouseWheel(0, -120, outside.x(), outside.y());
        QCOMPARE(grid->TopRow(), 1);
    }

    void guardedPagesNeedTheirRight()
    {
        // The rights leave out the one for View Results.
        m_db->conn().Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|11|12'"));
        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("126001"));
        MessageScript script;
        script.ok(QStringLiteral("Sorry, you don't have access right to View Results."));
        // Selecting the guarded tab shows the refusal and puts the first tab back.
        chart.tabSSTab1->setCurrentIndex(2);
        QCOMPARE(chart.tabSSTab1->currentIndex(), 0);
        chart.tabSSTab1->setCurrentIndex(5); // right 11 held
        QCOMPARE(chart.tabSSTab1->currentIndex(), 5);
        script.verifyDone();
    }

    void backToPatientListAsks_data()
    {
        QTest::addColumn<QString>("firstOrder");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("message");
        // An empty cell in two rows asks nothing more; an order in the first row or a third row
        // brings the extra message.
        QTest::newRow("empty grid") << "" << 2 << false;
        QTest::newRow("one order") << "LB" << 2 << true;
        QTest::newRow("three rows") << "" << 3 << true;
    }
    void backToPatientListAsks()
    {
        QFETCH(QString, firstOrder);
        QFETCH(int, rows);
        QFETCH(bool, message);
        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("126001"));
        chart.mshflexOrders->setRows(rows);
        chart.mshflexOrders->setTextMatrix(1, 1, firstOrder);
        bool returned = false;
        connect(&chart, &frmFinal::returnedToPatientList, this, [&] { returned = true; });
        if (message)
            QTimer::singleShot(0, [] {
                auto *m = qobject_cast<frmMessage *>(QApplication::activeModalWidget());
                QVERIFY(m);
                m->cmdOption[1]->click(); // NO
            });
        {
            MessageScript script;
            script.no(QStringLiteral("Do you want to exit?"));
            // NO to the exit question keeps the chart open and returns false.
            QVERIFY(!chart.backToPatientList());
            QCOMPARE(script.last().title, QStringLiteral("Confirmation"));
            QVERIFY(script.last().icon == ui::Icon::Question);
        }
        QVERIFY(!returned);
        QCOMPARE(chart.mshflexOrders->TextMatrix(1, 1), firstOrder); // orders kept
        // The second pass answers the extra message NO again, then YES to the exit question.
        if (message)
            QTimer::singleShot(0, [] { qobject_cast<frmMessage *>(QApplication::activeModalWidget())->cmdOption[1]->click(); });
        MessageScript yes;
        yes.yes();
        QVERIFY(chart.backToPatientList());
        // Leaving emits returnedToPatientList, and the form is gone once the deferred deletion
        // runs.
        QVERIFY(returned);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmFinal::isLoaded());
    }

    void setUpAndPatientTags()
    {
        // Marks the admission as VIP and as a transplant before the header loads.
        m_db->conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET VIP = 1, transplantID = '1' WHERE IDNum = '126001'"));
        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("126001"));
        QCOMPARE(gDuplicateExamMsg1, QStringLiteral("The same exam had been requested at..."));
        QCOMPARE(gDuplicateExamMsg2, QStringLiteral("   and it is pending."));
        // The profile list starts with two rows, five columns and an empty first cell.
        QCOMPARE(chart.mshflexProfileList->Rows(), 2);
        QCOMPARE(chart.mshflexProfileList->Cols(), 5);
        QVERIFY(chart.mshflexProfileList->TextMatrix(1, 1).isEmpty());
        // Each header load marks the caption the window's load gave it, once.
        const QString tagged = QStringLiteral("Clinical Procedure") + QString(10, u' ') + QStringLiteral("( Patient is Tag As VIP PATIENT )");
        QCOMPARE(chart.windowTitle(), tagged);
        QCOMPARE(gTransplantLabel, QStringLiteral("Transplant"));
        // Loading the header again does not add the tag a second time.
        chartHooks().reloadHeader();
        QCOMPARE(chart.windowTitle(), tagged);
    }

    // The message closed by its box answers neither: the chart asks nothing more and keeps
    // the orders, even after an earlier YES.
    void messageClosedByItsBoxStaysInTheChart()
    {
        frmFinal &chart = open(QStringLiteral("H1"), QStringLiteral("126001"));
        chart.mshflexOrders->setTextMatrix(1, 1, QStringLiteral("LB"));
        // Set beforehand to show that closing the message clears it.
        gMessageYes = true;
        // Closes the message by its box while Answer() is still false, so neither YES nor NO is
        // given.
        QTimer::singleShot(0, [] {
            auto *m = qobject_cast<frmMessage *>(QApplication::activeModalWidget());
            QVERIFY(m);
            QVERIFY(!m->Answer());
            m->close();
        });
        // Expects no message: no exit question follows the closed one.
        MessageScript none; // no exit question
        QVERIFY(!chart.backToPatientList());
        QVERIFY(!gMessageYes);
        QCOMPARE(chart.mshflexOrders->TextMatrix(1, 1), QStringLiteral("LB"));
        QVERIFY(frmFinal::isLoaded());
    }
};

NURSERY_TEST(ChartHeaderTest)
#include "ChartHeaderTest.moc"
