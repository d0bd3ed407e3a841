#include "billing/charges/entry/frmCharge.h"
#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/orders/SendRequestsTab.h"
#include "components/CurrentUser.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "platform/db/values/Money.h"
#include "roads/RoadTest.h"
#include "roads/charges/ChargeSteps.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLockFile>
#include <QTest>

namespace {

const QString kBaby = QStringLiteral("126001");

} // namespace

// The end of a shift: a chart left with an order not sent, then the program closed.
class ExitRoad : public roads::RoadTest {
    Q_OBJECT

    int requestsOfTheBaby()
    {
        return m_road->conn()
            .Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseLogBook WHERE IDNum = ?"), {kBaby})["n"]
            .toInt32();
    }

private slots:
    // The program is shut down by the road's last step, which checks the log itself.
    void cleanupTestCase() { m_road.reset(); }

    // "&Back to Patient List" with an order on the grid: the program says the requests are not
    // sent; NO drops them, and the exit question closes the chart on the ward list.
    void backToTheListDropsTheUnsentOrder()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        const int before = requestsOfTheBaby();
        QVERIFY(m_road->tick(*chart->sendRequests->lstListLaboratory, QStringLiteral("C-reactive protein")));

        // Asked, then No to the exit: the chart stays with its order.
        m_road->modals().expect("frmMessage", [](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption_1"))); });
        m_road->boxes().no(QStringLiteral("Do you want to exit?"));
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdExit")));
        QCOMPARE(m_road->modals().pending(), 0);
        QVERIFY(frmFinal::isLoaded() && chart->isVisible());
        QCOMPARE(chart->mshflexOrders->TextMatrix(1, 1).trimmed(), QStringLiteral("LB"));

        m_road->modals().expect("frmMessage", [](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption_1"))); });
        m_road->boxes().yes(QStringLiteral("Do you want to exit?"));
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdExit")));
        QCOMPARE(m_road->boxes().pending(), 0);
        QTRY_VERIFY(!frmFinal::isLoaded());
        QCOMPARE(requestsOfTheBaby(), before);
        QVERIFY(frmSearch::instance().isVisible());
        // the list takes the keys once the window under the closed question is active again
        QVERIFY(roads::Road::focusInside(*frmSearch::instance().MSHFlexList));
    }

    // The toolbar's "Exit" with a line typed in Post Charges: the question names the baby, the
    // line and its total, No by default, so Enter keeps the program running with the line on
    // screen; Yes to leaving the line and No to the exit keeps it too, and so does Enter on the
    // question of the window's close box.
    void exitKeepsTheLineTypedInPostCharges()
    {
        roads::charges::postChargesWithALine(*m_road, kBaby);
        QVERIFY(frmCharge::isLoaded());
        frmCharge &f = frmCharge::instance();
        const QString amount = roads::charges::cell(f, 1, "Amount");
        const QString told = QStringLiteral("The 1 line typed for %1 (%2), total %3, will not be posted.")
                                 .arg(f.txtPatient->text().simplified(), kBaby, db::Money::parse(amount).toDisplay());
        auto stillRunning = [&] {
            QVERIFY(m_road->main().isVisible());
            QVERIFY(gLoggedIn);
            QVERIFY(frmCharge::isLoaded() && f.isVisible());
            QCOMPARE(roads::charges::cell(f, 1, "Item").trimmed(), QStringLiteral("NU01"));
            QCOMPARE(roads::charges::cell(f, 1, "Amount"), amount);
        };

        m_road->boxes().enter(QStringLiteral("Are you sure you want to leave Post Charges?"));
        QVERIFY(m_road->toolbar(QStringLiteral("Exit")));
        QCOMPARE(m_road->boxes().pending(), 0);
        QVERIFY2(m_road->boxes().last().text.contains(told), qPrintable(m_road->boxes().last().text));
        QCOMPARE(m_road->boxes().last().defaultButton, 2);
        stillRunning();

        m_road->boxes().yes(told).no(QStringLiteral("Do you want to exit?"));
        QVERIFY(m_road->toolbar(QStringLiteral("Exit")));
        QCOMPARE(m_road->boxes().pending(), 0);
        stillRunning();

        // the window's close box asks the same
        m_road->boxes().enter(told);
        roads::Road::closeBox(*f.parentWidget()); // its frame in the work area
        QCOMPARE(m_road->boxes().pending(), 0);
        stillRunning();

        m_road->boxes().yes(told);
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmCharge::isLoaded());
    }

    // The toolbar's "Exit" with a nurse's note typed and not saved: the question names the
    // baby and the note; Cancel keeps the program running with the note on screen, No drops it
    // and the exit question follows.
    void exitAsksAboutATypedNote()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        QVERIFY(roads::Road::choosePage(*chart, 4));
        NurseNotesTab &notes = *chart->nurseNotes;
        QVERIFY(roads::Road::chooseTab(*notes.SSNotebookNotes, 0));
        const QString typed = QStringLiteral("Baby's cord dry; fed 30 ml at 02:00");
        QVERIFY(roads::Road::type(notes, QStringLiteral("txtNotesEntry"), typed));
        const QString asked = QStringLiteral("Not saved for ");

        m_road->boxes().answer(ui::Answer::Cancel, asked);
        QVERIFY(m_road->toolbar(QStringLiteral("Exit")));
        QCOMPARE(m_road->boxes().pending(), 0);
        QVERIFY2(m_road->boxes().last().text.contains(kBaby) && m_road->boxes().last().text.contains(QStringLiteral("the nurse's note")),
                 qPrintable(m_road->boxes().last().text));
        QVERIFY(m_road->main().isVisible() && gLoggedIn && chart->isVisible());
        QCOMPARE(notes.txtNotesEntry->toPlainText(), typed);

        m_road->boxes().no(asked).no(QStringLiteral("Do you want to exit?"));
        QVERIFY(m_road->toolbar(QStringLiteral("Exit")));
        QCOMPARE(m_road->boxes().pending(), 0);
        QVERIFY(m_road->main().isVisible() && gLoggedIn);
        QVERIFY(notes.txtNotesEntry->toPlainText().isEmpty());
    }

    // The toolbar's "Exit": No keeps the program running; Yes shuts it down and frees the
    // workstation for the next start.
    void exitFromTheToolbar()
    {
        m_road->boxes().no(QStringLiteral("Do you want to exit?"));
        QVERIFY(m_road->toolbar(QStringLiteral("Exit")));
        QVERIFY(m_road->main().isVisible());
        QVERIFY(gLoggedIn);
        QLockFile held(m_road->lockPath());
        QVERIFY(!held.tryLock(0));

        m_road->boxes().yes(QStringLiteral("Do you want to exit?"));
        QVERIFY(m_road->toolbar(QStringLiteral("Exit")));
        QTRY_VERIFY(!m_road->main().isVisible());
        QVERIFY(!gLoggedIn);
        QVERIFY(!gCurrentUser);
        QVERIFY(!frmSearch::isLoaded());
        QLockFile next(m_road->lockPath());
        QVERIFY(next.tryLock(0));
        next.unlock();
        m_road->verifyClean();
    }
};

NURSERY_TEST(ExitRoad)
#include "ExitRoad.moc"
