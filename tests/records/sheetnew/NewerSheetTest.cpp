/*
 * Qt tests that drive the discharge instructions and medications sheet dialog against the
 * NewerSheetDatabase fixture and check what a nurse would see and what gets stored. Each test
 * opens the form in one of two ways. From a chart it is given an admission number; from the list a
 * row is picked and double-clicked through listRow and pick. ProcedureCalls catches named stored
 * procedures so a test can count writes, read their arguments or make a call throw, and
 * MessageScript lists the message boxes a step must raise. Every class's cleanup unloads all forms
 * so no window carries over into the next test.
 */
#include "components/search/CodeSearch.h"
#include "foundation/Globals.h"
#include "foundation/search/frmSearchHCP.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/DbError.h"
#include "platform/ui/GridColumns.h"
#include "records/HomeCarePlanTab.h"
#include "records/SheetFixture.h"
#include "records/sheetnew/NewerSheetFixture.h"
#include "records/SheetList.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using testsupport::MessageScript;
using testsupport::NewerSheetDatabase;
using testsupport::retype;
using testsupport::ProcedureCalls;
using testsupport::SheetDatabase;
using testsupport::validateAs;
using Sheet = frmDCRInstructionMedicationSheetNew;

namespace {

// The plan save procedure that ProcedureCalls watches, both to capture the argument list of each
// write and to make a write fail.
const QString kPlanWrite = QStringLiteral("STATION.Save_Nurse_HomeCarePlan");
// The sheet read procedure, replaced in the diet test with a recordset of a different shape.
const QString kSheetRead = QStringLiteral("STATION.sp_Nurse_Get_DischargeInstructions_MedicationsSheet");

// Forwards to the fixture. With fromChart true the form opens for idNum as from a chart; with
// false it opens on the list and idNum stays empty.
std::unique_ptr<Sheet> opened(bool fromChart, const QString &idNum = QString())
{
    return testsupport::openedSheet(fromChart, idNum);
}

// Scans data rows from 1 up and skips row 0. Returns 0 when no row matches, which callers read as
// "not listed" because data rows start at 1. For example, the blank row of an empty list has an
// empty IDNum, so looking up "126014" returns 0.
int listRow(const Sheet &f, const QString &idNum)
{
    for (int r = 1; r < f.mshFlexDcrList->Rows(); ++r)
        if (sheetListColumns().text(*f.mshFlexDcrList, r, "IDNum") == idNum)
            return r;
    return 0;
}

// On a missing IDNum, QVERIFY2 records the failure with that number as its message and returns
// from this helper only.
void pick(Sheet &f, const QString &idNum)
{
    const int row = listRow(f, idNum);
    QVERIFY2(row > 0, qPrintable(idNum));
    // Selecting the row first matters: the DblClick the form reacts to acts on whatever row is
    // current.
    f.mshFlexDcrList->setRow(row);
    emit f.mshFlexDcrList->DblClick();
}

// Uses isHidden rather than isVisible because most tests never show the dialog. isVisible would be
// false for every label of an unshown window, so the check would say nothing.
bool shown(const QLabel *l)
{
    return !l->isHidden();
}

} // namespace

class NewerSheetModesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // Chart rows expect the sheet tabs on, the list tab off and printing only when draft print is
    // allowed. The unknown admission 999999 opens with blank number fields. List rows expect tab
    // 0, only the list enabled, and printing whatever the flag says.
    void tabsAndOptionsByMode_data()
    {
        QTest::addColumn<bool>("fromChart");
        QTest::addColumn<bool>("allowDraftPrint");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("listOn");
        QTest::addColumn<bool>("sheetOn");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("shownIdNum");
        QTest::newRow("chart, draft") << true << false << "126014" << 1 << false << true << false << "126014";
        QTest::newRow("chart, print allowed") << true << true << "126014" << 1 << false << true << true << "126014";
        QTest::newRow("chart, unknown admission") << true << false << "999999" << 1 << false << true << false << "";
        QTest::newRow("list") << false << false << "" << 0 << true << false << true << "";
        QTest::newRow("list, print allowed") << false << true << "" << 0 << true << false << true << "";
    }
    void tabsAndOptionsByMode()
    {
        QFETCH(bool, allowDraftPrint);
        QFETCH(bool, print);
        // The fixture's flag feeds printArrangement in chart mode; in list mode the expected print
        // is true both ways.
        NewerSheetDatabase t(allowDraftPrint);
        MessageScript none; // no box of any kind
        QFETCH(bool, fromChart);
        QFETCH(QString, idNum);
        const auto g = opened(fromChart, idNum);
        QCOMPARE(g->windowTitle(), QString());
        QTEST(g->tabDcr->currentIndex(), "current");
        QTEST(g->tabDcr->isTabEnabled(0), "listOn");
        QTEST(g->tabDcr->isTabEnabled(1), "sheetOn");
        QTEST(g->tabDcr->isTabEnabled(2), "sheetOn");
        // The Save & Print labels show exactly when printing is arranged and the Save As Draft
        // labels show exactly when it is not, so one of the two pairs is always visible. Close
        // shows in every mode.
        QCOMPARE(g->printArrangement(), print);
        QCOMPARE(shown(g->lblHomeCare[Sheet::SaveAndPrint]), print);
        QCOMPARE(shown(g->lblExit[Sheet::SaveAndPrint]), print);
        QCOMPARE(shown(g->lblHomeCare[Sheet::SaveAsDraft]), !print);
        QCOMPARE(shown(g->lblExit[Sheet::SaveAsDraft]), !print);
        QVERIFY(shown(g->lblHomeCare[Sheet::Close]) && shown(g->lblExit[Sheet::Close]));
        QTEST(g->txtIDnum->text(), "shownIdNum");
        QTEST(g->plan->txtAdmNum->text(), "shownIdNum");
        // The list mode and the unknown chart admission have no loaded admission, so the sheet and
        // plan fields stay empty.
        if (!fromChart || idNum == QLatin1String("999999")) {
            QVERIFY(g->txtDCRInstructions->toPlainText().isEmpty());
            QVERIFY(g->plan->txtName->text().isEmpty());
            // no admission to file a plan under: neither save asks or writes
            ProcedureCalls writes(kPlanWrite);
            // Both the print and the draft variant are called, and the plan write procedure must
            // see no call from either.
            g->SaveHomeCarePlan(true);
            g->SaveHomeCarePlan(false);
            QVERIFY(writes.calls.isEmpty());
        }
        // The script was given no boxes, so any message raised while opening or saving fails here.
        none.verifyDone();
    }

    void chartFillReadsThePatientComponent()
    {
        NewerSheetDatabase t;
        const auto f = opened(true, QStringLiteral("126014"));
        // The expected values come from validating the same admission through the global patient
        // search the form also uses.
        QVERIFY(gPatientSearch->ValidateAdmission(QStringLiteral("126014")));
        const components::AdmissionRecord &adm = gPatientSearch->Admission;
        // The name is built as "Last, First Middle" with each part trimmed, so stray padding from
        // the patient record never reaches the box.
        QCOMPARE(f->plan->txtName->text(),
                 adm.Patient.Lastname.trimmed() + ", " + adm.Patient.FirstName.trimmed() + ' ' + adm.Patient.MiddleName.trimmed());
        // the date and the time each in its own box, as from the list
        QCOMPARE(f->txtADMDate->text(), QLocale::c().toString(adm.AdmissionDate, QStringLiteral("MM/dd/yyyy")));
        // With the C locale the time reads like 02:30:00 PM whatever the machine's locale.
        QCOMPARE(f->txtADMTime->text(), QLocale::c().toString(adm.AdmissionDate, QStringLiteral("hh:mm:ss AP")));
        QVERIFY(!f->txtDCRInstructions->toPlainText().isEmpty()); // the stored sheet
        QVERIFY(!f->plan->txtActivityLevel->toPlainText().isEmpty()); // the stored plan
        // The plan's doctor box is filled from the same value as the sheet's check-up box.
        QCOMPARE(f->plan->txtDoc->text(), f->txtCheckUp->text());
        // the sheet's tab names the chart's baby
        QVERIFY(f->lblPatient->isVisibleTo(f.get()));
        QVERIFY2(f->lblPatient->text().contains(adm.Patient.Lastname.trimmed()), qPrintable(f->lblPatient->text()));
        // the doubled ampersands of the captions show as one
        QCOMPARE(f->lblInfo->text(), QStringLiteral("Discharge Instructions & Medications Sheet / Home Care Plan"));
        // Index 0 is Close, 1 is Save & Print and 2 is Save As Draft.
        QCOMPARE(QStringList({f->lblHomeCare[0]->text(), f->lblHomeCare[1]->text(), f->lblHomeCare[2]->text()}),
                 QStringList({"Close", "Save & Print", "Save As Draft"}));
    }
};

class NewerSheetListTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // Column 0 is skipped. Every other cell takes its fore colour from the discharge status and
    // its back colour from row parity. For example, row 3 gives 3 % 2 = 1, so kOddRow; row 4 gives
    // kEvenRow.
    void coloursByDischargeAndAlternatingRows()
    {
        NewerSheetDatabase t;
        const auto f = opened(false);
        const ui::FlexGrid &g = *f->mshFlexDcrList;
        QCOMPARE(g.Cols(), 9);
        for (const auto &[idNum, fore] : {std::pair{"126008", kForDischarge}, std::pair{"126014", kForDischarge},
                                          std::pair{"126018", kDischarged}}) {
            // The rows are looked up by IDNum, so the check does not depend on the order the list
            // is sorted in.
            const int r = listRow(*f, QLatin1String(idNum));
            QVERIFY2(r > 0, idNum);
            for (int c = 1; c < g.Cols(); ++c) {
                QCOMPARE(g.CellForeColor(r, c), fore);
                QCOMPARE(g.CellBackColor(r, c), r % 2 ? kOddRow : kEvenRow);
            }
        }
    }

    void emptyListIsOneBlankDisabledRow()
    {
        NewerSheetDatabase t;
        // Removing every notice and clearing every DcrDate leaves no patient to list.
        t.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeNotice"));
        t.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = NULL"));
        const auto f = opened(false);
        // Two rows means row 0 plus one blank data row, which keeps the grid in shape while it is
        // disabled.
        QCOMPARE(f->mshFlexDcrList->Rows(), 2);
        QVERIFY(!f->mshFlexDcrList->isEnabled());
        // The blank row still takes the for-discharge colour.
        QCOMPARE(f->mshFlexDcrList->CellForeColor(1, 1), kForDischarge);
        // Double-clicking the blank row must not open the sheet tabs, since no admission is behind
        // it.
        f->mshFlexDcrList->setRow(1);
        emit f->mshFlexDcrList->DblClick();
        QVERIFY(!f->tabDcr->isTabEnabled(1));
        QVERIFY(!f->tabDcr->isTabEnabled(2));
    }

    void pickOfAPatientNeverSaved()
    {
        NewerSheetDatabase t;
        const auto f = opened(false);
        const ui::FlexGrid &g = *f->mshFlexDcrList;
        const int r = listRow(*f, QStringLiteral("126018"));
        // The admission date is read from the list before the pick, so the list's value is the one
        // the sheet must match.
        const QDateTime admitted = ui::parseDate(sheetListColumns().text(g, r, "AdmDate"));
        pick(*f, QStringLiteral("126018"));
        // A pick moves to tab 1 and enables the plan tab even when nothing was ever saved for the
        // patient.
        QCOMPARE(f->tabDcr->currentIndex(), 1);
        QVERIFY(f->tabDcr->isTabEnabled(2));
        QCOMPARE(f->txtIDnum->text(), QStringLiteral("126018"));
        QCOMPARE(f->plan->txtAdmNum->text(), QStringLiteral("126018"));
        // The tab's patient label takes the trimmed list name, and the plan's name box copies that
        // label.
        QCOMPARE(f->lblPatient->text(), sheetListColumns().text(g, r, "PatientName").trimmed());
        QCOMPARE(f->plan->txtName->text(), f->lblPatient->text());
        // the date alone after a pick
        QCOMPARE(f->txtADMDate->text(), QLocale::c().toString(admitted, QStringLiteral("MM/dd/yyyy")));
        QCOMPARE(f->txtADMTime->text(), QLocale::c().toString(admitted, QStringLiteral("hh:mm:ss AP")));
        QVERIFY(!f->txtDcrDate->text().isEmpty());
    }

    void sheetWithAndWithoutDietAndAnUndatedCheckUp()
    {
        NewerSheetDatabase t;
        // Gives 126014 a diet and a check-up text that is not a date.
        t.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeSheet SET Diet = 'SOFT', CheckUpInOn = 'next week' WHERE IDNum = '126014'"));
        {
            // The braces end this form's lifetime before the second one opens for the same
            // admission.
            const auto f = opened(true, QStringLiteral("126014"));
            QCOMPARE(f->txtDiet->text(), QStringLiteral("SOFT"));
            // not a date: shown as stored, never replaced by the server's day
            QCOMPARE(f->txtFollowUpText->text(), QStringLiteral("next week"));
            // A check-up that does not parse as a date stays as text and the date picker is
            // hidden, so the server's date never replaces it.
            QVERIFY(f->dtpFollowUp->isHidden());
        }
        // a database whose procedure has no Diet column, and Null Age and TransNum
        ProcedureCalls noDiet(kSheetRead, [](db::Connection &, const QVariantList &) {
            // This recordset has no Diet column and a null Age and TransNum. The form must leave
            // those boxes empty rather than fail. CheckUpInOn "01/15/2027" is read month first
            // into 15 January 2027, and CheckUpTo feeds the plan's doctor.
            return db::Recordset({QStringLiteral("CivilStatus"), QStringLiteral("Sex"), QStringLiteral("Age"), QStringLiteral("physician"),
                                  QStringLiteral("FinalDiagnosis"), QStringLiteral("Instructions"), QStringLiteral("Medications"),
                                  QStringLiteral("CheckUpTo"), QStringLiteral("CheckUpInOn"), QStringLiteral("TransNum")},
                                 {{QStringLiteral("S"), QStringLiteral("F"), QVariant(), QStringLiteral("DR"), QStringLiteral("DX"),
                                   QStringLiteral("Keep warm"), QString(), QStringLiteral("DR. O'NEIL"), QStringLiteral("01/15/2027"),
                                   QVariant()}});
        });
        const auto f = opened(true, QStringLiteral("126014"));
        QVERIFY(f->txtDiet->text().isEmpty());
        QVERIFY(f->txtAge->text().isEmpty());
        QCOMPARE(f->txtDCRInstructions->toPlainText(), QStringLiteral("Keep warm"));
        QCOMPARE(f->dtpFollowUp->date(), QDate(2027, 1, 15));
        QCOMPARE(f->plan->txtDoc->text(), QStringLiteral("DR. O'NEIL"));
    }

    void failingListReadShowsTheNoticeAndStaysOpen()
    {
        NewerSheetDatabase t;
        ProcedureCalls broken(QStringLiteral("STATION.sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                              [](db::Connection &, const QVariantList &) -> db::Recordset {
                                  // Throwing from the list read makes the form show the error text
                                  // in an OK box. The form still opens, and with no list the sheet
                                  // tabs stay disabled.
                                  throw db::DbError(db::DbError::Statement, QStringLiteral("list gone"));
                              });
        MessageScript script;
        script.ok(QStringLiteral("list gone"));
        const auto f = opened(false);
        script.verifyDone();
        QVERIFY(!f->tabDcr->isTabEnabled(1));
    }
};

// Two babies on the list: nothing of the first may reach the second's screen or save.
class NewerSheetTwoPatientsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // The first baby's sheet and plan are loaded and edited by hand, then the second is picked
    // from the list tab.
    void pickingAnotherBabyClearsEverything()
    {
        NewerSheetDatabase t;
        const auto f = opened(false);
        HomeCarePlanTab &p = *f->plan;
        pick(*f, QStringLiteral("126014"));
        QVERIFY(!f->txtDCRInstructions->toPlainText().isEmpty());
        QVERIFY(!p.txtActivityLevel->toPlainText().isEmpty());
        retype(p.txtGuardian, QStringLiteral("A's mother"));
        retype(f->txtFinalDiagnosis, QStringLiteral("A's diagnosis"));
        f->tabDcr->setCurrentIndex(0);
        t.stillInTheHouse(QStringLiteral("126018")); // listed as discharged today, saved while still in
        pick(*f, QStringLiteral("126018"));
        // Every text box of both tabs must be empty after the second pick, and every date edit
        // must be back to the server's date.
        for (QTextEdit *box : {f->txtDCRInstructions, f->txtFinalDiagnosis, p.txtActivityLevel, p.txtDietInstructions, p.txtTreatments,
                               p.txtObserve, p.txtConsideration})
            QVERIFY2(box->toPlainText().isEmpty(), qPrintable(box->objectName()));
        for (QLineEdit *box : {f->txtCheckUp, f->txtDiet, p.txtSearch, p.txtDescID, p.txtDoc,
                               p.txtReceivedBy, p.txtGuardian, p.txtDiscNurse})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        for (QDateEdit *d : {f->dtpFollowUp, p.dtDocDate, p.dtReceivedDate})
            QCOMPARE(d->date(), gServerDate.date());

        // The save that follows must go out for the second baby only.
        ProcedureCalls writes(kPlanWrite);
        // Sets the user the save validates as. Later tests show this N001 stored as the plan's
        // UserID.
        validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
        MessageScript script;
        script.ok(QStringLiteral("Home care plan successfully saved."));
        QTest::mouseClick(f->lblHomeCare[Sheet::SaveAndPrint], Qt::LeftButton);
        script.verifyDone();
        // Exactly one write, whose first argument is the second baby's number. Positions 4 to 10
        // and 14 must carry no text, so nothing typed for the first baby is passed on.
        QCOMPARE(writes.calls.size(), 1);
        const QVariantList &a = writes.calls[0];
        QCOMPARE(a.value(0).toString(), QStringLiteral("126018"));
        for (int i = 4; i <= 10; ++i)
            QVERIFY2(a.value(i).toString().isEmpty(), qPrintable(QString::number(i)));
        QVERIFY(a.value(14).toString().isEmpty());
    }
};

class NewerSheetPlanTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // Tab 2 is the plan tab. The four signature-side boxes are recorded before the template is
    // applied.
    void templateFillsSevenBoxesAndLeavesTheRest()
    {
        NewerSheetDatabase t;
        const auto f = opened(true, QStringLiteral("126014"));
        HomeCarePlanTab &p = *f->plan;
        f->tabDcr->setCurrentIndex(2);
        const QStringList kept{p.txtDoc->text(), p.txtReceivedBy->text(), p.txtGuardian->text(), p.txtDiscNurse->text()};
        retype(p.txtSearch, QStringLiteral("hyper"));
        // The search box upper-cases what is typed into it.
        QCOMPARE(p.txtSearch->text(), QStringLiteral("HYPER"));
        // The handler is registered before Return because the picker is modal: the keyClick blocks
        // until the handler double-clicks row 1 and the picker closes.
        testsupport::whenShown([] {
            auto *picker = qobject_cast<frmSearchHCP *>(QApplication::activeModalWidget());
            QVERIFY(picker);
            picker->grdDispWindow->setRow(1);
            emit picker->grdDispWindow->DblClick();
        });
        QTest::keyClick(p.txtSearch, Qt::Key_Return);
        // Row 1 of the picker is template HCP02, which fills the treatments box. The four recorded
        // boxes must come through unchanged.
        QCOMPARE(p.txtDescID->text(), QStringLiteral("HCP02"));
        QCOMPARE(p.txtTreatments->toPlainText(), QStringLiteral("Continue home phototherapy as instructed."));
        QCOMPARE(QStringList({p.txtDoc->text(), p.txtReceivedBy->text(), p.txtGuardian->text(), p.txtDiscNurse->text()}), kept);
    }

    void draftStoresAndClosesWithoutAReport()
    {
        NewerSheetDatabase t;
        const auto f = opened(true, QStringLiteral("126008"));
        HomeCarePlanTab &p = *f->plan;
        // The trailing spaces must be trimmed away, while the apostrophes in both values must be
        // stored unchanged.
        retype(p.txtObserve, QStringLiteral("O'Brien's  "));
        retype(p.txtGuardian, QStringLiteral("Ma'am Cruz"));
        validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
        MessageScript script;
        script.ok(QStringLiteral("Home care plan successfully saved."));
        QTest::mouseClick(f->lblHomeCare[Sheet::SaveAsDraft], Qt::LeftButton);
        script.verifyDone();
        // A successful draft accepts the dialog and opens no report.
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QVERIFY(t.reports.opened.isEmpty());
        QCOMPARE(t.text(QStringLiteral("SELECT whattoobserve || '|' || guardianname FROM STATION.tbNurseHomeCarePlan WHERE IDNum = ?"),
                        {QStringLiteral("126008")}),
                 QStringLiteral("O'Brien's|Ma'am Cruz"));
    }

    void saveAndPrintPreviewsThenCloses()
    {
        // True allows draft print, so Save & Print is offered from the chart.
        NewerSheetDatabase t(true);
        const auto f = opened(true, QStringLiteral("126008"));
        validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
        MessageScript script;
        script.ok(QStringLiteral("Home care plan successfully saved."));
        QTest::mouseClick(f->lblHomeCare[Sheet::SaveAndPrint], Qt::LeftButton);
        script.verifyDone();
        QCOMPARE(f->result(), int(QDialog::Accepted));
        // One report preview opens, given the trimmed company name, the first address line and the
        // admission number as its values.
        QCOMPARE(t.reports.opened, QStringList({QStringLiteral("NurseHomeCarePlan.RPT")}));
        QCOMPARE(t.reports.values[0], QVariantList({gCompany.trimmed(), gAddress1.trimmed(), QStringLiteral("126008")}));
        QCOMPARE(t.reports.shown[0].caption, QStringLiteral("Home Care Plan"));
        // an empty plan is stored as it stands
        QCOMPARE(t.text(QStringLiteral("SELECT COALESCE(Activitylevel, '') || '|' || UserID FROM STATION.tbNurseHomeCarePlan WHERE IDNum = ?"),
                        {QStringLiteral("126008")}),
                 QStringLiteral("|N001"));
    }

    void failingWriteWarnsAndKeepsTheForm()
    {
        NewerSheetDatabase t;
        // Every plan write throws here, so no row can be stored.
        ProcedureCalls writes(kPlanWrite, [](db::Connection &, const QVariantList &) -> db::Recordset {
            throw db::DbError(db::DbError::Statement, QStringLiteral("disk full"));
        });
        const auto f = opened(true, QStringLiteral("126008"));
        // The form is shown so that isVisible afterwards tells whether the failed save closed it.
        f->show();
        retype(f->plan->txtObserve, QStringLiteral("Typed by the nurse"));
        validateAs(QStringLiteral("N001"), QStringLiteral("nicu"));
        MessageScript script;
        script.ok(QStringLiteral("disk full"));
        QTest::mouseClick(f->lblHomeCare[Sheet::SaveAsDraft], Qt::LeftButton);
        script.verifyDone();
        // The error text appears in a box titled Warning. The form stays open with the nurse's
        // text, and no report is opened.
        QCOMPARE(script.last().title, QStringLiteral("Warning"));
        QVERIFY(f->isVisible());
        QVERIFY(t.reports.opened.isEmpty());
        QCOMPARE(f->plan->txtObserve->toPlainText(), QStringLiteral("Typed by the nurse"));
        QCOMPARE(t.text(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseHomeCarePlan WHERE IDNum = '126008'"), {}), QStringLiteral("0"));
    }

    void doctorLookUpsMoveTheFocusByTheirRule()
    {
        NewerSheetDatabase t;
        // A real code search on the test connection is installed as the global the form uses. It
        // is cleared at the end because this local object dies with the test.
        components::clsCodeSearch search;
        search.InitConnection(t.conn(), QString());
        gCodeSearch = &search;
        const auto f = opened(true, QStringLiteral("126008"));
        f->show();
        // An active window is needed before the focus checks below mean anything.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        // Registers the handler for the next lookup list: Escape closes it with nothing chosen,
        // and Return on row 1 takes that row.
        const auto choose = [](bool take) {
            testsupport::whenShown([take] {
                auto *list = qobject_cast<components::frmCodeSearch *>(QApplication::activeModalWidget());
                QVERIFY(list);
                if (!take)
                    return QTest::keyClick(list->grdList, Qt::Key_Escape);
                list->grdList->setRow(1);
                QTest::keyClick(list->grdList, Qt::Key_Return);
            });
        };
        struct Case {
            const char *name;
            QWidget *box;
            bool choose, stays;
        };
        // The two boxes follow opposite rules. The check-up box keeps the focus after a doctor is
        // chosen and gives it up when none is; the plan's doctor box moves on after a choice and
        // stays when nothing is chosen.
        for (const Case &c : {Case{"check-up, chosen", f->txtCheckUp, true, true}, Case{"check-up, none", f->txtCheckUp, false, false},
                              Case{"plan doctor, chosen", f->plan->txtDoc, true, false},
                              Case{"plan doctor, none", f->plan->txtDoc, false, true}}) {
            // Each box is brought onto its page first; the plan doctor also needs SSTab1's page 1.
            f->tabDcr->setCurrentIndex(c.box == f->txtCheckUp ? 1 : 2);
            if (c.box == f->plan->txtDoc)
                f->plan->SSTab1->setCurrentIndex(1);
            auto *box = static_cast<QLineEdit *>(c.box);
            // Each case starts from an empty box.
            retype(box, QString());
            choose(c.choose);
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY2((f->focusWidget() == box) == c.stays, c.name); // the window's own, active or not
            // A chosen doctor is written into the box in a form that contains ", ".
            if (c.choose)
                QVERIFY2(box->text().contains(QStringLiteral(", ")), c.name);
        }
        gCodeSearch = nullptr;
    }
};

// Each test class is registered with the suite. The moc include is needed because the Q_OBJECT
// classes are declared in this .cpp file.
NURSERY_TEST(NewerSheetModesTest)
NURSERY_TEST(NewerSheetListTest)
NURSERY_TEST(NewerSheetTwoPatientsTest)
NURSERY_TEST(NewerSheetPlanTest)
#include "NewerSheetTest.moc"
