/*
 * Drives the discharge desk form through its widgets: the list of babies with discharge notices,
 * the entry tab opened by double-clicking a list row, and the save started by lblExit_Click(1).
 * runDesk either runs a test body once the form is shown, or hands the body to a ModalScript; in
 * the second case the test must then construct and exec the form itself. MessageScript answers
 * message boxes in the scripted order, and validation() answers the sign-in dialog as a given
 * user. Globals such as gIsAllowNurseToDischarge, gPHICOneDay and gNurseResultDispositionOnly are
 * set before the form opens, and patient() reads back the baby's stored columns afterwards.
 */
#include "../order/OrderFixture.h"
#include "discharge/DischargePanel.h"
#include "discharge/desk/frmDischargeComm.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/LabelButtons.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLocale>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

using testsupport::MessageScript;
using testsupport::ModalScript;
using testsupport::OrderWard;
using testsupport::validation;
using testsupport::whenShown;

namespace {

const QString kProceed = QStringLiteral("The patient is about to be discharged. Do you want to proceed?");
const QString kDischarged = QStringLiteral("Patient successfully discharged.");
const QString kNoDiagnosis = QStringLiteral("Please enter FINAL DIAGNOSIS.");
// The admission the tests pick from the desk's list.
const QString kBaby = QStringLiteral("126008");

// The desk open with `act` run inside its modal loop.
void runDesk(const std::function<void(frmDischargeComm &)> &act)
{
    frmDischargeComm f;
    whenShown(f, [&f, act] { act(f); });
    f.exec();
}

// The same under `modals`, which answer the desk first and then the forms it opens.
void runDesk(ModalScript &modals, const std::function<void(frmDischargeComm &)> &act)
{
    // Only registers the body; nothing opens until the caller execs a frmDischargeComm, as at the
    // end of dischargeSaves.
    modals.expect("frmDischargeComm", [act](QDialog &d) { act(static_cast<frmDischargeComm &>(d)); });
}

// Double-clicks the baby's list row; False when the list does not show him.
bool pick(frmDischargeComm &f, const QString &idNum)
{
    ui::FlexGrid &g = *f.mshFlexDcrList;
    // Row 0 is the header. The loop stops at the first matching row, makes it current and emits
    // the double-click the form treats as a pick.
    for (int r = 1; r < g.Rows(); ++r)
        if (frmDischargeComm::columns().text(g, r, "IDNum") == idNum) {
            g.setRow(r);
            emit g.DblClick();
            return true;
        }
    return false;
}

QVariant patient(OrderWard &ward, const char *column)
{
    // Gives the first row's value of the named column of tbPatient for kBaby.
    return ward.conn().Query(QStringLiteral("SELECT %1 AS v FROM PATIENT_DATA.tbPatient WHERE IDNum = ?").arg(QLatin1String(column)), {kBaby})["v"].value();
}

} // namespace

class DischargeDeskTest : public QObject {
    Q_OBJECT
private slots:
    void listShowsReadyBabies()
    {
        OrderWard ward;
        runDesk([](frmDischargeComm &f) {
            ui::FlexGrid &g = *f.mshFlexDcrList;
            QVERIFY(g.isEnabled());
            // The list has 11 columns.
            QCOMPARE(g.Cols(), 11);
            // twins read alike by name: the admission number and the room are shown
            QVERIFY(g.ColWidth(frmDischargeComm::columns().col("IDNum")) > 0);
            QVERIFY(g.ColWidth(frmDischargeComm::columns().col("RoomID")) > 0);
            QCOMPARE(g.ColWidth(frmDischargeComm::columns().col("PatientName")), 2800);
            QVERIFY(pick(f, kBaby));
            // The notice date is shown as two-digit month and day, a four-digit year and a 12-hour
            // time with seconds and AM/PM.
            const QString notice = frmDischargeComm::columns().text(g, g.Row(), "Notice Date");
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$")).match(notice).hasMatch(),
                     qPrintable(notice));
            // A pick switches to the entry tab, index 1.
            QCOMPARE(f.tabDcr->currentIndex(), 1);
            QVERIFY2(f.lblPatient->text().startsWith(QStringLiteral("FLORES, BABY GIRL  (") + kBaby + QStringLiteral(", ")), qPrintable(f.lblPatient->text()));
        });
    }

    void emptyListAllowsNoPick()
    {
        OrderWard ward;
        ward.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeNotice"));
        runDesk([](frmDischargeComm &f) {
            ui::FlexGrid &g = *f.mshFlexDcrList;
            // With no notices the grid still has a header and one blank row, and it is disabled.
            QCOMPARE(g.Rows(), 2);
            QVERIFY(!g.isEnabled());
            g.setRow(1);
            // Double-clicking the blank row must not open the entry tab.
            emit g.DblClick();
            QCOMPARE(f.tabDcr->currentIndex(), 0);
            QVERIFY(!f.tabDcr->isTabVisible(1));
        });
    }

    void withoutTheSettingNoEntryTab()
    {
        OrderWard ward;
        // With nurses not allowed to discharge, a pick leaves the entry tab hidden.
        gIsAllowNurseToDischarge = false;
        runDesk([](frmDischargeComm &f) {
            QVERIFY(pick(f, kBaby));
            QCOMPARE(f.tabDcr->currentIndex(), 0);
            QVERIFY(!f.tabDcr->isTabVisible(1));
        });
    }

    // Blanks and line breaks are no diagnosis; the stored one comes back.
    void finalDiagnosisRequired()
    {
        OrderWard ward;
        // A stored diagnosis, to see that it comes back after a blank entry.
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET FinalDiagnosis = 'JAUNDICE' WHERE IDNum = ?"), {kBaby});
        MessageScript script;
        script.ok(kNoDiagnosis);
        runDesk([](frmDischargeComm &f) {
            QVERIFY(pick(f, kBaby));
            QCOMPARE(f.txtFinalDiagnosis->toPlainText(), QStringLiteral("JAUNDICE"));
            // Only blanks, a carriage return and line feeds: this counts as empty.
            f.txtFinalDiagnosis->setPlainText(QStringLiteral(" \n \r\n "));
            f.lblExit_Click(1);
            QCOMPARE(f.txtFinalDiagnosis->toPlainText(), QStringLiteral("JAUNDICE"));
            QCOMPARE(f.tabDcr->currentIndex(), 1);
        });
        script.verifyDone();
        // The refused entry wrote no discharge date.
        QVERIFY(patient(ward, "DcrDate").isNull());
    }

    // The proceed question comes before the sign-in; the save commits and the list returns.
    void dischargeSaves()
    {
        OrderWard ward;
        MessageScript script;
        // The first sign-in is cancelled; the "will not be discharged" box that follows is
        // answered yes, and a second sign-in as N001 lets the save go through to the success box.
        script.yes(kProceed).yes(QStringLiteral("Selected patient will not be discharged.")).ok(kDischarged);
        ModalScript modals;
        // Stays -1 if the sign-in never appears; 1 at the end means only the proceed question came
        // before it.
        int boxesBeforeSignIn = -1;
        runDesk(modals, [](frmDischargeComm &f) {
            QCOMPARE(f.panel->Frame2->title(), QStringLiteral("Discharge Information"));
            QVERIFY(pick(f, kBaby));
            // the button under the pointer is lit; leaving it onto the tab page puts both at rest
            QEvent enter(QEvent::Enter), leave(QEvent::Leave);
            // Entering the button lights its picture; leaving it puts every exit button back to
            // the resting picture.
            QApplication::sendEvent(f.lblExit[1], &enter);
            QCOMPARE(LabelButtons::picture(f.lblExit[1]), LabelButtons::kLitPicture);
            QApplication::sendEvent(f.lblExit[1], &leave);
            for (QLabel *l : f.lblExit)
                QCOMPARE(LabelButtons::picture(l), LabelButtons::kRestingPicture);
            f.txtFinalDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE"));
            f.panel->optResults[DischargePanel::Recovered]->click();
            f.panel->optDisposition[DischargePanel::Discharged]->click();
            f.lblExit_Click(1);
            // After the save the desk goes back to the list, which no longer shows the discharged
            // baby.
            QCOMPARE(f.tabDcr->currentIndex(), 0);
            QVERIFY(!f.tabDcr->isTabVisible(1));
            ui::FlexGrid &g = *f.mshFlexDcrList;
            for (int r = 1; r < g.Rows(); ++r)
                QVERIFY(frmDischargeComm::columns().text(g, r, "IDNum") != kBaby);
            // Closing the desk lets exec at the end of the test return.
            f.reject();
        });
        modals.expect("frmTransaction_UserValidation", [&](QDialog &d) {
            boxesBeforeSignIn = int(script.boxes().size());
            d.reject();
        });
        validation(modals, QStringLiteral("N001"));
        frmDischargeComm().exec();
        script.verifyDone();
        QCOMPARE(boxesBeforeSignIn, 1);
        QVERIFY(!patient(ward, "DcrDate").isNull());
        QCOMPARE(patient(ward, "ResultID").toString(), QStringLiteral("1"));
    }

    // Discharged from another workstation meanwhile: told, the entry kept, nothing written.
    void refusedDischargeKeepsTheEntry()
    {
        OrderWard ward;
        MessageScript script;
        // Only the end of the refusal is scripted, with the other station's time formatted as
        // hh:mm in the C locale.
        script.yes(kProceed).ok(QStringLiteral(" was discharged at ") + QLocale::c().toString(testsupport::kOrderNow.addSecs(-600), QStringLiteral("hh:mm"))
                                + QStringLiteral(". The discharge was not saved."));
        ModalScript modals;
        const QDateTime elsewhere = testsupport::kOrderNow.addSecs(-600);
        runDesk(modals, [&](frmDischargeComm &f) {
            QVERIFY(pick(f, kBaby));
            f.txtFinalDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE"));
            f.panel->optResults[DischargePanel::Recovered]->click();
            f.panel->optDisposition[DischargePanel::Discharged]->click();
            // Another connection discharges the baby after the entry is filled and before the
            // save, as another workstation would.
            ward.openAnother()->Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ? WHERE IDNum = ?"), {elsewhere, kBaby});
            f.lblExit_Click(1);
            // The refusal keeps the entry tab open with the typed diagnosis.
            QCOMPARE(f.tabDcr->currentIndex(), 1);
            QCOMPARE(f.txtFinalDiagnosis->toPlainText(), QStringLiteral("NEONATAL JAUNDICE"));
            f.reject();
        });
        validation(modals, QStringLiteral("N001"));
        frmDischargeComm().exec();
        script.verifyDone();
        // The discharge date stays the one the other station wrote.
        QCOMPARE(patient(ward, "DcrDate").toDateTime(), elsewhere);
        QVERIFY(ward.conn().Query(QStringLiteral("SELECT FinalDiagnosis FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"), {kBaby})[0].text() !=
                QStringLiteral("NEONATAL JAUNDICE"));
    }

    // A PhilHealth baby under 24 hours: the save stops until F2 lifts the rule for one save.
    void oneDayOverrideLiftsThePhilHealthRule()
    {
        OrderWard ward;
        ward.conn().Execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbMaster2 WHERE HospNum = 'H100008'"));
        // Giving the baby's hospital number a PhilHealth number, and an admission only 5 hours
        // old, makes the 24-hour rule apply.
        server::insertRow(ward.conn(), "PATIENT_DATA.tbMaster2", {{"HospNum", "H100008"}, {"Philhealth", "PH-0008"}});
        ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AdmDate = ? WHERE IDNum = ?"),
                            {testsupport::kOrderNow.addSecs(-5 * 3600), kBaby});
        gPHICOneDay = true;
        MessageScript script;
        // Scripted order: the rule's box, the override question after F2, the proceed question,
        // and the success box.
        script.ok(QStringLiteral("PhilHealth requires a 24 hour hospital stay"))
            .yes(QStringLiteral("Using this feature"))
            .yes(kProceed)
            .ok(kDischarged);
        ModalScript modals;
        runDesk(modals, [&](frmDischargeComm &f) {
            QVERIFY(pick(f, kBaby));
            f.txtFinalDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE"));
            f.panel->optResults[DischargePanel::Recovered]->click();
            f.panel->optDisposition[DischargePanel::Discharged]->click();
            f.lblExit_Click(1);
            // The first save is stopped by the rule before anything is written.
            QVERIFY(patient(ward, "DcrDate").isNull());
            // F2 in the diagnosis box runs the override and the save; the desk returning to the
            // list shows that the save went through.
            QTest::keyClick(f.txtFinalDiagnosis, Qt::Key_F2);
            QCOMPARE(f.tabDcr->currentIndex(), 0);
            f.reject();
        });
        // Two sign-ins as N001 are scripted for this run.
        validation(modals, QStringLiteral("N001"));
        validation(modals, QStringLiteral("N001"));
        frmDischargeComm().exec();
        script.verifyDone();
        QVERIFY(!patient(ward, "DcrDate").isNull());
        // Exactly one log row records the allowed override.
        QCOMPARE(ward.conn().Query(QStringLiteral("SELECT COUNT(*) FROM STATION.tbStationLogs WHERE IDNum = ? AND Remarks = ?"),
                                   {kBaby, QStringLiteral("ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ALLOWED")})[0].toInt32(),
                 1);
    }

    void resultOnlyStoresWithoutDischarging()
    {
        OrderWard ward;
        gNurseResultDispositionOnly = true;
        MessageScript script;
        script.ok(QStringLiteral("Information successfully saved."));
        ModalScript modals;
        runDesk(modals, [](frmDischargeComm &f) {
            // In result-only mode the exit button reads Save, the frame is titled Admission
            // Information and the discharge date picker is hidden.
            QCOMPARE(f.lblExit[1]->text(), QStringLiteral("Save"));
            QCOMPARE(f.panel->Frame2->title(), QStringLiteral("Admission Information"));
            QVERIFY(pick(f, kBaby));
            QVERIFY(!f.panel->dtpDCR[0]->isVisible());
            f.txtFinalDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE"));
            f.panel->optResults[DischargePanel::Improved]->click();
            f.panel->optDisposition[DischargePanel::Hpr]->click();
            f.lblExit_Click(1);
            QCOMPARE(f.tabDcr->currentIndex(), 0);
            f.reject();
        });
        validation(modals, QStringLiteral("N001"));
        frmDischargeComm().exec();
        script.verifyDone();
        QVERIFY(patient(ward, "DcrDate").isNull());
        // Improved and Hpr are expected to store "2" and "6".
        QCOMPARE(patient(ward, "ResultID").toString(), QStringLiteral("2"));
        QCOMPARE(patient(ward, "DispositionID").toString(), QStringLiteral("6"));
    }

    // A pick selects the stored codes with their reasons, the reason frame not popped up; the
    // nurse's next choice behaves as ever.
    void pickLoadsStoredCodes()
    {
        // Each stored disposition code 1 to 6 is tried, each time with both a referral reason and
        // a HAMA reason stored, so the test checks which one is shown.
        for (int disposition = 1; disposition <= 6; ++disposition) {
            OrderWard ward;
            ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET ResultID = '2', DispositionID = ?, "
                                               "ReasonReferredTo = 'NO NICU BED AVAILABLE', ReferredTo = 'EAST AVENUE' WHERE IDNum = ?"),
                                {QString::number(disposition), kBaby});
            ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET HAMAReason = 'PARENTS DECIDED' WHERE IDNum = ?"), {kBaby});
            runDesk([disposition](frmDischargeComm &f) {
                QVERIFY(pick(f, kBaby));
                // Autopsied goes with Died
                QVERIFY(f.panel->optResults[disposition == 4 ? DischargePanel::Died : DischargePanel::Improved]->isChecked());
                // Option indexes run one below the stored code.
                QVERIFY(f.panel->optDisposition[size_t(disposition - 1)]->isChecked());
                QVERIFY(f.panel->frReason->isHidden());
                // The referral reason and the transfer place appear only for code 2, and the HAMA
                // reason only for code 5.
                const QString reason = disposition == 2 ? QStringLiteral("NO NICU BED AVAILABLE")
                                       : disposition == 5 ? QStringLiteral("PARENTS DECIDED") : QString();
                QCOMPARE(f.panel->txtReason->toPlainText(), reason);
                QCOMPARE(f.panel->txtTransferTo->text(), disposition == 2 ? QStringLiteral("EAST AVENUE") : QString());
                // The next choice always differs from the stored one, so the click is a real
                // change and the reason frame pops up.
                const int next = disposition == 5 ? DischargePanel::Transferred : DischargePanel::DamaHama;
                f.panel->optDisposition[size_t(next)]->click();
                QVERIFY(!f.panel->frReason->isHidden());
            });
        }
        // nothing stored: the nurse's first choice is the one that keeps the frame down
        OrderWard ward;
        runDesk([](frmDischargeComm &f) {
            QVERIFY(pick(f, kBaby));
            // With nothing loaded, choosing Transferred keeps the frame hidden; the later DamaHama
            // click shows it.
            f.panel->optDisposition[DischargePanel::Transferred]->click();
            QVERIFY(f.panel->frReason->isHidden());
            f.panel->optDisposition[DischargePanel::DamaHama]->click();
            QVERIFY(!f.panel->frReason->isHidden());
        });
    }

    void choosingTheListDiscardsTheEntry()
    {
        OrderWard ward;
        runDesk([](frmDischargeComm &f) {
            QVERIFY(pick(f, kBaby));
            f.txtFinalDiagnosis->setPlainText(QStringLiteral("TYPED"));
            f.panel->optDisposition[DischargePanel::Transferred]->click();
            f.panel->txtReason->setPlainText(QStringLiteral("PARENTS DECIDED"));
            f.panel->txtTransferTo->setFocus();
            QTest::keyClicks(f.panel->txtTransferTo, QStringLiteral("east"));
            // Typed text is shown in upper case.
            QCOMPARE(f.panel->txtTransferTo->text(), QStringLiteral("EAST"));
            // Clicking the list tab discards the entry: the tab is hidden again and every field is
            // cleared.
            emit f.tabDcr->tabBarClicked(0);
            QCOMPARE(f.tabDcr->currentIndex(), 0);
            QVERIFY(!f.tabDcr->isTabVisible(1));
            QVERIFY(f.txtFinalDiagnosis->toPlainText().isEmpty());
            QVERIFY(f.panel->txtReason->toPlainText().isEmpty());
            QVERIFY(f.panel->txtTransferTo->text().isEmpty());
        });
    }

    // With the lists on, names are looked up bound: one the table lacks is told twice and
    // nothing is written; known names save their codes.
    void listModeLooksNamesUp()
    {
        // Each case gives the text typed into the result box, the boxes expected in order, and the
        // ResultID expected afterwards, empty when nothing is saved.
        struct Case {
            const char *result;
            QStringList boxes;
            QString savedResult;
        };
        const Case cases[] = {
            {"RECOVERED' OR '1'='1", {QStringLiteral("Invalid selection for RESULT."), QStringLiteral("Invalid selection for RESULT.")}, QString()},
            {"IMPROVED", {QStringLiteral("Information successfully saved.")}, QStringLiteral("2")},
        };
        for (const Case &c : cases) {
            OrderWard ward;
            // This setting switches the desk to list mode: the new disposition frame shows, with
            // six dispositions in its combo.
            ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET isAllowShowNewResult = 1"));
            gNurseResultDispositionOnly = true;
            MessageScript script;
            for (const QString &b : c.boxes)
                script.ok(b);
            ModalScript modals;
            runDesk(modals, [&c](frmDischargeComm &f) {
                QVERIFY(!f.frmNewDisposition->isHidden());
                QCOMPARE(f.cboDisposition->count(), 6);
                QVERIFY(pick(f, kBaby));
                f.txtFinalDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE"));
                f.cboResult->setFocus();
                QTest::keyClicks(f.cboResult, QString::fromLatin1(c.result));
                f.cboDisposition->setCurrentIndex(f.cboDisposition->findText(QStringLiteral("HPR")));
                // setCurrentIndex does not emit activated, which Qt emits only for user choices,
                // so the signal is sent by hand.
                emit f.cboDisposition->activated(f.cboDisposition->currentIndex());
                f.lblExit_Click(1);
                f.reject();
            });
            // The sign-in is scripted only for the case that gets far enough to save.
            if (!c.savedResult.isEmpty())
                validation(modals, QStringLiteral("N001"));
            frmDischargeComm().exec();
            script.verifyDone();
            QCOMPARE(patient(ward, "ResultID").toString(), c.savedResult);
            QCOMPARE(patient(ward, "DispositionID").toString(), c.savedResult.isEmpty() ? QString() : QStringLiteral("6"));
        }
    }

    // With the lists on, the reason frame is red exactly when the setting of the chosen
    // disposition makes the reason required, from the list and from the picture alike.
    void listModeColoursTheReasonFrame()
    {
        struct Case {
            const char *disposition, *setting, *title;
        };
        // Each disposition is paired once with its own setting and once with the other one, so the
        // frame should be red only in the first and third cases.
        const Case cases[] = {
            {"TRANSFERRED", "AskForReasonTransfer", "Reason for Transfer"},
            {"TRANSFERRED", "AskForHAMADetails", "Reason for Transfer"},
            {"DAMA/HAMA", "AskForHAMADetails", "Reason for DAMA/HAMA"},
            {"DAMA/HAMA", "AskForReasonTransfer", "Reason for DAMA/HAMA"},
        };
        for (const Case &c : cases) {
            OrderWard ward;
            ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET isAllowShowNewResult = 1"));
            ward.setParameter(QLatin1String(c.setting), QStringLiteral("1"));
            // Red is expected when the setting's name holds "Transfer" for TRANSFERRED, or "HAMA"
            // for DAMA/HAMA.
            const bool red = QByteArray(c.setting).contains(QByteArray(c.disposition).startsWith("T") ? "Transfer" : "HAMA");
            runDesk([&](frmDischargeComm &f) {
                QVERIFY(pick(f, kBaby));
                const auto choose = [&f](const QString &name) {
                    f.cboDisposition->setCurrentIndex(f.cboDisposition->findText(name));
                    emit f.cboDisposition->activated(f.cboDisposition->currentIndex());
                };
                choose(QStringLiteral("HPR")); // the pick's own click
                choose(QString::fromLatin1(c.disposition));
                QVERIFY(!f.panel->frReason->isHidden());
                QCOMPARE(f.panel->frReason->title(), QString::fromLatin1(c.title));
                QCOMPARE(f.panel->frReason->palette().color(QPalette::WindowText) == QColor(Qt::red), red);
                // After the frame is hidden, the picture button must reopen it in the same colour.
                f.panel->frReason->hide();
                f.pctNewReason->click();
                QVERIFY(!f.panel->frReason->isHidden());
                QCOMPARE(f.panel->frReason->palette().color(QPalette::WindowText) == QColor(Qt::red), red);
            });
        }
    }
};

NURSERY_TEST(DischargeDeskTest)
#include "DischargeDeskTest.moc"
