/*
 * Tests NoticePolls, the main window's timer handlers that read the server in the background.
 * Depending on the rows they find, they show toolbar buttons, start blink timers and make agent
 * characters speak. The Polls fixture builds the main window as a given nurse, pins the polls'
 * server clock to kNow and enables the toolbar. A test calls a handler directly, then settle()
 * waits for the background reads before buttons, timers, characters and message boxes are checked.
 * Other tests cover minute counting, one error box per outage, re-entrance, the discharge right,
 * blinks pausing behind other windows, and the colour steps.
 */
#include "foundation/BackgroundWork.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"
#include "shell/NoticePolls.h"
#include "shell/polls/PollData.h"
#include "support/CheckFixtures.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "MainWindowFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using testsupport::MessageScript;

namespace {

// kNow falls 30 seconds into a minute, so elapsed time and minute boundaries crossed differ in the
// boundary cases.
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 30, 30));

// An admission of the station with a discharge order in `status`.
void addNotice(db::Connection &c, const QString &id, const QString &status, const QVariant &goodUpTo = QVariant())
{
    // Each notice gets its own admission, with hospital number "H" plus the id, and a notice date
    // two hours before kNow; GoodUpTo stays null unless given.
    fixtures::addAdmission(c, {id, QStringLiteral("H") + id});
    server::insertRow(c, "STATION.tbNurseDischargeNotice",
                      {{"IDNum", id}, {"RecordStatus", status}, {"NoticeDate", kNow.addSecs(-7200)}, {"GoodUpTo", goodUpTo}});
}

// Renames the "<schema.table>_lost" table back to the table's own name, running as owner; the
// tests call it after fixtures::breakTable to bring the table back.
void restoreTable(db::Connection &c, const QString &table)
{
    testsupport::TestDatabase::executeAsOwner(
        c, QStringLiteral("ALTER TABLE %1_lost RENAME TO %2").arg(table, table.section(u'.', 1)));
}

struct Polls : MainWindowFixture {
    explicit Polls(const QString &nurse = QStringLiteral("N001")) : MainWindowFixture(nurse)
    {
        // The polls compare GoodUpTo and similar times against this clock, so results do not
        // depend on the real time.
        main->polls->setServerClock([] { return kNow; });
        main->Toolbar1->setEnabled(true); // as the start-up leaves it
    }
    NoticePolls &p() { return *main->polls; }
    // Checks the widget the polls give for the button, not the button object itself.
    bool shown(QToolButton *b) const { return main->polls->shown(b)->isVisible(); }
    agent::Character &genie() { return main->Agent1->load(QStringLiteral("genie")); }
    agent::Character &merlin() { return main->Agent1->load(QStringLiteral("merlin")); }
};

// The polls read in the background on a server: their readings shown.
void settle()
{
    // Waits up to 30 seconds for every pending background read to finish and deliver its result.
    QTRY_VERIFY_WITH_TIMEOUT(!BackgroundReadsPending(), 30000);
}

// Whether the character speaks: now, or once what it has queued has run.
bool speaks(agent::Character &c)
{
    // Balloon text on screen means it is speaking already. Nothing queued and no animation running
    // means it never will. Otherwise the function waits up to 30 seconds for speechStarted.
    if (!c.balloonText().isEmpty())
        return true;
    if (c.pending() == 0 && c.currentAnimation().isEmpty())
        return false;
    QSignalSpy spy(&c, &agent::Character::speechStarted);
    return spy.wait(30000);
}

} // namespace

class NoticePollsTest : public QObject {
    Q_OBJECT
private slots:
    void minuteBoundaries_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<qint64>("count");
        // From 10:30:00 to 10:30:30 no minute starts, so 0. From 10:29:59 the start of 10:30 is
        // crossed, so 1.
        QTest::newRow("same minute") << QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0)) << qint64(0);
        QTest::newRow("one second across") << QDateTime(QDate(2026, 12, 12), QTime(10, 29, 59)) << qint64(1);
        // 10:10:59 to 10:30:30 is 19.5 minutes but crosses the starts of 10:11 through 10:30,
        // which is 20 boundaries.
        QTest::newRow("19.5 minutes, 20 boundaries") << QDateTime(QDate(2026, 12, 12), QTime(10, 10, 59)) << qint64(20);
        // A start after kNow counts the 15 boundaries from 10:31 to 10:45 as negative.
        QTest::newRow("in the future") << QDateTime(QDate(2026, 12, 12), QTime(10, 45, 0)) << qint64(-15);
    }
    void minuteBoundaries()
    {
        QFETCH(QDateTime, from);
        QFETCH(qint64, count);
        QCOMPARE(MinuteBoundaries(from, kNow), count);
    }

    // The button shows while rows last; "genie" speaks from 20 minute boundaries past "Good
    // Up To", and again on the next tick.
    void dischargeReminder_data()
    {
        QTest::addColumn<QVariant>("goodUpTo"); // invalid: no row at all
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("speaks");
        QTest::newRow("no rows") << QVariant() << false << false;
        // GoodUpTo 10:11:30 crosses 10:12 through 10:30, 19 boundaries, which is one short of
        // speaking. 10:10:30 crosses 20, so genie speaks.
        QTest::newRow("19 minutes before") << QVariant(kNow.addSecs(-19 * 60)) << true << false;
        QTest::newRow("20 minutes before") << QVariant(kNow.addSecs(-20 * 60)) << true << true;
        QTest::newRow("in the future") << QVariant(kNow.addSecs(5 * 60)) << true << false;
    }
    void dischargeReminder()
    {
        QFETCH(QVariant, goodUpTo);
        QFETCH(bool, button);
        QFETCH(bool, speaks);
        Polls f;
        if (goodUpTo.isValid())
            addNotice(f.conn(), QStringLiteral("126001"), QStringLiteral("P"), goodUpTo);
        // The "no rows" case expects no button even with this F row present, so only the P notice
        // counts towards the button.
        addNotice(f.conn(), QStringLiteral("126002"), QStringLiteral("F"), kNow.addSecs(-3600)); // not processed yet
        f.genie().Show();
        f.p().tmrChkDischarge_Timer();
        settle();
        QCOMPARE(f.shown(f.p().cmdDischarge), button);
        // The discharge blink timer runs exactly when the button is shown.
        QCOMPARE(f.main->tmrDischarge->isActive(), button);
        QCOMPARE(::speaks(f.genie()), speaks);
        if (speaks) {
            // A second tick while the notice is still past due must make genie speak again.
            f.p().tmrChkDischarge_Timer();
            settle();
            QVERIFY(::speaks(f.genie()));
        }
        // With nothing to remind, genie is hidden although the test showed it.
        if (!button)
            QVERIFY(!f.genie().Visible());
    }

    // Each "any rows?" poll shows its button and blink timer exactly while rows exist.
    void pollsFollowTheirRows()
    {
        Polls f;
        gClientName = QStringLiteral("LUF");
        fixtures::addAdmission(f.conn(), {QStringLiteral("126001"), QStringLiteral("H1")});
        // Each case pairs a poll's button and blink timer with its timer handler, which is called
        // through a member pointer.
        struct Case {
            QToolButton *button;
            QTimer *blink;
            void (NoticePolls::*tick)();
        };
        const Case cases[] = {
            {f.p().cmdClaimSlip, f.main->tmrClaimSlip, &NoticePolls::tmrChkClaimSlip_Timer},
            {f.p().cmdDCRInstructionsMedicationSheet, f.main->tmrDCRInsMeds, &NoticePolls::tmrDCRInstructions_Timer},
            {f.p().cmdCommunication, f.main->tmrButton, &NoticePolls::tmrComm_Timer},
        };
        auto tickAll = [&] {
            for (const Case &c : cases)
            {
                (f.p().*c.tick)();
                // Settling after each tick keeps one poll's background read from overlapping the
                // next.
                settle();
            }
        };
        tickAll();
        for (const Case &c : cases)
            QVERIFY(!f.shown(c.button) && !c.blink->isActive());
        // One row for each poll, all on admission 126001.
        server::insertRow(f.conn(), "BILLING.tbBillClaimSlip", {{"ClaimSlipNo", "CS1"}, {"IDNum", "126001"}});
        server::insertRow(f.conn(), "STATION.tbNurseDischargeNotice", {{"IDNum", "126001"}, {"RecordStatus", "F"}});
        server::insertRow(f.conn(), "STATION.tbNurseResultsAutoPrint", {{"RequestNum", "LB1"}, {"IDNum", "126001"}, {"DepartmentCode", "LB"}});
        tickAll();
        for (const Case &c : cases)
            QVERIFY2(f.shown(c.button) && c.blink->isActive(), qPrintable(c.button->objectName()));
        QVERIFY(f.p().cmdDCRInstructionsMedicationSheet->isEnabled());
        // Each row is moved to a state its poll no longer counts: the claim slip gets status P,
        // the patient a DCR date two days back, and the results a printed date.
        f.conn().Execute(QStringLiteral("UPDATE BILLING.tbBillClaimSlip SET status = 'P'"));
        f.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ?"), {kNow.addDays(-2)});
        f.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseResultsAutoPrint SET PrintedDate = ?"), {kNow});
        tickAll();
        for (const Case &c : cases)
            QVERIFY2(!f.shown(c.button) && !c.blink->isActive(), qPrintable(c.button->objectName()));
        QVERIFY(!f.p().cmdDCRInstructionsMedicationSheet->isEnabled());
    }

    // "merlin" announces while uncleared notices exist; a count of 0 hides it. The timer
    // runs again afterwards either way.
    void noticeCount_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::newRow("one notice") << false;
        QTest::newRow("recCount 0") << true;
    }
    void noticeCount()
    {
        QFETCH(bool, cleared);
        Polls f;
        addNotice(f.conn(), QStringLiteral("126001"), QStringLiteral("F"));
        if (cleared)
            server::insertRow(f.conn(), "STATION.tbNurseClearance", {{"IDNum", "126001"}, {"DepartmentCode", "NICU"}});
        f.merlin().Show();
        f.p().tmrNotice_Timer();
        settle();
        // The notice timer is running again whether or not merlin spoke.
        QVERIFY(f.main->tmrNotice->isActive());
        QCOMPARE(speaks(f.merlin()), !cleared);
        if (cleared)
            QVERIFY(!f.merlin().Visible());
    }

    // A server outage: one error notice per poll however many ticks fail, polling goes on,
    // and a new outage after a success is told again.
    void anOutageIsToldOncePerPoll()
    {
        Polls f;
        addNotice(f.conn(), QStringLiteral("126001"), QStringLiteral("P"), kNow);
        const QString table = QStringLiteral("STATION.tbNurseDischargeNotice");
        fixtures::breakTable(f.conn(), table);
        {
            MessageScript script;
            // Only two boxes are queued for three failing rounds of both polls; verifyDone and the
            // script's other checks make a third box fail the test.
            script.ok(); // the discharge poll
            script.ok(); // the notice count
            for (int i = 0; i < 3; ++i) {
                f.p().tmrChkDischarge_Timer();
                settle();
                f.p().tmrNotice_Timer();
                settle();
                QVERIFY(f.main->tmrNotice->isActive());
            }
            script.verifyDone();
            QCOMPARE(script.last().title, QStringLiteral("Notification"));
        }
        // A successful read after the table is back resets the discharge poll, so the next outage
        // is told again.
        restoreTable(f.conn(), table);
        f.p().tmrChkDischarge_Timer();
        settle();
        QVERIFY(f.shown(f.p().cmdDischarge));
        fixtures::breakTable(f.conn(), table);
        MessageScript again;
        // Two failing ticks in a row must show just one box.
        again.ok();
        f.p().tmrChkDischarge_Timer();
        settle();
        f.p().tmrChkDischarge_Timer();
        settle();
        again.verifyDone();
    }

    // A tick that comes while the poll's own error notice is up is skipped, not run inside it.
    void aPollNeverRunsInsideItself()
    {
        Polls f;
        addNotice(f.conn(), QStringLiteral("126001"), QStringLiteral("P"), kNow);
        const QString table = QStringLiteral("STATION.tbNurseDischargeNotice");
        fixtures::breakTable(f.conn(), table);
        int boxes = 0;
        // The handler replaces the message boxes. While the first error box is up, it restores the
        // table and ticks the same poll from inside the box.
        ui::setMessageHandler([&](const ui::MessageRequest &) {
            if (++boxes == 1) { // the server is back while the nurse reads the notice
                restoreTable(f.conn(), table);
                f.p().tmrChkDischarge_Timer();
            }
            return ui::Answer::OK;
        });
        f.p().tmrChkDischarge_Timer();
        settle();
        // From here any further message box fails the test.
        testsupport::installUnexpectedBoxHandler();
        QCOMPARE(boxes, 1);
        // The button stays hidden although the table was back, so the tick made inside the box was
        // skipped.
        QVERIFY(!f.shown(f.p().cmdDischarge)); // the inner tick did not run
        f.p().tmrChkDischarge_Timer();
        settle();
        QVERIFY(f.shown(f.p().cmdDischarge));
    }

    // Without right "4" the button and the "genie" double-click refuse alike; the discharge
    // poll keeps running. With it, the discharge window opens.
    void dischargeNeedsRightFour()
    {
        Polls f;
        // The rights "|1|3" lack "4".
        fixtures::addNurse(f.conn(), QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|1|3"));
        int opened = 0;
        // The discharge window's opener is replaced by a counter, so an open is detected without
        // showing a window.
        windowOpeners().dischargeComm = [&] { ++opened; };
        addNotice(f.conn(), QStringLiteral("126001"), QStringLiteral("P"), kNow);
        f.p().tmrChkDischarge_Timer();
        settle();
        // Started so the test can check that refusals leave the discharge poll timer running.
        f.main->tmrChkDischarge->start();
        {
            MessageScript script;
            const QString refusal = QStringLiteral("Sorry, you have no user rights to discharge patients.");
            script.ok(refusal).ok(refusal);
            f.p().cmdDischarge->click();
            // The button click alone shows exactly one refusal; the double-click shows the second.
            QCOMPARE(script.boxes().size(), 1);
            f.p().Agent1_DblClick(QStringLiteral("genie"));
            script.verifyDone();
            QCOMPARE(script.last().title, QStringLiteral("Notification"));
        }
        QCOMPARE(opened, 0);
        QVERIFY(f.main->tmrChkDischarge->isActive());
        // With "4" in the rights, the same double-click opens the discharge window once.
        f.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|4'"));
        f.p().Agent1_DblClick(QStringLiteral("genie"));
        QCOMPARE(opened, 1);
        QVERIFY(f.main->tmrChkDischarge->isActive());
    }

    // A notice button blinks while its notice lasts and the main window is in front: behind
    // another window its blink stands still, and goes on when the window is back in front.
    void blinksStandStillBehindAnotherWindow()
    {
        Polls f;
        // The four notice blink timers, in the order of the lists compared below.
        QTimer *blinks[] = {f.main->tmrDischarge, f.main->tmrClaimSlip, f.main->tmrButton, f.main->tmrDCRInsMeds};
        const auto running = [&] {
            QList<bool> out;
            for (QTimer *t : blinks)
                out << t->isActive();
            return out;
        };
        const auto window = [&](QEvent::Type type) {
            QEvent e(type);
            QCoreApplication::sendEvent(f.main.get(), &e);
        };
        // Three blinks are started; the instruction sheet blink is not.
        for (QTimer *t : {f.main->tmrDischarge, f.main->tmrClaimSlip, f.main->tmrButton})
            f.p().blink(t, true);
        QCOMPARE(running(), QList<bool>({true, true, true, false}));
        // Deactivating the main window stops every running blink.
        window(QEvent::WindowDeactivate);
        QCOMPARE(running(), QList<bool>({false, false, false, false}));
        // Changes made while the window is behind start no timer, yet they are remembered:
        // reactivation resumes exactly the blinks wanted at that moment.
        f.p().blink(f.main->tmrClaimSlip, false); // its notice ended while behind
        f.p().blink(f.main->tmrDCRInsMeds, true); // another came
        QCOMPARE(running(), QList<bool>({false, false, false, false}));
        window(QEvent::WindowActivate);
        QCOMPARE(running(), QList<bool>({true, false, true, true}));
        // stopBlinking forgets the wanted blinks too, so a later activation starts none.
        f.p().stopBlinking();
        window(QEvent::WindowActivate);
        QCOMPARE(running(), QList<bool>({false, false, false, false}));
    }

    // A tick paints the current step, then advances; after step 11 comes step 0.
    void blinkStepsFollowThePalette()
    {
        Polls f;
        // 14 ticks pass the wrap, so ticks 12 and 13 paint steps 0 and 1 again.
        for (int tick = 0; tick < 14; ++tick) {
            f.p().tmrDischarge_Timer();
            f.p().tmrClaimSlip_Timer();
            QCOMPARE(NoticePolls::BackColor(f.p().cmdDischarge), NoticePolls::RedSteps()[tick % 12]);
            QCOMPARE(NoticePolls::BackColor(f.p().cmdClaimSlip), NoticePolls::GreenSteps()[tick % 12]);
        }
        QCOMPARE(NoticePolls::RedSteps()[2], QColor(255, 0, 0));
        QCOMPARE(NoticePolls::GreenSteps()[5], QColor(192, 255, 192));
        // hidden: not painted, but its step still advances
        f.p().tmrButton_Timer();
        // The communication button is hidden, so this tick paints nothing and no colour is set,
        // but its step still moves from 0 to 1.
        QVERIFY(!NoticePolls::BackColor(f.p().cmdCommunication).isValid());
        gClientName = QStringLiteral("LUF");
        fixtures::addAdmission(f.conn());
        server::insertRow(f.conn(), "STATION.tbNurseResultsAutoPrint", {{"RequestNum", "LB1"}, {"IDNum", "126001"}, {"DepartmentCode", "LB"}});
        f.p().tmrComm_Timer();
        settle();
        f.p().tmrButton_Timer();
        // Once the button is shown, the next tick paints step 1, not step 0.
        QCOMPARE(NoticePolls::BackColor(f.p().cmdCommunication), NoticePolls::YellowSteps()[1]);
        // the instruction sheet button alternates between two colours
        QCOMPARE(NoticePolls::BackColor(f.p().cmdDCRInstructionsMedicationSheet), NoticePolls::ButtonFace());
        f.p().tmrDCRInsMeds_Timer();
        QCOMPARE(NoticePolls::BackColor(f.p().cmdDCRInstructionsMedicationSheet), NoticePolls::LightCyan());
        f.p().tmrDCRInsMeds_Timer();
        QCOMPARE(NoticePolls::BackColor(f.p().cmdDCRInstructionsMedicationSheet), NoticePolls::ButtonFace());
    }
};

NURSERY_TEST(NoticePollsTest)
#include "NoticePollsTest.moc"
