/*
 * Tests the advance-quantity dialog that the administered-medicines form opens for patient
 * 126001's ampicillin. Each test builds an AdvanceCase, which seeds the database, scripts the
 * message boxes and modal dialogs, opens the form as nurse N002 and picks the item. It then clicks
 * the advance button and drives the dialog inside the modal callback. Afterwards it checks what
 * the form holds and what reached the database. The quantity handed back is remaining ×
 * administered ÷ current, and the advance row is only written together with the administration it
 * belongs to.
 */
#include "records/GateCall.h"
#include "foundation/state/Settings.h"
#include "records/meds/MedsFixture.h"
#include "records/meds/frmMedQuantity.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QTextEdit>

using medstest::MedsDatabase;
using medstest::openForm;
using medstest::pick;
using medstest::type;
using testsupport::MessageScript;
using testsupport::ModalScript;

namespace {

const QString kA = QStringLiteral("126001");
const QString kAmpicillin = QStringLiteral("AMPICILLIN 250MG VIAL"); // remaining 2

// Returns the whole stylesheet, so the comparisons with kGrey and kCyan fail if the code ever adds
// any other rule to a box.
QString background(const QLineEdit *box)
{
    return box->styleSheet();
}

// The tests expect grey on boxes that are read-only and cyan on boxes the nurse may still edit.
const QString kGrey = QStringLiteral("background: #e0e0e0;"), kCyan = QStringLiteral("background: #c0ffff;");

// The form on 126001's ampicillin, with the advance buttons shown.
struct AdvanceCase {
    MedsDatabase db;
    MessageScript boxes;
    ModalScript modals;
    // Declared last, so the form is destroyed before the scripts and the database it uses, since
    // members are destroyed in reverse order.
    std::unique_ptr<frmAdministeredMeds> f;

    AdvanceCase()
    {
        db.chart(kA, QStringLiteral("H100001"));
        gAdmMedsAdvQty = true;
        f = openForm(QStringLiteral("N002"));
        pick(*f, kAmpicillin);
    }
    // Opens the dialog and hands it to `act`.
    void advance(const std::function<void(frmMedQuantity &)> &act)
    {
        // The handler has to be queued before the click, because the modal dialog runs inside
        // click() and does not return until it closes. A pending count of zero then shows the
        // dialog really opened and was handled.
        modals.expect("frmMedQuantity", [act](QDialog &d) { act(static_cast<frmMedQuantity &>(d)); });
        f->cmdAdvQty->click();
        QCOMPARE(modals.pending(), 0);
    }
    // Inserts an earlier advance record dated an hour back, with 60 posted. The dialog carries on
    // from current − administered, so lastRow(60, 5) leads it to show 55.
    void lastRow(double current, double administered)
    {
        server::insertRow(db.conn(), "STATION.tbAdvMedicineQty",
                          {{"IDNum", kA}, {"DrugID", "10001"}, {"Unit", "ml"}, {"PostedAmount", 60}, {"CurrentAmount", current},
                           {"AmountAdministered", administered}, {"Transdate", db.now.addSecs(-3600)}});
    }
    int advanceRows() { return db.count(QStringLiteral("STATION.tbAdvMedicineQty")); }
};

// Typed in this order because the administered amount is checked against the current one as it is
// entered. Retyping another amount afterwards clears the administered box.
void fill(frmMedQuantity &d, const QString &unit, const QString &posted, const QString &current, const QString &administered)
{
    type(d.txtUnit, unit);
    type(d.txtAmtPosted, posted);
    type(d.txtCurrentAmt, current);
    type(d.txtAmtAdministered, administered);
}

} // namespace

class AdvanceQuantityTest : public QObject {
    Q_OBJECT
private slots:
    // With no earlier row, unit, posted and current start empty and editable. An administered
    // amount typed before any current amount is refused, because 5 exceeds the empty current.
    void firstEntryIsFreeAndNeedsTheCurrentAmountFirst()
    {
        AdvanceCase c;
        c.advance([&](frmMedQuantity &d) {
            for (QLineEdit *box : {d.txtUnit, d.txtAmtPosted, d.txtCurrentAmt}) {
                QVERIFY(!box->isReadOnly());
                QCOMPARE(box->text(), QString());
                QCOMPARE(background(box), kCyan);
            }
            QCOMPARE(d.lblMedicine->text(), QStringLiteral(" AMPICILLIN 250MG VIAL"));
            QCOMPARE(d.lblPosted->text(), QStringLiteral("4"));
            // Scripted before typing because the warning box appears synchronously while the text
            // is entered.
            c.boxes.ok(QStringLiteral("Amount administered must not be greater than current amount."));
            type(d.txtAmtAdministered, QStringLiteral("5"));
            QCOMPARE(d.txtAmtAdministered->text(), QString());
            d.cmdClose->click();
        });
        c.boxes.verifyDone();
    }

    // A previous row fixes unit, posted and the running current amount, and greys those boxes out
    // so the chain of amounts cannot be restarted.
    void earlierRowLocksTheRunningAmount()
    {
        AdvanceCase c;
        c.lastRow(60, 5);
        c.advance([&](frmMedQuantity &d) {
            QCOMPARE(d.txtCurrentAmt->text(), QStringLiteral("55"));
            QCOMPARE(d.txtUnit->text(), QStringLiteral("ml"));
            QCOMPARE(d.txtAmtPosted->text(), QStringLiteral("60"));
            for (QLineEdit *box : {d.txtUnit, d.txtAmtPosted, d.txtCurrentAmt}) {
                QVERIFY(box->isReadOnly());
                QCOMPARE(background(box), kGrey);
            }
            d.cmdClose->click();
        });
    }

    void administeredAboveCurrentIsRefused()
    {
        AdvanceCase c;
        c.advance([&](frmMedQuantity &d) {
            c.boxes.ok(QStringLiteral("Amount administered must not be greater than current amount."));
            fill(d, QStringLiteral("ml"), QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("70"));
            QCOMPARE(d.txtAmtAdministered->text(), QString());
            // An administered amount equal to the current amount is accepted; only an amount
            // strictly greater is refused.
            type(d.txtAmtAdministered, QStringLiteral("60"));
            QCOMPARE(d.txtAmtAdministered->text(), QStringLiteral("60"));
            type(d.txtAmtPosted, QStringLiteral("0")); // a changed amount asks again
            QCOMPARE(d.txtAmtAdministered->text(), QString());
            d.cmdClose->click();
        });
        c.boxes.verifyDone();
    }

    // Remaining 2, current 100, administered 25: a quarter of what is left, 0.5.
    void saveHandsTheShareToTheForm()
    {
        AdvanceCase c;
        c.advance([&](frmMedQuantity &d) {
            fill(d, QStringLiteral("ml"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("25"));
            d.cmdSave->click();
        });
        // Here 2 × 25 ÷ 100 gives 0.5. The form locks the quantity box and shows the administered
        // amount with its unit.
        QCOMPARE(c.f->txtQuantity->text(), QStringLiteral("0.5"));
        QVERIFY(c.f->txtQuantity->isReadOnly());
        QCOMPARE(background(c.f->txtQuantity), kGrey);
        QCOMPARE(c.f->lblEquivalent->text(), QStringLiteral("= 25 ml"));
        QVERIFY(c.f->pendingAdvance());
        QCOMPARE(c.advanceRows(), 0); // written only with the administration
        // Reset discards the pending advance and unlocks the quantity box.
        c.f->cmdReset->click();
        QVERIFY(!c.f->pendingAdvance());
        QVERIFY(!c.f->txtQuantity->isReadOnly());
        QCOMPARE(c.f->lblEquivalent->text(), QString());
    }

    // Remaining 2. The amounts take the dose texts too; the share is worked out exactly and
    // rounded once. A broken text is refused in the dialog and nothing reaches the form.
    void amountTexts_data()
    {
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("administered");
        QTest::addColumn<QString>("result"); // the form's quantity, or the refusal
        // Here 2 × 5 ÷ 60 gives 0.166667. The next row uses 5/2 = 2.5, so 2 × 2.5 ÷ 60 gives
        // 0.083333. The row after that gives 2 × (1/2) ÷ (3/2) = 0.666667.
        QTest::newRow("a share of a bottle") << "60" << "60" << "5" << "0.166667";
        QTest::newRow("a fraction of a part") << "60" << "60" << "5/2" << "0.083333";
        QTest::newRow("fractions throughout") << "3/2" << "3/2" << "1/2" << "0.666667";
        // The posted amount does not enter the share: 2 × 3 ÷ 30 gives 0.2.
        QTest::newRow("no posted amount") << "" << "30" << "3" << "0.2";
        QTest::newRow("zero current") << "60" << "0" << "" << "Please enter current amount.";
        QTest::newRow("a lone point") << "60" << "." << "" << "You have entered an invalid quantity.";
        QTest::newRow("broken current") << "60" << "1//2" << "" << "You have entered an invalid quantity.";
        QTest::newRow("broken posted") << "6/" << "60" << "5" << "You have entered an invalid quantity.";
        QTest::newRow("over zero") << "60" << "60" << "5/0" << "You have entered an invalid quantity.";
    }
    void amountTexts()
    {
        QFETCH(QString, posted);
        QFETCH(QString, current);
        QFETCH(QString, administered);
        QFETCH(QString, result);
        // A result starting with a digit is an accepted quantity; a result starting with a letter
        // is the refusal message expected.
        const bool refused = !result.front().isDigit();
        AdvanceCase c;
        c.advance([&](frmMedQuantity &d) {
            fill(d, QStringLiteral("ml"), posted, current, administered);
            if (refused)
                c.boxes.ok(result);
            d.cmdSave->click();
            // A refused save leaves the dialog open, so it has to be closed here for the modal
            // callback to finish. An accepted save closes the dialog itself.
            QCOMPARE(d.isVisible(), refused);
            if (refused)
                d.cmdClose->click();
        });
        c.boxes.verifyDone();
        QCOMPARE(bool(c.f->pendingAdvance()), !refused);
        QCOMPARE(c.f->txtQuantity->text(), refused ? QString() : result);
    }

    // The second dialog types 50 but is closed without saving. The first saved entry of 25 and its
    // 0.5 share stay on the form.
    void closeChangesNothing()
    {
        AdvanceCase c;
        c.advance([&](frmMedQuantity &d) {
            fill(d, QStringLiteral("ml"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("25"));
            d.cmdSave->click();
        });
        c.advance([&](frmMedQuantity &d) {
            fill(d, QStringLiteral("ml"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("50"));
            d.cmdClose->click();
        });
        QCOMPARE(c.f->txtQuantity->text(), QStringLiteral("0.5"));
        QCOMPARE(c.f->lblEquivalent->text(), QStringLiteral("= 25 ml"));
        QCOMPARE(c.f->pendingAdvance()->amountAdministered, db::Dose::whole(25));
    }

    // The advance row goes with its administration, numbered by it, even when another
    // workstation saves one in between.
    void savedWithTheAdministration()
    {
        AdvanceCase c;
        c.advance([&](frmMedQuantity &d) {
            fill(d, QStringLiteral("ml"), QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("5"));
            d.cmdSave->click();
        });
        // Another connection saves an administration for 126002 in between. The advance row must
        // therefore take its TransNo from this form's own administration and not from the latest
        // row written.
        auto other = c.db.openAnother();
        const QString row = other->Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines WHERE IDNum = '126002' AND ItemID = '10002'"))[0].text();
        recordstest::callForBaby(*other, QStringLiteral("126002"), QStringLiteral("STATION.sp_Nurse_Save_Patient_AdministeredMedicines"),
                    {QStringLiteral("126002"), QStringLiteral("10002"), 1, row, c.db.now, QStringLiteral("N001"), QStringLiteral("N001"), row, QString()});
        type(c.f->txtRemarks, QStringLiteral("5 ml"));
        // Scripted in the order the save shows them: first the confirmation, then the success
        // notice.
        c.boxes.yes(QStringLiteral("Save administered medicine for "));
        c.boxes.ok(QStringLiteral("Administered medicines successfully recorded."));
        c.f->cmdOption[0]->click();
        c.boxes.verifyDone();
        const db::Recordset given = c.db.conn().Query(
            QStringLiteral("SELECT TransNum, Quantity FROM STATION.tbNurse_AdministeredMedicines WHERE IDNum = ? ORDER BY TransNum DESC LIMIT 1"), {kA});
        const db::Recordset adv = c.db.conn().Query(QStringLiteral("SELECT TransNo, NurseID, CurrentAmount, AmountAdministered FROM STATION.tbAdvMedicineQty"));
        QCOMPARE(adv.RecordCount(), 1);
        QCOMPARE(adv["TransNo"].value().toLongLong(), given["TransNum"].value().toLongLong());
        QCOMPARE(adv["NurseID"].text(), QStringLiteral("N002"));
        QCOMPARE(db::Dose::fromVariant(adv["CurrentAmount"].value()), db::Dose::whole(60));
        QCOMPARE(db::Dose::fromVariant(adv["AmountAdministered"].value()), db::Dose::whole(5));
        // The administered quantity is the share the dialog worked out: 2 × 5 ÷ 60.
        QCOMPARE(db::Dose::fromVariant(given["Quantity"].value()).toString(), QStringLiteral("0.166667"));
        QVERIFY(!c.f->pendingAdvance());
    }

    // Either both rows or neither: a failing advance row takes the administration back, and
    // the nurse's entry stays to be saved again.
    void aFailedSaveKeepsTheEntry()
    {
        AdvanceCase c;
        c.advance([&](frmMedQuantity &d) {
            fill(d, QStringLiteral("ml"), QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("30"));
            d.cmdSave->click();
        });
        const int given = c.db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines"));
        // Removing the advance table makes the second insert fail inside the save.
        testsupport::TestDatabase::executeAsOwner(c.db.conn(), QStringLiteral("DROP TABLE STATION.tbAdvMedicineQty"));
        type(c.f->txtRemarks, QStringLiteral("half"));
        c.boxes.yes(QStringLiteral("Save administered medicine for "));
        c.boxes.ok(QStringLiteral("Please notify your IT department."));
        c.f->cmdOption[0]->click();
        c.boxes.verifyDone();
        // The administration count is unchanged, so the administration was rolled back together
        // with the failed advance row.
        QCOMPARE(c.db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines")), given);
        // This is the share 2 × 30 ÷ 60, still on the form together with the remarks and the
        // pending advance, so the nurse can save again.
        QCOMPARE(c.f->txtQuantity->text(), QStringLiteral("1"));
        QCOMPARE(c.f->txtRemarks->toPlainText(), QStringLiteral("half"));
        QVERIFY(c.f->pendingAdvance());
    }
};

// Registers the class with the test runner. The .moc include that follows is needed because a
// Q_OBJECT class is defined in this .cpp file.
NURSERY_TEST(AdvanceQuantityTest)
#include "AdvanceQuantityTest.moc"
