/*
 * Drives the case-rate discharge order form inside its modal loop and checks how hospital
 * settings, the saved notice's status, the client name and the nurse's clicks shape what it shows.
 * Each slot builds a CaseRateWard, changes settings through set (which writes the table and
 * reloads the settings), and then opens the form either with runCaseRate or with a ModalScript
 * that expects each dialog by its class name, in order. MessageScript stands for the message boxes
 * a slot expects, and one with no expectations checked by verifyDone stands for none at all. The
 * patient 126016 and the fixed clock kOrderNow underlie most of the expected titles, dates and
 * times.
 */
#include "components/search/CodeSearch.h"
#include "discharge/caserate/CaseRateFixture.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "platform/ui/GridColumns.h"
#include "support/ModalScript.h"
#include "discharge/order/NoticeStatus.h"
#include "platform/ui/FlexGrid.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "foundation/state/RequestGate.h"
#include "support/MessageScript.h"
#include "foundation/BackgroundWork.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>

using testsupport::CaseRateWard;
using testsupport::MessageScript;
using testsupport::runCaseRate;

namespace {

// Compares the caption's ForeColor property with 255 exactly, so any other value, or a missing
// property (which toInt reads as 0), counts as not red.
bool red(const QGroupBox *frame)
{
    return frame->property("ForeColor").toInt() == 255;
}

// Reads the BackColor property the form stores on a widget, so colours can be compared as the form
// set them rather than from the widget's palette.
ui::OleColor backColor(const QWidget *box)
{
    return box->property("BackColor").value<ui::OleColor>();
}

} // namespace

// Each slot opens its own ward and form, so settings changed in one slot are written again by the
// next slot that depends on them.
class CaseRateFormTest : public QObject {
    Q_OBJECT
private slots:
    // Every setting off: the plain frames; every one on: the grids, red captions, plural labels,
    // "&Save" and the order date the server's.
    void settingsShapeTheForm_data()
    {
        // A single flag switches all seven settings together, so these rows check the two
        // extremes, not each setting's own effect.
        QTest::addColumn<bool>("on");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void settingsShapeTheForm()
    {
        QFETCH(bool, on);
        // The ward is built first so that set can write the settings and reload them before the
        // form reads them on opening.
        CaseRateWard ward;
        for (const char *column : {"EnableSaveButtonDischargeOrder", "isClearFinalDiag", "RequireNurseMedicalFee",
                                   "MultipleDxNurseCaseRate", "UseICDNurseDischarge", "IsAutoSavingOfDischargeOrderDateTime",
                                   "DOrderCaseRate"})
            ward.set(QLatin1String(column), on ? 1 : 0);
        // Cleared here so that the check inside the loop proves opening the form sets it.
        gDcrFromChart = false;
        runCaseRate([&](frmHBPSCaseRate &f) {
            // The title is built from the patient's name and the ID number 126016 that the ward
            // defaults to.
            QCOMPARE(f.windowTitle(), QStringLiteral("Discharge Order - OCAMPO, BABY GIRL MANALO (126016)"));
            QVERIFY(gDcrFromChart);
            // Command1[0] is the Save button; it is shown only with the settings on.
            QCOMPARE(f.Command1[0]->isVisible(), on);
            QCOMPARE(red(f.Frame3), on);
            QCOMPARE(red(f.Frame6), on);
            QCOMPARE(red(f.Frame4), on);
            QCOMPARE(red(f.frmGridPF), on);
            // with the diagnosis grid and nothing tagged, case rate 1 is the attending doctor's
            QCOMPARE(f.lblCase1->text(), on ? QStringLiteral("Attending Doctor:") : QStringLiteral("Case Rate 1 Doctor:"));
            QCOMPARE(f.lblcase2->text(), on ? QStringLiteral("Case Rate 2 Doctors:") : QStringLiteral("Case Rate 2 Doctor:"));
            QCOMPARE(f.Frame6->isVisible(), on);
            QCOMPARE(f.Frame3->isVisible(), !on);
            QCOMPARE(f.frmGridPF->isVisible(), on);
            QCOMPARE(f.frmNewOR->isVisible(), on);
            QCOMPARE(f.Frame4->isVisible(), !on);
            QVERIFY(f.Label4->isVisible()); // "With Operation?" stands beside its Yes/No on both forms
            // With every setting on, the order date and time are left to the form and cannot be
            // edited.
            QCOMPARE(f.dtpOrder->isEnabled(), !on);
            QCOMPARE(f.dtpOrderTime->isEnabled(), !on);
            if (on) {
                // The diagnosis grid has 9 columns and 10 rows.
                QCOMPARE(f.mshflxICD->Cols(), 9);
                QCOMPARE(f.mshflxICD->Rows(), 10); // the heading and nine blank rows
                QCOMPARE(f.mshflxICD->TextMatrix(0, 3), QStringLiteral("Description/Diagnosis"));
                // A zero width keeps column 0 out of view while the grid still holds it.
                QCOMPARE(f.mshflxICD->ColWidth(0), 0);
                QCOMPARE(f.flxRVS->TextMatrix(0, 7), QStringLiteral("Case Rate"));
                // Each of the three fee grids starts with its heading and one blank row, and the
                // amount sits in column 3.
                for (ui::FlexGrid *g : {f.mshflxPF, f.flxCaseRate1Dr, f.flxCaseRate2Dr}) {
                    QCOMPARE(g->Rows(), 2);
                    QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("Amount"));
                }
                // The typed entry boxes are hidden where the grids take their place.
                for (QLineEdit *e : {f.txtEntry, f.txtCase1Dr, f.txtCase2Dr, f.txtOREntry})
                    QVERIFY(!e->isVisible());
            }
        });
    }

    // No notice: "No", today as the earliest date, the auto label, Send on and Revoke off.
    void newOrder()
    {
        CaseRateWard ward;
        // A script with no expected boxes: verifyDone at the end fails if the form raised any
        // message.
        MessageScript none;
        // Only the date of the fixed clock is used; its time of day appears as 10:15:00 in the
        // checks.
        const QDate today = testsupport::kOrderNow.date();
        runCaseRate([&](frmHBPSCaseRate &f) {
            QVERIFY(!f.blnNoticeFound);
            QVERIFY(f.optWithOperation[1]->isChecked());
            for (QWidget *w : {static_cast<QWidget *>(f.dtpOperation), static_cast<QWidget *>(f.dtpOperTime),
                               static_cast<QWidget *>(f.txtOperation)})
                QVERIFY(!w->isEnabled());
            // Before any change, all three pickers start on today and allow no earlier date.
            for (QDateEdit *d : {f.dtpOrder, f.dtpBill, f.dtpOperation}) {
                QCOMPARE(d->date(), today);
                QCOMPARE(d->minimumDate(), today);
            }
            QCOMPARE(f.dtpOperation->maximumDate(), today);
            QCOMPARE(f.dtpOperTime->time(), QTime(10, 15, 0));
            QVERIFY(f.lblAuto->isVisible());
            QVERIFY(!f.dtpOrderTime->isVisible());
            QVERIFY(f.Command1[1]->isEnabled());
            QVERIFY(!f.cmdRevoke->isEnabled());
            // With no notice the first panel cell holds N001 and the notice-date cell stays empty.
            QCOMPARE(f.Panel[1]->text(), QStringLiteral("N001"));
            QCOMPARE(f.Panel[3]->text(), QString());
            QCOMPARE(f.Panel[5]->text(), QString());
            // The label is filled from a server reading rather than while the form opens, so the
            // check retries for up to 30 seconds.
            QTRY_COMPARE_WITH_TIMEOUT(f.lblServerDateTime->text(),
                     QStringLiteral(" SERVER DATE/TIME: ") + today.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 10:15:00 AM"), 30000);
            // an apostrophe is kept as typed; the remarks take capitals
            f.txtRemarks->setFocus();
            // The keys are typed rather than set, so the upper-casing on input is what the check
            // sees.
            QTest::keyClicks(f.txtRemarks, QStringLiteral("mom's car"));
            QCOMPARE(f.txtRemarks->toPlainText(), QStringLiteral("MOM'S CAR"));
            // "No" then "Yes": grey and off, then white and on
            f.optWithOperation[1]->click();
            // The light grey from this click differs from the system button colour a saved "NONE"
            // gets in savedNoOperation.
            QCOMPARE(backColor(f.txtOperation), ui::RGB(224, 224, 224));
            QVERIFY(!f.txtOperation->isEnabled());
            f.optWithOperation[0]->click();
            QCOMPARE(backColor(f.txtOperation), ui::RGB(255, 255, 255));
            QVERIFY(f.txtOperation->isEnabled() && f.dtpOperation->isEnabled() && f.dtpOperTime->isEnabled());
            // once changed, a picker runs from the admission date; the bill date has no latest
            f.dtpOrder->setFocus();
            f.dtpBill->setFocus(); // leaving the order date
            // A date after today is kept because the bill picker has no latest date once widened.
            f.dtpBill->setDate(today.addDays(1));
            QVERIFY(f.dtpOrder->minimumDate() < today);
            QCOMPARE(f.dtpOrder->maximumDate(), today);
            QVERIFY(f.dtpBill->minimumDate() < today);
            QVERIFY(f.dtpBill->maximumDate() > today);
            QCOMPARE(f.dtpBill->date(), today.addDays(1));
        });
        none.verifyDone();
    }

    // The buttons by the notice's status and client; "S" resets the dates to today and keeps
    // the texts.
    void buttonsByStatus_data()
    {
        // 126010 carries a notice saved as "S"; the other rows change 126014's notice to the given
        // status.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("revoke");
        QTest::addColumn<bool>("noticeDate");
        QTest::newRow("S") << "126010" << "S" << "" << true << true << false << false;
        // For example, "F" with client WEP leaves Save and Revoke on and Send off, and shows the
        // notice date in Panel[5].
        QTest::newRow("F at WEP") << "126014" << "F" << "WEP" << true << false << true << true;
        QTest::newRow("F elsewhere") << "126014" << "F" << "" << false << false << true << true;
        QTest::newRow("P elsewhere") << "126014" << "P" << "" << false << false << false << true;
        QTest::newRow("P at WEP") << "126014" << "P" << "WEP" << true << false << false << true;
        QTest::newRow("R") << "126014" << "R" << "" << true << true << false << false;
        QTest::newRow("another letter") << "126014" << "X" << "" << true << true << true << false;
    }
    void buttonsByStatus()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, status);
        QFETCH(QString, client);
        QFETCH(bool, save);
        QFETCH(bool, send);
        QFETCH(bool, revoke);
        QFETCH(bool, noticeDate);
        CaseRateWard ward(idNum);
        // The client name is written and reloaded before the status is set, so the form sees both
        // on opening.
        ward.set(QStringLiteral("ClientName"), client);
        ward.setStatus(idNum, status);
        const QDate today = testsupport::kOrderNow.date();
        runCaseRate([&](frmHBPSCaseRate &f) {
            QVERIFY(f.blnNoticeFound);
            QCOMPARE(f.Command1[0]->isEnabled(), save);
            QCOMPARE(f.Command1[1]->isEnabled(), send);
            QCOMPARE(f.cmdRevoke->isEnabled(), revoke);
            // A non-empty Panel[5] stands for a shown notice date.
            QCOMPARE(!f.Panel[5]->text().isEmpty(), noticeDate);
            QVERIFY(f.dtpOrderTime->isVisible());
            QVERIFY(!f.lblAuto->isVisible());
            // A saved notice keeps its texts but resets the order date and time to the fixed
            // clock.
            if (status == u"S") {
                QCOMPARE(f.txtRemarks->toPlainText(), QStringLiteral("FOR FINAL ANTIBIOTIC DOSE"));
                QCOMPARE(f.txtMedicalFees->toPlainText().left(11), QStringLiteral("DR. MENDOZA"));
                QCOMPARE(f.dtpOrder->date(), today);
                QCOMPARE(f.dtpBill->minimumDate(), today);
                QCOMPARE(f.dtpOrderTime->time(), QTime(10, 15, 0));
            } else {
                // the sent order with its circumcision: "Yes" and the saved operation
                QVERIFY(f.optWithOperation[0]->isChecked());
                QVERIFY(f.txtOperation->isEnabled());
                QCOMPARE(f.txtOperation->toPlainText(), QStringLiteral("CIRCUMCISION"));
                const db::Recordset rs = ward.conn().Query(
                    QStringLiteral("SELECT OrderedDate FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"), {idNum});
                // The pickers' date and time together must equal the stored OrderedDate to the
                // second.
                QCOMPARE(QDateTime(f.dtpOrder->date(), f.dtpOrderTime->time()), rs["OrderedDate"].toDateTime());
            }
        });
    }

    // A saved "NONE" shows no operation, greyed, with the saved date.
    void savedNoOperation()
    {
        CaseRateWard ward(QStringLiteral("126014"));
        // The notice's procedure text is replaced with "NONE" before the form opens, so the form
        // reads it from the table.
        ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET Procedures = 'NONE' WHERE IDNum = '126014'"));
        runCaseRate([&](frmHBPSCaseRate &f) {
            QVERIFY(f.optWithOperation[1]->isChecked());
            QVERIFY(!f.txtOperation->isEnabled() && !f.dtpOperation->isEnabled() && !f.dtpOperTime->isEnabled());
            // The saved "NONE" greys the box with the system button colour.
            QCOMPARE(backColor(f.txtOperation), ui::SysColor::ButtonFace);
            QVERIFY(f.chkNoOperation->isChecked());
            QCOMPARE(f.txtOperation->toPlainText(), QStringLiteral("NONE"));
            const db::Recordset rs = ward.conn().Query(
                QStringLiteral("SELECT OperationDate FROM STATION.tbNurseDischargeNotice WHERE IDNum = '126014'"));
            // Date and time come from the single stored OperationDate.
            QCOMPARE(f.dtpOperation->date(), rs["OperationDate"].toDateTime().date());
            QCOMPARE(f.dtpOperTime->time(), rs["OperationDate"].toDateTime().time());
        });
    }

    // A processing sheet already forwarded: the form says so and closes after about a second.
    void forwardedCloses()
    {
        CaseRateWard ward(QStringLiteral("126018"));
        MessageScript boxes;
        // The text is matched as the form shows it, backtick included.
        boxes.ok(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."));
        frmHBPSCaseRate f;
        QElapsedTimer clock;
        clock.start();
        // exec is called directly because the form closes by itself; the result must be Rejected.
        QCOMPARE(f.exec(), int(QDialog::Rejected));
        // At least 800 ms allows some slack below the one-second delay before closing.
        QVERIFY(clock.elapsed() >= 800);
        boxes.verifyDone();
    }

    // The server clock: each tick reads it; a failing reading is told once until one succeeds.
    void serverClock()
    {
        CaseRateWard ward;
        MessageScript boxes;
        runCaseRate([&](frmHBPSCaseRate &f) {
            // The fixed server time moves 61 seconds past 10:15:00, so a fresh reading shows
            // 10:16:01.
            ward.conn().setFixedServerTime(testsupport::kOrderNow.addSecs(61));
            // Waiting until no background read is pending keeps an earlier reading from landing
            // after the tick.
            QTRY_VERIFY_WITH_TIMEOUT(!BackgroundReadsPending(), 30000);
            // The timer's slot is called directly instead of waiting for the timer to fire.
            f.tmrServerDateTime_Timer();
            QTRY_VERIFY_WITH_TIMEOUT(f.lblServerDateTime->text().endsWith(QStringLiteral(" 10:16:01 AM")), 30000);
        });
        // A successful reading raises no box, so the empty script must end untouched.
        boxes.verifyDone();
    }

    // The discharge sheet of the chart's admission: the newer form or the older by the setting.
    void dischargeMedication_data()
    {
        // The NewDischargeMedication parameter "1" opens the newer sheet and "0" the older one,
        // matched by class name.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("form");
        QTest::newRow("newer") << "1" << "frmDCRInstructionMedicationSheetNew";
        QTest::newRow("older") << "0" << "frmDCRInstructionMedicationSheet";
    }
    void dischargeMedication()
    {
        QFETCH(QString, setting);
        QFETCH(QString, form);
        CaseRateWard ward(QStringLiteral("126014"));
        ward.setParameter(QStringLiteral("NewDischargeMedication"), setting);
        testsupport::ModalScript modals;
        MessageScript boxes;
        bool chartsAdmission = false;
        // The case-rate form must open first; the click on its medication button then opens the
        // sheet expected next.
        modals.expect("frmHBPSCaseRate", [](QDialog &d) { static_cast<frmHBPSCaseRate &>(d).btnDischargeMedication->click(); })
            .expect(qPrintable(form), [&](QDialog &d) {
                // Read while the sheet is open, so it shows the flag the sheet was opened with.
                chartsAdmission = gDcrFromChart;
                // Only the newer sheet has tabDcr; with it, the second tab must also be current.
                if (auto *sheet = qobject_cast<frmDCRInstructionMedicationSheetNew *>(&d))
                    chartsAdmission = chartsAdmission && sheet->tabDcr->currentIndex() == 1;
            });
        frmHBPSCaseRate f;
        f.exec();
        modals.verifyDone();
        QVERIFY(chartsAdmission);
    }

    // Search button 2 with row 5 at the top acts on row 7.
    void searchButtonRow()
    {
        CaseRateWard ward;
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        testsupport::ModalScript modals;
        modals.expect("frmHBPSCaseRate", [](QDialog &d) {
            auto &f = static_cast<frmHBPSCaseRate &>(d);
            // Thirty rows let the view scroll far enough for row 5 to become the top row.
            f.mshflxICD->setRows(30);
            // A zero wait runs pending events so the view takes the new row count before
            // scrolling.
            QTest::qWait(0); // the view takes its new rows
            f.mshflxICD->setTopRow(5);
            QCOMPARE(f.mshflxICD->TopRow(), 5);
            f.txtDiagEntry->setText(QStringLiteral("P22"));
            // Button 2 with row 5 at the top gives 5 + 2 = row 7.
            f.cmdICDSearch_Click(2);
            QCOMPARE(f.mshflxICD->Row(), 7);
            // Column 3 is the grid's description column.
            QCOMPARE(f.mshflxICD->Col(), 3);
            // The column is looked up by its name "ICD" through the layout table rather than by
            // number.
            QCOMPARE(caseRateDiagnosisColumns().text(*f.mshflxICD, 7, "ICD"), QStringLiteral("P59.9"));
        });
        // the empty keyword offers the whole list, case rates first
        modals.expect("components::frmCodeSearch", [](QDialog &d) {
            auto &w = static_cast<components::frmCodeSearch &>(d);
            // Row 3 of the offered list holds P59.9 in column 1.
            QCOMPARE(w.grdList->TextMatrix(3, 1), QStringLiteral("P59.9"));
            w.grdList->setRow(3);
            // Return picks the row, and its code lands in row 7.
            QTest::keyClick(w.grdList, Qt::Key_Return);
        });
        frmHBPSCaseRate f;
        f.exec();
        modals.verifyDone();
    }

    // A second case rate is possible once any row's package allows one: RVS code first.
    void secondCaseRateDiagnosis()
    {
        CaseRateWard ward;
        ward.set(QStringLiteral("UseICDNurseDischarge"), 1);
        runCaseRate([&](frmHBPSCaseRate &f) {
            // P59.9 alone in row 1 does not allow a second case rate.
            f.mshflxICD->setTextMatrix(1, 1, QStringLiteral("P59.9"));
            QVERIFY(!f.HasSecondCaseRateDiagnosis());
            // its procedure's package decides, not its diagnosis's
            f.mshflxICD->setTextMatrix(2, 1, QStringLiteral("P22.0"));
            f.mshflxICD->setTextMatrix(2, 2, QStringLiteral("54160"));
            QVERIFY(!f.HasSecondCaseRateDiagnosis());
            f.mshflxICD->setTextMatrix(2, 2, QString());
            // With the RVS cleared, row 2's diagnosis decides, and that allows a second case rate.
            QVERIFY(f.HasSecondCaseRateDiagnosis());
        });
    }
};

NURSERY_TEST(CaseRateFormTest)
#include "CaseRateFormTest.moc"
