/*
 * Two road classes drive ways into discharge from the main window. DischargeNoticeRoad opens the
 * notice list from the menu, then either picks a notice or closes the list two ways, and each time
 * checks that the main window's notice timer is running. DischargeDeskRoad opens the desk from the
 * notice button and from a double-click on the agent's genie. It checks that the desk is refused
 * once the nurse's rights are replaced, and it discharges 126008 through the desk's own controls,
 * reading the patient and history tables afterwards. In both classes the dialog handlers are
 * queued on the road's modal script before the menu, button or click that opens them.
 */
#include "discharge/DischargePanel.h"
#include "discharge/desk/frmClearPatient.h"
#include "discharge/desk/frmDischargeComm.h"
#include "discharge/desk/frmDischargeNotice.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "shell/NoticePolls.h"
#include "platform/ui/ListView.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

// "&List Discharge Notices" from the main window's menu: the notice list, the clearance of
// the notice picked, and the notice poll running again however the list closes.
class DischargeNoticeRoad : public roads::RoadTest {
    Q_OBJECT

    void listThen(std::function<void(frmDischargeNotice &)> act)
    {
        // The handler is wrapped so each test works on the list as its own type. The static_cast
        // relies on the script matching this handler only to the dialog named
        // "frmDischargeNotice".
        m_road->modals().expect("frmDischargeNotice", [act](QDialog &d) { act(static_cast<frmDischargeNotice &>(d)); });
    }

private slots:
    void selectOpensTheClearanceOfThePickedNotice()
    {
        listThen([](frmDischargeNotice &list) {
            QVERIFY(!list.lvwRequest->isHidden());
            // Lines are indexed from 1 to Count(). The line whose sub-item 2 is 126014 is
            // selected, and if no line matches, the selection stays as it was.
            for (int i = 1; i <= list.lvwRequest->Count(); ++i)
                if (list.lvwRequest->subItem(i, 2) == QLatin1String("126014"))
                    list.lvwRequest->setSelectedItem(i);
            // cmdSelect must open the clearance queued next.
            QTest::mouseClick(list.cmdSelect, Qt::LeftButton);
        });
        QString shownFor;
        m_road->modals().expect("frmClearPatient", [&shownFor](QDialog &d) {
            auto &clear = static_cast<frmClearPatient &>(d);
            // The clearance's admission box must show the picked number, and cmdIgnore then closes
            // it.
            shownFor = clear.txtAdmNo->text();
            QCOMPARE(clear.txtClearDate->text(), QStringLiteral("For clearing"));
            QTest::mouseClick(clear.cmdIgnore, Qt::LeftButton);
        });
        QVERIFY(m_road->menu("mnuListDischargeNotice"));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(shownFor, QStringLiteral("126014"));
        // The notice timer must be running again once the list has closed.
        QVERIFY(m_road->main().tmrNotice->isActive());
    }

    void closeAndTheCloseBoxOpenNothingMore()
    {
        // The list is closed once through cmdClose and once through close(), which is what the
        // window's close box does.
        for (const bool closeBox : {false, true}) {
            // Comparing the count of shown modals before and after proves that only the list
            // itself opened.
            const qsizetype before = m_road->modals().shown().size();
            listThen([closeBox](frmDischargeNotice &list) {
                list.lvwRequest->setSelectedItem(1);
                if (closeBox)
                    list.close();
                else
                    QTest::mouseClick(list.cmdClose, Qt::LeftButton);
            });
            QVERIFY(m_road->menu("mnuListDischargeNotice"));
            QTRY_COMPARE(m_road->modals().pending(), 0);
            QCOMPARE(m_road->modals().shown().size(), before + 1);
            QVERIFY(m_road->main().tmrNotice->isActive());
        }
    }
};

NURSERY_TEST(DischargeNoticeRoad)

// The discharge desk from the main window: the discharge notice button and a double-click on
// "genie" show it with the babies ready for discharge, and only to a nurse with the right.
class DischargeDeskRoad : public roads::RoadTest {
    Q_OBJECT

    QToolButton *dischargeButton()
    {
        auto *button = m_road->main().findChild<QToolButton *>(QStringLiteral("cmdDischarge"));
        NoticePolls &polls = *m_road->main().polls;
        // Waits up to 60 seconds for the notice poll to show the button. Returns nullptr if the
        // button is missing or never shown.
        return button && QTest::qWaitFor([&] { return polls.shown(button)->isVisible(); }, 60000) ? button : nullptr;
    }
    bool doubleClickGenie()
    {
        agent::Agent &agent = *m_road->main().Agent1;
        // The character can appear late. The wait gives it up to 15 seconds to exist and be
        // visible, and returns false rather than failing, so the caller's QVERIFY reports the
        // failure.
        if (!QTest::qWaitFor([&] { return agent.character(QStringLiteral("genie")) && agent.character(QStringLiteral("genie"))->Visible(); },
                             15000))
            return false;
        QWidget *figure = agent.character(QStringLiteral("genie"))->widget();
        QTest::mouseDClick(figure, Qt::LeftButton, {}, figure->rect().center());
        return true;
    }
    // Each expectation serves one opening, so this is called again before each way into the desk.
    void expectDesk()
    {
        m_road->modals().expect("frmDischargeComm", [](QDialog &d) {
            auto &desk = static_cast<frmDischargeComm &>(d);
            QCOMPARE(desk.tabDcr->currentIndex(), 0);
            // The desk must open on its list tab with 126008 among the babies ready for discharge.
            QVERIFY(roads::Road::findRow(*desk.mshFlexDcrList, QStringLiteral("126008")) > 0);
            // the list's shown columns read whole
            QVERIFY(!desk.mshFlexDcrList->view()->horizontalScrollBar()->isVisible());
            // imgLegend_1 closes the desk, which lets pending() reach 0.
            QTest::mouseClick(desk.imgLegend_1, Qt::LeftButton);
        });
    }

private slots:
    void buttonAndGenieShowTheDesk()
    {
        QToolButton *button = dischargeButton();
        QVERIFY(button);
        expectDesk();
        // The first desk must open and close before the second expectation is queued for the
        // genie.
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        expectDesk();
        QVERIFY(doubleClickGenie());
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }

    void withoutTheRightNothingOpens()
    {
        db::Connection &c = m_road->conn();
        // The nurse's current rights are read and kept, so that the value can be written back at
        // the end.
        const QString rights =
            c.Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = 'N001'"))["EmployeeRights"].text();
        // Under the rights value '|1|3' the button press is expected to be refused.
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|3' WHERE EmployeeID = 'N001'"));
        const qsizetype modals = m_road->modals().shown().size();
        const QString refusal = QStringLiteral("Sorry, you have no user rights to discharge patients.");
        // The refusal box is queued before the button press.
        m_road->boxes().ok(refusal);
        QToolButton *button = dischargeButton();
        QVERIFY(button);
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->boxes().pending(), 0);
        // An unchanged count of shown modals means the refusal opened no dialog.
        QCOMPARE(m_road->modals().shown().size(), modals);
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = 'N001'"), {rights});
    }

    // 126008 discharged through the desk's own buttons: the final diagnosis emptied with the
    // keys is refused in words with nothing written and the entries kept; typed again, its
    // apostrophe kept as in every box of the station, the save discharges her with the result
    // and disposition ticked and the diagnosis as typed, and the desk goes back to a list
    // without her.
    void saveRefusesAnEmptyDiagnosisThenDischarges()
    {
        const QString baby = QStringLiteral("126008");
        const QString typed = QStringLiteral("NEONATAL JAUNDICE, ON MOTHER'S MILK");
        db::Connection &c = m_road->conn();
        // Discharge is read as DcrDate not being null on her patient row.
        auto discharged = [&] {
            return !c.Query(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {baby})["DcrDate"].isNull();
        };
        QVERIFY(!discharged());
        QToolButton *button = dischargeButton();
        QVERIFY(button);
        m_road->modals().expect("frmDischargeComm", [&](QDialog &d) {
            auto &desk = static_cast<frmDischargeComm &>(d);
            ui::FlexGrid &list = *desk.mshFlexDcrList;
            const int row = roads::Road::findRow(list, baby);
            QVERIFY(row > 0);
            // A double-click on column 4 of her row must switch the desk to its entry tab.
            roads::Road::doubleClick(list, row, 4);
            QCOMPARE(desk.tabDcr->currentIndex(), 1);
            QVERIFY(desk.lblPatient->text().contains(baby));
            roads::Road::tick(*desk.panel->optResults[DischargePanel::Recovered]);
            // the first choice after the pick only ends the loading
            roads::Road::tick(*desk.panel->optDisposition[DischargePanel::Transferred]);
            roads::Road::tick(*desk.panel->optDisposition[DischargePanel::Discharged]);
            auto emptyDiagnosis = [&] {
                Road::clickInto(*desk.txtFinalDiagnosis);
                QTest::keyClick(desk.txtFinalDiagnosis, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(desk.txtFinalDiagnosis, Qt::Key_Delete);
            };
            emptyDiagnosis();
            m_road->boxes().ok(QStringLiteral("Please enter FINAL DIAGNOSIS."));
            // lblExit[1] acts as the desk's save button. With an empty diagnosis it may only show
            // the refusal, and the desk stays on the entry tab with the ticks kept.
            QTest::mouseClick(desk.lblExit[1], Qt::LeftButton);
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(!discharged());
            QCOMPARE(desk.tabDcr->currentIndex(), 1);
            QVERIFY(desk.panel->optResults[DischargePanel::Recovered]->isChecked());

            emptyDiagnosis(); // the refusal may have put the stored one back
            QTest::keyClicks(desk.txtFinalDiagnosis, typed);
            // The boxes are chained: the confirm box is answered Yes, then the success box OK.
            m_road->boxes().yes(QStringLiteral("The patient is about to be discharged.")).ok(QStringLiteral("Patient successfully discharged."));
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            QTest::mouseClick(desk.lblExit[1], Qt::LeftButton);
            QCOMPARE(m_road->boxes().pending(), 0);
            QCOMPARE(m_road->modals().pending(), 0);
            // After the discharge the desk is back on its list tab, and findRow gives -1 for her.
            QCOMPARE(desk.tabDcr->currentIndex(), 0);
            QCOMPARE(roads::Road::findRow(list, baby), -1);
            QTest::mouseClick(desk.imgLegend_1, Qt::LeftButton);
        });
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QVERIFY(discharged());
        const db::Recordset codes =
            c.Query(QStringLiteral("SELECT ResultID, DispositionID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {baby});
        // The stored IDs are compared as trimmed text against the values the Recovered and
        // Discharged ticks are expected to write.
        QCOMPARE(codes["ResultID"].text().trimmed(), QStringLiteral("1"));
        QCOMPARE(codes["DispositionID"].text().trimmed(), QStringLiteral("1"));
        // The diagnosis must come back exactly as typed, apostrophe included.
        QCOMPARE(c.Query(QStringLiteral("SELECT FinalDiagnosis FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"), {baby})["FinalDiagnosis"]
                     .text(),
                 typed);
    }
};

NURSERY_TEST(DischargeDeskRoad)
#include "DischargeDeskRoad.moc"
