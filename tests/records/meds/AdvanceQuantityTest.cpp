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

QString background(const QLineEdit *box)
{
    return box->styleSheet();
}

const QString kGrey = QStringLiteral("background: #e0e0e0;"), kCyan = QStringLiteral("background: #c0ffff;");

// The form on 126001's ampicillin, with the advance buttons shown.
struct AdvanceCase {
    MedsDatabase db;
    MessageScript boxes;
    ModalScript modals;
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
        modals.expect("frmMedQuantity", [act](QDialog &d) { act(static_cast<frmMedQuantity &>(d)); });
        f->cmdAdvQty->click();
        QCOMPARE(modals.pending(), 0);
    }
    void lastRow(double current, double administered)
    {
        server::insertRow(db.conn(), "STATION.tbAdvMedicineQty",
                          {{"IDNum", kA}, {"DrugID", "10001"}, {"Unit", "ml"}, {"PostedAmount", 60}, {"CurrentAmount", current},
                           {"AmountAdministered", administered}, {"Transdate", db.now.addSecs(-3600)}});
    }
    int advanceRows() { return db.count(QStringLiteral("STATION.tbAdvMedicineQty")); }
};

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
            c.boxes.ok(QStringLiteral("Amount administered must not be greater than current amount."));
            type(d.txtAmtAdministered, QStringLiteral("5"));
            QCOMPARE(d.txtAmtAdministered->text(), QString());
            d.cmdClose->click();
        });
        c.boxes.verifyDone();
    }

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
        QCOMPARE(c.f->txtQuantity->text(), QStringLiteral("0.5"));
        QVERIFY(c.f->txtQuantity->isReadOnly());
        QCOMPARE(background(c.f->txtQuantity), kGrey);
        QCOMPARE(c.f->lblEquivalent->text(), QStringLiteral("= 25 ml"));
        QVERIFY(c.f->pendingAdvance());
        QCOMPARE(c.advanceRows(), 0); // written only with the administration
        c.f->cmdReset->click();
        QVERIFY(!c.f->pendingAdvance());
        QVERIFY(!c.f->txtQuantity->isReadOnly());
        QCOMPARE(c.f->lblEquivalent->text(), QString());
    }

    void currentAmountMustBeANumberAboveZero_data()
    {
        QTest::addColumn<QString>("current");
        QTest::newRow("zero") << "0";
        QTest::newRow("a lone period") << ".";
        QTest::newRow("a slash") << "1/2";
    }
    void currentAmountMustBeANumberAboveZero()
    {
        QFETCH(QString, current);
        AdvanceCase c;
        c.advance([&](frmMedQuantity &d) {
            fill(d, QStringLiteral("ml"), QStringLiteral("60"), current, QString());
            c.boxes.ok(QStringLiteral("Please enter current amount."));
            d.cmdSave->click();
            QVERIFY(d.isVisible());
            d.cmdClose->click();
        });
        c.boxes.verifyDone();
        QVERIFY(!c.f->pendingAdvance());
    }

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
        QCOMPARE(c.f->pendingAdvance()->amountAdministered, 25.0);
    }

    // The advance row goes with its administration, numbered by it, even when another
    // workstation saves one in between.
    void savedWithTheAdministration()
    {
        AdvanceCase c;
        c.advance([&](frmMedQuantity &d) {
            fill(d, QStringLiteral("ml"), QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("15"));
            d.cmdSave->click();
        });
        auto other = c.db.openAnother();
        other->Call(QStringLiteral("STATION.sp_Nurse_Save_Patient_AdministeredMedicines"),
                    {QStringLiteral("126002"), QStringLiteral("10002"), 1, QStringLiteral("1"), c.db.now, QStringLiteral("N001"),
                     QStringLiteral("N001"), QStringLiteral("1"), QString()});
        type(c.f->txtRemarks, QStringLiteral("15 ml"));
        c.boxes.yes(QStringLiteral("Save administered medicine?"));
        c.boxes.ok(QStringLiteral("Administered medicines successfully recorded."));
        c.f->cmdOption[0]->click();
        c.boxes.verifyDone();
        const db::Recordset given = c.db.conn().Query(
            QStringLiteral("SELECT TransNum, Quantity FROM STATION.tbNurse_AdministeredMedicines WHERE IDNum = ? ORDER BY TransNum DESC LIMIT 1"), {kA});
        const db::Recordset adv = c.db.conn().Query(QStringLiteral("SELECT TransNo, NurseID, CurrentAmount, AmountAdministered FROM STATION.tbAdvMedicineQty"));
        QCOMPARE(adv.RecordCount(), 1);
        QCOMPARE(adv["TransNo"].value().toLongLong(), given["TransNum"].value().toLongLong());
        QCOMPARE(adv["NurseID"].text(), QStringLiteral("N002"));
        QCOMPARE(adv["CurrentAmount"].toDouble(), 60.0);
        QCOMPARE(adv["AmountAdministered"].toDouble(), 15.0);
        QCOMPARE(given["Quantity"].toDouble(), 0.5);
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
        testsupport::TestDatabase::executeAsOwner(c.db.conn(), QStringLiteral("DROP TABLE STATION.tbAdvMedicineQty"));
        type(c.f->txtRemarks, QStringLiteral("half"));
        c.boxes.yes(QStringLiteral("Save administered medicine?"));
        c.boxes.ok(QStringLiteral("Please notify your IT department."));
        c.f->cmdOption[0]->click();
        c.boxes.verifyDone();
        QCOMPARE(c.db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines")), given);
        QCOMPARE(c.f->txtQuantity->text(), QStringLiteral("1"));
        QCOMPARE(c.f->txtRemarks->toPlainText(), QStringLiteral("half"));
        QVERIFY(c.f->pendingAdvance());
    }
};

NURSERY_TEST(AdvanceQuantityTest)
#include "AdvanceQuantityTest.moc"
