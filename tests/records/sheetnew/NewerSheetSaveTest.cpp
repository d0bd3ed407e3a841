/*
 * Tests saving, reloading and printing of the newer discharge instructions and medications sheet
 * against a seeded hospital database. The local NewerSheetDatabase builds on the shared fixture,
 * marks kNever as a baby still in the house and adds medicines(), which reads stored rows back as
 * pipe-joined text. Each test opens the form with opened(), fills the medicines grid with
 * typeCells() and sets up the sign-in (validateAs) and the expected message boxes (MessageScript)
 * before clicking a save label, because the click triggers them. It then checks the calls
 * ProcedureCalls recorded to kWrite, the stored rows, what the form still shows and which reports
 * were opened.
 */
#include "foundation/Globals.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/ReportState.h"
#include "platform/report/Report.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "records/SheetFixture.h"
#include "records/sheetnew/NewerSheetFixture.h"
#include "records/SheetList.h"
#include "records/sheetnew/DischargeDrugGrid.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

using testsupport::MessageScript;
using testsupport::ModalPoll;
using testsupport::ProcedureCalls;
using testsupport::SheetDatabase;
using testsupport::retype;
using testsupport::validateAs;
using Sheet = frmDCRInstructionMedicationSheetNew;

namespace {

// Calls to this procedure are recorded by ProcedureCalls; the tests read argument 2 (medicines
// text), 6 (follow-up date), 7 (changed flag) and 8 (transaction number).
const QString kWrite = QStringLiteral("STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet");
const QString kSaved = QStringLiteral("Discharge Instructions and Medications successfully saved.");
const QString kNever = QStringLiteral("126018"); // no sheet saved yet
// Password that validateAs pairs with user N001 for every sign-in here.
const QString kPassword = QStringLiteral("nicu");

// The hospital, with the admission's stored medicines read back.
class NewerSheetDatabase : public testsupport::NewerSheetDatabase {
public:
    // the sheet is saved for a baby not yet discharged
    explicit NewerSheetDatabase(bool allowPrintDraft = false) : testsupport::NewerSheetDatabase(allowPrintDraft) { stillInTheHouse(kNever); }
    // Each row reads Drug|Dose|Frequency|Duration|TimeA|TimeB|TimeC|UserID in MedID order.
    // COALESCE writes <null> for a null, so an empty string and a null differ: a row holding only
    // drug ZINC reads ZINC|<null>|<null>|<null>|<null>|<null>|<null>|<null>.
    QStringList medicines(const QString &idNum)
    {
        QStringList out;
        const db::Recordset rs = conn().Query(
            QStringLiteral("SELECT Drug, COALESCE(Dose, '<null>') || '|' || COALESCE(Frequency, '<null>') || '|' || "
                           "COALESCE(Duration, '<null>') || '|' || COALESCE(TimeA, '<null>') || '|' || COALESCE(TimeB, '<null>') || '|' || "
                           "COALESCE(TimeC, '<null>') || '|' || COALESCE(UserID, '<null>') AS Rest "
                           "FROM STATION.tbNurseDischargeMedications WHERE IDNum = ? ORDER BY MedID"),
            {idNum});
        // Column 0 is Drug and column 1 the joined rest, so the two are joined with one more pipe.
        for (const QVariantList &r : rs.rows())
            out << r.value(0).toString() + u'|' + r.value(1).toString();
        return out;
    }
};

// The sheet, shown.
std::unique_ptr<Sheet> opened(bool fromChart, const QString &idNum = QString())
{
    // The form is shown so the grid editor can become visible and mouse clicks can reach it.
    auto f = testsupport::openedSheet(fromChart, idNum);
    f->show();
    return f;
}

// Types each text into the next cell of the medicines tab, Enter after each.
void typeCells(Sheet &f, const QStringList &texts)
{
    // Index 1 is the medicines tab; the grid editor cannot be visible while another tab is
    // current.
    f.SSTab2->setCurrentIndex(1);
    for (const QString &t : texts) {
        // The failure message names the text that had no editor to go into.
        QVERIFY2(f.drugs->txtEntry->isVisible(), qPrintable(t));
        QTest::keyClicks(f.drugs->txtEntry, t);
        QTest::keyClick(f.drugs->txtEntry, Qt::Key_Return);
    }
}

void save(Sheet &f, Sheet::Option option)
{
    // lblExit is indexed by the Option, so each save option is reached by clicking its own label.
    QTest::mouseClick(f.lblExit[option], Qt::LeftButton);
}

// The caller owns the returned poller; while it lives it presses Escape on each user validation
// dialog, refusing every sign-in, and ignores all other modal widgets.
ModalPoll *refuseValidations()
{
    return new ModalPoll([](QWidget *w) {
        if (w == &frmTransaction_UserValidation::instance())
            QTest::keyClick(w, Qt::Key_Escape);
    });
}

// Makes the insert of a medicine named THIRD fail on the server.
void refuseThirdMedicine(db::Connection &c)
{
    // PostgreSQL needs a trigger function first and then a trigger calling it, with names in lower
    // case; the other backend takes the condition and the abort in a single trigger. Both raise
    // "third medicine refused", the text the test expects the user to be shown.
    if (testsupport::TestDatabase::onPostgres()) {
        testsupport::TestDatabase::executeAsOwner(
            c, QStringLiteral("CREATE FUNCTION station.refuse_third() RETURNS trigger LANGUAGE plpgsql AS "
                              "'BEGIN IF NEW.drug = ''THIRD'' THEN RAISE EXCEPTION ''third medicine refused''; END IF; RETURN NEW; END'"));
        testsupport::TestDatabase::executeAsOwner(
            c, QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON station.tbnursedischargemedications "
                              "FOR EACH ROW EXECUTE FUNCTION station.refuse_third()"));
    } else {
        testsupport::TestDatabase::executeAsOwner(
            c, QStringLiteral("CREATE TRIGGER STATION.refuse_third BEFORE INSERT ON tbNurseDischargeMedications "
                              "WHEN NEW.Drug = 'THIRD' BEGIN SELECT RAISE(ABORT, 'third medicine refused'); END"));
    }
}

} // namespace

class NewerSheetSaveTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void blankInstructionsAndARefusedSignInWriteNothing()
    {
        NewerSheetDatabase t;
        ProcedureCalls writes(kWrite);
        const auto f = opened(true, kNever);
        typeCells(*f, {"ZINC"});
        {
            // Instructions made only of blanks count as none and are refused before any
            // confirmation or sign-in.
            retype(f->txtDCRInstructions, QStringLiteral("   "));
            MessageScript script; // refused before any sign-in is asked
            script.ok(QStringLiteral("Please enter discharge instructions."));
            save(*f, Sheet::SaveAsDraft);
            script.verifyDone();
        }
        retype(f->txtDCRInstructions, QStringLiteral("Keep warm"));
        std::unique_ptr<ModalPoll> refuse(refuseValidations());
        MessageScript script;
        // The script expects the confirmation twice for this one save: answered yes, then, with
        // the sign-in refused by the poller, answered no; neither answer reaches the write.
        script.yes(QStringLiteral("Are you sure you want to save Discharge Instructions and Medications?"))
            .no(QStringLiteral("Are you sure you want to save Discharge Instructions and Medications?"));
        save(*f, Sheet::SaveAsDraft);
        script.verifyDone();
        QCOMPARE(script.last().title, QStringLiteral("Confirmation"));
        // No write, no stored medicine, and the form stays open with both the typed instructions
        // and the grid text kept.
        QVERIFY(writes.calls.isEmpty());
        QVERIFY(t.medicines(kNever).isEmpty());
        QVERIFY(f->isVisible());
        QCOMPARE(f->txtDCRInstructions->toPlainText(), QStringLiteral("Keep warm"));
        QCOMPARE(f->drugs->grdDrugs->TextMatrix(1, 1), QStringLiteral("ZINC"));
    }

    // The changed flag and the transaction number the save sends, one save after another.
    void changedFlagComparesTheFollowUpAsADay()
    {
        NewerSheetDatabase t(true);
        ProcedureCalls writes(kWrite);
        const QDate day(2027, 1, 15);
        struct Step {
            const char *name;
            std::function<void()> stored;   // the database before the sheet opens
            std::function<void(Sheet &)> typed;
            bool changed;
        };
        // The steps run in order on one admission, each reading what the step before stored: first
        // save, unchanged resave, the same day stored as text, then only the day moved by a week.
        const std::vector<Step> steps{
            {"never saved", [] {}, [&](Sheet &f) {
                 retype(f.txtDCRInstructions, QStringLiteral("Keep warm"));
                 f.dtpFollowUp->setDate(day);
             }, true},
            {"saved again unchanged", [] {}, [](Sheet &) {}, false},
            {"the same day stored in another form", [&] {
                 // The same day stored as a text with a midnight time still counts as unchanged,
                 // so the follow-up is compared by day and not by its stored form.
                 t.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeSheet SET CheckUpInOn = '2027-01-15 00:00:00' WHERE IDNum = ?"),
                                  {kNever});
             }, [](Sheet &) {}, false},
            {"only the follow-up day changed", [] {}, [&](Sheet &f) { f.dtpFollowUp->setDate(day.addDays(7)); }, true},
        };
        // Each step opens a new form, so the changed flag is worked out against what the previous
        // save stored.
        for (const Step &s : steps) {
            s.stored();
            const auto f = opened(true, kNever);
            s.typed(*f);
            const QString transNum = t.text(QStringLiteral("SELECT TransNum FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {kNever});
            validateAs(QStringLiteral("N001"), kPassword);
            MessageScript script;
            script.ok(kSaved);
            save(*f, Sheet::SaveAndPrint);
            script.verifyDone();
            const QVariantList &a = writes.calls.last();
            // The changed flag sent in argument 7 must match each step's expectation; the step's
            // name is shown on failure.
            QVERIFY2(a.value(7).toBool() == s.changed, s.name);
            QCOMPARE(a.value(8).toInt(), transNum == QLatin1String("<none>") ? 0 : transNum.toInt());
            QCOMPARE(a.value(2).toString(), QString()); // the medicines live in their own rows
            // The follow-up goes to the procedure as a QDate and not as text.
            QCOMPARE(a.value(6).metaType().id(), int(QMetaType::QDate));
        }
        QCOMPARE(writes.calls.size(), int(steps.size()));
        // The first save, made before any sheet row existed, sent transaction number 0.
        QCOMPARE(writes.calls.first().value(8).toInt(), 0);
    }

    void textsAndMedicinesAreStoredAsTypedOnce()
    {
        NewerSheetDatabase t(true);
        // a row whose drug is blanks stands between two drugs
        server::insertRow(t.conn(), "STATION.tbNurseDischargeMedications",
                          {{"IDNum", kNever}, {"Drug", "OLD"}, {"Dose", "1"}, {"Frequency", "OD"}, {"Duration", "1 DAY"}, {"TimeA", "8"}});
        // A drug of only blanks counts as no drug: this row is dropped on save, though its other
        // columns are filled.
        server::insertRow(t.conn(), "STATION.tbNurseDischargeMedications",
                          {{"IDNum", kNever}, {"Drug", "   "}, {"Dose", "2 ML"}, {"Frequency", "TID"}, {"Duration", "3 DAYS"}, {"TimeA", "6"}});
        server::insertRow(t.conn(), "STATION.tbNurseDischargeMedications", {{"IDNum", kNever}, {"Drug", "ZINC"}});
        const auto f = opened(true, kNever);
        // Header plus the three loaded rows; loading adds no blank row.
        QCOMPARE(f->drugs->grdDrugs->Rows(), 4);
        // The typing overwrites row 1 (OLD). The empty text for A keeps its loaded 8, "9'" goes to
        // P and N is left empty.
        typeCells(*f, {"O'NEIL'S DROPS", "0.5 ML", "BID", "5 DAYS", "", "9'", ""});
        // Apostrophes test quoting; the surrounding spaces show which fields are trimmed on save.
        retype(f->txtDCRInstructions, QStringLiteral("  Give O'Neil's drops  "));
        retype(f->txtCheckUp, QStringLiteral("Dr. D'Cruz"));
        retype(f->txtDiet, QStringLiteral(" Mother's milk "));
        // Saving twice must still leave each medicine stored once.
        for (int i = 0; i < 2; ++i) {
            validateAs(QStringLiteral("N001"), kPassword);
            MessageScript script;
            script.ok(kSaved);
            save(*f, Sheet::SaveAndPrint);
            script.verifyDone();
        }
        // The blank-drug row is gone, N is stored as an empty string, and ZINC keeps only its
        // drug, with empty strings elsewhere and the signed-in user.
        QCOMPARE(t.medicines(kNever), QStringList({"O'NEIL'S DROPS|0.5 ML|BID|5 DAYS|8|9'||N001", "ZINC|||||||N001"}));
        // Instructions are trimmed while Diet keeps its spaces; apostrophes survive in every
        // field.
        QCOMPARE(t.text(QStringLiteral("SELECT Instructions || '|' || CheckUpTo || '|' || Diet FROM STATION.tbNurseDischargeSheet "
                                       "WHERE IDNum = ?"),
                        {kNever}),
                 QStringLiteral("Give O'Neil's drops|Dr. D'Cruz| Mother's milk "));
        // a client that does not keep remarks stores none
        QCOMPARE(t.text(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseDischargeMedications WHERE Remarks IS NOT NULL"), {}),
                 QStringLiteral("0"));
    }

    void qavStoresTheRemarks()
    {
        NewerSheetDatabase t;
        // The client name is changed and settings reloaded before the form opens, so the form
        // builds the QAV grid with Remarks.
        t.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'QAV'"));
        LoadHospitalSettings(t.conn());
        const auto f = opened(true, kNever);
        // In the QAV grid these three texts go to Drugs, Frequency and Remarks, the only columns
        // the editor visits.
        typeCells(*f, {"ZINC", "OD", "after the morning feed"});
        retype(f->txtDCRInstructions, QStringLiteral("Keep warm"));
        validateAs(QStringLiteral("N001"), kPassword);
        MessageScript script;
        script.ok(kSaved);
        save(*f, Sheet::SaveAsDraft);
        script.verifyDone();
        QCOMPARE(t.text(QStringLiteral("SELECT Drug || '|' || Frequency || '|' || Remarks FROM STATION.tbNurseDischargeMedications "
                                       "WHERE IDNum = ?"),
                        {kNever}),
                 QStringLiteral("ZINC|OD|after the morning feed"));
    }

    void aFailingMedicineUndoesTheWholeSave()
    {
        NewerSheetDatabase t(true);
        const QString id = QStringLiteral("126014"); // a stored sheet, and two stored medicines
        for (const char *drug : {"KEPT ONE", "KEPT TWO"})
            server::insertRow(t.conn(), "STATION.tbNurseDischargeMedications", {{"IDNum", id}, {"Drug", drug}});
        // The stored instructions are kept to show the failed save left the sheet row untouched
        // too.
        const QString before = t.text(QStringLiteral("SELECT Instructions FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {id});
        refuseThirdMedicine(t.conn());
        const auto f = opened(true, id);
        // the third row comes once the first two are complete
        typeCells(*f, {"KEPT ONE", "1", "OD", "1 DAY", "8", "", "", "KEPT TWO", "1", "OD", "1 DAY", "8", "", "", "THIRD"});
        // Header, the two completed rows and the row appended once row 2 was complete, holding
        // THIRD.
        QCOMPARE(f->drugs->grdDrugs->Rows(), 4);
        retype(f->txtDCRInstructions, QStringLiteral("Changed instructions"));
        validateAs(QStringLiteral("N001"), kPassword);
        MessageScript script;
        // The server's error text is shown to the user as it stands.
        script.ok(QStringLiteral("third medicine refused"));
        save(*f, Sheet::SaveAndPrint);
        script.verifyDone();
        // No report was opened, and the form stays open with everything typed.
        QVERIFY(t.reports.opened.isEmpty());
        QVERIFY(f->isVisible());
        QCOMPARE(f->txtDCRInstructions->toPlainText(), QStringLiteral("Changed instructions"));
        QCOMPARE(f->drugs->grdDrugs->TextMatrix(3, 1), QStringLiteral("THIRD"));
        QCOMPARE(t.text(QStringLiteral("SELECT Instructions FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {id}), before);
        // Both medicines are as first inserted, with nulls in every other column, so the doses
        // typed for them were not stored either.
        QCOMPARE(t.medicines(id), QStringList({"KEPT ONE|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
                                               "KEPT TWO|<null>|<null>|<null>|<null>|<null>|<null>|<null>"}));

        // once the third is allowed, another workstation sees the sheet and every row
        f->drugs->PlaceDrugEditor(1, 3);
        // Only a drug equal to THIRD is refused, so the text typed here lets the save through.
        typeCells(*f, {"ALLOWED"});
        validateAs(QStringLiteral("N001"), kPassword);
        script.ok(kSaved);
        save(*f, Sheet::SaveAndPrint);
        script.verifyDone();
        // A second connection sees rows only once they are committed, so this shows the save
        // committed and left no transaction open.
        auto other = t.openAnother();
        QCOMPARE(other->Query(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseDischargeMedications WHERE IDNum = ?"), {id})[0].text(),
                 QStringLiteral("3"));
        QCOMPARE(other->Query(QStringLiteral("SELECT Instructions FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {id})[0].text(),
                 QStringLiteral("Changed instructions"));
    }

    void draftClosesAndPrintPreviewsThenOpensAgain_data()
    {
        QTest::addColumn<bool>("fromChart");
        QTest::addColumn<bool>("print");
        QTest::newRow("draft, chart") << true << false;
        QTest::newRow("print, chart") << true << true;
        QTest::newRow("print, list") << false << true;
    }
    void draftClosesAndPrintPreviewsThenOpensAgain()
    {
        QFETCH(bool, fromChart);
        QFETCH(bool, print);
        NewerSheetDatabase t(print);
        const auto f = opened(fromChart, kNever);
        // From the list, the row for kNever is selected and double-clicked to load that admission
        // into the form.
        if (!fromChart) {
            const ui::FlexGrid &list = *f->mshFlexDcrList;
            for (int r = 1; r < list.Rows(); ++r)
                if (sheetListColumns().text(list, r, "IDNum") == kNever)
                    f->mshFlexDcrList->setRow(r);
            emit f->mshFlexDcrList->DblClick();
            QCOMPARE(f->txtIDnum->text(), kNever);
        }
        // One complete row, after which the appended row gets only the drug IRON.
        typeCells(*f, {"ZINC", "1 ML", "OD", "7 DAYS", "8", "", "", "IRON"});
        retype(f->txtDCRInstructions, QStringLiteral("Keep warm"));
        validateAs(QStringLiteral("N001"), kPassword);
        MessageScript script;
        script.ok(kSaved);
        save(*f, print ? Sheet::SaveAndPrint : Sheet::SaveAsDraft);
        script.verifyDone();
        // The incomplete IRON row is stored too, giving two medicines.
        QCOMPARE(t.medicines(kNever).size(), 2);
        // A draft opens no report and closes the dialog as accepted.
        if (!print) {
            QVERIFY(t.reports.opened.isEmpty());
            QCOMPARE(f->result(), int(QDialog::Accepted));
            return;
        }
        // Saving with print opens the sheet's report with the admission, company and address, and
        // previews it with an empty caption and no group tree.
        QCOMPARE(t.reports.opened, QStringList({QStringLiteral("DischargeInstructions_MedicationSheetNew.rpt")}));
        QCOMPARE(t.reports.values[0], QVariantList({kNever, gCompany, gAddress1}));
        QCOMPARE(t.reports.shown[0].caption, QString());
        QVERIFY(!t.reports.shown[0].tree);
        QVERIFY(f->isVisible());
        if (fromChart) { // the same baby, read again
            QCOMPARE(f->tabDcr->currentIndex(), 1);
            QCOMPARE(f->txtIDnum->text(), kNever);
            QCOMPARE(f->txtDCRInstructions->toPlainText(), QStringLiteral("Keep warm"));
            QCOMPARE(f->drugs->grdDrugs->TextMatrix(2, 1), QStringLiteral("IRON"));
        } else { // back on the list
            QCOMPARE(f->tabDcr->currentIndex(), 0);
            QVERIFY(!f->tabDcr->isTabEnabled(1));
            QVERIFY(!f->tabDcr->isTabEnabled(2));
        }
    }

    // A follow-up the older form kept as text shows as stored, in a text box in place of the
    // picker; a save keeps it unless the nurse changed it, and the page prints what is stored.
    void followUpStoredAsTextIsKept_data()
    {
        QTest::addColumn<QString>("typed"); // "": the nurse leaves the box alone
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("changed");
        QTest::newRow("left alone") << QString() << QStringLiteral("12/22/2026 9 AM") << false;
        QTest::newRow("changed by the nurse") << QStringLiteral("12/23/2026 10 AM, O'NEIL CLINIC")
                                              << QStringLiteral("12/23/2026 10 AM, O'NEIL CLINIC") << true;
    }
    void followUpStoredAsTextIsKept()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, changed);
        NewerSheetDatabase t(true);
        // The follow-up is stored as free text, not as a date, as the older form kept it.
        server::insertRow(t.conn(), "STATION.tbNurseDischargeSheet",
                          {{"IDNum", kNever}, {"Instructions", "Keep warm"}, {"CheckUpInOn", "12/22/2026 9 AM"}});
        ProcedureCalls writes(kWrite);
        const auto f = opened(true, kNever);
        // A follow-up that does not read as a date shows in the text box and hides the date
        // picker.
        QVERIFY(f->txtFollowUpText->isVisible());
        QVERIFY(!f->dtpFollowUp->isVisible());
        QCOMPARE(f->txtFollowUpText->text(), QStringLiteral("12/22/2026 9 AM"));
        // Replacing the whole text counts as a change; leaving the box untouched keeps the stored
        // text and sends changed as false.
        if (!typed.isEmpty()) {
            QTest::mouseClick(f->txtFollowUpText, Qt::LeftButton);
            f->txtFollowUpText->selectAll();
            QTest::keyClicks(f->txtFollowUpText, typed);
        }
        validateAs(QStringLiteral("N001"), kPassword);
        MessageScript script;
        script.ok(kSaved);
        save(*f, Sheet::SaveAndPrint);
        script.verifyDone();
        QCOMPARE(writes.calls.last().value(7).toBool(), changed);
        QCOMPARE(t.text(QStringLiteral("SELECT CheckUpInOn FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {kNever}), stored);
        // The report is opened directly to check the stored follow-up text prints as it is.
        OpenReport(ReportFile(QStringLiteral("DischargeInstructions_MedicationSheetNew.rpt")), {kNever, gCompany, gAddress1});
        const QString page = gReport->render()->pageTexts(0).join(u'\n');
        QVERIFY2(page.contains(stored), qPrintable(page));
    }

    // Dose, frequency and duration typed and left by a click on the next cell are kept, as
    // Enter keeps them.
    void cellsLeftByMouseKeepTheirText()
    {
        NewerSheetDatabase t(true);
        const auto f = opened(true, kNever);
        retype(f->txtDCRInstructions, QStringLiteral("Keep warm"));
        // Enter on the Drugs cell moves the editor to Dose, column 2.
        typeCells(*f, {"ZINC"});
        ui::FlexGrid &g = *f->drugs->grdDrugs;
        QWidget *viewport = g.view()->viewport();
        // cellRect is in grid coordinates, so its centre is mapped into the viewport, which
        // receives the click.
        const auto clickCell = [&](int col) {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(&g, g.cellRect(1, col).center()));
        };
        const QStringList texts{"1 ML", "OD", "7 DAYS"};
        for (int i = 0; i < texts.size(); ++i) {
            // Waits until the editor is visible again after the previous click, instead of
            // checking at once.
            QTRY_VERIFY(f->drugs->txtEntry->isVisible());
            // Each click lands on the next column, so the editor moves to Dose, then Frequency,
            // then Duration.
            QCOMPARE(g.Col(), 2 + i);
            QTest::keyClicks(f->drugs->txtEntry, texts[i]);
            clickCell(3 + i);
        }
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("1 ML"));
        QCOMPARE(g.TextMatrix(1, 3), QStringLiteral("OD"));
        QCOMPARE(g.TextMatrix(1, 4), QStringLiteral("7 DAYS"));
        // The editor is on A after the last click; 8 makes the row complete before the save.
        QTest::keyClicks(f->drugs->txtEntry, QStringLiteral("8"));
        QTest::keyClick(f->drugs->txtEntry, Qt::Key_Return);
        validateAs(QStringLiteral("N001"), kPassword);
        MessageScript script;
        script.ok(kSaved);
        save(*f, Sheet::SaveAsDraft);
        script.verifyDone();
        // The three texts left by mouse are stored with the A time, and the row is signed by N001.
        QCOMPARE(t.medicines(kNever), QStringList{QStringLiteral("ZINC|1 ML|OD|7 DAYS|8|||N001")});
    }

    void printedSheetShowsTheInstructionsAndEveryMedicine()
    {
        NewerSheetDatabase t;
        const QString id = QStringLiteral("126014");
        server::insertRow(t.conn(), "STATION.tbNurseDischargeMedications",
                          {{"IDNum", id}, {"Drug", "ZINC DROPS"}, {"Dose", "1 ML"}, {"Frequency", "OD"}, {"Duration", "7 DAYS"}, {"TimeA", "8"}});
        server::insertRow(t.conn(), "STATION.tbNurseDischargeMedications",
                          {{"IDNum", id}, {"Drug", "IRON DROPS"}, {"Frequency", "BID"}, {"Remarks", "after feeding"}});
        // The report parameters are admission, company and address, the same three the save
        // passes.
        OpenReport(ReportFile(QStringLiteral("DischargeInstructions_MedicationSheetNew.rpt")), {id, QStringLiteral("THE HOSPITAL"), QStringLiteral("Rizal Ave.")});
        const auto doc = gReport->render();
        const QString page = doc->pageTexts(0).join(u'\n');
        // The patient name, the instructions and the doctor come from the seeded sheet for 126014;
        // the two drugs come from the rows inserted above.
        for (const char *part : {"THE HOSPITAL", "Rizal Ave.", "SALAZAR", "Sunlight exposure every morning", "DR. SANTOS", "ZINC DROPS",
                                 "7 DAYS", "IRON DROPS", "after feeding"})
            QVERIFY2(page.contains(QLatin1String(part)), part);
    }

    // Each client's page has the columns of its grid: where the client keeps no remarks no
    // empty Remarks column stands; where it keeps them (QAV) they print beside the drug and
    // its frequency, without the empty dose, duration and time columns.
    void printedColumnsAreTheClientsGrid_data()
    {
        QTest::addColumn<QStringList>("row"); // Drug, Dose, Frequency, Duration, TimeA, Remarks
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("left");
        // Without remarks the page prints Duration's value and no Remarks heading; P and N, left
        // empty, print neither header nor value.
        QTest::newRow("a client without remarks") << QStringList{"ZINC DROPS", "1 ML", "OD", "7 DAYS", "8", ""}
                                                  << QStringList{"Drugs", "Dose", "Frequency", "Duration", "A", "7 DAYS"}
                                                  << QStringList{"Remarks", "P", "N"};
        // QAV prints Drugs, Frequency and Remarks only; the empty dose, duration and time columns
        // print neither header nor value.
        QTest::newRow("QAV") << QStringList{"ZINC DROPS", "", "OD", "", "", "after the morning feed"}
                             << QStringList{"Drugs", "Frequency", "Remarks", "after the morning feed"}
                             << QStringList{"Dose", "Duration", "A", "P", "N"};
    }
    void printedColumnsAreTheClientsGrid()
    {
        QFETCH(QStringList, row);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, left);
        NewerSheetDatabase t;
        const QString id = QStringLiteral("126014");
        // An empty remark is stored as null, as a client that keeps no remarks stores none.
        server::insertRow(t.conn(), "STATION.tbNurseDischargeMedications",
                          {{"IDNum", id}, {"Drug", row[0]}, {"Dose", row[1]}, {"Frequency", row[2]}, {"Duration", row[3]},
                           {"TimeA", row[4]}, {"Remarks", row[5].isEmpty() ? QVariant() : QVariant(row[5])}});
        OpenReport(ReportFile(QStringLiteral("DischargeInstructions_MedicationSheetNew.rpt")), {id, QStringLiteral("THE HOSPITAL"), QStringLiteral("Rizal Ave.")});
        // pageLines gives whole lines, so contains() matches a line only when it equals the text;
        // "A" or "P" does not match a longer line that contains the letter.
        const QStringList lines = gReport->render()->pageLines(0);
        for (const QString &text : shown)
            QVERIFY2(lines.contains(text), qPrintable(text + QStringLiteral(" missing from:\n") + lines.join(u'\n')));
        for (const QString &text : left)
            QVERIFY2(!lines.contains(text), qPrintable(text + QStringLiteral(" printed in:\n") + lines.join(u'\n')));
    }
};

NURSERY_TEST(NewerSheetSaveTest)
#include "NewerSheetSaveTest.moc"
