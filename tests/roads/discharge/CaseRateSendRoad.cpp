/*
 * Sends 126012's case-rate order to billing from her chart. The order's handler ticks a checklist
 * item, codes P22.0 in the diagnosis grid, tags it as the first case rate and starts the send with
 * Command1_1. The dialogs that follow (the specific-diagnosis list, the confirm box and the
 * sign-in) are all queued before the chart button is clicked, and each is used up in turn.
 * Afterwards the database must hold the tag, the notice turned from 'S' to 'F' and the ticked
 * checklist row.
 */
#include "chart/frmFinal.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "discharge/caserate/frmSpecificDiagnosis.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MarkPictures.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

QPoint cellCentre(ui::FlexGrid &g, int row, int col)
{
    // Maps the cell's centre into the viewport, which is where the mouse clicks are sent.
    return g.view()->viewport()->mapFrom(&g, g.cellRect(row, col).center());
}

} // namespace

// A hospital that codes its diagnoses and works the billing checklist: Baby RAMIREZ's
// (126012) preliminary order is sent to billing from her chart.
class CaseRateSendRoad : public roads::RoadTest {
    Q_OBJECT
public:
    CaseRateSendRoad()
        : roads::RoadTest([](db::Connection &c) {
              // IsAllowBillingCheckListEntry makes the checklist on the order something the nurse
              // can tick.
              c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET UseICDNurseDischarge = 1, IsAllowBillingCheckListEntry = 1"));
              // her order saved as preliminary, not yet sent
              c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'S' WHERE IDNum = '126012'"));
          })
    {
    }

private slots:
    // The nurse ticks the birth certificate done, codes and tags the respiratory distress and
    // sends the order.
    void sendTheOrder()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126012"));
        QVERIFY(chart);
        bool pendingShown = false;
        m_road->modals().expect("frmHBPSCaseRate", [&](QDialog &d) {
            auto &f = static_cast<frmHBPSCaseRate &>(d);
            QTRY_VERIFY(f.isActiveWindow());
            // The title carries the name and hospital number, which shows the order opened for the
            // chart's baby.
            QCOMPARE(f.windowTitle(), QStringLiteral("Discharge Order - RAMIREZ, ISABEL CORTEZ (126012)"));
            ui::FlexGrid &list = *f.mshFlexCheckList;
            const ui::ColumnTable &checks = caseRateCheckListColumns();
            // findRow gives -1 when the text is absent, so a value above 0 is a found row.
            const int certificate = roads::Road::findRow(list, QStringLiteral("BIRTH CERTIFICATE"));
            QVERIFY(certificate > 0);
            // The picture's state before the click is recorded here and checked only after the
            // order has closed. It is compared as images, not as pixmap objects.
            pendingShown = list.CellPicture(certificate, checks.col("Picture")).toImage() == ui::markPicture(3).toImage();
            // A click on the item's Description cell must set its Status column to "2".
            QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, cellCentre(list, certificate, checks.col("Description")));
            QCOMPARE(checks.text(list, certificate, "Status"), QStringLiteral("2"));

            ui::FlexGrid &g = *f.mshflxICD;
            const int row = 2; // below her exchange transfusion
            QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, cellCentre(g, row, 1));
            QTRY_VERIFY(f.txtDiagEntry->isVisible());
            QTest::keyClicks(f.txtDiagEntry, QStringLiteral("p22.0"));
            QTest::keyClick(f.txtDiagEntry, Qt::Key_Return);
            QCOMPARE(caseRateDiagnosisColumns().text(g, row, "ICD"), QStringLiteral("P22.0"));
            // The menu choice is put on a zero timer before the right-click that opens the menu.
            QTimer::singleShot(0, &f, [&f] {
                QVERIFY(roads::Road::choose(*f.mnuPop, f.mnuCase1));
            });
            QTest::mouseClick(g.view()->viewport(), Qt::RightButton, {}, cellCentre(g, row, 1));
            // Tagging colours row 2's code cell with the first case rate's colour.
            QTRY_COMPARE(g.CellBackColor(row, 1), kFirstCaseRateColour);
            // Command1_1 starts the send, which brings up the dialogs queued below.
            QVERIFY(roads::Road::click(f, QStringLiteral("Command1_1")));
        });
        // P22.0 has specific descriptions to choose from; the first is clicked, double-clicked and
        // confirmed with cmdOk.
        m_road->modals().expect("frmSpecificDiagnosis", [](QDialog &d) {
            auto &dialog = static_cast<frmSpecificDiagnosis &>(d);
            ui::FlexGrid &list = *dialog.flxDiagnoses;
            QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, cellCentre(list, 1, 1));
            QTest::mouseDClick(list.view()->viewport(), Qt::LeftButton, {}, cellCentre(list, 1, 1));
            QVERIFY(roads::Road::click(dialog, QStringLiteral("cmdOk")));
        });
        m_road->boxes().yes(QStringLiteral("Are you sure you want to Send Final Discharge Order of RAMIREZ, ISABEL CORTEZ (126012) to the Billing department?"));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_6")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        // Waits until no modal widget is left, so nothing from the send is still open when the
        // database is read.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(pendingShown);

        db::Connection &c = m_road->conn();
        const db::Recordset tagged =
            c.Query(QStringLiteral("SELECT CASETYPE FROM STATION.tbPxICDRVS WHERE IDNUM = '126012' AND ICD = 'P22.0'"));
        // IsEOF being false proves that a P22.0 row was stored before its CASETYPE is read.
        QVERIFY(!tagged.IsEOF());
        QCOMPARE(tagged["CASETYPE"].text(), QStringLiteral("1"));
        QCOMPARE(c.Query(QStringLiteral("SELECT RecordStatus FROM STATION.tbNurseDischargeNotice WHERE IDNum = '126012'"))[0].text(),
                 QStringLiteral("F"));
        // The checklist row stored with Status 2 must be item 4, the row the tick above is
        // expected to write.
        QCOMPARE(c.Query(QStringLiteral("SELECT ItemNo FROM STATION.tbNurse_BillingCheckList WHERE IDNum = '126012' AND Status = 2"))[0].text(),
                 QStringLiteral("4"));
        m_road->verifyClean();
    }
};

NURSERY_TEST(CaseRateSendRoad)
#include "CaseRateSendRoad.moc"
