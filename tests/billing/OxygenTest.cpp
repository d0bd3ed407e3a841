/*
 * Checks the oxygen tank queries, the PSI reading dialog and the pipe dialog against a seeded
 * database whose server clock is pinned, so opening times, closing times and charges come out the
 * same on every run. Each test builds its own OxygenWard. The ward seeds the oxygen items and the
 * tank reading history, and its destructor unloads both singleton dialogs and resets gPSIReading
 * so nothing carries into the next test. ask() drives the modal PSI dialog: the action runs once
 * the dialog is shown, the dialog is rejected if it is still open afterwards, and AskPSIReading's
 * result is returned.
 */
#include "components/CurrentUser.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LabelButtons.h"
#include "billing/charges/oxygen/OxygenData.h"
#include "billing/engine/TankChecks.h"
#include "billing/charges/oxygen/frmPSIReading.h"
#include "billing/charges/oxygen/frmPipe.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

using testsupport::MessageScript;

namespace {

// Pinned "now" for every test. A pipe tank opened at 08:15 runs to 11:05, which crosses the 09:00,
// 10:00 and 11:00 marks and so bills three hours.
const QDateTime kOxygenNow(QDate(2026, 12, 12), QTime(11, 5, 0));

// Admission 126001 with oxygen items and the reading histories of four tanks: 100 never
// read, 200 used up, 300 continuing at 120, 400 inconsistent (last above initial).
class OxygenWard : public testsupport::PatientComponentDatabase {
public:
    // N001 logged in, who may post charges
    OxygenWard() : PatientComponentDatabase(QStringLiteral("|1|3"))
    {
        db::Connection &c = conn();
        // The code under test reads the server clock, so ClosingTime, the pipe dialog's start and
        // end times and the opening time on Save all equal kOxygenNow.
        c.setFixedServerTime(kOxygenNow);
        // Set before any form runs; it matches the station code that openAndClose passes to
        // OpenCloseTank.
        gStationCode = QStringLiteral("NIC");
        // Admission 126001 comes from this fixture; ReadAdmission in openAndClose depends on it
        // being present.
        fixtures::addAdmission(c); // a tank is opened and closed for an admission the gate finds
        struct Item {
            const char *id, *name, *openClose;
            double rate;
        };
        // Of the three items, only OX003 is flagged IsOpenClose "1". Its rate of 50 gives 150 over
        // three hours in PipeTest::openTank, while OX009 shows no rate in the pipe dialog.
        for (const Item &i : {Item{"OX001", "OXYGEN PSI", "0", 2.5}, Item{"OX003", "OXYGEN PIPE-IN", "1", 50.0},
                              Item{"OX009", "MEDICAL AIR", "0", 1.0}})
            server::insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                              {{"OtherRevenueID", i.id}, {"OtherSectionID", "OX"}, {"OtherRevenue", i.name}, {"RateA", i.rate},
                               {"IsOpenClose", i.openClose}});
        struct Reading {
            const char *tank;
            int daysAgo;
            double initial, last;
        };
        // Every reading belongs to OX001. Tank 300's rows are inserted out of date order (4, 1, 2
        // days ago), so the lookup must go by TransDate. Its newest row ends at 120, which becomes
        // the locked initial reading. Tank 200's newest ends at 0 (used up), and tank 400's newest
        // ends at 450, above its initial 300.
        for (const Reading &r : {Reading{"200", 3, 2000, 900}, Reading{"200", 1, 900, 0}, Reading{"300", 4, 2000, 1500},
                                 Reading{"300", 1, 800, 120}, Reading{"300", 2, 1500, 800}, Reading{"400", 1, 300, 450}})
            server::insertRow(c, "INVENTORY.tbCSROxygen",
                              {{"ItemID", "OX001"}, {"TankNum", r.tank}, {"TransDate", kOxygenNow.addDays(-r.daysAgo)},
                               {"InitialR", r.initial}, {"LastR", r.last}});
    }
    // Both dialogs are singletons that outlive a ward. Unloading them and clearing gPSIReading
    // keeps one case's readings out of the next.
    ~OxygenWard()
    {
        frmPSIReading::unload();
        frmPipe::unload();
        gPSIReading = 0;
    }
    // Status 1 is an open tank and 0 a closed one, as openTanks counts them. Every tank is for
    // OX003 and was opened a day earlier unless a time is given.
    void addTank(const QString &idNum, const QString &slip, int status, const QDateTime &opened = kOxygenNow.addDays(-1))
    {
        server::insertRow(conn(), "STATION.tbOpenClosetank",
                          {{"IDNum", idNum}, {"Refnum", slip}, {"Status", status}, {"ItemID", "OX003"}, {"openingtime", opened}});
    }
    // Counts only the open rows of one admission, so tests can show that a close left other
    // admissions' tanks alone.
    int openTanks(const QString &idNum)
    {
        return conn()
            .Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Status = 1"), {idNum})["n"]
            .toInt32();
    }
};

// A charge grid whose row 1 holds the item the dialog is asked about.
struct ChargeGrid {
    // 19 columns and 3 rows: row 1 carries department, item code and description in columns 1 to
    // 3, and the dialog fills the PSI columns 11 to 14.
    explicit ChargeGrid(const QString &code = QStringLiteral("OX001"))
    {
        g.setCols(19);
        g.setRows(3);
        g.setTextMatrix(1, 1, QStringLiteral("OX"));
        g.setTextMatrix(1, 2, code);
        g.setTextMatrix(1, 3, QStringLiteral("OXYGEN PSI"));
    }
    // Returns columns 11 to 14 of a row. A save reads, for example, {"1","120","80","300"}: a
    // flag, then initial, last and tank.
    QStringList psiColumns(int row = 1) const
    {
        return {g.TextMatrix(row, 11), g.TextMatrix(row, 12), g.TextMatrix(row, 13), g.TextMatrix(row, 14)};
    }
    ui::FlexGrid g;
};

// With no text the box only gets Return, which runs its Enter check on whatever it already holds.
// Focus is set first so the typed keys land in this box.
void enter(QLineEdit *box, const QString &text = QString())
{
    if (!text.isEmpty()) {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    QTest::keyClick(box, Qt::Key_Return);
}

// Runs the calling protocol on row 1 with `act` inside the dialog; answers gPSIReading.
qint32 ask(ChargeGrid &grid, const std::function<void(frmPSIReading &)> &act)
{
    // The same singleton is handed to whenShown and then shown by AskPSIReading.
    frmPSIReading &f = frmPSIReading::instance();
    // The action runs while the modal dialog is up. Rejecting a dialog the action left open lets
    // AskPSIReading return instead of blocking the test.
    testsupport::whenShown(f, [&f, act] {
        act(f);
        if (f.isVisible())
            f.reject();
    });
    // Returns the consumed PSI for row 1. The tests expect 0 whenever the dialog ends without a
    // successful Save.
    return AskPSIReading(grid.g, 1);
}

} // namespace

class OxygenTankTest : public QObject {
    Q_OBJECT
private slots:
    // The three tank questions over an open and a closed tank of one admission.
    void answers()
    {
        // Admission 126001 has open S1 and closed S2, 126002 has only closed S3, and 126003 has no
        // tanks.
        OxygenWard w;
        w.addTank(QStringLiteral("126001"), QStringLiteral("S1"), 1);
        w.addTank(QStringLiteral("126001"), QStringLiteral("S2"), 0);
        w.addTank(QStringLiteral("126002"), QStringLiteral("S3"), 0);
        QVERIFY(HasOpenTank(QStringLiteral("126001")));
        QVERIFY(!HasOpenTank(QStringLiteral("126002")));
        QVERIFY(!HasOpenTank(QStringLiteral("126003")));
        // IsTankLine is true for a closed tank of the admission but false for a slip of another
        // admission, so it matches slip and admission rather than status.
        QVERIFY(IsTankLine(QStringLiteral("S2"), QStringLiteral("126001")));
        QVERIFY(!IsTankLine(QStringLiteral("S3"), QStringLiteral("126001")));
        // An open tank answers false and shows no box.
        QVERIFY(!IsTankClosed(QStringLiteral("S1"), QStringLiteral("126001"), false));
        // With the last argument true the closed tank is reported silently. With false, the next
        // call shows a critical "Warning" box but still answers true.
        QVERIFY(IsTankClosed(QStringLiteral("S2"), QStringLiteral("126001"), true));
        // MessageScript answers the scripted boxes in order; verifyDone fails if a scripted box
        // never appeared or an unscripted one did.
        MessageScript script;
        script.ok(QStringLiteral("Sorry, this tank is already closed."));
        QVERIFY(IsTankClosed(QStringLiteral("S2"), QStringLiteral("126001"), false));
        QCOMPARE(script.last().title, QStringLiteral("Warning"));
        QCOMPARE(script.last().icon, ui::Icon::Critical);
        script.verifyDone();
    }

    // A broken table: the notice for HasOpenTank and IsTankClosed, silence for IsTankLine,
    // and false from all three.
    void failures()
    {
        OxygenWard w;
        // Dropping the table makes every tank query fail. Only two notices are scripted, one each
        // for HasOpenTank and IsTankClosed, because IsTankLine fails silently.
        testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("DROP TABLE STATION.tbOpenClosetank"));
        MessageScript script;
        script.ok(QStringLiteral("IT department")).ok(QStringLiteral("IT department"));
        QVERIFY(!HasOpenTank(QStringLiteral("126001")));
        QVERIFY(!IsTankLine(QStringLiteral("S1"), QStringLiteral("126001")));
        QVERIFY(!IsTankClosed(QStringLiteral("S1"), QStringLiteral("126001"), true));
        script.verifyDone();
    }

    // Opening adds an open row; closing closes every open tank of that admission only.
    void openAndClose()
    {
        OxygenWard w;
        // An open tank of another admission, which the close below must leave open.
        w.addTank(QStringLiteral("126002"), QStringLiteral("S9"), 1);
        const QDateTime opened(QDate(2026, 12, 12), QTime(8, 15));
        const std::optional<Admission> held = ReadAdmission(QStringLiteral("126001"));
        QVERIFY(held);
        // Opening stores the given time as openingtime and the user as OpenBy.
        OpenCloseTank(QStringLiteral("NIC"), *held, QStringLiteral("OX003"), opened, QStringLiteral("N001"), true);
        QCOMPARE(w.openTanks(QStringLiteral("126001")), 1);
        const db::Recordset rs = w.conn().Query(
            QStringLiteral("SELECT openingtime, OpenBy, StationID FROM STATION.tbOpenClosetank WHERE IDNum = '126001'"));
        QCOMPARE(rs["openingtime"].toDateTime(), opened);
        QCOMPARE(rs["OpenBy"].text(), QStringLiteral("N001"));
        // Closing ignores the passed time: ClosingTime takes the pinned server clock, and CloseBy
        // records the closing user.
        OpenCloseTank(QStringLiteral("NIC"), *held, QStringLiteral("OX003"), opened, QStringLiteral("N002"), false);
        QCOMPARE(w.openTanks(QStringLiteral("126001")), 0);
        QCOMPARE(w.openTanks(QStringLiteral("126002")), 1);
        const db::Recordset closed =
            w.conn().Query(QStringLiteral("SELECT ClosingTime, CloseBy FROM STATION.tbOpenClosetank WHERE IDNum = '126001'"));
        QCOMPARE(closed["ClosingTime"].toDateTime(), kOxygenNow);
        QCOMPARE(closed["CloseBy"].text(), QStringLiteral("N002"));
    }
};
NURSERY_TEST(OxygenTankTest)

class PSIReadingTest : public QObject {
    Q_OBJECT
private slots:
    // Unloads every form after each test so no dialog state carries over.
    void cleanup() { ui::unloadAll(); }

    // The look-up by history, for the clients in general and for "WEX".
    void lookUp()
    {
        struct Case {
            const char *name;
            QString client, code, tank;
            QStringList messages;
            QString initial;
            bool initialEditable, lastEditable;
            QString tankAfter;
        };
        const QString wrongItem = QStringLiteral("This tank number is for OXYGEN PSI. Please make sure the right tank is entered and "
                                                 "the corresponding measurement is correct.");
        // Traces: "continuing" finds tank 300's newest last reading of 120, fills it as the
        // initial and locks it, so only the last reading is editable. "used up" leaves both boxes
        // open and empty, but under WEX it is refused with a message and the tank number is
        // cleared. Tank 300 under item OX009 is another item's tank: it is allowed generally, but
        // under WEX it keeps the number and locks both readings.
        const std::vector<Case> cases = {
            {"empty tank number", "", "OX001", "", {"Please enter Tank #."}, "", false, false, ""},
            {"never read", "", "OX001", "100", {}, "", true, true, "100"},
            {"used up", "", "OX001", "200", {}, "", true, true, "200"},
            {"used up, WEX", "WEX", "OX001", "200", {"This Tank # is already consumed. Please enter a new Tank #."}, "", false, false, ""},
            {"continuing", "", "OX001", "300", {}, "120", false, true, "300"},
            {"another item's tank", "", "OX009", "300", {}, "", true, true, "300"},
            {"another item's tank, WEX", "WEX", "OX009", "300", {wrongItem}, "", false, false, "300"},
            {"inconsistent", "", "OX001", "400", {}, "", true, true, "400"},
        };
        for (const Case &c : cases) {
            OxygenWard w;
            // The client name is a global that switches the lookup rules, so it is set for each
            // case before the dialog runs.
            gClientName = c.client;
            ChargeGrid grid(c.code);
            MessageScript script;
            for (const QString &m : c.messages)
                script.ok(m);
            bool initialEditable = false, lastEditable = false;
            QString initial, tank;
            ask(grid, [&](frmPSIReading &f) {
                enter(f.txtTank, c.tank);
                // A reading counts as locked whether it is disabled or read-only.
                const auto editable = [](QLineEdit *b) { return b->isEnabled() && !b->isReadOnly(); };
                initialEditable = editable(f.txtInitial);
                lastEditable = editable(f.txtLast);
                initial = f.txtInitial->text();
                tank = f.txtTank->text();
            });
            script.verifyDone();
            QVERIFY2(initialEditable == c.initialEditable && lastEditable == c.lastEditable, c.name);
            QVERIFY2(initial == c.initial && tank == c.tankAfter, qPrintable(QString::fromLatin1(c.name) + u' ' + initial + u'/' + tank));
        }
    }

    // A continuing tank, 120 to 80: the caller's row gets the readings and the tank, 40 comes back.
    void savesTheReading()
    {
        OxygenWard w;
        ChargeGrid grid;
        QString consumed;
        const qint32 psi = ask(grid, [&](frmPSIReading &f) {
            // Both labels are shown with a leading space.
            QCOMPARE(f.lblCode->text(), QStringLiteral(" OX001"));
            QCOMPARE(f.lblDescription->text(), QStringLiteral(" OXYGEN PSI"));
            enter(f.txtTank, QStringLiteral("300"));
            {
                // a letter is kept and refused in words, never dropped into another reading
                MessageScript script;
                // The text that is not a number is refused by name in the box and stays in the
                // box; nothing is computed, so the consumed label stays empty.
                script.ok(QStringLiteral("INVALID Last Reading!\n\n\"8a0'\" is not a number"));
                enter(f.txtLast, QStringLiteral("8a0'"));
                script.verifyDone();
                QCOMPARE(f.txtLast->text(), QStringLiteral("8a0'"));
                QCOMPARE(f.lblConsumed->text(), QString());
            }
            // Ctrl+A selects the bad text so the typed "80" replaces it instead of appending to
            // it.
            QTest::keyClick(f.txtLast, Qt::Key_A, Qt::ControlModifier);
            enter(f.txtLast, QStringLiteral("80"));
            consumed = f.lblConsumed->text();
            // Save writes the readings and tank into row 1 and ends the dialog: 120 − 80 gives the
            // 40 that AskPSIReading returns.
            f.Save();
        });
        QCOMPARE(consumed, QStringLiteral("40"));
        QCOMPARE(psi, 40);
        QCOMPARE(grid.psiColumns(), (QStringList{"1", "120", "80", "300"}));
    }

    // The checks of Enter and Save, in order, with what the consumed quantity becomes.
    void checks()
    {
        struct Case {
            const char *name;
            QString initial, last;
            bool save;
            QStringList messages;
            qint32 psi;
            QString consumed;
        };
        // Traces: 20.5 − 8 = 12.5 returns 12 and 20.5 − 7 = 13.5 returns 14, so halves round to
        // even, while the label keeps the fraction. 3000000000 − 1 = 2999999999 exceeds the qint32
        // maximum of 2147483647, so the save is refused and returns 0 although the label shows the
        // difference. On Enter, an empty last reading counts as 0, giving 90.
        const std::vector<Case> cases = {
            {"Enter, initial 0", "0", "", false,
             {"INVALID Initial Reading! It should be > 0", "INVALID Last Reading! It should be < Initial Reading"}, 0, ""},
            {"Enter, last above initial", "50", "60", false,
             {"INVALID Initial Reading! It should be > Last Reading", "INVALID Last Reading! It should be < Initial Reading"}, 0, ""},
            {"Enter, empty last taken as 0", "90", "", false, {}, 0, "90"},
            {"Save, empty last refused", "90", "", true, {"INVALID Last Reading! It should be zero or equal to zero(0)."}, 0, ""},
            {"Save, initial 0", "", "", true, {"INVALID Initial Reading! It should be greater than zero(0)"}, 0, ""},
            {"Save, last above initial", "50", "60", true, {"INVALID Initial Reading! It should be greater than the Last Reading"}, 0, ""},
            {"Save, equal readings", "70", "70", true, {"INVALID Last Reading! It should be less than the Initial Reading"}, 0, ""},
            {"Save, 12.5 to even", "20.5", "8", true, {}, 12, "12.5"},
            {"Save, 13.5 to even", "20.5", "7", true, {}, 14, "13.5"},
            {"Save, too large", "3000000000", "1", true,
             {"The PSI consumed is larger than a quantity can hold. Please check the readings."}, 0, "2999999999"},
        };
        for (const Case &c : cases) {
            OxygenWard w;
            ChargeGrid grid;
            MessageScript script;
            for (const QString &m : c.messages)
                script.ok(m);
            QString consumed;
            const qint32 psi = ask(grid, [&](frmPSIReading &f) {
                // Tank 100 has never been read, so both readings are editable and empty to start
                // with.
                enter(f.txtTank, QStringLiteral("100"));
                QTest::keyClicks(f.txtLast, c.last);
                QTest::keyClicks(f.txtInitial, c.initial);
                if (c.save) {
                    f.Save();
                } else {
                    // Return on the initial box and then on the last box: each runs its own check,
                    // which is why the messages come initial first.
                    enter(f.txtInitial);
                    enter(f.txtLast);
                }
                consumed = f.lblConsumed->text();
            });
            script.verifyDone();
            // Every refusal, on Enter or on Save, is a critical box titled "Notification".
            for (const ui::MessageRequest &m : script.boxes())
                QVERIFY2(m.title == QLatin1String("Notification") && m.icon == ui::Icon::Critical, c.name);
            QVERIFY2(psi == c.psi, c.name);
            QVERIFY2(consumed == c.consumed, qPrintable(QString::fromLatin1(c.name) + u' ' + consumed));
            const bool saved = c.save && c.messages.isEmpty();
            // ChargeGrid never writes column 11, so the "1" comes from the call itself. Only a
            // save without any refusal fills the other three columns.
            QVERIFY2(grid.psiColumns() == (saved ? QStringList{"1", c.initial, c.last, "100"} : QStringList{"1", "", "", ""}), c.name);
        }
    }

    // Close clears the line's PSI columns; the exit image leaves what the caller wrote.
    void closeAndExit()
    {
        OxygenWard w;
        ChargeGrid closed;
        QCOMPARE(ask(closed,
                     [](frmPSIReading &f) {
                         enter(f.txtTank, QStringLiteral("300"));
                         enter(f.txtLast, QStringLiteral("80"));
                         // lblExit[0] is Close: it returns 0 and sets the flag column to "0" even
                         // though readings were entered.
                         QTest::mouseClick(f.lblExit[0], Qt::LeftButton);
                     }),
                 0);
        QCOMPARE(closed.psiColumns(), (QStringList{"0", "", "", ""}));

        ChargeGrid exited;
        bool stillOpen = true;
        QCOMPARE(ask(exited,
                     [&](frmPSIReading &f) {
                         enter(f.txtTank, QStringLiteral("300"));
                         enter(f.txtLast, QStringLiteral("80"));
                         // The legend image ends the dialog without saving; the row keeps the "1"
                         // and gets no readings.
                         QTest::mouseClick(f.imgLegend, Qt::LeftButton);
                         stillOpen = f.isVisible();
                     }),
                 0);
        QVERIFY(!stillOpen);
        QCOMPARE(exited.psiColumns(), (QStringList{"1", "", "", ""}));
    }

    // The picture behind the label buttons follows the pointer.
    void labelPictures()
    {
        OxygenWard w;
        ChargeGrid grid;
        ask(grid, [](frmPSIReading &f) {
            QEvent enterSave(QEvent::Enter);
            // Entering lblExit[1] lights it and leaves lblExit[0] resting.
            QCoreApplication::sendEvent(f.lblExit[1], &enterSave);
            QCOMPARE(LabelButtons::picture(f.lblExit[1]), LabelButtons::kLitPicture);
            QCOMPARE(LabelButtons::picture(f.lblExit[0]), LabelButtons::kRestingPicture);
            QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            // A move over the form itself, away from the labels, puts the lit label back to its
            // resting picture.
            QCoreApplication::sendEvent(&f, &move);
            QCOMPARE(LabelButtons::picture(f.lblExit[1]), LabelButtons::kRestingPicture);
        });
    }
};
NURSERY_TEST(PSIReadingTest)

class PipeTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void hourBoundaries()
    {
        const QDate d(2026, 12, 12);
        // HourBoundaries counts the hour marks crossed. 10:59 to 11:01 crosses 11:00, giving 1.
        // 08:15 to 11:05 gives 3. 23:30 to 00:10 crosses midnight, giving 1. 08:00 to 08:59 gives
        // 0, so a start exactly on the hour is not counted.
        QCOMPARE(frmPipe::HourBoundaries(QDateTime(d, QTime(10, 59)), QDateTime(d, QTime(11, 1))), 1);
        QCOMPARE(frmPipe::HourBoundaries(QDateTime(d, QTime(8, 15)), QDateTime(d, QTime(11, 5))), 3);
        QCOMPARE(frmPipe::HourBoundaries(QDateTime(d, QTime(23, 30)), QDateTime(d.addDays(1), QTime(0, 10))), 1);
        QCOMPARE(frmPipe::HourBoundaries(QDateTime(d, QTime(8, 0)), QDateTime(d, QTime(8, 59))), 0);
    }

    // No open tank: only "ON", started at the server's clock; an item that is not an
    // open/close oxygen item shows no rate. Saving opens a tank for the given admission.
    void noOpenTank()
    {
        OxygenWard w;
        frmPipe &f = frmPipe::instance();
        // The admission, hospital number, code and description are set before LoadPipe, which
        // reads them.
        f.setIdNum(QStringLiteral("126001"));
        f.setHospNum(QStringLiteral("H1"));
        f.setCode(QStringLiteral("OX009"));
        f.setDescription(QStringLiteral("MEDICAL AIR"));
        f.LoadPipe();
        QVERIFY(f.Option1[0]->isEnabled() && f.Option1[0]->isChecked());
        QVERIFY(!f.Option1[1]->isEnabled());
        QCOMPARE(f.txtStart->text(), frmPipe::TimeText(kOxygenNow));
        // OX009 is not an open/close item, so no rate shows in txtTank and the code and
        // description labels stay blank.
        QVERIFY(f.txtTank->text().isEmpty() && f.lblCode->text().isEmpty() && f.lblDescription->text().isEmpty());

        f.setCode(QStringLiteral("OX003"));
        f.setDescription(QStringLiteral("OXYGEN PIPE-IN"));
        f.LoadPipe();
        // For OX003 the rate of 50 shows in txtTank.
        QCOMPARE(f.txtTank->text(), QStringLiteral("50"));
        QCOMPARE(f.lblCode->text(), QStringLiteral(" OX003"));
        // With only "ON" available, Save opens a tank for 126001 at the server's time.
        f.Save();
        QCOMPARE(w.openTanks(QStringLiteral("126001")), 1);
        QCOMPARE(w.conn().Query(QStringLiteral("SELECT openingtime FROM STATION.tbOpenClosetank"))["openingtime"].toDateTime(), kOxygenNow);
    }

    // An open tank of the given admission from 08:15 to 11:05 at 50 an hour runs up 150;
    // "OFF" closes it and leaves another admission's tank open.
    void openTank()
    {
        OxygenWard w;
        // 126002's tank opened earlier, at 06:00, so picking the wrong admission would show a
        // different start time and charge.
        w.addTank(QStringLiteral("126001"), QStringLiteral("S1"), 1, QDateTime(kOxygenNow.date(), QTime(8, 15)));
        w.addTank(QStringLiteral("126002"), QStringLiteral("S2"), 1, QDateTime(kOxygenNow.date(), QTime(6, 0)));
        frmPipe &f = frmPipe::instance();
        f.setIdNum(QStringLiteral("126001"));
        f.setHospNum(QStringLiteral("H1"));
        f.setCode(QStringLiteral("OX003"));
        f.setDescription(QStringLiteral("OXYGEN PIPE-IN"));
        f.LoadPipe();
        // Three hour marks at 50 an hour give 150, shown with two decimals.
        QCOMPARE(f.lblConsumed->text(), QStringLiteral("150.00"));
        QCOMPARE(f.txtStart->text(), frmPipe::TimeText(QDateTime(kOxygenNow.date(), QTime(8, 15))));
        QCOMPARE(f.txtEnd->text(), frmPipe::TimeText(kOxygenNow));
        QVERIFY(!f.Option1[0]->isEnabled() && f.Option1[1]->isEnabled() && f.Option1[1]->isChecked());
        QCOMPARE(f.IdNum(), QStringLiteral("126001"));
        // With "OFF" chosen, clicking lblSave closes 126001's tank only.
        QTest::mouseClick(f.lblSave, Qt::LeftButton);
        QCOMPARE(w.openTanks(QStringLiteral("126001")), 0);
        QCOMPARE(w.openTanks(QStringLiteral("126002")), 1);
    }
};
NURSERY_TEST(PipeTest)

#include "OxygenTest.moc"
