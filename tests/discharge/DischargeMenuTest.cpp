/*
 * Drives the discharge/room-transfer dialog through the chart's own ShowDischargeMenu path and
 * checks what a nurse sees and what reaches the database. Each slot builds a DischargeWard, then
 * queues the dialogs (ModalScript) and message boxes (MessageScript) it expects, in the order they
 * must appear and before the click that raises them. It runs the body inside Opened and finally
 * calls verifyDone, so an unscripted or unused prompt fails the slot. Assertions after the run
 * read rows back through the ward to prove what the save wrote or left alone, and count the
 * chart's close hook.
 */
#include "DischargeFixture.h"
#include "foundation/ChartHooks.h"
#include "platform/db/Connection.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include "discharge/RoomTransferTab.h"
#include <QLabel>
#include <QLineEdit>

using namespace testsupport;
using Dialog = frmDischargeMenu;
using P = DischargePanel;

namespace {

// The exact prompt texts the scripts match. A box whose text is not queued fails the slot.
const QString kValidation = QStringLiteral("frmTransaction_UserValidation");
const QString kNotSaved = QStringLiteral("Selected charge(s) will not be saved!");
const QString kProceed = QStringLiteral("The Patient is about to be discharged. Do you want to proceed?");
const QString kSuccess = QStringLiteral("Patient Successfully Discharged .");
const QString kOneDay = QStringLiteral("PhilHealth requires a 24 hour hospital stay");
const QString kItNotice = QStringLiteral("Please notify your IT department.");

void save(Dialog &f)
{
    // The first option button acts as Save in every slot.
    QTest::mouseClick(f.cmdOptions[0], Qt::LeftButton);
}

// The save got past every check: the validation shows (left with Esc) and the nurse stops.
void expectValidationLeft(ModalScript &modals, MessageScript &boxes)
{
    // The validation must come first. Escaping it raises the not-saved question, and answering No
    // there ends the save; answering Yes instead brings the validation back, as
    // dischargeCommitsThenTellsAndCloses shows.
    modals.esc(qPrintable(kValidation));
    boxes.no(kNotSaved);
}

} // namespace

class DischargeMenuTest : public QObject {
    Q_OBJECT
private slots:
    void tabsFollowRightsAndClient_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("dischargeShown");
        QTest::addColumn<bool>("dischargeEnabled");
        QTest::addColumn<bool>("transferShown");
        QTest::addColumn<int>("current");
        // On WEP the tabs follow rights 4 (discharge) and 5 (transfer). With neither right, both
        // tabs show and the discharge tab is current.
        QTest::newRow("WEP, both") << "WEP" << "|4|5" << true << true << true << 0;
        QTest::newRow("WEP, discharge only") << "WEP" << "|4" << true << true << false << 0;
        // Transfer only: the discharge tab is hidden, so the transfer tab becomes current.
        QTest::newRow("WEP, transfer only") << "WEP" << "|5" << false << true << true << 1;
        QTest::newRow("WEP, neither") << "WEP" << "|1" << true << true << true << 0;
        // On any other client the discharge tab stays visible but disabled, the transfer tab
        // always shows, and it is current whatever the rights.
        QTest::newRow("other, both") << "DEMO" << "|4|5" << true << false << true << 1;
        QTest::newRow("other, discharge only") << "DEMO" << "|4" << true << false << true << 1;
        QTest::newRow("other, transfer only") << "DEMO" << "|5" << false << false << true << 1;
        QTest::newRow("other, neither") << "DEMO" << "|1" << true << false << true << 1;
    }
    void tabsFollowRightsAndClient()
    {
        QFETCH(QString, client);
        QFETCH(QString, rights);
        QFETCH(bool, dischargeShown);
        QFETCH(bool, dischargeEnabled);
        QFETCH(bool, transferShown);
        QFETCH(int, current);
        DischargeWard ward(rights, client);
        ModalScript modals;
        Opened().run(modals, [&](Dialog &f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Discharges /Room Transfer"));
            QCOMPARE(f.SSTab1->isTabVisible(0), dischargeShown);
            QCOMPARE(f.SSTab1->isTabEnabled(0), dischargeEnabled);
            QCOMPARE(f.SSTab1->isTabVisible(1), transferShown);
            QCOMPARE(f.SSTab1->currentIndex(), current);
            // The old room comes from the chart state the ward set, NICU-01.
            QCOMPARE(f.transfer->txtOldRoom->text(), QStringLiteral("NICU-01"));
        });
        modals.verifyDone();
    }

    void loadShowsTheAdmissionAndLimitsThePicker()
    {
        DischargeWard ward;
        // With this setting on, the title changes and the transfer-time label hides.
        ward.setParameter("DisableRoomTransferNotice", true);
        ModalScript modals;
        Opened().run(modals, [&](Dialog &f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Room Transfer Request"));
            QVERIFY(f.transfer->lblTimetransfer->isHidden());
            QCOMPARE(f.panel->txtADMDate->text(), QStringLiteral("12/01/2026"));
            QCOMPARE(f.panel->txtADMTime->text(), QStringLiteral("08:00:00 AM"));
            // The picker starts at the server's time and is bounded by the admission (12/01 08:00)
            // and that same server time.
            QCOMPARE(f.panel->dtpDCR[0]->dateTime(), kDischargeNow);
            QCOMPARE(f.panel->dtpDCR[0]->minimumDateTime(), kAdmitted);
            QCOMPARE(f.panel->dtpDCR[0]->maximumDateTime(), kDischargeNow);
            // Nothing is preselected, so the nurse must choose both the result and the
            // disposition.
            QVERIFY(f.panel->resultCode().isEmpty() && f.panel->dispositionCode().isEmpty());
            QVERIFY(f.panel->frReason->isHidden());
        });
        modals.verifyDone();
    }

    // Each refusal comes before anything is written, the dialog and the entries kept.
    void gatesRefuseBeforeWriting_data()
    {
        QTest::addColumn<QString>("order"); // "" none
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("refusal");
        const QString noOrder = QStringLiteral("Please process/send first the Discharge Order to Billing Dept.");
        const QString notProcessed = QStringLiteral("Wait for the Billing to print the Processing Sheet.");
        QTest::newRow("no order") << "" << false << noOrder;
        // Statuses F, Y and S are all refused with the same wait; only "P" gets past this gate, as
        // the last row shows.
        QTest::newRow("final sent") << "F" << false << notProcessed;
        QTest::newRow("sheet forwarded") << "Y" << false << notProcessed;
        QTest::newRow("saved") << "S" << false << notProcessed;
        QTest::newRow("processed, one pending request") << "P" << true << QStringLiteral("Patient has pending request(s)! Can't discharge this patient.");
    }
    void gatesRefuseBeforeWriting()
    {
        QFETCH(QString, order);
        QFETCH(bool, pending);
        QFETCH(QString, refusal);
        DischargeWard ward;
        ward.addMaintainedRoom();
        // The fixture's "P" notice is removed so that each row's status is the only notice; an
        // empty order leaves none at all.
        ward.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeNotice"));
        if (!order.isEmpty())
            server::insertRow(ward.conn(), "STATION.tbNurseDischargeNotice", {{"IDNum", "126001"}, {"RecordStatus", order}, {"NoticeDate", kDischargeNow}});
        if (pending)
            ward.addPendingRequest();
        ModalScript modals;
        MessageScript boxes;
        boxes.ok(refusal);
        Opened o;
        o.run(modals, [&](Dialog &f) {
            choose(f, P::Improved, P::Discharged);
            save(f);
            QVERIFY(f.isVisible());
            QCOMPARE(f.panel->resultCode(), QStringLiteral("2"));
        });
        boxes.verifyDone();
        modals.verifyDone();
        // Every refusal is a warning box.
        QCOMPARE(boxes.last().icon, ui::Icon::Warning);
        if (pending) // named, under its revenue code while its department is not on file
            QVERIFY2(boxes.last().text.contains(QStringLiteral("R0001  LB  COMPLETE BLOOD COUNT")), qPrintable(boxes.last().text));
        QVERIFY(!ward.discharged());
        // The maintained room is untouched, so the refusal came before any write.
        QCOMPARE(ward.maintainedStatus(), QString());
        QCOMPARE(o.chartClosed, 0);
    }

    // A gate whose query fails stops the save with the error notice; it never lets it pass.
    void failingGateQueryStops_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::newRow("discharge order") << "STATION.Nurse_CheckDischargeNotice";
        QTest::newRow("pending requests") << "STATION.List_PendingRequest";
        QTest::newRow("PhilHealth member") << "STATION.CheckIfValidPHICPatient";
    }
    void failingGateQueryStops()
    {
        QFETCH(QString, procedure);
        DischargeWard ward;
        // The rule is on, so the PhilHealth gate is reached. A 5-hour stay is used only where that
        // gate's procedure is missing; the other rows use 30 hours, so the one-day rule cannot
        // refuse them.
        gPHICOneDay = true;
        ward.makePhilHealth(procedure.contains(QLatin1String("PHIC")) ? 5 : 30);
        // Removed for this slot's lifetime and restored when `missing` is destroyed.
        MissingProcedure missing(procedure);
        ModalScript modals;
        MessageScript boxes;
        // Only the IT notice is queued, so no validation or other box may follow the failed query.
        boxes.ok(kItNotice);
        Opened().run(modals, [&](Dialog &f) {
            choose(f, P::Improved, P::Discharged);
            save(f);
            QVERIFY(f.isVisible());
        });
        boxes.verifyDone();
        modals.verifyDone();
        QVERIFY(!ward.discharged());
    }

    void philHealthRule_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("disposition");
        QTest::addColumn<bool>("member");
        QTest::addColumn<int>("hoursStayed");
        QTest::addColumn<bool>("ruleOn");
        QTest::addColumn<bool>("stops");
        // The rule refuses only a member who stayed under 24 hours with the rule on and a
        // disposition of Discharged or HPR.
        QTest::newRow("Improved, Discharged, under a day") << int(P::Improved) << int(P::Discharged) << true << 5 << true << true;
        QTest::newRow("Recovered, HPR, under a day") << int(P::Recovered) << int(P::Hpr) << true << 5 << true << true;
        // No result is clicked: choosing Autopsied selects Died by itself, and that pair is not
        // refused.
        QTest::newRow("Autopsied selects Died") << -1 << int(P::Autopsied) << true << 5 << true << false;
        QTest::newRow("Transferred") << int(P::Improved) << int(P::Transferred) << true << 5 << true << false;
        QTest::newRow("Absconded") << int(P::Improved) << int(P::Absconded) << true << 5 << true << false;
        QTest::newRow("DAMA/HAMA") << int(P::Improved) << int(P::DamaHama) << true << 5 << true << false;
        QTest::newRow("not a member") << int(P::Improved) << int(P::Discharged) << false << 5 << true << false;
        // Exactly 24 hours is not under a day, so the save passes.
        QTest::newRow("stayed a day") << int(P::Improved) << int(P::Discharged) << true << 24 << true << false;
        QTest::newRow("rule off") << int(P::Improved) << int(P::Discharged) << true << 5 << false << false;
    }
    void philHealthRule()
    {
        QFETCH(int, result);
        QFETCH(int, disposition);
        QFETCH(bool, member);
        QFETCH(int, hoursStayed);
        QFETCH(bool, ruleOn);
        QFETCH(bool, stops);
        DischargeWard ward;
        gPHICOneDay = ruleOn;
        if (member)
            ward.makePhilHealth(hoursStayed);
        ModalScript modals;
        MessageScript boxes;
        if (stops)
            boxes.ok(kOneDay);
        Opened().run(modals, [&](Dialog &f) {
            choose(f, result, disposition);
            if (!stops)
                expectValidationLeft(modals, boxes);
            save(f);
        });
        boxes.verifyDone();
        modals.verifyDone();
        QVERIFY(!ward.discharged());
    }

    void codesAndReasons_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("disposition");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("transferTo");
        QTest::addColumn<QString>("refusal"); // "" passes
        // Died chosen with a disposition other than Autopsied is refused with the same text as no
        // result at all.
        QTest::newRow("no result") << -1 << int(P::Discharged) << "" << "" << "" << "Please choose discharge result for the patient.";
        QTest::newRow("Died without Autopsied") << int(P::Died) << int(P::Discharged) << "" << "" << ""
                                                << "Please choose discharge result for the patient.";
        QTest::newRow("no disposition") << int(P::Improved) << -1 << "" << "" << "" << "Please choose discharge disposition for the patient.";
        QTest::newRow("transfer, blanks") << int(P::Improved) << int(P::Transferred) << "AskForReasonTransfer" << "    " << "X"
                                          << "Please provide reason for transfer.";
        // Lengths count after trimming: "  1234567  " is 7 characters and refused, while "
        // 12345678 " (8) passes.
        QTest::newRow("transfer, 7 trimmed") << int(P::Improved) << int(P::Transferred) << "AskForReasonTransfer" << "  1234567  " << "X"
                                             << "Length of reason for transfer too short.";
        // A blank hospital counts as none, so spaces alone are refused.
        QTest::newRow("transfer, 8, no hospital") << int(P::Improved) << int(P::Transferred) << "AskForReasonTransfer" << "12345678"
                                                  << "  " << "Please provide where patient was transferred to.";
        QTest::newRow("transfer, 8 and hospital") << int(P::Improved) << int(P::Transferred) << "AskForReasonTransfer" << " 12345678 "
                                                  << "X" << "";
        // With the setting off, a transfer needs neither a reason nor a hospital.
        QTest::newRow("transfer, setting off, empty") << int(P::Improved) << int(P::Transferred) << "" << "" << "" << "";
        QTest::newRow("DAMA, 7") << int(P::Improved) << int(P::DamaHama) << "AskForHAMADetails" << "1234567" << ""
                                 << "Length of reason for DAMA/HAMA too short.";
        QTest::newRow("DAMA, blanks") << int(P::Improved) << int(P::DamaHama) << "AskForHAMADetails" << " " << ""
                                      << "Please provide reason for DAMA/HAMA.";
        QTest::newRow("DAMA, 8") << int(P::Improved) << int(P::DamaHama) << "AskForHAMADetails" << "12345678" << "" << "";
        // Only AskForHAMADetails makes DAMA/HAMA ask. The transfer setting leaves it unchecked.
        QTest::newRow("DAMA, setting off") << int(P::Improved) << int(P::DamaHama) << "AskForReasonTransfer" << "" << "" << "";
    }
    void codesAndReasons()
    {
        QFETCH(int, result);
        QFETCH(int, disposition);
        QFETCH(QString, setting);
        QFETCH(QString, reason);
        QFETCH(QString, transferTo);
        QFETCH(QString, refusal);
        DischargeWard ward;
        if (!setting.isEmpty())
            ward.setParameter(qPrintable(setting), true);
        ModalScript modals;
        MessageScript boxes;
        Opened().run(modals, [&](Dialog &f) {
            choose(f, result, disposition);
            // red exactly when the save will ask for the reason
            if (disposition == P::Transferred || disposition == P::DamaHama)
                QCOMPARE(f.panel->frReason->palette().color(QPalette::WindowText) == QColor(Qt::red), !setting.isEmpty() &&
                         (disposition == P::Transferred) == (setting == QLatin1String("AskForReasonTransfer")));
            f.panel->txtReason->setPlainText(reason);
            f.panel->txtTransferTo->setText(transferTo);
            // Hidden first, so the check after the save proves that a refusal about a reason or a
            // hospital shows the frame again, while other outcomes leave it hidden.
            f.panel->frReason->hide();
            if (refusal.isEmpty())
                expectValidationLeft(modals, boxes);
            else
                boxes.ok(refusal);
            save(f);
            QCOMPARE(f.panel->frReason->isVisible(), refusal.contains(QLatin1String("reason")) || refusal.contains(QLatin1String("transferred to")));
        });
        boxes.verifyDone();
        modals.verifyDone();
    }

    // Check, ask, write, tell: the discharge is committed before the nurse is told, then the
    // dialog and the chart close.
    void dischargeCommitsThenTellsAndCloses()
    {
        DischargeWard ward;
        ward.addMaintainedRoom();
        // A second connection sees only committed rows, so finding DcrDate from it while the
        // success box shows proves the commit came before that box.
        std::unique_ptr<db::Connection> other = ward.openAnother();
        ModalScript modals;
        QStringList shown;
        bool seenElsewhere = false;
        // Answers Yes to every Yes/No box and OK to the rest, recording each text in order.
        ui::setMessageHandler([&](const ui::MessageRequest &r) {
            shown << r.text;
            if (r.text == kSuccess)
                seenElsewhere = !other->Query(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA.tbPatient WHERE IDNum = '126001'"))["DcrDate"].isNull();
            return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::OK;
        });
        Opened o;
        int answer = -1;
        o.run(modals, [&](Dialog &f) {
            // The first validation is escaped and the second signed in. The Yes to the not-saved
            // question in between is what reopens it.
            modals.esc(qPrintable(kValidation)).expect(qPrintable(kValidation), signInAs());
            choose(f, P::Recovered, P::Discharged);
            save(f);
            answer = f.result();
        });
        ui::setMessageHandler({});
        modals.verifyDone();
        // The order the nurse sees: the not-saved question with its added line, the proceed
        // warning, then success.
        QCOMPARE(shown, (QStringList{kNotSaved.trimmed() + QStringLiteral(" \nDo you really want to discharge the patient?"), kProceed, kSuccess}));
        QVERIFY(seenElsewhere);
        QCOMPARE(answer, int(QDialog::Accepted));
        QCOMPARE(o.chartClosed, 1);
        // DcrDate is the held server time. The discharging user is the validator N002, not the
        // logged-in N001.
        QCOMPARE(ward.patient("DcrDate").toDateTime(), kDischargeNow);
        QCOMPARE(ward.patient("DcrUserID").toString(), QStringLiteral("N002"));
        QCOMPARE(ward.patient("DcrRoomID").toString(), QStringLiteral("NICU-01"));
        QCOMPARE(ward.patient("DcrDoctorID").toString(), QStringLiteral("D001"));
        // The maintained room is marked "D" as part of the same discharge.
        QCOMPARE(ward.maintainedStatus(), QStringLiteral("D"));
    }

    void answeringNoToTheWarningSavesNothing()
    {
        DischargeWard ward;
        ModalScript modals;
        MessageScript boxes;
        // No to the proceed warning after a valid sign-in leaves the dialog open and the patient
        // admitted.
        boxes.no(kProceed);
        Opened o;
        o.run(modals, [&](Dialog &f) {
            modals.expect(qPrintable(kValidation), signInAs());
            choose(f, P::Recovered, P::Discharged);
            save(f);
            QVERIFY(f.isVisible());
        });
        boxes.verifyDone();
        QVERIFY(!ward.discharged());
        QCOMPARE(o.chartClosed, 0);
    }

    // A reason write that fails rolls the discharge and the maintained room back; the
    // component's refusal writes nothing and says so. Both keep the dialog and the chart.
    void failedOrRefusedSaveKeepsEverything_data()
    {
        QTest::addColumn<bool>("reasonFails");
        QTest::addColumn<QString>("told");
        // The trailing spaces are part of the expected text.
        QTest::newRow("reason write fails") << true << "Error While Discharging Patient  ";
        QTest::newRow("already discharged elsewhere") << false
                                                      << "DELA CRUZ, BABY BOY (126001) was discharged at 12/12/2026 10:14. The discharge was not saved.";
    }
    void failedOrRefusedSaveKeepsEverything()
    {
        QFETCH(bool, reasonFails);
        QFETCH(QString, told);
        DischargeWard ward;
        ward.addMaintainedRoom();
        ModalScript modals;
        MessageScript boxes;
        boxes.yes(kProceed).ok(told);
        Opened o;
        const QDateTime elsewhere = kDischargeNow.addSecs(-60);
        o.run(modals, [&](Dialog &f) {
            modals.expect(qPrintable(kValidation), signInAs());
            choose(f, P::Improved, P::DamaHama);
            f.panel->txtReason->setPlainText(QStringLiteral("PARENTS' DECISION"));
            if (reasonFails)
                TestDatabase::executeAsOwner(ward.conn(), QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatientHistory RENAME TO tbPatientHistoryGone"));
            else
                ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ? WHERE IDNum = '126001'"), {elsewhere});
            save(f);
            QVERIFY(f.isVisible());
            QCOMPARE(f.panel->txtReason->toPlainText(), QStringLiteral("PARENTS' DECISION"));
        });
        boxes.verifyDone();
        modals.verifyDone();
        QCOMPARE(o.chartClosed, 0);
        // In both rows the maintained room keeps its empty status and DcrUserID stays null, so
        // nothing of this save remains.
        QCOMPARE(ward.maintainedStatus(), QString());
        if (reasonFails)
            QVERIFY(!ward.discharged());
        else
            QCOMPARE(ward.patient("DcrDate").toDateTime(), elsewhere);
        QVERIFY(ward.patient("DcrUserID").isNull());
    }

    void oneDayOverride()
    {
        const QString allowed = QStringLiteral("ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ALLOWED");
        const QString denied = QStringLiteral("ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: DENIED");
        const QString important = QStringLiteral("Using this feature will allow you to discharge");
        DischargeWard ward;
        ward.makePhilHealth(5);
        ModalScript modals;
        MessageScript boxes;
        // F2 in the reason box starts the one-day override.
        auto f2 = [](Dialog &f) { QTest::keyClick(f.panel->txtReason, Qt::Key_F2); };

        // setting off: nothing at all
        Opened().run(modals, [&](Dialog &f) { f2(f); });
        // Neither outcome is logged while the rule is off.
        QCOMPARE(ward.logRows(allowed) + ward.logRows(denied), 0);

        gPHICOneDay = true;
        // cancelled validation: a DENIED row with no user, no question
        Opened().run(modals, [&](Dialog &f) {
            modals.esc(qPrintable(kValidation));
            f2(f);
        });
        // The escaped validation still logs DENIED, and with no user; no question follows.
        QCOMPARE(ward.logRows(denied), 1);
        QCOMPARE(ward.conn().Query(QStringLiteral("SELECT UserID FROM STATION.tbStationLogs WHERE Remarks = ?"), {denied})["UserID"].text(), QString());

        // accepted, then No: ALLOWED, nothing saved
        boxes.no(important);
        Opened().run(modals, [&](Dialog &f) {
            modals.expect(qPrintable(kValidation), signInAs());
            choose(f, P::Improved, P::Discharged);
            f2(f);
        });
        QCOMPARE(ward.logRows(allowed), 1);
        QVERIFY(!ward.discharged());

        // Yes saves once without the rule; a save stopped later leaves the next one under it
        Opened o;
        o.run(modals, [&](Dialog &f) {
            // A pending request is added so that the override's save stops at the pending gate.
            ward.addPendingRequest();
            modals.expect(qPrintable(kValidation), signInAs());
            boxes.yes(important).ok(QStringLiteral("Patient has pending request(s)!"));
            choose(f, P::Improved, P::Discharged);
            f2(f);
            // Both boxes were used: the override passed the one-day rule but the pending gate
            // refused.
            QCOMPARE(boxes.pending(), 0);
            // The override covered only that save; an ordinary save is again refused by the
            // one-day rule.
            boxes.ok(kOneDay);
            save(f);
            QCOMPARE(boxes.pending(), 0);
            ward.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
            // With the requests cleared, the override needs two validations, one for F2 and one
            // for the save itself.
            modals.expect(qPrintable(kValidation), signInAs()).expect(qPrintable(kValidation), signInAs());
            boxes.yes(important).yes(kProceed).ok(kSuccess);
            f2(f);
        });
        boxes.verifyDone();
        modals.verifyDone();
        // One ALLOWED row for each signed-in override: the No, the stopped save and the final one.
        QCOMPARE(ward.logRows(allowed), 3);
        QVERIFY(ward.discharged());
        QCOMPARE(o.chartClosed, 1);
    }
};

NURSERY_TEST(DischargeMenuTest)
#include "DischargeMenuTest.moc"
