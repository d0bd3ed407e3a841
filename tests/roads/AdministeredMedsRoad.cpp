/*
 * Walks a nurse through recording a dose from the chart. The chart button first opens the sign-in
 * and then the administered-medicines form, in the order the modals are queued. Inside the form
 * the test picks the ampicillin line, types a quantity and remarks, saves, prints the medication
 * sheet and leaves. The rows in the administered-medicines table are then checked. A second test
 * escapes the sign-in and expects no other modal.
 */
#include "chart/frmFinal.h"
#include "platform/db/Dose.h"
#include "platform/ui/FlexGrid.h"
#include "records/meds/frmAdministeredMeds.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

// The nurse records from the chart's "Medicines Administered" what she gave the baby.
class AdministeredMedsRoad : public roads::RoadTest {
    Q_OBJECT

    int administrations(const QString &idNum)
    {
        // Counts the administration rows stored for one admission, so a save can be measured as a
        // difference.
        return m_road->conn()
            .Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurse_AdministeredMedicines WHERE IDNum = ?"), {idNum})["n"]
            .toInt32();
    }

private slots:
    void signedInNurseRecordsADose()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        // The count is taken before any modal runs, so the final check can require exactly one new
        // row.
        const int before = administrations(QStringLiteral("126001"));
        // Expectations are registered before the click that opens the modals, because the modals
        // appear from inside that click.
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        m_road->modals().expect("frmAdministeredMeds", [this](QDialog &d) {
            auto &f = static_cast<frmAdministeredMeds &>(d);
            QVERIFY(f.isVisible());
            ui::FlexGrid &list = *f.MSHFlexList;
            // The ampicillin line must be found below row 0, and the vitamin K line must be listed
            // too.
            const int row = roads::Road::findRow(list, QStringLiteral("AMPICILLIN 250MG VIAL"));
            QVERIFY(row > 0);
            QVERIFY(roads::Road::findRow(list, QStringLiteral("VITAMIN K 1MG/0.5ML AMPULE")) > 0);
            // Clicking column 2 of the row fills labels 5 to 7 with the medicine name, 4 and 2,
            // each with the leading spaces the form puts on them.
            roads::Road::clickCell(list, row, 2);
            QCOMPARE(f.lblMed[5]->text(), QStringLiteral(" AMPICILLIN 250MG VIAL"));
            QCOMPARE(f.lblMed[6]->text(), QStringLiteral("  4"));
            QCOMPARE(f.lblMed[7]->text(), QStringLiteral(" 2"));
            QVERIFY(f.cmdOption[0]->isEnabled());
            f.txtQuantity->setFocus();
            // The typed apostrophe is not kept: the box reads "1/2". The stored quantity later
            // reads 0.5.
            QTest::keyClicks(f.txtQuantity, QStringLiteral("1/2'")); // half a vial
            QCOMPARE(f.txtQuantity->text(), QStringLiteral("1/2"));
            f.txtRemarks->setFocus();
            QTest::keyClicks(f.txtRemarks, QStringLiteral("Given IV, baby's left hand."));
            // Both boxes are queued before the save click. A pending count of 0 afterwards shows
            // that the question and the confirmation both appeared.
            m_road->boxes().yes(QStringLiteral("Save administered medicine?"));
            m_road->boxes().ok(QStringLiteral("Administered medicines successfully recorded."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
            QCOMPARE(m_road->boxes().pending(), 0);
            // The viewer expectation is queued inside the form's handler, just before the print
            // click that opens it; Escape closes it.
            m_road->modals().expect("frmReportMedicationsheet", [](QDialog &viewer) {
                QVERIFY(viewer.isVisible());
                QTest::keyClick(&viewer, Qt::Key_Escape);
            });
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdPrintMedsSheet")));
            QCOMPARE(m_road->modals().pending(), 0);
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_1")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_9")));
        // QTRY_COMPARE waits until the sign-in, the form and the viewer have all been handled.
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(administrations(QStringLiteral("126001")), before + 1);
        const db::Recordset saved = m_road->conn().Query(
            QStringLiteral("SELECT NurseID, Quantity, Remarks FROM STATION.tbNurse_AdministeredMedicines WHERE IDNum = ? "
                           "ORDER BY TransNum DESC LIMIT 1"),
            {QStringLiteral("126001")});
        QCOMPARE(saved["NurseID"].text(), QStringLiteral("N001"));
        // Dose reads the stored quantity back, so "1/2" typed in the form must come out as 0.5.
        QCOMPARE(db::Dose::fromVariant(saved["Quantity"].value()).toString(), QStringLiteral("0.5"));
        // The stored remark has no apostrophe, so the form drops that character from the remarks
        // as well.
        QCOMPARE(saved["Remarks"].text(), QStringLiteral("Given IV, babys left hand."));
    }

    void refusedSignInOpensNothing()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126002"));
        QVERIFY(chart);
        // Only the sign-in is queued, and it is escaped; if the form opened anyway, it would have
        // no matching expectation.
        m_road->modals().esc("frmTransaction_UserValidation");
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_9")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }
};

NURSERY_TEST(AdministeredMedsRoad)
#include "AdministeredMedsRoad.moc"
