/*
 * Drives the discharge windows through the main window the way a nurse reaches them, with each
 * dialog answered by a handler scripted before its opener is pressed. DischargeNoticeRoad opens
 * the notice list from its menu item, picks a notice or closes the list, and checks which windows
 * followed and that the notice timer runs again. DischargeDeskRoad opens the discharge desk from
 * the notice button and from a double-click on the assistant's figure. It also checks that a nurse
 * without the discharge right gets the refusal box and no window at all.
 */
#include "discharge/DischargePanel.h"
#include "discharge/desk/frmClearPatient.h"
#include "discharge/desk/frmDischargeComm.h"
#include "discharge/desk/frmDischargeNotice.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "shell/polls/NoticePolls.h"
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
        // The handler is registered before the menu is pressed, so it must be in place when the
        // modal list appears; every test scripts its windows first and opens them after.
        m_road->modals().expect("frmDischargeNotice", [act](QDialog &d) { act(static_cast<frmDischargeNotice &>(d)); });
    }

private slots:
    void selectOpensTheClearanceOfThePickedNotice()
    {
        listThen([](frmDischargeNotice &list) {
            QVERIFY(!list.lvwRequest->isHidden());
            // Rows are counted from 1 up to Count() inclusive, and column 2 holds the admission
            // number. If no row holds "126014", the selection stays as it was and the check at the
            // end fails.
            for (int i = 1; i <= list.lvwRequest->Count(); ++i)
                if (list.lvwRequest->subItem(i, 2) == QLatin1String("126014"))
                    list.lvwRequest->setSelectedItem(i);
            QTest::mouseClick(list.cmdSelect, Qt::LeftButton);
        });
        QString shownFor;
        // The captured text is read only after the wait below, once the handler has run; comparing
        // it inside the handler would hide a window that never came.
        m_road->modals().expect("frmClearPatient", [&shownFor](QDialog &d) {
            auto &clear = static_cast<frmClearPatient &>(d);
            shownFor = clear.txtAdmNo->text();
            QCOMPARE(clear.txtClearDate->text(), QStringLiteral("For clearing"));
            QTest::mouseClick(clear.cmdIgnore, Qt::LeftButton);
        });
        QVERIFY(m_road->menu("mnuListDischargeNotice"));
        // Waits until both scripted windows have been shown and handled. A handler still pending
        // means its window never opened.
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(shownFor, QStringLiteral("126014"));
        // After the clearance window is ignored, the notice timer must be running again.
        QVERIFY(m_road->main().tmrNotice->isActive());
    }

    void closeAndTheCloseBoxOpenNothingMore()
    {
        // One pass clicks the Close button and the other closes the window directly, like the
        // close box. Both must end the same way.
        for (const bool closeBox : {false, true}) {
            // The count taken before the menu is pressed lets the check below require exactly one
            // new window, the list itself; a clearance window opened by mistake makes it two.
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
        // `&&` binds before `?:`, so the button is returned only when it exists and the notice
        // polls show it within 60 s; otherwise the caller gets nullptr.
        return button && QTest::qWaitFor([&] { return polls.shown(button)->isVisible(); }, 60000) ? button : nullptr;
    }
    bool doubleClickGenie()
    {
        agent::Agent &agent = *m_road->main().Agent1;
        // The assistant's figure may load late, so the test waits up to 15 s for the character to
        // exist and be visible before clicking it.
        if (!QTest::qWaitFor([&] { return agent.character(QStringLiteral("genie")) && agent.character(QStringLiteral("genie"))->Visible(); },
                             15000))
            return false;
        QWidget *figure = agent.character(QStringLiteral("genie"))->widget();
        // The double-click lands on the centre of the figure's widget, where the desk is opened.
        QTest::mouseDClick(figure, Qt::LeftButton, {}, figure->rect().center());
        return true;
    }
    // Scripts one desk window: first tab current, baby 126008 listed, no sideways scroll bar, and
    // the legend image clicked.
    void expectDesk()
    {
        m_road->modals().expect("frmDischargeComm", [](QDialog &d) {
            auto &desk = static_cast<frmDischargeComm &>(d);
            QCOMPARE(desk.tabDcr->currentIndex(), 0);
            QVERIFY(roads::Road::findRow(*desk.mshFlexDcrList, QStringLiteral("126008")) > 0);
            // the list's shown columns read whole
            QVERIFY(!desk.mshFlexDcrList->view()->horizontalScrollBar()->isVisible());
            QTest::mouseClick(desk.imgLegend_1, Qt::LeftButton);
        });
    }

private slots:
    void buttonAndGenieShowTheDesk()
    {
        QToolButton *button = dischargeButton();
        QVERIFY(button);
        expectDesk();
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        // Each opener needs its own expectation, because the first one was used up by the button.
        expectDesk();
        QVERIFY(doubleClickGenie());
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }

    void withoutTheRightNothingOpens()
    {
        db::Connection &c = m_road->conn();
        // Saves N001's rights so they can be put back at the end; later tests in this class share
        // the same database.
        const QString rights =
            c.Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = 'N001'"))["EmployeeRights"].text();
        // With this rights value the desk must refuse: only the refusal box may follow the button.
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|3' WHERE EmployeeID = 'N001'"));
        const qsizetype modals = m_road->modals().shown().size();
        const QString refusal = QStringLiteral("Sorry, you have no user rights to discharge patients.");
        m_road->boxes().ok(refusal);
        QToolButton *button = dischargeButton();
        QVERIFY(button);
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->boxes().pending(), 0);
        // No new modal window: the refusal stopped the desk from opening.
        QCOMPARE(m_road->modals().shown().size(), modals);
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = 'N001'"), {rights});
    }
};

NURSERY_TEST(DischargeDeskRoad)
#include "DischargeDeskRoad.moc"
