/*
 * Drives the discharge instructions and medications sheet and its home care plan tab through their
 * widgets against the seeded demo hospital, checking what each mode shows and what each save
 * writes. Each test builds a SheetDatabase with a client name (the rows below pair ZOR with list
 * mode and DEMO with chart mode), puts an admission in the current chart, sets gDcrFromChart, and
 * only then constructs the form. Actions are simulated clicks and keys; MessageScript answers the
 * message boxes in order, while validateAs or a ModalPoll deals with the sign-in dialog. Server
 * writes are observed through ProcedureCalls, which records every call of a named procedure and
 * can swap in a throwing body, and reports are recorded rather than previewed.
 */
#include "components/search/CodeSearch.h"
#include "foundation/Globals.h"
#include "foundation/search/frmSearchHCP.h"
#include "platform/db/DbError.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/LabelButtons.h"
#include "records/HomeCarePlanTab.h"
#include "records/SheetFixture.h"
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
using testsupport::ModalPoll;
using testsupport::ProcedureCalls;
using testsupport::SheetDatabase;
using testsupport::validateAs;

namespace {

// The procedure behind the sheet's Save & Print; wrapping it in ProcedureCalls lets a test count
// the writes and read their argument lists.
const QString kWrite = QStringLiteral("STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet");
// Password given with user N001 in each sign-in a test expects to pass.
const QString kPassword = QStringLiteral("nicu");

// The sheet's Exit and Save & Print controls are labels with no click() slot, so a real mouse
// press is how a save gets triggered.
void clickLabel(QLabel *label)
{
    QTest::mouseClick(label, Qt::LeftButton);
}

// Types into a box as the nurse does: everything in it selected first, then the keys.
void retype(QWidget *box, const QString &text)
{
    // Focus comes first so the key events reach this box. Ctrl+A and Delete then clear the old
    // text, so the box ends up holding exactly `text` (for example "Changed" replaces the seeded
    // instructions instead of being appended to them).
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    // Typing key by key rather than calling setText runs the box's own key handling, which is why
    // txtSearch shows "HYPER" after "hyper" is typed.
    QTest::keyClicks(box, text);
}

// Leaves every validation dialog with Esc.
ModalPoll *refuseValidations()
{
    // The poll acts only on the validation dialog's single instance and leaves message boxes to
    // MessageScript. The caller owns the returned poll and holds it in a unique_ptr, so the
    // refusing stops when the test ends.
    return new ModalPoll([](QWidget *w) {
        if (w == &frmTransaction_UserValidation::instance())
            QTest::keyClick(w, Qt::Key_Escape);
    });
}

} // namespace

// Checks how the client name and gDcrFromChart together decide which tabs are visible, which tab
// is current and which save controls are enabled.
class DischargeSheetModesTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after every test function and after every data row, so no form from one
    // case is still loaded in the next.
    void cleanup() { ui::unloadAll(); }

    // Rows are keyed by client, caller and the admission put in the current chart: empty means
    // none is open, and 999999 is written in directly. The expected columns are: list tab visible,
    // current tab index, entry tab enabled, plan tab enabled, sheet save enabled, and both plan
    // saves enabled.
    void tabsByClientAndCaller_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("fromChart");
        QTest::addColumn<QString>("chart"); // the admission the chart holds
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("entryOn");
        QTest::addColumn<bool>("planOn");
        QTest::addColumn<bool>("sheetSaves");
        QTest::addColumn<bool>("planSaves");
        QTest::newRow("list mode, chart") << "ZOR" << true << "126014" << true << 0 << false << true << false << true;
        QTest::newRow("list mode, main window") << "ZOR" << false << "" << true << 0 << false << false << false << false;
        QTest::newRow("chart mode, chart") << "DEMO" << true << "126014" << false << 1 << true << true << true << true;
        QTest::newRow("chart mode, main window, no chart") << "DEMO" << false << "" << false << 1 << true << false << false << false;
        // Opened from the main window while a chart is open, the sheet can still save, but the
        // plan tab and its buttons stay off.
        QTest::newRow("chart mode, main window, chart open") << "DEMO" << false << "126014" << false << 1 << true << false << true << false;
        // An admission the hospital lacks still enables both tabs, yet neither the sheet nor the
        // plan can be saved.
        QTest::newRow("chart mode, unknown admission") << "DEMO" << true << "999999" << false << 1 << true << true << false << false;
    }
    void tabsByClientAndCaller()
    {
        QFETCH(QString, client);
        QFETCH(bool, fromChart);
        QFETCH(QString, chart);
        SheetDatabase t(client);
        // openChart would fail its ValidateAdmission check for this number, so only the two ids
        // are set and the name and dates are left as they were.
        if (chart == QLatin1String("999999"))
            gCurrentChart.idNum = gCurrentChart.admission.idNum = chart; // not an admission of this hospital
        else if (!chart.isEmpty())
            t.openChart(chart);
        // The form reads this global while it is being built, so it must be set before `f` is
        // constructed on the next line.
        gDcrFromChart = fromChart;
        frmDCRInstructionMedicationSheet f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Discharge Instructions / Home Care Plan"));
        QTEST(f.tabDcr->isTabVisible(0), "listShown");
        QTEST(f.tabDcr->currentIndex(), "current");
        QTEST(f.tabDcr->isTabEnabled(1), "entryOn");
        QTEST(f.tabDcr->isTabEnabled(2), "planOn");
        QTEST(f.lblExit_1->isEnabled(), "sheetSaves");
        QTEST(f.plan->cmdSave->isEnabled(), "planSaves");
        // Both plan buttons are held to the same planSaves value.
        QTEST(f.plan->cmdSavePrint->isEnabled(), "planSaves");
    }

    void captions()
    {
        SheetDatabase t(QStringLiteral("ZOR"));
        frmDCRInstructionMedicationSheet f;
        QCOMPARE(f.tabDcr->tabText(0), QStringLiteral("List of Patients for Discharge or Discharged Today"));
        // A doubled ampersand shows as one literal '&' in the tab text, because a single '&' would
        // mark a mnemonic; the label caption checked below uses a single '&'.
        QCOMPARE(f.tabDcr->tabText(1), QStringLiteral("Discharge Instructions && Medications Sheet Entry"));
        QCOMPARE(f.tabDcr->tabText(2), QStringLiteral("Home Care Plan"));
        QCOMPARE(f.lblExit_0->text(), QStringLiteral("Exit"));
        QCOMPARE(f.lblExit_1->text(), QStringLiteral("Save & Print"));
        QCOMPARE(f.imgLegend_1->toolTip(), QStringLiteral("Exit"));
    }
};

class DischargeSheetListTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void rowsColouredByDischargeAndAlternating()
    {
        SheetDatabase t(QStringLiteral("ZOR"));
        frmDCRInstructionMedicationSheet f;
        const ui::FlexGrid &g = *f.mshFlexDcrList;
        const ui::ColumnTable &cols = frmDCRInstructionMedicationSheet::columns();
        QVERIFY(g.isEnabled());
        // Column 6 has width 0, so it stays in the grid but is not visible.
        QCOMPARE(g.Cols(), 9);
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("IDNum"));
        QCOMPARE(g.ColWidth(3), 3000);
        QCOMPARE(g.ColWidth(4), 2150);
        QCOMPARE(g.ColWidth(6), 0);
        struct Want {
            const char *idNum;
            ui::OleColor fore;
        };
        // Two admissions awaiting discharge and one discharged today; every cell from column 1 to
        // the last must carry its legend colour.
        for (const Want &w : {Want{"126008", frmDCRInstructionMedicationSheet::kForDischarge},
                              Want{"126014", frmDCRInstructionMedicationSheet::kForDischarge},
                              Want{"126018", frmDCRInstructionMedicationSheet::kDischarged}}) {
            const int r = testsupport::listRow(f, QLatin1String(w.idNum));
            QVERIFY2(r > 0, w.idNum);
            for (int c = 1; c < g.Cols(); ++c)
                QCOMPARE(g.CellForeColor(r, c), w.fore);
        }
        // Backgrounds alternate by row parity, checked on column 2: row 1 gets kOddRow, row 2 gets
        // kEvenRow, and so on.
        for (int r = 1; r < g.Rows(); ++r)
            QCOMPARE(g.CellBackColor(r, 2), r % 2 ? frmDCRInstructionMedicationSheet::kOddRow : frmDCRInstructionMedicationSheet::kEvenRow);

        // the discharge, notice and admission dates as the sheet shows them
        const int r = testsupport::listRow(f, QStringLiteral("126018"));
        // The seed places dates relative to t.now: discharge 1800 s (30 minutes) earlier, notice
        // 20000 s earlier, admission 4 days earlier. The C locale keeps the AM/PM text independent
        // of the machine's locale.
        const QString shown = QLocale::c().toString(t.now.addSecs(-1800), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        QCOMPARE(cols.text(g, r, "DcrDate"), shown);
        QCOMPARE(cols.text(g, r, "NoticeDate"), QLocale::c().toString(t.now.addSecs(-20000), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        QCOMPARE(cols.text(g, r, "AdmDate"), QLocale::c().toString(t.now.addDays(-4), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));

        // a row picked keeps its legend colour while selected
        f.show();
        // Mouse events reach the viewport only once the window is actually exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QWidget *viewport = g.view()->viewport();
        // cellRect is given in the grid widget's coordinates, so its centre is mapped into the
        // viewport before clicking. The click lands on column 3, yet the current column checked
        // next is 1.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(f.mshFlexDcrList, g.cellRect(r, 3).center()));
        QCOMPARE(g.Row(), r);
        QCOMPARE(g.Col(), 1);
        // The selection highlight takes the discharged legend colour of the picked row rather than
        // the palette default, so the row keeps its colour while selected.
        QCOMPARE(g.view()->palette().color(QPalette::HighlightedText), ui::toQColor(frmDCRInstructionMedicationSheet::kDischarged));
    }

    void emptyListIsOneBlankDisabledRow()
    {
        SheetDatabase t(QStringLiteral("ZOR"));
        // Removing every notice and clearing every discharge date empties both sources the list is
        // built from.
        t.conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeNotice"));
        t.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = NULL"));
        frmDCRInstructionMedicationSheet f;
        // An empty list still has the header plus one blank row, and the grid is disabled.
        QCOMPARE(f.mshFlexDcrList->Rows(), 2);
        QCOMPARE(f.mshFlexDcrList->TextMatrix(1, 1), QString());
        QVERIFY(!f.mshFlexDcrList->isEnabled());
        f.mshFlexDcrList->setRow(1);
        // A double-click on that blank row must open nothing: the entry tab stays disabled and the
        // list stays current.
        emit f.mshFlexDcrList->DblClick();
        QVERIFY(!f.tabDcr->isTabEnabled(1));
        QCOMPARE(f.tabDcr->currentIndex(), 0);
    }
};

class DischargeSheetSaveTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void blankInstructionsOrMedicationsRefusedBeforeTheSignIn()
    {
        SheetDatabase t;
        t.openChart(QStringLiteral("126014"));
        gDcrFromChart = true;
        ProcedureCalls writes(kWrite);
        frmDCRInstructionMedicationSheet f;
        // One box is blanked at a time while the other keeps its seeded text, so each box alone is
        // enough to trigger the refusal.
        for (QTextEdit *blank : {f.txtDCRInstructions, f.txtDCRMedications}) {
            const QString kept = blank->toPlainText();
            // Three spaces count as blank, so the check must look at the text with whitespace
            // removed.
            retype(blank, QStringLiteral("   "));
            MessageScript script;
            script.ok(QStringLiteral("Please enter discharge instructions and discharge medications."));
            clickLabel(f.lblExit_1);
            script.verifyDone();
            QCOMPARE(script.last().title, QStringLiteral("Notification"));
            // Restores the box so the next pass tests only the other box.
            retype(blank, kept);
        }
        // No sign-in was scripted, so this also shows that the blank check runs before the
        // validation dialog and before any write.
        QVERIFY(writes.calls.isEmpty());
    }

    void refusedSignInAsksAgainAndNoWritesNothing()
    {
        SheetDatabase t;
        t.openChart(QStringLiteral("126014"));
        gDcrFromChart = true;
        ProcedureCalls writes(kWrite);
        frmDCRInstructionMedicationSheet f;
        retype(f.txtDCRInstructions, QStringLiteral("Changed"));
        std::unique_ptr<ModalPoll> refuse(refuseValidations());
        MessageScript script;
        // The confirmation is answered yes, the sign-in is refused with Esc, and the same question
        // is asked again and answered no. Two questions prove that a refused sign-in loops back to
        // the confirmation.
        script.yes(QStringLiteral("Are you sure you want to save Discharge Instructions and Medications?"))
            .no(QStringLiteral("Are you sure you want to save Discharge Instructions and Medications?"));
        clickLabel(f.lblExit_1);
        script.verifyDone();
        QVERIFY(writes.calls.isEmpty());
        QVERIFY(t.reports.opened.isEmpty());
        // Nothing was saved, and the nurse's edit is still in the box.
        QCOMPARE(f.txtDCRInstructions->toPlainText(), QStringLiteral("Changed"));
    }

    void firstSaveThenUnchangedSave()
    {
        SheetDatabase t;
        // 126018 is seeded as discharged, and per the fixture a sheet is saved only for a baby not
        // yet discharged, so its discharge date is cleared first.
        t.stillInTheHouse(QStringLiteral("126018"));
        t.openChart(QStringLiteral("126018")); // no sheet yet
        gDcrFromChart = true;
        ProcedureCalls writes(kWrite);
        frmDCRInstructionMedicationSheet f;
        QCOMPARE(f.txtIDnum->text(), QStringLiteral("126018"));
        QCOMPARE(f.lblPatient->text(), gCurrentChart.patientName);
        const QString diagnosis = t.text(QStringLiteral("SELECT FinalDiagnosis FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"),
                                         {QStringLiteral("126018")});
        retype(f.txtFinalDiagnosis, QStringLiteral("NOT TO BE SAVED"));
        retype(f.txtDCRInstructions, QStringLiteral("  Give O'Neil's drops  "));
        retype(f.txtDCRMedications, QStringLiteral("Vitamin 'K'"));
        retype(f.txtCheckUp, QStringLiteral("Dr. D'Cruz"));
        retype(f.txtCheckInOn, QStringLiteral("1 week"));
        validateAs(QStringLiteral("N001"), kPassword);
        MessageScript script;
        script.ok(QStringLiteral("Discharge Instructions and Medications successfully saved."));
        clickLabel(f.lblExit_1);
        script.verifyDone();

        QCOMPARE(writes.calls.size(), 1);
        const QVariantList &first = writes.calls[0];
        QCOMPARE(first.value(0).toString(), QStringLiteral("126018"));
        QCOMPARE(first.value(7).toBool(), true);
        QCOMPARE(first.value(8).toInt(), 0);
        const QString where = QStringLiteral(" FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?");
        QCOMPARE(t.text(QStringLiteral("SELECT Instructions") + where, {QStringLiteral("126018")}), QStringLiteral("Give O'Neil's drops"));
        QCOMPARE(t.text(QStringLiteral("SELECT Medications") + where, {QStringLiteral("126018")}), QStringLiteral("Vitamin 'K'"));
        QCOMPARE(t.text(QStringLiteral("SELECT CheckUpTo") + where, {QStringLiteral("126018")}), QStringLiteral("Dr. D'Cruz"));
        QCOMPARE(t.text(QStringLiteral("SELECT EncodedBy") + where, {QStringLiteral("126018")}), QStringLiteral("N001"));
        QCOMPARE(t.text(QStringLiteral("SELECT FinalDiagnosis FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"), {QStringLiteral("126018")}),
                 diagnosis);

        // previewed with the chart's name; then the sheet reloads with what was saved
        QCOMPARE(t.reports.opened, QStringList({QStringLiteral("DischargeInstructions_MedicationSheet.rpt")}));
        // The report gets the admission, company, address and the chart's patient name, in that
        // order.
        QCOMPARE(t.reports.values[0], QVariantList({QStringLiteral("126018"), gCompany, gAddress1, gCurrentChart.patientName}));
        QVERIFY(t.reports.shown[0].modal);
        QCOMPARE(f.txtDCRInstructions->toPlainText(), QStringLiteral("Give O'Neil's drops"));

        // Saving again with nothing changed still signs in, writes once more and shows the success
        // notice.
        validateAs(QStringLiteral("N001"), kPassword);
        script.ok(QStringLiteral("successfully saved"));
        clickLabel(f.lblExit_1);
        script.verifyDone();
        QCOMPARE(writes.calls.size(), 2);
        QCOMPARE(writes.calls[1].value(7).toBool(), false);
        QCOMPARE(QString::number(writes.calls[1].value(8).toInt()),
                 t.text(QStringLiteral("SELECT TransNum") + where, {QStringLiteral("126018")}));
    }

    void failingWriteShowsTheNoticeOnly()
    {
        SheetDatabase t;
        t.openChart(QStringLiteral("126014"));
        gDcrFromChart = true;
        // The replacement throws on every call. ProcedureCalls records the arguments before
        // running it, which is why exactly one call is counted.
        ProcedureCalls writes(kWrite, [](db::Connection &, const QVariantList &) -> db::Recordset {
            throw db::DbError(db::DbError::Statement, QStringLiteral("disk full"));
        });
        frmDCRInstructionMedicationSheet f;
        retype(f.txtDCRInstructions, QStringLiteral("Typed by the nurse"));
        validateAs(QStringLiteral("N001"), kPassword);
        MessageScript script;
        // The notice shown is the error's own text; no report is opened, and the typed text stays
        // in the box.
        script.ok(QStringLiteral("disk full"));
        clickLabel(f.lblExit_1);
        script.verifyDone();
        QCOMPARE(writes.calls.size(), 1);
        QVERIFY(t.reports.opened.isEmpty());
        QCOMPARE(f.txtDCRInstructions->toPlainText(), QStringLiteral("Typed by the nurse"));
    }

    void reportsRenderTheSavedSheetAndPlan()
    {
        SheetDatabase t;
        QStringList empty;
        // renderReports fills `empty`; it must still be empty after both reports are opened with
        // the values that the two saves pass.
        testsupport::renderReports(empty);
        // No chart is opened here, so only the ids are set; the sheet report's name is supplied
        // literally.
        gCurrentChart.idNum = gCurrentChart.admission.idNum = QStringLiteral("126014");
        for (const auto &[file, values] :
             {std::pair{QStringLiteral("DischargeInstructions_MedicationSheet.rpt"),
                        QVariantList{QStringLiteral("126014"), gCompany, gAddress1, QStringLiteral("SALAZAR, BABY GIRL AGUILAR")}},
              std::pair{QStringLiteral("NurseHomeCarePlan.RPT"), QVariantList{gCompany, gAddress1, QStringLiteral("126014")}}})
            reportOutput().open(ReportFile(file), values);
        QCOMPARE(empty, QStringList());
    }
};

// Two babies in list mode: nothing of the first may reach the second's rows.
class DischargeSheetTwoPatientsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void pickingAnotherBabyClearsEverything()
    {
        SheetDatabase t(QStringLiteral("ZOR"));
        // Fields are joined with '|' so a single string compare covers the whole row.
        // descriptionid is wrapped in COALESCE because concatenating a NULL yields NULL in SQL.
        const auto sheetOf = [&t](const char *idNum) {
            return t.text(QStringLiteral("SELECT Instructions || '|' || Medications FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"),
                          {QLatin1String(idNum)});
        };
        const auto planOf = [&t](const char *idNum) {
            return t.text(QStringLiteral("SELECT Activitylevel || '|' || dietinstruction || '|' || treatment || '|' || whattoobserve || '|' || "
                                         "consideration || '|' || COALESCE(descriptionid, '') || '|' || docname FROM STATION.tbNurseHomeCarePlan "
                                         "WHERE IDNum = ?"),
                          {QLatin1String(idNum)});
        };
        // Admission 126014's stored rows are captured before the form is touched, to prove later
        // that its unsaved edits were never written.
        const QString sheetA = sheetOf("126014"), planA = planOf("126014");
        frmDCRInstructionMedicationSheet f;
        HomeCarePlanTab &p = *f.plan;
        testsupport::pick(f, QStringLiteral("126014"));
        QCOMPARE(f.tabDcr->currentIndex(), 1);
        QVERIFY(!f.txtDCRInstructions->toPlainText().isEmpty());
        QVERIFY(!p.txtActivityLevel->toPlainText().isEmpty());
        QCOMPARE(p.txtAdmNum->text(), QStringLiteral("126014"));
        retype(f.txtDCRInstructions, QStringLiteral("A's new instructions"));
        retype(p.txtTreatments, QStringLiteral("A's treatment"));
        retype(p.txtGuardian, QStringLiteral("A's mother"));

        // Returning to the list without saving disables the entry tab again.
        f.tabDcr->setCurrentIndex(0); // back to the list, nothing saved
        QVERIFY(!f.tabDcr->isTabEnabled(1));
        // The list was loaded while 126018 was still discharged today; clearing the date now lets
        // its sheet be saved.
        t.stillInTheHouse(QStringLiteral("126018")); // listed as discharged today, saved while still in
        testsupport::pick(f, QStringLiteral("126018")); // no sheet, no plan
        // Every text box of both tabs must be empty for the new baby, including the three that
        // were just edited for the first one.
        for (QTextEdit *box : {f.txtDCRInstructions, f.txtDCRMedications, p.txtActivityLevel, p.txtDietInstructions, p.txtTreatments,
                               p.txtObserve, p.txtConsideration})
            QVERIFY2(box->toPlainText().isEmpty(), qPrintable(box->objectName()));
        for (QLineEdit *box : {f.txtCheckUp, f.txtCheckInOn, p.txtSearch, p.txtDescID, p.txtDoc, p.txtReceivedBy, p.txtGuardian,
                               p.txtDiscNurse})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QCOMPARE(p.txtAdmNum->text(), QStringLiteral("126018"));
        QCOMPARE(f.txtIDnum->text(), QStringLiteral("126018"));
        const QString nameB = p.txtName->text();
        QVERIFY(!nameB.isEmpty());

        // The plan is saved first and the sheet second, each with its own sign-in; both success
        // notices are answered in that order.
        retype(p.txtActivityLevel, QStringLiteral("B's activity"));
        validateAs(QStringLiteral("N001"), kPassword);
        MessageScript script;
        script.ok(QStringLiteral("Home care plan successfully saved."));
        p.cmdSave->click();
        retype(f.txtDCRInstructions, QStringLiteral("B's instructions"));
        retype(f.txtDCRMedications, QStringLiteral("B's medications"));
        validateAs(QStringLiteral("N001"), kPassword);
        script.ok(QStringLiteral("Discharge Instructions and Medications successfully saved."));
        clickLabel(f.lblExit_1);
        script.verifyDone();

        // Only the activity level was typed, so the remaining six joined fields are empty strings.
        QCOMPARE(planOf("126018"), QStringLiteral("B's activity||||||"));
        QCOMPARE(sheetOf("126018"), QStringLiteral("B's instructions|B's medications"));
        QCOMPARE(planOf("126014"), planA);
        QCOMPARE(sheetOf("126014"), sheetA);
        // printed under the list's name, trimmed
        QCOMPARE(t.reports.values.last().value(3).toString(), nameB.trimmed());
        // After the save, the form returns to the list and locks the entry tab.
        QCOMPARE(f.tabDcr->currentIndex(), 0);
        QVERIFY(!f.tabDcr->isTabEnabled(1));
    }
};

class HomeCarePlanTabTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void templateFillsTheSevenBoxes()
    {
        SheetDatabase t;
        t.openChart(QStringLiteral("126008"));
        gDcrFromChart = true;
        frmDCRInstructionMedicationSheet f;
        HomeCarePlanTab &p = *f.plan;
        f.tabDcr->setCurrentIndex(2);
        p.txtSearch->setFocus();
        // Lower-case typing appears upper-case in the search box.
        QTest::keyClicks(p.txtSearch, QStringLiteral("hyper"));
        QCOMPARE(p.txtSearch->text(), QStringLiteral("HYPER"));
        // Runs once the picker opens modally. The picker must have received the search text; it
        // then double-clicks row 1 to choose a template.
        testsupport::whenShown([] {
            auto *picker = qobject_cast<frmSearchHCP *>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QCOMPARE(picker->txtSearchStr->text(), QStringLiteral("HYPER"));
            picker->grdDispWindow->setRow(1);
            emit picker->grdDispWindow->DblClick();
        });
        // Return in the search box opens the picker. After it closes, the description id, full
        // name and all five plan boxes must hold the template's values.
        QTest::keyClick(p.txtSearch, Qt::Key_Return);
        QCOMPARE(QStringList({p.txtDescID->text(), p.txtSearch->text(), p.txtActivityLevel->toPlainText(),
                              p.txtDietInstructions->toPlainText(), p.txtTreatments->toPlainText(), p.txtObserve->toPlainText(),
                              p.txtConsideration->toPlainText()}),
                 QStringList({"HCP02", "HYPERBILIRUBINEMIA", "Morning sunlight exposure 15 minutes.", "Breastfeed every 2 to 3 hours.",
                              "Continue home phototherapy as instructed.", "Yellowing of the eyes and skin.",
                              "Bilirubin check after 48 hours."}));
    }

    void showAllDoctorsWritesLastCommaFirst()
    {
        SheetDatabase t;
        components::clsCodeSearch search;
        search.InitConnection(t.conn(), QString());
        // The doctor list is reached through this global; it points at a stack object bound to the
        // test connection and is reset to null below so nothing keeps using it after the test.
        gCodeSearch = &search;
        t.openChart(QStringLiteral("126008"));
        gDcrFromChart = true;
        frmDCRInstructionMedicationSheet f;
        QString expected;
        testsupport::whenShown([&expected] {
            auto *list = qobject_cast<components::frmCodeSearch *>(QApplication::activeModalWidget());
            QVERIFY(list);
            list->grdList->setRow(2);
            // Remembers the picked row's column 2 text, then confirms the choice with Return.
            expected = list->grdList->TextMatrix(2, 2);
            QTest::keyClick(list->grdList, Qt::Key_Return);
        });
        f.plan->cmdShowdoctor->click();
        gCodeSearch = nullptr;
        QVERIFY(!expected.isEmpty());
        const QString doc = f.plan->txtDoc->text();
        // The doctor box must read "last, first": its part before ", " has to begin the list's
        // column 2 text.
        QVERIFY2(doc.contains(QStringLiteral(", ")) && expected.startsWith(doc.section(QStringLiteral(", "), 0, 0)), qPrintable(doc));
    }

    void savesTrimOnlyWhatToObserveAndReplaceThePlan()
    {
        SheetDatabase t;
        t.openChart(QStringLiteral("126008"));
        gDcrFromChart = true;
        frmDCRInstructionMedicationSheet f;
        HomeCarePlanTab &p = *f.plan;
        // an empty plan can be saved
        validateAs(QStringLiteral("N001"), kPassword);
        MessageScript script;
        script.ok(QStringLiteral("Home care plan successfully saved."));
        p.cmdSave->click();
        const QString where = QStringLiteral(" FROM STATION.tbNurseHomeCarePlan WHERE IDNum = '126008'");
        QCOMPARE(t.text(QStringLiteral("SELECT COALESCE(Activitylevel, '') || '|' || UserID") + where, {}), QStringLiteral("|N001"));

        // Only what-to-observe is trimmed on save; activity level and received-by keep their
        // spaces, as the expected "fever| rest | Ana O'Hara " shows.
        retype(p.txtObserve, QStringLiteral("  fever  "));
        retype(p.txtActivityLevel, QStringLiteral(" rest "));
        retype(p.txtReceivedBy, QStringLiteral(" Ana O'Hara "));
        validateAs(QStringLiteral("N001"), kPassword);
        script.ok(QStringLiteral("Home care plan successfully saved."));
        p.cmdSavePrint->click();
        script.verifyDone();
        QCOMPARE(t.text(QStringLiteral("SELECT whattoobserve || '|' || Activitylevel || '|' || receivedby") + where, {}),
                 QStringLiteral("fever| rest | Ana O'Hara "));
        // The second save replaces the plan instead of adding a row, so the count stays at one.
        QCOMPARE(t.text(QStringLiteral("SELECT COUNT(*)") + where, {}), QStringLiteral("1"));
        QCOMPARE(t.text(QStringLiteral("SELECT PatientName") + where, {}), p.txtName->text());
        QCOMPARE(t.reports.opened, QStringList({QStringLiteral("NurseHomeCarePlan.RPT")}));
        // Unlike the sheet's report, the plan report passes company and address trimmed, with the
        // admission last.
        QCOMPARE(t.reports.values[0], QVariantList({gCompany.trimmed(), gAddress1.trimmed(), QStringLiteral("126008")}));
        QCOMPARE(t.reports.shown[0].caption, QStringLiteral("Home Care Plan"));
    }

    void declinedSignInWritesNothing()
    {
        SheetDatabase t;
        t.openChart(QStringLiteral("126008"));
        gDcrFromChart = true;
        frmDCRInstructionMedicationSheet f;
        std::unique_ptr<ModalPoll> refuse(refuseValidations());
        MessageScript script;
        // The plan's confirmation comes once and is answered no while sign-ins are refused; no
        // plan row and no report follow.
        script.no(QStringLiteral("Are you sure you want to save Home Care Plan record?"));
        f.plan->cmdSavePrint->click();
        script.verifyDone();
        QCOMPARE(t.text(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseHomeCarePlan WHERE IDNum = '126008'"), {}), QStringLiteral("0"));
        QVERIFY(t.reports.opened.isEmpty());
    }

    void failingWriteShowsItsDescriptionAlone()
    {
        SheetDatabase t;
        t.openChart(QStringLiteral("126008"));
        gDcrFromChart = true;
        ProcedureCalls writes(QStringLiteral("STATION.Save_Nurse_HomeCarePlan"), [](db::Connection &, const QVariantList &) -> db::Recordset {
            throw db::DbError(db::DbError::Statement, QStringLiteral("disk full"));
        });
        frmDCRInstructionMedicationSheet f;
        retype(f.plan->txtObserve, QStringLiteral("Typed by the nurse"));
        validateAs(QStringLiteral("N001"), kPassword);
        MessageScript script;
        script.ok(QStringLiteral("disk full"));
        f.plan->cmdSavePrint->click();
        script.verifyDone();
        // The notice carries the error description alone, with no added wording around it.
        QVERIFY(!script.last().text.contains(QStringLiteral("IT department")));
        QCOMPARE(writes.calls.size(), 1);
        QVERIFY(t.reports.opened.isEmpty());
        QCOMPARE(f.plan->txtObserve->toPlainText(), QStringLiteral("Typed by the nurse"));
    }

    void datesAfterTheListLoadAndAfterTheChartRead()
    {
        const QDate today = QDate::currentDate();
        {
            // chart mode: the saved plan's dates
            SheetDatabase t;
            t.openChart(QStringLiteral("126014"));
            gDcrFromChart = true;
            frmDCRInstructionMedicationSheet f;
            // In chart mode the document date is the stored one, seeded 3 days after t.now.
            QCOMPARE(f.plan->dtDocDate->date(), t.now.addDays(3).date());
            QCOMPARE(f.plan->txtDoc->text(), QStringLiteral("SANTOS, MARIA"));
        }
        {
            // list mode, opened from the chart: the same plan, the dates today after the list load
            SheetDatabase t(QStringLiteral("ZOR"));
            t.openChart(QStringLiteral("126014"));
            gDcrFromChart = true;
            frmDCRInstructionMedicationSheet f;
            QCOMPARE(f.plan->txtTreatments->toPlainText(), QStringLiteral("Continue home phototherapy as instructed."));
            // In list mode the plan's text loads, but all three dates are set to today after the
            // list loads.
            for (QDateEdit *d : {f.plan->dtpOrder, f.plan->dtDocDate, f.plan->dtReceivedDate})
                QCOMPARE(d->date(), today);
        }
        {
            // a stored date that is Null shows the server's
            SheetDatabase t;
            // With a NULL document date, that date shows today, while the received date keeps its
            // stored value of 1800 s before t.now.
            t.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseHomeCarePlan SET docdate = NULL WHERE IDNum = '126014'"));
            t.openChart(QStringLiteral("126014"));
            gDcrFromChart = true;
            frmDCRInstructionMedicationSheet f;
            QCOMPARE(f.plan->dtDocDate->date(), today);
            QCOMPARE(f.plan->dtReceivedDate->date(), t.now.addSecs(-1800).date());
        }
    }
};

NURSERY_TEST(DischargeSheetModesTest)
NURSERY_TEST(DischargeSheetListTest)
NURSERY_TEST(DischargeSheetSaveTest)
NURSERY_TEST(DischargeSheetTwoPatientsTest)
NURSERY_TEST(HomeCarePlanTabTest)
#include "DischargeSheetTest.moc"
