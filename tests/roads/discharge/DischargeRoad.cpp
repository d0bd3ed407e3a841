/*
 * Tests the chart's Discharge/Transfer dialog from end to end, running against a database that
 * each class's constructor adjusts through the setup callback it hands to RoadTest. Each slot
 * opens a baby's chart through m_road and queues the modal dialogs and message boxes it expects,
 * each with the handler that answers it, before the click or key that raises them. It then checks
 * that every queued expectation was used and that the patient rows and the ward list show the
 * result. DischargeRoad covers rights, opening, moving and discharging. RoomTransferRequestRoad
 * turns transfers into requests and checks that a pending request keeps the chart shut.
 */
#include "chart/frmFinal.h"
#include "discharge/DischargePanel.h"
#include "discharge/RoomTransferTab.h"
#include "discharge/frmDischargeMenu.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Units.h"
#include "roads/PatientSteps.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

namespace {

// Three slots open her chart; Qt runs private slots in the order they are declared, so the slot
// that writes her discharge runs after the other two that use her.
const QString kBaby = QStringLiteral("126008"); // Billing processed her discharge order; she keeps a room

// Sends F8 to the chart's patient field, the key the chart treats like button 4.
void pressF8(frmFinal &chart)
{
    QTest::keyClick(chart.txtPatient, Qt::Key_F8);
}

} // namespace

// A nurse of client WEP discharges a baby from her chart: button 4 and F8 open the dialog
// when she holds the rights, the save closes the dialog and the chart.
class DischargeRoad : public roads::RoadTest {
    Q_OBJECT
public:
    // Sets ClientName to 'WEP' in the hospital info row, so the chart follows that client's
    // discharge flow in every slot of this class.
    DischargeRoad()
        : RoadTest([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'WEP'")); })
    {
    }

private slots:
    // Takes N001's rights away, tries button 4 and then F8, and expects each try to be refused
    // with a box and no dialog.
    void withoutTheRightsNothingOpens()
    {
        db::Connection &c = m_road->conn();
        // Her rights are read first so that the last step can put them back; the later slots need
        // them to open the dialog.
        const QString rights =
            c.Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = 'N001'"))["EmployeeRights"].text();
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|3' WHERE EmployeeID = 'N001'"));
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        // Taken before the two tries: the same count afterwards shows that neither try opened a
        // modal.
        const int modals = int(m_road->modals().shown().size());
        const QString refusal = QStringLiteral("Sorry, you don't have access right to Discharge and Transfer Room of Patient.");
        // One OK is queued per try. Zero pending afterwards shows that both tries showed exactly
        // this refusal.
        m_road->boxes().ok(refusal).ok(refusal);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_4")));
        pressF8(*chart);
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(int(m_road->modals().shown().size()), modals);
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = 'N001'"), {rights});
    }

    void buttonAndF8OpenTheDialog()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        // The admission date shown on the chart is parsed here so that the dialog's date and time
        // fields can be compared against the same value, formatted the dialog's way.
        const QDateTime admitted = ui::parseDate(chart->txtDateAdmitted->text());
        QVERIFY(admitted.isValid());
        // One handler is used for both openings. It requires the first tab to be current and
        // enabled, then leaves through cmdOptions_1, after which the chart must still be loaded.
        auto check = [admitted](QDialog &d) {
            auto &f = static_cast<frmDischargeMenu &>(d);
            QVERIFY(f.isVisible());
            QCOMPARE(f.SSTab1->currentIndex(), 0);
            QVERIFY(f.SSTab1->isTabEnabled(0));
            QCOMPARE(f.panel->txtADMDate->text(), ui::formatDate(admitted, QStringLiteral("mm/dd/yyyy")));
            QCOMPARE(f.panel->txtADMTime->text(), ui::formatDate(admitted, QStringLiteral("hh:mm:ss AM/PM")));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOptions_1")));
        };
        m_road->modals().expect("frmDischargeMenu", check);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_4")));
        m_road->modals().expect("frmDischargeMenu", check);
        pressF8(*chart);
        QCOMPARE(m_road->modals().pending(), 0);
        QVERIFY(frmFinal::isLoaded());
    }

    // The helper types the room in lower case ("nicu-16"); the stored RoomID must come back as
    // "NICU-16", so the upper-casing is checked too.
    void roomTransferMovesThePatient()
    {
        const QString baby = QStringLiteral("126006"); // nothing pending, no transfer asked
        frmFinal *chart = m_road->openChart(baby);
        QVERIFY(chart);
        roads::transferFromChart(*m_road, *chart, QStringLiteral("nicu-16"), QStringLiteral("to Room NICU-16"),
                                 QStringLiteral("Patient successfully transferred to NICU-16."), roads::chooseTransferPage);
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(m_road->conn().Query(QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {baby})["RoomID"].text(),
                 QStringLiteral("NICU-16"));
        // the ward list shows her new room without a refresh, still on her
        const ui::FlexGrid &ward = *frmSearch::instance().MSHFlexList;
        // findRow gives a row above 0 when the ID is listed and -1 when it is not. The current row
        // must still be hers after the transfer.
        const int row = roads::Road::findRow(ward, baby);
        QVERIFY(row > 0);
        QCOMPARE(ward.Row(), row);
        // The column is found by its field name "RoomID". Trimming makes any padding in the grid
        // cell irrelevant to the check.
        QCOMPARE(PatientListColumns().text(ward, row, "RoomID").trimmed(), QStringLiteral("NICU-16"));
    }

    // Saves a discharge with the Discharged and Recovered options. The order of expectations is
    // the dialog, the sign-in, then Yes to the warning and OK to the success box. After that the
    // chart must close and her patient and room rows must carry the discharge.
    void dischargeClosesTheDialogAndTheChart()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        m_road->modals().expect("frmDischargeMenu", [](QDialog &d) {
            auto &f = static_cast<frmDischargeMenu &>(d);
            // optDisposition and optResults are indexed by DischargePanel's enum values, so the
            // test ticks the same options whatever their position on screen.
            roads::Road::tick(*f.panel->optDisposition[DischargePanel::Discharged]);
            roads::Road::tick(*f.panel->optResults[DischargePanel::Recovered]);
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOptions_0")));
        });
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        m_road->boxes().yes(QStringLiteral("The Patient is about to be discharged.")).ok(QStringLiteral("Patient Successfully Discharged ."));
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_4")));
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(m_road->boxes().pending(), 0);
        // Polled until it holds or times out, not checked just once.
        QTRY_VERIFY(!frmFinal::isLoaded());
        db::Connection &c = m_road->conn();
        const db::Recordset rs = c.Query(QStringLiteral("SELECT DcrDate, ResultID, DispositionID, DcrUserID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {kBaby});
        QVERIFY(!rs["DcrDate"].isNull());
        // Both IDs are compared as the text stored in the row.
        QCOMPARE(rs["ResultID"].text(), QStringLiteral("1"));
        QCOMPARE(rs["DispositionID"].text(), QStringLiteral("1"));
        QCOMPARE(rs["DcrUserID"].text(), QStringLiteral("N001"));
        // Her maintained-room row must also be marked 'D', not only the patient row.
        QCOMPARE(c.Query(QStringLiteral("SELECT RecordStatus FROM STATION.tbNurseMaintainedRoom WHERE IDNum = ?"), {kBaby})["RecordStatus"].text(),
                 QStringLiteral("D"));
        // the ward list no longer offers her chart, without a refresh
        QCOMPARE(roads::Road::findRow(*frmSearch::instance().MSHFlexList, kBaby), -1);
    }
};

NURSERY_TEST(DischargeRoad)

// Room transfers sent as requests: the admitting department moves the patient, and until it
// does the ward list keeps her chart closed.
class RoomTransferRequestRoad : public roads::RoadTest {
    Q_OBJECT
public:
    // Adds a nurse setup row with DisableRoomTransferNotice set to '1'. With it, the same transfer
    // steps send a request instead of moving the patient.
    RoomTransferRequestRoad()
        : RoadTest([](db::Connection &c) {
              c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('DisableRoomTransferNotice', '1', '1')"));
          })
    {
    }

private slots:
    // The dialog must open as "Room Transfer Request" on tab 1 with the transfer time hidden.
    // Saving leaves exactly one pending 'P' request row and her room unchanged at NICU-10.
    void requestKeepsTheChartClosed()
    {
        const QString baby = QStringLiteral("126010");
        frmFinal *chart = m_road->openChart(baby);
        QVERIFY(chart);
        roads::transferFromChart(*m_road, *chart, QStringLiteral("nicu-17"), QStringLiteral("to Room NICU-17"),
                                 QStringLiteral("Request for room transfer to NICU-17 sent."), [](frmDischargeMenu &f) {
                                     QCOMPARE(f.windowTitle(), QStringLiteral("Room Transfer Request"));
                                     QCOMPARE(f.SSTab1->currentIndex(), 1);
                                     QVERIFY(!f.transfer->dtpTimeTransfer->isVisible());
                                 });
        db::Connection &c = m_road->conn();
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbRoomTransferRequest WHERE IDNum = ? AND RecordStatus = 'P'"),
                         {baby})["n"].toInt32(),
                 1);
        QCOMPARE(c.Query(QStringLiteral("SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {baby})["RoomID"].text(),
                 QStringLiteral("NICU-10"));

        QVERIFY(m_road->showWard(false));
        ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
        // Queued before the double-click. Zero pending afterwards, with no chart loaded, shows
        // that the list refused to open her chart.
        m_road->boxes().ok(QStringLiteral("Patient has a pending request for room transfer."));
        roads::Road::doubleClick(grid, roads::Road::findRow(grid, baby), 1);
        QCOMPARE(m_road->boxes().pending(), 0);
        QVERIFY(!frmFinal::isLoaded());
    }
};

NURSERY_TEST(RoomTransferRequestRoad)
#include "DischargeRoad.moc"
