/*
 * Drives the Medicines Administered window end to end, with advanced quantity entry switched on in
 * the nursing settings, and then checks what the database kept. The modal script is given each
 * dialog's handler before the click that opens it: first the sign-in, then the medicines list, and
 * inside the list's handler the quantity dialog. That dialog first refuses a save with no unit and
 * then accepts one. The quantity the list shows once the dialog closes is captured, and after
 * every modal has run it is compared with the advanced quantity row and with the administered
 * medicine row linked to it by transaction number.
 */
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Dose.h"
#include "platform/ui/FlexGrid.h"
#include "records/meds/frmAdministeredMeds.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

// A station that records part of a vial given: from "Medicines Administered" the nurse
// opens the advanced quantity entry, gives the vial's amounts in millilitres (the unit first
// forgotten and asked for), and the dose is recorded as the share of the vials left.
class MedQuantityRoad : public roads::RoadTest {
    Q_OBJECT

public:
    // The setup runs on the connection before the road starts and sets AdmMedsAdvQty on every
    // nursing settings row, so the advanced quantity entry this test drives is switched on.
    MedQuantityRoad()
        : RoadTest([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET AdmMedsAdvQty = 1")); })
    {
    }

private:
    // Counts this baby's advanced quantity rows. The test checks 0 before and 1 after, so exactly
    // one row comes from the save.
    int advances()
    {
        return m_road->conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbAdvMedicineQty WHERE IDNum = '126001'"))["n"].toInt32();
    }

private slots:
    void partOfAVial()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        QCOMPARE(advances(), 0);
        QString quantity;
        // Handlers are queued before the chart's button opens the windows they answer.
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        m_road->modals().expect("frmAdministeredMeds", [this, &quantity](QDialog &d) {
            auto &f = static_cast<frmAdministeredMeds &>(d);
            ui::FlexGrid &list = *f.MSHFlexList;
            const int row = roads::Road::findRow(list, QStringLiteral("AMPICILLIN 250MG VIAL"));
            QVERIFY(row > 0);
            roads::Road::clickCell(list, row, 2);
            m_road->modals().expect("frmMedQuantity", [this](QDialog &q) {
                // Save with the unit left empty: refused, nothing handed back
                QVERIFY(roads::Road::type(q, QStringLiteral("txtAmtPosted"), QStringLiteral("10")));
                QVERIFY(roads::Road::type(q, QStringLiteral("txtCurrentAmt"), QStringLiteral("10")));
                QVERIFY(roads::Road::type(q, QStringLiteral("txtAmtAdministered"), QStringLiteral("2.5")));
                // The box is queued before Save so the missing-unit message is answered; pending()
                // at 0 then proves it was shown.
                m_road->boxes().ok(QStringLiteral("Please enter unit."));
                QVERIFY(roads::Road::click(q, QStringLiteral("cmdSave")));
                QCOMPARE(m_road->boxes().pending(), 0);
                QVERIFY(q.isVisible());
                QVERIFY(roads::Road::type(q, QStringLiteral("txtUnit"), QStringLiteral("ML")));
                QVERIFY(roads::Road::click(q, QStringLiteral("cmdSave")));
                QVERIFY(!q.isVisible());
            });
            // The quantity dialog's handler saves and closes it, so the modal count is back to 0
            // when this click returns.
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdAdvQty")));
            QCOMPARE(m_road->modals().pending(), 0);
            // Read before saving: this is the value the quantity dialog put back into the list's
            // quantity box.
            quantity = f.txtQuantity->text();
            // The confirmation is matched by its opening words only, since its text goes on past
            // them.
            m_road->boxes().yes(QStringLiteral("Save administered medicine for "));
            m_road->boxes().ok(QStringLiteral("Administered medicines successfully recorded."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_1")));
        });
        // Opens the medicines list. QTRY waits until every queued window has been answered.
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_9")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        // 2.5 of the vial's 10 mL is a quarter of the two vials left
        QCOMPARE(quantity, QStringLiteral("0.5"));
        QCOMPARE(advances(), 1);
        const db::Recordset adv = m_road->conn().Query(
            QStringLiteral("SELECT Unit, CurrentAmount, AmountAdministered, TransNo FROM STATION.tbAdvMedicineQty WHERE IDNum = '126001'"));
        QCOMPARE(adv["Unit"].text(), QStringLiteral("ML"));
        // Both amounts are compared as Dose text, matching what was typed in the dialog.
        QCOMPARE(db::Dose::fromVariant(adv["CurrentAmount"].value()).toString(), QStringLiteral("10"));
        QCOMPARE(db::Dose::fromVariant(adv["AmountAdministered"].value()).toString(), QStringLiteral("2.5"));
        const db::Recordset given = m_road->conn().Query(
            QStringLiteral("SELECT Quantity FROM STATION.tbNurse_AdministeredMedicines WHERE TransNum = ?"), {adv["TransNo"].value()});
        QCOMPARE(db::Dose::fromVariant(given["Quantity"].value()).toString(), QStringLiteral("0.5"));
    }
};

NURSERY_TEST(MedQuantityRoad)
#include "MedQuantityRoad.moc"
