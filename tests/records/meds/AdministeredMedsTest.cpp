/*
 * Drives the administered-medicines form, and the save routines behind it, against MedsDatabase.
 * It checks the rows written to STATION.tbNurse_AdministeredMedicines,
 * STATION.tbNursePatientMedicines and INVENTORY.tbInvStockcard. A test charts an admission, opens
 * the form through openForm (with a nurse ID in some tests), picks a medicine row and types into
 * its boxes; message boxes and sign-ins are scripted before the click that raises them. Several
 * tests skip the form and call SaveAdministration or server procedures on another connection,
 * acting as a second workstation whose save lands between the form's read and its own save.
 * Quantities may be decimals or fractions, are kept to six places and are weighed against what the
 * medicine row still has left.
 */
#include "records/GateCall.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/state/Settings.h"
#include "platform/report/Report.h"
#include "platform/db/DbError.h"
#include "records/meds/MedsFixture.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTextEdit>

using medstest::MedsDatabase;
using medstest::openForm;
using medstest::pick;
using medstest::signIn;
using medstest::type;
using testsupport::MessageScript;
using testsupport::ModalScript;
using testsupport::ProcedureCalls;

namespace {

const QString kA = QStringLiteral("126001"), kB = QStringLiteral("126002");
const QString kAmpicillin = QStringLiteral("AMPICILLIN 250MG VIAL"); // 126001: issued 4, given 2
const QString kGentamicin = QStringLiteral("GENTAMICIN 10MG/ML AMPULE"); // 126002: issued 3, given 1
// Tests that need a fresh stock issue item 10006 to 126001 with db.issue, then pick it by this
// name.
const QString kSurfactant = QStringLiteral("SURFACTANT 25MG/ML VIAL");

// A dose of 126001's medicine row `request` as another workstation records it.
Administration dose(const QString &item, const QString &request, const QString &quantity, const QString &nurse)
{
    // Reads kA's admission for each dose, so the record points at the same admission the tests
    // chart.
    Administration a;
    a.admission = *ReadAdmission(kA);
    a.drugId = item;
    a.requestNum = request;
    a.transRequestNum = request;
    a.nurseId = nurse;
    // The text is parsed by Dose's own rules, so 3/2 becomes 1.5. The result is dereferenced, so
    // only texts that parse are passed in.
    a.quantity = *db::Dose::parse(quantity);
    a.administeredAt = QDateTime::currentDateTime().addSecs(-60);
    return a;
}

void save(frmAdministeredMeds &f, MessageScript &boxes)
{
    // Answers Yes to the save question and acknowledges the success box. Both are scripted, so
    // every use of save has to reach a recorded dose.
    boxes.yes(QStringLiteral("Save administered medicine for "));
    boxes.ok(QStringLiteral("Administered medicines successfully recorded."));
    f.cmdOption[0]->click();
}

} // namespace

class AdministeredMedsTest : public QObject {
    Q_OBJECT
private slots:
    // Each form keeps the admission and nurse it opened with, whatever the ward list or a
    // later sign-in hold.
    void twoPatientsInTurn()
    {
        MedsDatabase db;
        MessageScript boxes;
        db.chart(kA, QStringLiteral("H100001"));
        // Counts A's doses before anything happens here, to prove later that the abandoned form
        // wrote none.
        const int givenToA = db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines WHERE IDNum = ?"), {kA});
        {
            auto a = openForm(QStringLiteral("N001"));
            pick(*a, kAmpicillin);
            type(a->txtQuantity, QStringLiteral("1"));
            type(a->txtRemarks, QStringLiteral("for A"));
            // This form is left by cmdOption[1] without saving, and the block then destroys it.
            a->cmdOption[1]->click();
        }
        gCurrentHospNum = QStringLiteral("H100001"); // the ward list still on A
        db.chart(kB, QStringLiteral("H100002"));
        // The second form opens as N002 for kB.
        auto b = openForm(QStringLiteral("N002"));
        gValidatedUserId = QStringLiteral("N001"); // another validation since
        // Nothing of A's form carries over: no medicine shown, quantity empty, and ampicillin not
        // on B's list at all.
        QCOMPARE(b->lblMed[5]->text(), QString());
        QCOMPARE(b->txtQuantity->text(), QString());
        QCOMPARE(medstest::medicineRow(*b, kAmpicillin), 0);
        pick(*b, kGentamicin);
        type(b->txtQuantity, QStringLiteral("2"));
        // her last two ampules given: the medicine, kept picked for the next dose, has none left
        boxes.yes(QStringLiteral("Save administered medicine for "));
        boxes.ok(QStringLiteral("Administered medicines successfully recorded."));
        b->cmdOption[0]->click();
        // The newest dose belongs to kB, with N002 in both nurse fields, even though the ward list
        // and the validated user now point elsewhere.
        const db::Recordset rs = db.conn().Query(
            QStringLiteral("SELECT IDNum, NurseID, EncodedBy, Quantity, DrugID FROM STATION.tbNurse_AdministeredMedicines ORDER BY TransNum DESC LIMIT 1"));
        QCOMPARE(rs["IDNum"].text(), kB);
        QCOMPARE(rs["NurseID"].text(), QStringLiteral("N002"));
        QCOMPARE(rs["EncodedBy"].text(), QStringLiteral("N002"));
        // The picked gentamicin is recorded under item 10002.
        QCOMPARE(rs["DrugID"].text(), QStringLiteral("10002"));
        // Gentamicin had 3 issued and 1 given, so this dose of 2 uses up all that was left.
        QCOMPARE(rs["Quantity"].toDouble(), 2.0);
        // A's dose count is unchanged.
        QCOMPARE(db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines WHERE IDNum = ?"), {kA}), givenToA);
        // the medicine stays picked for her next dose; the quantity is asked again
        QCOMPARE(b->lblMed[5]->text().trimmed(), QStringLiteral("GENTAMICIN 10MG/ML AMPULE"));
        QCOMPARE(b->txtQuantity->text(), QString());
        // a save with no quantity: refused, and the medicine kept picked has none left to give
        boxes.ok(QStringLiteral("You have entered an invalid quantity."));
        boxes.ok(QStringLiteral("No more available  GENTAMICIN 10MG/ML AMPULE to administer."));
        // One click raises two boxes: the empty quantity first, then the exhausted medicine.
        b->cmdOption[0]->click();

        // The sheet prints for the form's own admission, kB and H100002, not for the hospital
        // number set globally above.
        b->cmdPrintMedsSheet->click();
        QCOMPARE(db.reports.opened, QStringList{QStringLiteral("Medication_Sheet.rpt")});
        QCOMPARE(db.reports.values.first().value(0).toString(), kB);
        QCOMPARE(db.reports.values.first().value(1).toString(), QStringLiteral("H100002"));
        QCOMPARE(db.reports.shown.first().caption, QStringLiteral("Medication Sheet"));
        boxes.verifyDone();
    }

    // Ampicillin, 2 left: a decimal or a fraction up to what is left is saved to the millionth
    // (on both backends: PostgreSQL once kept 5/60 as 0.08); anything else is refused before
    // the question and nothing is written.
    void quantityTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused as invalid; "-": refused as more than is left
        QTest::newRow("all remaining") << "2" << "2";
        QTest::newRow("a decimal") << ".25" << "0.25";
        QTest::newRow("a half") << "1/2" << "0.5";
        // 5 divided by 60 is 0.08333..., kept to six places as 0.083333.
        QTest::newRow("a share of a bottle") << "5/60" << "0.083333";
        // 2.5/60 is 0.041666..., rounded up in the sixth place to 0.041667.
        QTest::newRow("a decimal over a whole") << "2.5/60" << "0.041667";
        QTest::newRow("above remaining") << "2.5" << "-";
        // 5/2 is 2.5, past the 2 left, and the refusal quotes it as 2.5.
        QTest::newRow("a fraction above remaining") << "5/2" << "-";
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("zero over a whole") << "0/5" << "";
        // One three-millionth, about 0.00000033, is below a millionth and is refused as invalid.
        QTest::newRow("below a millionth") << "1/3000000" << "";
        QTest::newRow("a slash only") << "/" << "";
        QTest::newRow("no denominator") << "1/" << "";
        // A zero denominator is refused instead of being divided by.
        QTest::newRow("over zero") << "1/0" << "";
        QTest::newRow("two slashes") << "1//2" << "";
        QTest::newRow("two fractions") << "1/2/3" << "";
        QTest::newRow("two points") << "1.2.3" << "";
    }
    void quantityTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        MedsDatabase db;
        MessageScript boxes;
        db.chart(kA, QStringLiteral("H100001"));
        const int before = db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines"));
        auto f = openForm();
        pick(*f, kAmpicillin);
        // The ampicillin row shows 4 issued and 2 given; both labels are padded with leading
        // spaces.
        QCOMPARE(f->lblMed[6]->text(), QStringLiteral("  4"));
        QCOMPARE(f->lblMed[7]->text(), QStringLiteral(" 2"));
        type(f->txtQuantity, typed);
        // The "-" marker becomes an empty stored value, while over stays set, which picks the
        // over-the-limit refusal text.
        const bool over = stored == u"-";
        if (over)
            stored.clear();
        if (!stored.isEmpty()) {
            save(*f, boxes);
        } else {
            // With 4 issued and 2 given, 2 are left. The 2.5 row and the 5/2 row both get this
            // same text, because both are worth 2.5.
            boxes.ok(over ? QStringLiteral("Only 2 of AMPICILLIN 250MG VIAL is left for DELA CRUZ (126001): 2 was recorded as given. 2.5 "
                                           "was not recorded.")
                          : QStringLiteral("You have entered an invalid quantity."));
            f->cmdOption[0]->click();
            QCOMPARE(f->txtQuantity->text(), typed); // kept to be mended
            // The refused text is kept and left selected, so the next keys replace it.
            QCOMPARE(f->txtQuantity->selectedText(), typed);
        }
        boxes.verifyDone();
        // Exactly one new row on success, and none on refusal.
        QCOMPARE(db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines")), before + (stored.isEmpty() ? 0 : 1));
        if (stored.isEmpty())
            return;
        const db::Recordset rs =
            db.conn().Query(QStringLiteral("SELECT Quantity FROM STATION.tbNurse_AdministeredMedicines ORDER BY TransNum DESC LIMIT 1"));
        // The stored quantity, read back through Dose, prints exactly the six-place text of the
        // data row.
        QCOMPARE(db::Dose::fromVariant(rs["Quantity"].value()).toString(), stored);
        pick(*f, kAmpicillin);
        // Picking again reloads the given total, 2 plus the new dose: 1/2 shows as 2.5.
        QCOMPARE(f->lblMed[7]->text(), u' ' + (db::Dose::whole(2) + *db::Dose::parse(stored)).toString());
    }

    // The unused box takes the same texts: "1/2" is half a unit; a broken fraction is refused.
    void unusedQuantityTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("a half") << "1/2" << "0.5";
        QTest::newRow("a share") << "5/60" << "0.083333";
        QTest::newRow("no denominator") << "1/" << "";
        QTest::newRow("a lone point") << "." << "";
    }
    void unusedQuantityTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        MedsDatabase db;
        MessageScript boxes;
        db.chart(kA, QStringLiteral("H100001"));
        // Issues 4 of item 10006 under stock-card sequence 9004, the line the unused entry writes
        // to.
        db.issue(kA, QStringLiteral("10006"), 4, 9004);
        auto f = openForm();
        pick(*f, kSurfactant);
        f->chkUnusedEntry->setChecked(true);
        f->txtUnused->selectAll();
        QTest::keyClicks(f->txtUnused, typed);
        boxes.ok(stored.isEmpty() ? QStringLiteral("You have entered an invalid quantity.") : QStringLiteral("Unused medicine(s) successfully saved."));
        f->cmdUpdateUnusedMeds->click();
        boxes.verifyDone();
        const db::Recordset rs = db.conn().Query(QStringLiteral("SELECT QuantityRec FROM INVENTORY.tbInvStockcard WHERE SequenceNumber = 9004"));
        if (stored.isEmpty()) {
            // A refusal leaves QuantityRec NULL and the typed text in its box.
            QVERIFY(rs["QuantityRec"].isNull());
            QCOMPARE(f->txtUnused->text(), typed);
        } else {
            // Fractions are stored at their six-place value, the same as for doses.
            QCOMPARE(db::Dose::fromVariant(rs["QuantityRec"].value()).toString(), stored);
        }
    }

    // Another workstation records 1.5 of the 2 left while this form is open: a dose of 1 is
    // refused in words, nothing is written, and the form shows the new figures with the
    // nurse's entry kept to be mended.
    void anotherWorkstationRecordedFirst()
    {
        MedsDatabase db;
        MessageScript boxes;
        db.chart(kA, QStringLiteral("H100001"));
        auto f = openForm();
        pick(*f, kAmpicillin);
        // lblMed[4] holds the picked row's request number; the other workstation's dose is aimed
        // at that same row.
        const QString request = f->lblMed[4]->text().trimmed();
        auto other = db.openAnother();
        // Another connection records 1.5 of the 2 left, leaving 0.5.
        QVERIFY(SaveAdministration(*other, dose(QStringLiteral("10001"), request, QStringLiteral("1.5"), QStringLiteral("N002"))).transNum);
        // The count is taken after that dose, so the checks below see only this form's save.
        const int before = db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines"));

        type(f->txtQuantity, QStringLiteral("1"));
        type(f->txtRemarks, QStringLiteral("second dose"));
        boxes.yes(QStringLiteral("Save administered medicine for "));
        // 2 given plus 1.5 makes 3.5 recorded, and the requested 1 exceeds the 0.5 left.
        boxes.ok(QStringLiteral("Only 0.5 of AMPICILLIN 250MG VIAL is left for DELA CRUZ (126001): 3.5 was recorded as given. 1 was not "
                                "recorded."));
        f->cmdOption[0]->click();
        boxes.verifyDone();
        QCOMPARE(db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines")), before);
        QCOMPARE(f->lblMed[5]->text(), QStringLiteral(" AMPICILLIN 250MG VIAL"));
        // The refusal reloads the row's figures, so given now shows 3.5, while the nurse's
        // quantity and remarks stay in their boxes.
        QCOMPARE(f->lblMed[7]->text(), QStringLiteral(" 3.5"));
        QCOMPARE(f->txtQuantity->text(), QStringLiteral("1"));
        QCOMPARE(f->txtRemarks->toPlainText(), QStringLiteral("second dose"));

        // 1/2 equals exactly the 0.5 left and is accepted.
        f->txtQuantity->selectAll();
        QTest::keyClicks(f->txtQuantity, QStringLiteral("1/2"));
        save(*f, boxes);
        boxes.verifyDone();
        QCOMPARE(db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines")), before + 1);
    }

    // Two workstations record 1.5 each of a fresh issue of 2, a few rounds. The first holds its
    // save open while the second starts its own: the second waits on the medicine row's lock
    // (PostgreSQL; on SQLite on the write lock) and is then refused with the 0.5 the first
    // left; never 3 recorded. The server's own save weighs the same way for any other caller.
    void twoWorkstationsOneMedicine()
    {
        MedsDatabase db;
        db.chart(kA, QStringLiteral("H100001"));
        const QString surfactant = QStringLiteral("10006"), oneAndAHalf = QStringLiteral("3/2");
        for (int round = 0; round < 3; ++round) {
            // Each round gets its own sequence and a fresh issue of 2, so the rounds never share a
            // medicine row.
            const qint64 sequence = 9100 + round;
            db.issue(kA, QStringLiteral("10006"), 2, sequence);
            const QString request =
                db.conn().Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines WHERE SequenceNumber = ?"), {sequence})[0].text();
            // WS-1 opens a transaction and saves 1.5 inside it; held keeps that transaction open
            // while the second save starts.
            auto first = db.openAnother(QStringLiteral("WS-1"));
            auto held = std::make_unique<db::Transaction>(*first);
            QVERIFY(SaveAdministration(*first, dose(surfactant, request, oneAndAHalf, QStringLiteral("N001"))).transNum);
            QString error;
            // The N002 dose goes through saveWhileHeld with held passed in. error is expected to
            // stay empty, because the refusal comes back in the result, not as an error.
            const AdministrationSaved second = medstest::saveWhileHeld(db, *held, dose(surfactant, request, oneAndAHalf, QStringLiteral("N002")), error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // A zero transNum means this dose was not recorded.
            QVERIFY(!second.transNum);
            // left reports 0.5 remaining and 1.5 recorded, the first workstation's dose.
            QCOMPARE(second.left.left().toString(), QStringLiteral("0.5"));
            QCOMPARE(second.left.recorded.toString(), QStringLiteral("1.5"));
            const db::Recordset sum = db.conn().Query(
                QStringLiteral("SELECT SUM(Quantity) AS Given, COUNT(*) AS n FROM STATION.tbNurse_AdministeredMedicines WHERE RequestNum = ?"), {request});
            // Only the first dose reached the table: 1.5 in a single row, never 3.
            QCOMPARE(db::Dose::fromVariant(sum["Given"].value()).toString(), QStringLiteral("1.5"));
            QCOMPARE(sum["n"].toInt32(), 1);
        }
        // The last round's row, issued 2 and given 1.5.
        const QString last = db.conn().Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines WHERE SequenceNumber = 9102"))[0].text();
        try {
            // Called directly with a dose of 1, the server procedure has to throw the same 0.5
            // refusal.
            recordstest::callForBaby(db.conn(), kA, QStringLiteral("STATION.sp_Nurse_Save_Patient_AdministeredMedicines"),
                           {kA, QStringLiteral("10006"), QStringLiteral("1"), last, db.now, QStringLiteral("N001"), QStringLiteral("N001"), last, QString()});
            // Reaching this line means a dose larger than what was left was written.
            QFAIL("the server recorded more than was left");
        } catch (const db::DbError &e) {
            QVERIFY2(e.description().contains(QLatin1String("Only 0.5 of SURFACTANT 25MG/ML VIAL is left to administer")), qPrintable(e.description()));
        }
    }

    // A dose of a medicine row no longer on her list (another station's change since the form
    // read it) is refused in words and writes nothing, its advance row neither.
    void doseOfARowGone()
    {
        MedsDatabase db;
        db.chart(kA, QStringLiteral("H100001"));
        const int doses = db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines"));
        const int advances = db.count(QStringLiteral("STATION.tbAdvMedicineQty"));
        // Request 999999 names no medicine row of the admission.
        Administration a = dose(QStringLiteral("10001"), QStringLiteral("999999"), QStringLiteral("1"), QStringLiteral("N001"));
        // An advance entry rides with the dose, so its row must not be written either.
        a.advance = AdvanceEntry{kA, a.drugId, QStringLiteral(" VIAL"), QStringLiteral("ml"), db::Dose::whole(10), db::Dose::whole(10), db::Dose::whole(5)};
        try {
            SaveAdministration(db.conn(), a);
            QFAIL("a dose of no medicine row was saved");
        } catch (const db::DbError &e) {
            QVERIFY2(e.description().contains(QLatin1String("The medicine row 999999 is no longer on the patient's list")), qPrintable(e.description()));
        }
        // Both counts are unchanged.
        QCOMPARE(db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines")), doses);
        QCOMPARE(db.count(QStringLiteral("STATION.tbAdvMedicineQty")), advances);
    }

    // Issued 10, 3 back from the patient, 7 given: nothing left to give, 3 left unused; 2 once
    // one is returned to the pharmacy.
    void nothingRemainingAndTheUnusedLimit()
    {
        MedsDatabase db;
        MessageScript boxes;
        db.chart(kA, QStringLiteral("H100001"));
        db.issue(kA, QStringLiteral("10006"), 10, 9001);
        // RequestNum ties the medicine row to the dose inserted below.
        const QString line = db.conn().Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines WHERE SequenceNumber = 9001"))[0].text();
        db.conn().Execute(QStringLiteral("UPDATE STATION.tbNursePatientMedicines SET QtyFromPatient = 3 WHERE SequenceNumber = 9001"));
        // A dose of 7 is inserted straight into the table: 10 issued, less 3 back from the
        // patient, less 7 given, leaves 0.
        server::insertRow(db.conn(), "STATION.tbNurse_AdministeredMedicines",
                          {{"IDNum", kA}, {"DrugID", "10006"}, {"Quantity", 7}, {"RequestNum", line}, {"AdministeredDate", db.now}});
        // With gAdmMedsAdvQty on, the advance-quantity button is tried as well.
        gAdmMedsAdvQty = true;
        auto f = openForm();
        pick(*f, kSurfactant);
        const QString none = QStringLiteral("No more available  SURFACTANT 25MG/ML VIAL to administer. Please request from Pharmacy department.");
        boxes.ok(none);
        // Only focusing the quantity box raises the no-more message.
        f->txtQuantity->setFocus();
        QCOMPARE(boxes.pending(), 0);
        boxes.ok(none);
        // The advance-quantity button raises the same message.
        f->cmdAdvQty->click();
        QCOMPARE(boxes.pending(), 0);

        // Before each try this selects the surfactant row again, ticks the unused entry and
        // replaces the box's text.
        const auto unused = [&](const QString &typed) {
            f->MSHFlexList->setRow(medstest::medicineRow(*f, kSurfactant));
            f->chkUnusedEntry->setChecked(true);
            f->txtUnused->selectAll();
            QTest::keyClicks(f->txtUnused, typed);
            f->cmdUpdateUnusedMeds->click();
        };
        const auto stockCard = [&] {
            const db::Recordset rs = db.conn().Query(QStringLiteral("SELECT QuantityRec, HomeMeds FROM INVENTORY.tbInvStockcard WHERE SequenceNumber = 9001"));
            // NULL reads as -1, so an untouched line can be told apart from a saved 0.
            return qMakePair(rs["QuantityRec"].isNull() ? -1.0 : rs["QuantityRec"].toDouble(), rs["HomeMeds"].isNull() ? -1 : rs["HomeMeds"].toInt32());
        };
        boxes.ok(QStringLiteral("Invalid quantity entered! It should be <= 3"));
        // 4 exceeds the 3 taken back from the patient, so the stock card stays NULL.
        unused(QStringLiteral("4"));
        QCOMPARE(stockCard(), qMakePair(-1.0, -1));
        boxes.ok(QStringLiteral("Unused medicine(s) successfully saved."));
        unused(QStringLiteral("0"));
        // 0 is accepted: QuantityRec 0, HomeMeds 0.
        QCOMPARE(stockCard(), qMakePair(0.0, 0));
        boxes.ok(QStringLiteral("Unused medicine(s) successfully saved."));
        unused(QStringLiteral("3"));
        // 3 is accepted: QuantityRec 3, HomeMeds 1.
        QCOMPARE(stockCard(), qMakePair(3.0, 1));
        QCOMPARE(f->MSHFlexList->TextMatrix(medstest::medicineRow(*f, kSurfactant), frmAdministeredMeds::medicineColumns().col("Unused")),
                 QStringLiteral("3"));

        // one returned to the pharmacy cannot go home
        server::insertRow(db.conn(), "INVENTORY.tbInvStockcard",
                          {{"IdNum", kA}, {"ItemID", "10006"}, {"RefNum", "S9001"}, {"Quantity", -1}, {"RevenueID", "PH"}, {"LocationID", "PH01"},
                           {"ReturnMark", "C"}, {"CreditMemoNum", "CM9001"}, {"TransDate", db.now}});
        // Loading reads the form's data again, so the return line is counted.
        f->Loading();
        // 3 back from the patient, less 1 returned, leaves a limit of 2.
        boxes.ok(QStringLiteral("Invalid quantity entered! It should be <= 2"));
        unused(QStringLiteral("3"));
        // The refused 3 leaves the earlier saved 3 in place.
        QCOMPARE(stockCard(), qMakePair(3.0, 1));
    }

    // An unused entry whose stock-card line is gone writes nothing and says so.
    void unusedOnAMissingStockCardLine()
    {
        MedsDatabase db;
        MessageScript boxes;
        db.chart(kA, QStringLiteral("H100001"));
        db.issue(kA, QStringLiteral("10006"), 4, 9002);
        // Changing the line's RefNum is enough for the form not to find it.
        db.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET RefNum = 'OTHER' WHERE SequenceNumber = 9002"));
        auto f = openForm();
        pick(*f, kSurfactant);
        f->chkUnusedEntry->setChecked(true);
        QTest::keyClicks(f->txtUnused, QStringLiteral("1"));
        boxes.ok(QStringLiteral("was not found"));
        f->cmdUpdateUnusedMeds->click();
        boxes.verifyDone();
        // The typed 1 stays, and no stock-card line gets a QuantityRec.
        QCOMPARE(f->txtUnused->text(), QStringLiteral("1"));
        QCOMPARE(db.count(QStringLiteral("INVENTORY.tbInvStockcard WHERE QuantityRec IS NOT NULL")), 0);
    }

    // A pharmacy entry's refresh after the nurses' entries keeps them and adds a new issue once.
    void refreshKeepsNursesEntries()
    {
        MedsDatabase db;
        MessageScript boxes;
        db.chart(kA, QStringLiteral("H100001"));
        auto f = openForm();
        pick(*f, kAmpicillin);
        type(f->txtQuantity, QStringLiteral("1"));
        // One dose of ampicillin is saved through the form first.
        save(*f, boxes);
        // Nurse-entered fields on the existing row: 1 back from the patient and an order date.
        db.conn().Execute(QStringLiteral("UPDATE STATION.tbNursePatientMedicines SET QtyFromPatient = 1, OrderDate = ? WHERE IDNum = ? AND ItemID = '10001'"),
                          {db.now.addDays(-1), kA});
        const int rows = db.count(QStringLiteral("STATION.tbNursePatientMedicines WHERE IDNum = ?"), {kA});
        db.issue(kA, QStringLiteral("10001"), 2, 9003);
        // The refresh procedure runs after a new issue of 2 under sequence 9003.
        db.conn().Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {kA});
        // It adds exactly one row, for the new issue.
        QCOMPARE(db.count(QStringLiteral("STATION.tbNursePatientMedicines WHERE IDNum = ?"), {kA}), rows + 1);
        const db::Recordset kept = db.conn().Query(
            QStringLiteral("SELECT QtyFromPatient, OrderDate FROM STATION.tbNursePatientMedicines WHERE IDNum = ? AND ItemID = '10001' AND SequenceNumber <> 9003"),
            {kA});
        // The older row keeps its patient return and its order date.
        QCOMPARE(kept["QtyFromPatient"].toDouble(), 1.0);
        QVERIFY(!kept["OrderDate"].isNull());
        f->Loading();
        pick(*f, kAmpicillin);
        // Given shows 3, the demo's 2 plus today's 1.
        QCOMPARE(f->lblMed[7]->text(), QStringLiteral(" 3"));
        // The stored order date ticks chkOrder when the row is picked.
        QVERIFY(f->chkOrder->isChecked());
        QCOMPARE(f->mshflexMeds->Rows(), 3); // its two issues
    }

    void updateFromPatientOnly()
    {
        MedsDatabase db;
        MessageScript boxes;
        ModalScript modals;
        db.chart(kA, QStringLiteral("H100001"));
        ProcedureCalls calls(QStringLiteral("STATION.sp_Nurse_Update_PatientMedicines"));
        auto f = openForm(QStringLiteral("N002"));
        pick(*f, kAmpicillin);
        // Update stays disabled until a source of the update is ticked.
        QVERIFY(!f->cmdUpdate->isEnabled());
        f->chkFromPx->setChecked(true);
        QVERIFY(f->cmdUpdate->isEnabled());
        f->txtRecievedFromPx->selectAll();
        type(f->txtRecievedFromPx, QStringLiteral("1"));
        // refused, asked again (Yes), then signed in
        modals.expect("frmTransaction_UserValidation", signIn(QString()));
        boxes.yes(QStringLiteral("Transaction data will not be saved!"));
        modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
        boxes.ok(QStringLiteral("Medicine : AMPICILLIN 250MG VIAL Successfully Updated."));
        f->cmdUpdate->click();
        boxes.verifyDone();
        // One call. Parameter 2, the order date, is NULL because chkOrder stayed clear, and
        // parameter 3 names the signing nurse.
        QCOMPARE(calls.calls.size(), 1);
        QVERIFY(calls.calls.first().value(2).isNull()); // no order date
        QCOMPARE(calls.calls.first().value(3).toString(), QStringLiteral("N001"));
        // Update disables itself again after the save.
        QVERIFY(!f->cmdUpdate->isEnabled());
        const db::Recordset rs = db.conn().Query(
            QStringLiteral("SELECT QtyFromPatient, OrderDate, UpdatedBy FROM STATION.tbNursePatientMedicines WHERE IDNum = ? AND ItemID = '10001'"), {kA});
        QCOMPARE(rs["QtyFromPatient"].toDouble(), 1.0);
        // Only QtyFromPatient changed; OrderDate stays NULL.
        QVERIFY(rs["OrderDate"].isNull());
        QCOMPARE(f->nurseId(), QStringLiteral("N001")); // the accepted Update validation is the nurse now
    }

    // Refused and then given up: nothing written, and a save still records button 9's nurse.
    void refusedUpdateKeepsTheNurse()
    {
        MedsDatabase db;
        MessageScript boxes;
        ModalScript modals;
        db.chart(kA, QStringLiteral("H100001"));
        ProcedureCalls calls(QStringLiteral("STATION.sp_Nurse_Update_PatientMedicines"));
        auto f = openForm(QStringLiteral("N002"));
        pick(*f, kAmpicillin);
        f->chkOrder->setChecked(true);
        // Ticking chkOrder starts the order date at the admission date.
        QCOMPARE(f->dtpOrder->dateTime(), gCurrentChart.admissionDate);
        boxes.yes(QStringLiteral("Are you sure you entered the correct Order Date of the Doctor?"));
        modals.expect("frmTransaction_UserValidation", signIn(QString()));
        // After the empty sign-in, No gives up the update.
        boxes.no(QStringLiteral("Transaction data will not be saved!"));
        f->cmdUpdate->click();
        boxes.verifyDone();
        QVERIFY(calls.calls.isEmpty());
        // The refused sign-in leaves no validated user behind.
        QVERIFY(gValidatedUserId.isEmpty());
        type(f->txtQuantity, QStringLiteral("1"));
        save(*f, boxes);
        // The later dose is still recorded for N002, the nurse the form opened with.
        QCOMPARE(db.conn().Query(QStringLiteral("SELECT NurseID FROM STATION.tbNurse_AdministeredMedicines ORDER BY TransNum DESC LIMIT 1"))[0].text(),
                 QStringLiteral("N002"));
    }

    // The sheet lists what the form lists: each medicine under its name as plain text, a
    // twelfth of a vial printed whole to four places, and no dose the form does not count
    // (the demo's week-old doses stand on no medicine row of the admission).
    void medicationSheetShowsIssuesAndDoses()
    {
        MedsDatabase db;
        db.chart(kA, QStringLiteral("H100001"));
        const QString row = db.conn().Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines "
                                                           "WHERE IDNum = ? AND ItemID = '10001'"), {kA})["RequestNum"].text();
        // Records 5/60 of ampicillin through the server procedure, with the remark "a twelfth".
        recordstest::callForBaby(db.conn(), kA, QStringLiteral("STATION.sp_Nurse_Save_Patient_AdministeredMedicines"),
                       {kA, QStringLiteral("10001"), QStringLiteral("5/60"), row, QDateTime::currentDateTime().addSecs(-60),
                        QStringLiteral("N001"), QStringLiteral("N001"), row, QStringLiteral("a twelfth")});
        // The demo holds doses whose RequestNum matches no medicine row; the sheet has to leave
        // those out.
        QVERIFY(db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines WHERE IDNum = ? AND RequestNum NOT IN "
                                        "(SELECT CAST(RequestNum AS VARCHAR(20)) FROM STATION.tbNursePatientMedicines)"), {kA}) > 0);
        int listed = 0;
        // listed sums the detail rows the form's procedures return, with one call per listed
        // medicine row.
        for (db::Recordset meds = db.conn().Call(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), {kA}); !meds.IsEOF(); meds.MoveNext())
            listed += db.conn().Call(QStringLiteral("STATION.sp_Nurse_Get_AdministeredMeds_Details"),
                                     {kA, meds["Code"].text(), meds["RequestNum"].text()}).RecordCount();

        OpenReport(ReportFile(QStringLiteral("Medication_Sheet.rpt")), {kA, QStringLiteral("H100001"), QStringLiteral("Rizal Ave.")});
        const auto doc = gReport->render();
        QVERIFY(!doc->tables().front().values.empty());
        int given = 0;
        // Each table line marked Given in column 1 counts as one dose.
        for (const QVariantList &line : doc->tables().front().values)
            given += line.value(1).toString() == QLatin1String("Given");
        // The sheet and the form count the same doses.
        QCOMPARE(given, listed);
        QStringList lines;
        for (int p = 0; p < doc->pageCount(); ++p)
            lines += doc->pageLines(p);
        // The medicine name stands as a whole line, and no line carries <b> markup.
        QVERIFY2(lines.contains(kAmpicillin) && lines.filter(QStringLiteral("<b>")).isEmpty(), qPrintable(lines.join(u'\n')));
        // The 5/60 dose prints to four places as 0.0833.
        QVERIFY2(lines.contains(QStringLiteral("0.0833")), qPrintable(lines.join(u'\n')));
        const QString page = doc->pageTexts(0).join(u'\n');
        // The hospital number, patient name, medicine, a stored remark and the third report value
        // all reach page one.
        for (const QString &part : {QStringLiteral("H100001"), QStringLiteral("DELA CRUZ"), kAmpicillin, QStringLiteral("First dose."),
                                    QStringLiteral("Rizal Ave.")})
            QVERIFY2(page.contains(part), qPrintable(part));
    }

    void noMedicineRows()
    {
        MedsDatabase db;
        // 126003 is charted with no medicine rows.
        db.chart(QStringLiteral("126003"), QStringLiteral("H100003"));
        auto f = openForm();
        // The list keeps its headings, and its first row is empty.
        QCOMPARE(f->MSHFlexList->TextMatrix(1, 1), QString());
        QCOMPARE(f->MSHFlexList->TextMatrix(0, 2), QStringLiteral("Description"));
        // Every grid, the save and print buttons and both update ticks are disabled.
        for (QWidget *w : std::initializer_list<QWidget *>{f->MSHFlexList, f->cmdOption[0], f->mshflexMeds, f->mshFlexTrans, f->mshflexDetails,
                                                          f->chkFromPx, f->chkOrder, f->cmdPrintMedsSheet})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!f->fraEntry->isEnabled());
    }

    // A pick fills the three lower grids from the row's issue and administrations.
    void pickShowsTheIssueAndItsAdministrations()
    {
        MedsDatabase db;
        db.chart(kA, QStringLiteral("H100001"));
        auto f = openForm();
        pick(*f, kAmpicillin);
        // The details tab names the picked medicine.
        QCOMPARE(f->tabAdministered->tabText(0), QStringLiteral("Detailed Transaction of ( AMPICILLIN 250MG VIAL )"));
        QCOMPARE(frmAdministeredMeds::transactionColumns().text(*f->mshflexMeds, 1, "DrugCode"), QStringLiteral("10001"));
        QCOMPARE(frmAdministeredMeds::postedColumns().text(*f->mshFlexTrans, 1, "TransactionType"), QStringLiteral("ISSUE"));
        // The posted issue reads quantity 4, the demo's issue.
        QCOMPARE(frmAdministeredMeds::postedColumns().text(*f->mshFlexTrans, 1, "Qty"), QStringLiteral("4"));
        QCOMPARE(f->mshflexDetails->Rows(), 3);
        QCOMPARE(frmAdministeredMeds::detailColumns().text(*f->mshflexDetails, 1, "Remarks"), QStringLiteral("First dose."));
        const int row = medstest::medicineRow(*f, kAmpicillin);
        // The picked row's name cell is painted in kPicked.
        QCOMPARE(f->MSHFlexList->CellForeColor(row, 2), frmAdministeredMeds::kPicked);
        // Picking enables the entry frame and the save button.
        QVERIFY(f->fraEntry->isEnabled());
        QVERIFY(f->cmdOption[0]->isEnabled());
    }
};

NURSERY_TEST(AdministeredMedsTest)
#include "AdministeredMedsTest.moc"
