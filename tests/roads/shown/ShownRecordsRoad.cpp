/*
 * Holds the gate rows for the ward records' editors: the fluid sheet, the older discharge sheet
 * and its home care plan, the transcription revoke, and the newer sheet with its take-home
 * medicines. Each row seeds a record through a second station's connection, or leaves it for the
 * other station to add. It opens the form inside whileShown, calls changeNow mid-edit, and checks
 * that the form stays open with her entry and no box left pending. rows() feeds ShownRecordsRoad
 * and newerRows() feeds ShownNewerSheetRoad, which also writes a setup row for the newer sheet.
 * Dates come from the server's clock, so the inserted rows and the expected words agree.
 */
#include "chart/frmFinal.h"
#include "platform/ui/FlexGrid.h"
#include "records/HomeCarePlanTab.h"
#include "records/fluid/frmFluid.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "records/sheetnew/DischargeDrugGrid.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "requests/pharmacy/frmPharmacyRequest.h"
#include "roads/GateTable.h"
#include "roads/RoadTest.h"
#include "roads/RowTexts.h"
#include "server/Rows.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

// The ward records' editors write a record back only as they showed it: another station's
// change or removal made meanwhile refuses the save, nothing written, in words that say what the
// record holds now; the nurse's entries stay to be read.
namespace shownrecords {

using roads::ChangeNow;
using roads::GateRow;
using roads::Road;

// Both texts follow the baby's name in the expected refusal. kChanged is followed by the fields
// the record holds now.
const QString kChanged = QStringLiteral(" was changed at another station since it was shown: it now holds ");
const QString kDeleted = QStringLiteral(" was deleted at another station since it was shown. Nothing was saved.");

void elsewhere(Road &road, const QString &sql, const QVariantList &args)
{
    // The second connection is dropped when the function returns.
    std::unique_ptr<db::Connection> other = road.anotherStation();
    other->Execute(sql, args);
}

QDate today(Road &road)
{
    // Takes the date from the database's GETDATE() instead of the test machine's clock.
    // DateEntered and the date in the expected words then agree with the server's day.
    return road.conn().Query(QStringLiteral("SELECT GETDATE()"))[0].toDateTime().date();
}

QStringList texts(Road &road, const QString &sql, const QString &baby)
{
    // Returns the first column of every row the query yields, with the baby bound to the one
    // placeholder.
    return roads::rowTexts(road.conn(), sql, {baby});
}

// The nurse's text at the end of a box, typed with keys.
void typeAtEnd(QTextEdit *box, const QString &text)
{
    // Gives the box focus so that the key clicks reach it. Ctrl+End puts the caret at the very end
    // before typing.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

void pickTab(QTabWidget &tabs, int tab)
{
    QTabBar *bar = tabs.tabBar();
    // Clicks the centre of the tab on the bar, so the switch goes through the bar's own mouse
    // handling.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

// ---- intake and output

void storeFluid(Road &road, const QString &baby, const QString &oral)
{
    // Shift "0" is the first shift. Parenteral is fixed at 10 and InputTotal is oral plus 10, so
    // oral 40 gives 50.
    elsewhere(road,
              QStringLiteral("INSERT INTO STATION.tbNurseFluid (IDNum, DateEntered, Shift, Oral, Parenteral, InputTotal, NurseID, Transdate) "
                             "VALUES (?, ?, '0', ?, '10', ?, 'N002', GETDATE())"),
              {baby, today(road), oral, QString::number(oral.toInt() + 10)});
}

QString shiftWords(Road &road, const QString &baby)
{
    // The date is written MM/dd/yyyy, matching the sheet's own wording.
    return QStringLiteral("The first shift of the fluid sheet of ") + roads::namedBaby(road, baby) + QStringLiteral(" for ")
           + today(road).toString(QStringLiteral("MM/dd/yyyy"));
}

// The fluid sheet of `baby` from the ward list and the menu, the first shift's oral intake
// typed, saved after the other station acted: refused, her figure still in its box.
roads::GateAct fluidSave(const QString &baby, const QString &shown)
{
    // shown is what the oral box must hold when the form opens: empty where the other station adds
    // the record later, and 30 where the set-up stored it first.
    return [baby, shown](Road &road, const ChangeNow &changeNow) {
        QVERIFY(road.showWard(false));
        ui::FlexGrid &ward = *frmSearch::instance().MSHFlexList;
        const int row = Road::findRow(ward, baby);
        QVERIFY(row > 0);
        // The fluid menu is used with the baby's row clicked on the ward-only list.
        Road::clickCell(ward, row, 1);
        roads::whileShown(road, "frmFluid", [&] { QVERIFY(road.menu("mnuFluidIO")); }, [&](QDialog &d) {
            auto &f = static_cast<frmFluid &>(d);
            QCOMPARE(f.txtOral[0]->text(), shown);
            f.txtOral[0]->setFocus();
            f.txtOral[0]->selectAll();
            // Select-all then typing replaces whatever figure was shown with 25.
            QTest::keyClicks(f.txtOral[0], QStringLiteral("25"));
            // The other station acts after her figure is typed and before the save.
            changeNow();
            road.modals().expect("frmTransaction_UserValidation", Road::signIn());
            QVERIFY(Road::click(f, QStringLiteral("cmdSave_0")));
            QCOMPARE(road.boxes().pending(), 0);
            QCOMPARE(f.txtOral[0]->text(), QStringLiteral("25")); // hers stays to be read
            // Closing with an unsaved figure asks about the unsaved entry. Answering yes lets
            // Command1_0 close the form.
            road.boxes().yes(QStringLiteral("You have unsaved entry."));
            QVERIFY(Road::click(f, QStringLiteral("Command1_0")));
        });
    };
}

QStringList fluidStored(Road &road, const QString &baby)
{
    // Lists shift and oral for each row in FluidID order, for example "0 40".
    return texts(road, QStringLiteral("SELECT Shift || ' ' || Oral FROM STATION.tbNurseFluid WHERE IDNum = ? ORDER BY FluidID"), baby);
}

// ---- the discharge instructions sheet and its home care plan

// In place of any the demo hospital holds for her.
void storeSheet(Road &road, const QString &baby)
{
    // Deleting first leaves exactly one sheet for the baby, so the later UPDATE or DELETE by IDNum
    // touches only this one.
    elsewhere(road, QStringLiteral("DELETE FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {baby});
    elsewhere(road,
              QStringLiteral("INSERT INTO STATION.tbNurseDischargeSheet (IDNum, Instructions, Medications, CheckUpTo, CheckUpInOn, "
                             "EncodedBy, EncodeDate) VALUES (?, 'Feed every 3 hours.', 'Vitamin drops', 'DR. SANTOS', "
                             "'12/22/2026', 'N001', GETDATE())"),
              {baby});
}

void storePlan(Road &road, const QString &baby)
{
    // Adds one plan row beside whatever plan rows the baby already has. Its treatment is the text
    // the plan save checks when the plan opens.
    elsewhere(road,
              QStringLiteral("INSERT INTO STATION.tbNurseHomeCarePlan (IDNum, Activitylevel, dietinstruction, treatment, whattoobserve, "
                             "consideration, descriptionid, UserID, EncodeDate) VALUES (?, 'Minimal handling', 'Breastfeed on demand', "
                             "'Sunlight in the morning', 'Yellow skin', 'None', 'HCP02', 'N001', GETDATE())"),
              {baby});
}

// The older sheet from `baby`'s chart; `within` acts while it is shown.
void onSheet(Road &road, const QString &baby, const std::function<void(frmDCRInstructionMedicationSheet &)> &within)
{
    frmFinal *chart = road.openChart(baby);
    QVERIFY(chart);
    // The same chart button opens the newer sheet instead when ShownNewerSheetRoad's setup row is
    // present.
    roads::whileShown(road, "frmDCRInstructionMedicationSheet", [&] { QVERIFY(Road::click(*chart, QStringLiteral("cmdNextPatient_12"))); },
                      [&](QDialog &d) { within(static_cast<frmDCRInstructionMedicationSheet &>(d)); });
}

roads::GateAct sheetSave(const QString &baby)
{
    return [baby](Road &road, const ChangeNow &changeNow) {
        onSheet(road, baby, [&](frmDCRInstructionMedicationSheet &f) {
            // Checking the seeded text first shows that the sheet loaded the record before her
            // edit.
            QCOMPARE(f.txtDCRInstructions->toPlainText(), QStringLiteral("Feed every 3 hours."));
            typeAtEnd(f.txtDCRInstructions, QStringLiteral(" Keep the baby warm."));
            changeNow();
            road.modals().expect("frmTransaction_UserValidation", Road::signIn());
            // lblExit_1 is clicked after the sign-in is armed. lblExit_0 is clicked at the end to
            // leave the sheet.
            QTest::mouseClick(f.lblExit_1, Qt::LeftButton);
            QCOMPARE(road.boxes().pending(), 0);
            QCOMPARE(f.txtDCRInstructions->toPlainText(), QStringLiteral("Feed every 3 hours. Keep the baby warm."));
            QTest::mouseClick(f.lblExit_0, Qt::LeftButton);
        });
    };
}

roads::GateAct planSave(const QString &baby)
{
    return [baby](Road &road, const ChangeNow &changeNow) {
        onSheet(road, baby, [&](frmDCRInstructionMedicationSheet &f) {
            // Tab 2 of the sheet holds the home care plan.
            pickTab(*f.tabDcr, 2);
            HomeCarePlanTab &plan = *f.plan;
            QCOMPARE(plan.txtTreatments->toPlainText(), QStringLiteral("Sunlight in the morning"));
            typeAtEnd(plan.txtTreatments, QStringLiteral(", sponge bath daily"));
            changeNow();
            road.modals().expect("frmTransaction_UserValidation", Road::signIn());
            QVERIFY(Road::click(plan, QStringLiteral("cmdSave")));
            QCOMPARE(road.boxes().pending(), 0);
            QCOMPARE(plan.txtTreatments->toPlainText(), QStringLiteral("Sunlight in the morning, sponge bath daily"));
            QVERIFY(Road::click(plan, QStringLiteral("cmdClose")));
        });
    };
}

// ---- transcription

// Two notes of one item under one number, N001's, waiting for the pharmacy.
void storeNotes(Road &road, const QString &baby, const QString &number)
{
    // Inserts two identical notes under one transcription number. HospNum is copied from
    // tbPatient, so a baby with no patient row gets no notes.
    for (int i = 0; i < 2; ++i)
        elsewhere(road,
                  QStringLiteral("INSERT INTO STATION.tbNurseTranscriptionNotes (HospNum, IDNum, PatientType, ItemID, Amount, Quantity, "
                                 "TransDate, UserID, ItemDescription, StationID, ForPharmacy, TranscriptionNum) "
                                 "SELECT HospNum, IDNum, 'I', '10005', 12.50, 1, GETDATE(), 'N001', 'PARACETAMOL DROPS', 'NICU', 'Y', ? "
                                 "FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
                  {number, baby});
}

// The chart's pharmacy menu, the transcription form, its list of notes: the first of the item
// picked and revoked after the other station acted.
roads::GateAct revokeNote(const QString &baby, const QString &number)
{
    return [baby, number](Road &road, const ChangeNow &changeNow) {
        frmFinal *chart = road.openChart(baby);
        QVERIFY(chart);
        // Three forms nest: the pharmacy menu, the transcription form, and its status list. Each
        // inner whileShown finishes before the outer one closes its own form.
        roads::whileShown(road, "frmPharmacyRequest", [&] { QVERIFY(Road::click(*chart, QStringLiteral("cmdNextPatient_1"))); },
                          [&](QDialog &menu) {
                              roads::whileShown(road, "frmTranscription",
                                                [&] {
                                                    // Calls the menu's handler for index 0 directly,
                                                    // then clicks button 2, which brings up the
                                                    // transcription form.
                                                    qobject_cast<frmPharmacyRequest *>(&menu)->cmdRequest_Click(0);
                                                    QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_2")));
                                                },
                                                [&](QDialog &form) {
                                                    roads::whileShown(road, "frmTranscriptionStatus",
                                                                      [&] { QVERIFY(Road::click(form, QStringLiteral("cmdListTranscription"))); },
                                                                      [&](QDialog &list) {
                                                                          // The grid is found by object name on the list
                                                                          // dialog.
                                                                          auto *grid = list.findChild<ui::FlexGrid *>(QStringLiteral("MSHFlexAssess"));
                                                                          QVERIFY(grid);
                                                                          const int row = Road::findRow(*grid, number);
                                                                          QVERIFY(row > 0);
                                                                          // The revoke question is answered yes before the
                                                                          // other station acts. The double click on column 2
                                                                          // then asks it and attempts the revoke.
                                                                          road.boxes().yes(QStringLiteral("Are you sure you want to revoke Transcription ") + number);
                                                                          changeNow();
                                                                          Road::doubleClick(*grid, row, 2);
                                                                          QCOMPARE(road.boxes().pending(), 0);
                                                                          // cmdOption_1 closes the list, and cmdMedOption_1
                                                                          // below closes the transcription form.
                                                                          QVERIFY(Road::click(list, QStringLiteral("cmdOption_1")));
                                                                      });
                                                    QVERIFY(Road::click(form, QStringLiteral("cmdMedOption_1")));
                                                });
                          });
    };
}

QStringList noteStatuses(Road &road, const QString &baby)
{
    // A NULL Status reads as "PENDING". If the pharmacy took one note, the result reads the lower
    // NoteID's status followed by "PENDING".
    return texts(road, QStringLiteral("SELECT COALESCE(Status, 'PENDING') FROM STATION.tbNurseTranscriptionNotes WHERE IDNum = ? ORDER BY NoteID"),
                 baby);
}

std::vector<GateRow> rows()
{
    const QString fluid = QStringLiteral("STATION.tbNurseFluid");
    const QString sheet = QStringLiteral("STATION.tbNurseDischargeSheet");
    const QString plan = QStringLiteral("STATION.tbNurseHomeCarePlan");
    const QString notes = QStringLiteral("STATION.tbNurseTranscriptionNotes");
    return {
        {"a shift's figures another station saved since", QStringLiteral("126002"), {fluid}, {},
         [](Road &road) {
             // With no set-up, the other station stores the first shift only after the sheet
             // opened empty. Her save therefore meets a record she never saw, and the expected
             // words quote oral 40 and parenteral 10.
             storeFluid(road, QStringLiteral("126002"), QStringLiteral("40"));
             return shiftWords(road, QStringLiteral("126002")) + kChanged + QStringLiteral("oral \"40\", parenteral \"10\"");
         },
         fluidSave(QStringLiteral("126002"), QString()), [](Road &road) { return fluidStored(road, QStringLiteral("126002")); }},
        {"a shift's figures another station removed", QStringLiteral("126003"), {fluid},
         [](Road &road) { storeFluid(road, QStringLiteral("126003"), QStringLiteral("30")); },
         [](Road &road) {
             // The stored shift is removed after the sheet has shown its 30.
             elsewhere(road, QStringLiteral("DELETE FROM STATION.tbNurseFluid WHERE IDNum = ?"), {QStringLiteral("126003")});
             return shiftWords(road, QStringLiteral("126003")) + kDeleted;
         },
         fluidSave(QStringLiteral("126003"), QStringLiteral("30")), [](Road &road) { return fluidStored(road, QStringLiteral("126003")); }},
        {"a discharge sheet another station changed", QStringLiteral("126006"), {sheet},
         [](Road &road) { storeSheet(road, QStringLiteral("126006")); },
         [](Road &road) {
             // Also sets UpdatedBy and UpdateDate. The expected words list the instructions and
             // the unchanged medications.
             elsewhere(road, QStringLiteral("UPDATE STATION.tbNurseDischargeSheet SET Instructions = 'Feed every 2 hours.', UpdatedBy = 'N002', "
                                            "UpdateDate = GETDATE() WHERE IDNum = ?"),
                       {QStringLiteral("126006")});
             return QStringLiteral("The discharge sheet of ") + roads::namedBaby(road, QStringLiteral("126006")) + kChanged
                    + QStringLiteral("instructions \"Feed every 2 hours.\", medications \"Vitamin drops\"");
         },
         sheetSave(QStringLiteral("126006")),
         [](Road &road) { return texts(road, QStringLiteral("SELECT Instructions FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), QStringLiteral("126006")); }},
        {"a discharge sheet another station removed", QStringLiteral("126009"), {sheet},
         [](Road &road) { storeSheet(road, QStringLiteral("126009")); },
         [](Road &road) {
             // The removed sheet row, like the removed plan and the removed notes rows, gives no
             // reader of stored values.
             elsewhere(road, QStringLiteral("DELETE FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {QStringLiteral("126009")});
             return QStringLiteral("The discharge sheet of ") + roads::namedBaby(road, QStringLiteral("126009")) + kDeleted;
         },
         sheetSave(QStringLiteral("126009"))},
        {"a home care plan another station changed", QStringLiteral("126010"), {plan},
         [](Road &road) { storePlan(road, QStringLiteral("126010")); },
         [](Road &road) {
             // Only the treatment and the author change. The words still list the activity level
             // and the diet.
             elsewhere(road, QStringLiteral("UPDATE STATION.tbNurseHomeCarePlan SET treatment = 'Phototherapy at home', UserID = 'N002' WHERE IDNum = ?"),
                       {QStringLiteral("126010")});
             return QStringLiteral("The home care plan of ") + roads::namedBaby(road, QStringLiteral("126010")) + kChanged
                    + QStringLiteral("activity level \"Minimal handling\", diet \"Breastfeed on demand\", treatment \"Phototherapy at home\"");
         },
         planSave(QStringLiteral("126010")),
         [](Road &road) { return texts(road, QStringLiteral("SELECT treatment FROM STATION.tbNurseHomeCarePlan WHERE IDNum = ?"), QStringLiteral("126010")); }},
        {"a home care plan another station removed", QStringLiteral("126011"), {plan},
         [](Road &road) { storePlan(road, QStringLiteral("126011")); },
         [](Road &road) {
             elsewhere(road, QStringLiteral("DELETE FROM STATION.tbNurseHomeCarePlan WHERE IDNum = ?"), {QStringLiteral("126011")});
             return QStringLiteral("The home care plan of ") + roads::namedBaby(road, QStringLiteral("126011")) + kDeleted;
         },
         planSave(QStringLiteral("126011"))},
        {"a revoke of notes the pharmacy took in part since", QStringLiteral("126013"), {notes},
         [](Road &road) { storeNotes(road, QStringLiteral("126013"), QStringLiteral("AS9013")); },
         [](Road &road) {
             // Sets a non-null Status on the lower NoteID of the two only, so the pharmacy has
             // taken only part of the transcription.
             elsewhere(road, QStringLiteral("UPDATE STATION.tbNurseTranscriptionNotes SET Status = 'OR0002' WHERE NoteID = "
                                            "(SELECT MIN(NoteID) FROM STATION.tbNurseTranscriptionNotes WHERE IDNum = ?)"),
                       {QStringLiteral("126013")});
             return QStringLiteral("Transcription AS9013, item 10005 of ") + roads::namedBaby(road, QStringLiteral("126013")) + kChanged;
         },
         revokeNote(QStringLiteral("126013"), QStringLiteral("AS9013")), [](Road &road) { return noteStatuses(road, QStringLiteral("126013")); }},
        {"a revoke of notes another station removed", QStringLiteral("126015"), {notes},
         [](Road &road) { storeNotes(road, QStringLiteral("126015"), QStringLiteral("AS9015")); },
         [](Road &road) {
             // Removes both notes, so nothing is left to revoke.
             elsewhere(road, QStringLiteral("DELETE FROM STATION.tbNurseTranscriptionNotes WHERE IDNum = ?"), {QStringLiteral("126015")});
             return QStringLiteral("Transcription AS9015, item 10005 of ") + roads::namedBaby(road, QStringLiteral("126015")) + kDeleted;
         },
         revokeNote(QStringLiteral("126015"), QStringLiteral("AS9015"))},
    };
}

// ---- the newer sheet and its take-home medicines

using NewerSheet = frmDCRInstructionMedicationSheetNew;

void storeMedicine(Road &road, const QString &baby)
{
    // The sheet goes in first and then one medicine line, so the newer sheet opens with both.
    storeSheet(road, baby);
    elsewhere(road,
              QStringLiteral("INSERT INTO STATION.tbNurseDischargeMedications (Drug, Dose, Frequency, Duration, TimeA, Transdate, UserID, IDNum) "
                             "VALUES ('PARACETAMOL DROPS', '0.6 ML', 'Q6H', '3 DAYS', '6AM', GETDATE(), 'N001', ?)"),
              {baby});
}

// The newer sheet from `baby`'s chart, a line added to its instructions and saved as a draft
// after the other station acted: refused, the sheet open with her entries.
roads::GateAct newerSheetSave(const QString &baby)
{
    return [baby](Road &road, const ChangeNow &changeNow) {
        frmFinal *chart = road.openChart(baby);
        QVERIFY(chart);
        roads::whileShown(road, "frmDCRInstructionMedicationSheetNew", [&] { QVERIFY(Road::click(*chart, QStringLiteral("cmdNextPatient_12"))); },
                          [&](QDialog &d) {
                              auto &f = static_cast<NewerSheet &>(d);
                              // Reading the drug from row 1, column 1 of the grid shows that the
                              // medicines loaded before her edit.
                              QCOMPARE(f.drugs->grdDrugs->TextMatrix(1, 1).trimmed(), QStringLiteral("PARACETAMOL DROPS"));
                              // Tab 0 holds the instructions.
                              pickTab(*f.SSTab2, 0);
                              typeAtEnd(f.txtDCRInstructions, QStringLiteral(" Keep the baby warm."));
                              changeNow();
                              road.modals().expect("frmTransaction_UserValidation", Road::signIn());
                              // lblExit is indexed by the sheet's own SaveAsDraft and Close
                              // constants.
                              QTest::mouseClick(f.lblExit[NewerSheet::SaveAsDraft], Qt::LeftButton);
                              QCOMPARE(road.boxes().pending(), 0);
                              QVERIFY2(f.isVisible(), "the refused sheet closed");
                              QVERIFY(f.txtDCRInstructions->toPlainText().endsWith(QLatin1String(" Keep the baby warm.")));
                              QTest::mouseClick(f.lblExit[NewerSheet::Close], Qt::LeftButton);
                          });
    };
}

QStringList newerStored(Road &road, const QString &baby)
{
    // Gives the instructions first, then "drug dose" for each medicine in MedID order, for example
    // "PARACETAMOL DROPS 0.6 ML".
    return texts(road, QStringLiteral("SELECT Instructions FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), baby)
           + texts(road, QStringLiteral("SELECT Drug || ' ' || Dose FROM STATION.tbNurseDischargeMedications WHERE IDNum = ? ORDER BY MedID"), baby);
}

std::vector<GateRow> newerRows()
{
    const QStringList tables{QStringLiteral("STATION.tbNurseDischargeSheet"), QStringLiteral("STATION.tbNurseDischargeMedications")};
    return {
        {"take-home medicines another station changed", QStringLiteral("126017"), tables,
         [](Road &road) { storeMedicine(road, QStringLiteral("126017")); },
         [](Road &road) {
             // Only the dose and the author change. The words quote the drug and the new dose.
             elsewhere(road, QStringLiteral("UPDATE STATION.tbNurseDischargeMedications SET Dose = '0.8 ML', UserID = 'N002' WHERE IDNum = ?"),
                       {QStringLiteral("126017")});
             return QStringLiteral("The take-home medicine list of ") + roads::namedBaby(road, QStringLiteral("126017")) + kChanged
                    + QStringLiteral("drug \"PARACETAMOL DROPS\", dose \"0.8 ML\"");
         },
         newerSheetSave(QStringLiteral("126017")), [](Road &road) { return newerStored(road, QStringLiteral("126017")); }},
        {"take-home medicines another station removed", QStringLiteral("126014"), tables,
         [](Road &road) { storeMedicine(road, QStringLiteral("126014")); },
         [](Road &road) {
             elsewhere(road, QStringLiteral("DELETE FROM STATION.tbNurseDischargeMedications WHERE IDNum = ?"), {QStringLiteral("126014")});
             return QStringLiteral("The take-home medicine list of ") + roads::namedBaby(road, QStringLiteral("126014")) + kDeleted;
         },
         newerSheetSave(QStringLiteral("126014")), [](Road &road) { return newerStored(road, QStringLiteral("126014")); }},
        {"a newer sheet another station changed", QStringLiteral("126012"), tables,
         [](Road &road) { storeMedicine(road, QStringLiteral("126012")); },
         [](Road &road) {
             elsewhere(road, QStringLiteral("UPDATE STATION.tbNurseDischargeSheet SET Instructions = 'Feed every 2 hours.', UpdatedBy = 'N002', "
                                            "UpdateDate = GETDATE() WHERE IDNum = ?"),
                       {QStringLiteral("126012")});
             // Unlike the older sheet's row, the expected words here list only the instructions.
             return QStringLiteral("The discharge sheet of ") + roads::namedBaby(road, QStringLiteral("126012")) + kChanged
                    + QStringLiteral("instructions \"Feed every 2 hours.\"");
         },
         newerSheetSave(QStringLiteral("126012")), [](Road &road) { return newerStored(road, QStringLiteral("126012")); }},
    };
}

} // namespace shownrecords

// The fluid sheet, the discharge sheet, its home care plan and the transcription notes' revoke.
class ShownRecordsRoad : public roads::GateTableRoad {
    Q_OBJECT
public:
    // Uses the shared rows() without any extra setup.
    ShownRecordsRoad() : GateTableRoad(shownrecords::rows) {}
};

// With the hospital on the newer discharge sheet: its instructions and take-home medicines.
class ShownNewerSheetRoad : public roads::GateTableRoad {
    Q_OBJECT
public:
    ShownNewerSheetRoad()
        : GateTableRoad(shownrecords::newerRows, [](db::Connection &c) {
              // Adds an STATION.tbNurseSetup row with Field NewDischargeMedication and value and
              // status both 1. This is the setting these rows need to reach the newer sheet.
              server::insertRow(c, "STATION.tbNurseSetup", {{"Field", QStringLiteral("NewDischargeMedication")}, {"value", "1"}, {"status", "1"}});
          })
    {
    }
};

NURSERY_TEST(ShownRecordsRoad)
NURSERY_TEST(ShownNewerSheetRoad)
#include "ShownRecordsRoad.moc"
