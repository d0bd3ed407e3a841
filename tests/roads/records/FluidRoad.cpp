/*
 * Walks the ward-record windows a nurse opens from the main menu and from one baby's chart,
 * answering each modal window from a queued handler and checking the database or the chart
 * afterwards. The constructor seeds the setting row before the road runs. Each slot queues
 * handlers for the dialogs and message boxes it expects, then uses the menu entry or button.
 * QTRY_COMPARE then waits until every queued modal handler has run. The slots run in declared
 * order over one shared ward list, and the last one leaves that list on an empty search.
 */
#include "shell/mdiOrMenu.h"
#include "chart/frmFinal.h"
#include "discharge/diet/frmPostDiet.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "records/fluid/frmFluid.h"
#include "records/measures/frmHtWt.h"
#include "records/measures/frmPrecautions.h"
#include "records/stock/frmStockMonitoring.h"
#include "roads/RoadTest.h"
#include "server/Rows.h"
#include "shell/mdiOrMenu.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

// The ward records a nurse keeps at the bedside: the fluid sheet from the main menu, the
// height and weight, diet and precautions from the chart, and the ward's stock report (its
// menu entry shown by the setting).
class FluidRoad : public roads::RoadTest {
    Q_OBJECT
public:
    FluidRoad()
        : RoadTest([](db::Connection &c) {
              // Inserts the setup row with value and status 1, so the setting that shows the stock
              // report's menu entry is on.
              server::insertRow(c, "STATION.tbNurseSetup", {{"Field", "NICUShowStocksMonitoring"}, {"value", "1"}, {"status", "1"}});
          })
    {
    }

private:
    // Selects a baby in the ward search list by clicking cell 1 of its row; it returns false and
    // clicks nothing when the ID is not listed.
    bool pickRow(const QString &idNum)
    {
        ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
        const int row = roads::Road::findRow(grid, idNum);
        if (row < 0)
            return false;
        roads::Road::clickCell(grid, row, 1);
        return true;
    }
    // The oral figure of the baby's latest shift-'0' fluid row, the highest FluidID.
    QString fluidOral(const QString &idNum)
    {
        const db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT Oral FROM STATION.tbNurseFluid WHERE IDNum = ? AND Shift = '0' ORDER BY FluidID DESC LIMIT 1"), {idNum});
        return rs.IsEOF() ? QStringLiteral("<none>") : rs["Oral"].text();
    }

private slots:
    // Figures typed for the baby the window opened with are filed under that baby, even when
    // the ward list moves on meanwhile.
    void fluidSheetKeepsItsBaby()
    {
        // The ward list is shown, and the baby the fluid sheet opens with is picked in it first.
        QVERIFY(m_road->showWard(false));
        QVERIFY(pickRow(QStringLiteral("126002")));
        // Queued before the menu action, so it is waiting when frmFluid appears; everything inside
        // runs while that dialog is shown.
        m_road->modals().expect("frmFluid", [this](QDialog &d) {
            auto &f = static_cast<frmFluid &>(d);
            QCOMPARE(f.lblID->text(), QStringLiteral("126002"));
            QVERIFY2(!f.lblPatient->text().trimmed().isEmpty(), qPrintable(f.lblPatient->text()));
            QVERIFY(roads::Road::type(f, QStringLiteral("txtOral_0"), QStringLiteral("25")));
            // The ward list moves to another baby while the sheet is open, yet the save below must
            // still go to 126002.
            QVERIFY(pickRow(QStringLiteral("126001")));
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            m_road->boxes().ok(QStringLiteral("Record updated."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdSave_0")));
            // No queued box is left over, so "Record updated." was shown.
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(roads::Road::click(f, QStringLiteral("Command1_0")));
        });
        QVERIFY(m_road->menu("mnuFluidIO"));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(fluidOral(QStringLiteral("126002")), QStringLiteral("25"));
        QVERIFY(fluidOral(QStringLiteral("126001")) != QLatin1String("25"));
    }

    void stockReportOfTheWardMedicines()
    {
        m_road->modals().expect("frmStockMonitoring", [this](QDialog &d) {
            auto &f = static_cast<frmStockMonitoring &>(d);
            // The first click comes before any location is ticked and must be refused with this
            // message.
            m_road->boxes().ok(QStringLiteral("Please select revenue to view stock monitoring."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdBtn_0")));
            roads::Road::tick(*f.optLocations[0]);
            // The report viewer's handler is queued inside the stock window's handler, just before
            // the click that opens it, and it closes the viewer with Escape.
            m_road->modals().expect("frmReportMedicationsheet", [](QDialog &viewer) {
                QCOMPARE(viewer.windowTitle(), QStringLiteral("Stocks Monitoring"));
                QTest::keyClick(&viewer, Qt::Key_Escape);
            });
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdBtn_0")));
        });
        QVERIFY(m_road->menu("mnuStocksMonitoring"));
        // Waits until the stock window's handler and the nested viewer's handler have both run.
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }

    // On 126003's chart: the height and weight saved show in its header, the diet changed
    // shows in its diet box, and precautions stored make its button blink.
    void chartRecordsOfOneBaby()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126003"));
        QVERIFY(chart);
        m_road->modals().expect("frmHtWt", [this](QDialog &d) {
            auto &f = static_cast<frmHtWt &>(d);
            // selectAll makes the typed value replace the old one; the header checks show that
            // index 1 is the height box and index 0 the weight box.
            f.txtHeight[1]->selectAll();
            QTest::keyClicks(f.txtHeight[1], QStringLiteral("49.5"));
            f.txtHeight[0]->selectAll();
            QTest::keyClicks(f.txtHeight[0], QStringLiteral("2.65"));
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            m_road->boxes().ok(QStringLiteral("Height and Weight was succesfully updated."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_0")));
        });
        // This chart button opens the height and weight window handled above.
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_0")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(chart->txtHt->text(), QStringLiteral("49.5"));
        QCOMPARE(chart->txtWt->text(), QStringLiteral("2.65"));

        m_road->modals().expect("frmPostDiet", [this](QDialog &d) {
            auto &f = static_cast<frmPostDiet &>(d);
            m_road->modals().expect("components::frmCodeSearch", [](QDialog &list) {
                QTest::keyClick(list.focusWidget(), Qt::Key_Return); // the first diet listed
            });
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdSearchDiet")));
            QVERIFY(!f.txtNewDiet->text().trimmed().isEmpty());
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            m_road->boxes().ok(QStringLiteral("Successfully updated patient's diet."));
            QVERIFY(roads::Road::click(f, QStringLiteral("Command1_0")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_3")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        const db::Recordset diet = m_road->conn().Query(
            QStringLiteral("SELECT D.Diet FROM PATIENT_DATA.tbPatient2 P JOIN BUILD_FILE.tbCoDiet D ON D.DietID = P.DietID WHERE P.IDNum = ?"),
            {QStringLiteral("126003")});
        // Compared with the diet name joined from the stored DietID, because the chosen diet is
        // simply the first one listed.
        QCOMPARE(chart->txtAdiet->text(), diet["Diet"].text());

        m_road->modals().expect("frmPrecautions", [this](QDialog &d) {
            auto &f = static_cast<frmPrecautions &>(d);
            // cmdBtn_1 is pressed once before typing and again to save; the confirmation, sign-in
            // and success box are queued in that order for the second press.
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdBtn_1")));
            f.txtPrecautions->setFocus();
            QTest::keyClicks(f.txtPrecautions, QStringLiteral("Droplet precautions; mother's flu"));
            m_road->boxes().yes(QStringLiteral("You are about to save the changes made. Do you want to continue?"));
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            m_road->boxes().ok(QStringLiteral("Successfully updated precautions for the patient."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdBtn_1")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdPrecautions")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        // The timer is found by object name, and it running is what the blinking button shows.
        auto *blink = chart->findChild<QTimer *>(QStringLiteral("tmrBlinkPrecautions"));
        QVERIFY(blink->isActive());

        // emptied, they stop the blinking
        m_road->modals().expect("frmPrecautions", [this](QDialog &d) {
            auto &f = static_cast<frmPrecautions &>(d);
            // The second visit first reads back the precautions stored by the first.
            QCOMPARE(f.txtPrecautions->toPlainText(), QStringLiteral("Droplet precautions; mother's flu"));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdBtn_1")));
            // Ctrl+A then Delete empties the box before it is saved.
            QTest::keyClick(f.txtPrecautions, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(f.txtPrecautions, Qt::Key_Delete);
            m_road->boxes().yes(QStringLiteral("You are about to save the changes made. Do you want to continue?"));
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            m_road->boxes().ok(QStringLiteral("Successfully updated precautions for the patient."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdBtn_1")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdPrecautions")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QVERIFY(!blink->isActive());
    }

    // last: the ward list stays on its empty search
    void fluidSheetNeedsAListedBaby()
    {
        QVERIFY(m_road->showWard(false));
        // Searching for an ID that is not on the list leaves it empty, as the last slot's state.
        QVERIFY(roads::Road::type(frmSearch::instance(), QStringLiteral("txtSearch_2"), QStringLiteral("999999")));
        QTest::keyClick(frmSearch::instance().txtSearch[2], Qt::Key_Return);
        // with no baby listed the Inquiry menu, and the fluid sheet in it, is shut
        QAction *inquiry = m_road->main().menuItem(QStringLiteral("mnuInquiry"));
        QVERIFY(inquiry && !inquiry->isEnabled());
    }
};

NURSERY_TEST(FluidRoad)
#include "FluidRoad.moc"
