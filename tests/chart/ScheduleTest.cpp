/*
 * Exercises the operating-room schedule tab against a seeded test database. init adds station
 * settings, an admission, two doctors, two revenue codes, the day settings, three rooms and five
 * bookings. It pins both the database clock and gServerDate to kServerNow, then hosts a
 * ScheduleTab in a shown, active window. Each slot drives the tab's widgets (boxes, start-time
 * combo, calendar, buttons) and checks three things: the DayScheduler's bookings, the
 * SCHEDULE.tbORSchedule rows, and the message boxes that MessageScript expects in order. cleanup
 * destroys the window before it clears the globals and drops the database, so each slot starts
 * from the same state.
 */
#include "chart/schedule/ScheduleTab.h"
#include "foundation/state/chart/CurrentChart.h"
#include "components/search/CodeSearch.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DayScheduler.h"
#include "server/Rows.h"
#include "support/AdmissionChangeRows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using testsupport::MessageScript;

namespace {

// The fixed "now" is 2:20 PM on 2026-12-10. The reset form takes its hour from it, so the start
// time reads "2:00:00 PM", a 2 PM start is refused and a 3 PM start is accepted. The date picker's
// range runs from Dec 10 to Dec 16, and only December 2026 may be viewed on the calendar.
const QDateTime kServerNow(QDate(2026, 12, 10), QTime(14, 20, 0));

// Bookings go in under IDNum 125900, not the chart's 126001, so requests() starts at 0 and counts
// only what the tab saves. RequestDate is set one day before the start. The default Status
// "Confirmed" is the one the day view shows.
void addBooking(db::Connection &c, int number, const QString &room, const QDateTime &start, int length, const QString &description,
                const QString &status = QStringLiteral("Confirmed"))
{
    server::insertRow(c, "SCHEDULE.tbORSchedule",
                      {{"RequestNum", number}, {"IDNum", "125900"}, {"HospNum", "H9"}, {"StationCode", "MED"}, {"StartTime", start},
                       {"Description", description}, {"RequestDate", start.addDays(-1)}, {"RoomName", room}, {"Length", length},
                       {"CategoryName", "Elective"}, {"Status", status}});
}

} // namespace

// Tests for ScheduleTab. m_tab is a non-owning pointer into m_host's widget tree and is left
// dangling once cleanup resets m_host. m_search is installed as gCodeSearch in init and removed
// from it in cleanup.
class ScheduleTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;
    components::clsCodeSearch m_search;
    std::unique_ptr<QWidget> m_host;
    ScheduleTab *m_tab = nullptr;

    db::Connection &conn() { return m_db->conn(); }
    ScheduleTab &tab() { return *m_tab; }
    // Counts requests for admission 126001 only, so the seeded bookings for 125900 never add to
    // the total.
    int requests()
    {
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM SCHEDULE.tbORSchedule WHERE IDNum = '126001'"))[0].toInt32();
    }
    // Formats each booking in the day view as "room@yyyy-MM-dd HH:mm", for example "OR
    // 1@2026-12-10 08:00", so that whole lists can be compared in one step.
    QStringList bookedRooms()
    {
        QStringList out;
        for (const ui::ScheduledItem &b : tab().Schedule1->bookings())
            out << b.room + u'@' + b.start.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        return out;
    }
    void clickBooking(int index)
    {
        // Scrolls the booking into view first, because bookingRect would otherwise be empty and
        // there would be nowhere to click. A failed QVERIFY here returns only from this helper,
        // but Qt still records the failure.
        tab().Schedule1->ensureVisible(index);
        const QRect r = tab().Schedule1->bookingRect(index);
        QVERIFY(!r.isEmpty());
        QTest::mouseClick(tab().Schedule1->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    // Remarks pasted past their column keep what the column takes.
    void remarksKeepColumnSize()
    {
        // 1001 characters is one over the limit, which pins the cut at exactly 1000.
        tab().txtScheduleRemarks->insertPlainText(QString(1001, u'r'));
        QCOMPARE(tab().txtScheduleRemarks->toPlainText(), QString(1000, u'r'));
    }

    void init()
    {
        // Order matters: the database and its rows come first, then the clock and the globals, and
        // only after that is ScheduleTab built and loaded.
        m_db = std::make_unique<testsupport::PatientComponentDatabase>();
        db::Connection &c = conn();
        fixtures::addStationSettings(c);
        fixtures::addAdmission(c);
        fixtures::addDoctor(c, QStringLiteral("D001"), QStringLiteral("O'NEIL"), QStringLiteral("JAMES"));
        fixtures::addDoctor(c, QStringLiteral("D002"), QStringLiteral("REYES"), QStringLiteral("ANA"));
        server::insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                          {{"OtherRevenueID", "ORP01"}, {"OtherSectionID", "OR"}, {"OtherRevenue", "CIRCUMCISION"}});
        server::insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                          {{"OtherRevenueID", "XR01"}, {"OtherSectionID", "XR"}, {"OtherRevenue", "CHEST X-RAY"}});
        server::insertRow(c, "SCHEDULE.tbORApplication",
                          {{"StartTime", QDateTime(QDate(2000, 1, 1), QTime(7, 0))}, {"DayLength", 600}, {"ScheduleIncrement", 30}});
        // The rooms go in out of order, and R3 has RecordStatus 0. The expected room list is "OR
        // 1", "OR 2", so rooms are ordered by SortOrder and the inactive room is left out.
        server::insertRow(c, "SCHEDULE.tbORRooms", {{"RoomID", "R2"}, {"RoomName", "OR 2"}, {"SortOrder", 2}});
        server::insertRow(c, "SCHEDULE.tbORRooms", {{"RoomID", "R1"}, {"RoomName", "OR 1"}, {"SortOrder", 1}});
        server::insertRow(c, "SCHEDULE.tbORRooms", {{"RoomID", "R3"}, {"RoomName", "OLD OR"}, {"SortOrder", 3}, {"RecordStatus", 0}});
        // Bookings 1 and 2 are the confirmed ones on today's date. Booking 3 is pending on the
        // same day, booking 4 falls later in the same month, and booking 5 is the same date a year
        // earlier. Between them they cover the status rule and the month rule.
        addBooking(c, 1, QStringLiteral("OR 1"), QDateTime(QDate(2026, 12, 10), QTime(8, 0)), 90, QStringLiteral("HERNIA REPAIR"));
        addBooking(c, 2, QStringLiteral("OR 2"), QDateTime(QDate(2026, 12, 10), QTime(13, 0)), 60, QString());
        addBooking(c, 3, QStringLiteral("OR 2"), QDateTime(QDate(2026, 12, 10), QTime(16, 0)), 60, QStringLiteral("PENDING ONE"),
                   QStringLiteral("Pending"));
        addBooking(c, 4, QStringLiteral("OR 2"), QDateTime(QDate(2026, 12, 25), QTime(9, 0)), 120, QStringLiteral("SHUNT"));
        addBooking(c, 5, QStringLiteral("OR 1"), QDateTime(QDate(2025, 12, 10), QTime(9, 0)), 60, QStringLiteral("LAST YEAR"));
        // With the counter at 5, the first request saved gets RequestNum 6, which save() checks.
        testsupport::TestDatabase::executeAsOwner(c, QStringLiteral("UPDATE SCHEDULE.tbORCounter SET RequestNum = 5"));
        c.setFixedServerTime(kServerNow);
        gServerDate = kServerNow;
        gStationCode = QStringLiteral("NIC");
        // Dereferences the result without checking, so it relies on fixtures::addAdmission having
        // stored admission 126001.
        gCurrentChart.admission = *ReadAdmission(QStringLiteral("126001"));
        m_search.InitConnection(c, QString());
        gCodeSearch = &m_search;

        m_host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_host.get());
        // The tab's source boxes: "H1" is stored as HospNum, and the patient name opens the saved
        // Description.
        auto *txtId = new QLineEdit(QStringLiteral("126001"), m_host.get());
        auto *txtPno = new QLineEdit(QStringLiteral("H1"), m_host.get());
        auto *txtPatient = new QLineEdit(QStringLiteral("DELA CRUZ, BABY BOY SANTOS"), m_host.get());
        m_tab = new ScheduleTab(txtId, txtPno, txtPatient, m_host.get());
        for (QWidget *w : std::initializer_list<QWidget *>{txtId, txtPno, txtPatient, m_tab})
            layout->addWidget(w);
        // The window has to be shown and active for the key clicks, the mouse clicks and the
        // focusWidget checks to reach the tab.
        m_host->resize(1100, 700);
        m_host->show();
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
        // Selects today before loading, so the first day read is 2026-12-10.
        tab().MonthView1->setSelectedDate(kServerNow.date());
        QVERIFY(tab().LoadOperatingRooms());
        QVERIFY(tab().ResetScheduleEntry());
    }
    void cleanup()
    {
        // The host widget goes first, so the tab is destroyed while the globals and the database
        // it may use still exist.
        m_host.reset();
        ui::unloadAll();
        gCurrentChart.admission = {};
        gCodeSearch = nullptr;
        m_db.reset();
    }

    // Checks the room list and the day settings loaded in init, plus the entry form as reset at
    // 2:20 PM.
    void roomsSettingsAndReset()
    {
        ui::DayScheduler &s = *tab().Schedule1;
        QCOMPARE(s.rooms(), (QStringList{QStringLiteral("OR 1"), QStringLiteral("OR 2")}));
        QCOMPARE(s.dayStart(), QTime(7, 0));
        QCOMPARE(s.dayLength(), 600);
        QCOMPARE(s.timeIncrement(), 30);
        // Only the confirmed bookings of the calendar's day.
        QCOMPARE(bookedRooms(), (QStringList{QStringLiteral("OR 1@2026-12-10 08:00"), QStringLiteral("OR 2@2026-12-10 13:00")}));
        // Requests can be made from today up to six days ahead: Dec 10 plus 6 gives Dec 16.
        QCOMPARE(tab().dtpSchedule_0->date(), QDate(2026, 12, 10));
        QCOMPARE(tab().dtpSchedule_0->minimumDate(), QDate(2026, 12, 10));
        QCOMPARE(tab().dtpSchedule_0->maximumDate(), QDate(2026, 12, 16));
        QCOMPARE(tab().cboStartTime->currentText(), QStringLiteral("2:00:00 PM"));
        const QStringList &times = ScheduleTab::StartTimes();
        // 23 entries running hourly from 1 AM to 11 PM. There is no 12 AM, and entry 11 is 12 PM,
        // so "midnight" in save_data is not a listed time.
        QCOMPARE(times.size(), 23);
        QCOMPARE(times.first(), QStringLiteral("1:00:00 AM"));
        QCOMPARE(times.at(11), QStringLiteral("12:00:00 PM"));
        QCOMPARE(times.last(), QStringLiteral("11:00:00 PM"));
    }

    // Only the server's own month and year can be viewed. An earlier month gives the "last month"
    // text and a later one the "next month" text, with the year compared first. So 2027-01-02
    // counts as next even though January comes before December, and 2025-12-10 counts as last.
    void monthRule_data()
    {
        QTest::addColumn<QDate>("clicked");
        QTest::addColumn<QString>("message"); // "" when the day loads
        QTest::addColumn<QStringList>("bookings");
        const QStringList today{QStringLiteral("OR 1@2026-12-10 08:00"), QStringLiteral("OR 2@2026-12-10 13:00")};
        const QString last = QStringLiteral("Can't view last month's schedule.");
        const QString next = QStringLiteral("Can't view next month's schedule.");
        QTest::newRow("previous month") << QDate(2026, 11, 30) << last << today;
        QTest::newRow("same month") << QDate(2026, 12, 25) << QString() << QStringList{QStringLiteral("OR 2@2026-12-25 09:00")};
        QTest::newRow("next month") << QDate(2027, 1, 5) << next << today;
        QTest::newRow("same month, last year") << QDate(2025, 12, 10) << last << today;
        QTest::newRow("same month, next year") << QDate(2027, 12, 10) << next << today;
        QTest::newRow("January after December") << QDate(2027, 1, 2) << next << today;
    }
    // The remarks act as a marker. A refused click must leave them, put the calendar back on today
    // and keep today's bookings. An accepted click resets the form, which clears the remarks, and
    // loads that day's confirmed bookings.
    void monthRule()
    {
        QFETCH(QDate, clicked);
        QFETCH(QString, message);
        QFETCH(QStringList, bookings);
        MessageScript script;
        if (!message.isEmpty())
            script.ok(message);
        tab().txtScheduleRemarks->setPlainText(QStringLiteral("keep me"));
        tab().MonthView1->setSelectedDate(clicked);
        // setSelectedDate does not emit clicked, so the click the tab reacts to is emitted by
        // hand.
        emit tab().MonthView1->clicked(clicked);
        script.verifyDone();
        if (!message.isEmpty()) {
            QCOMPARE(script.last().icon, ui::Icon::None);
            QCOMPARE(tab().MonthView1->selectedDate(), kServerNow.date());
            QCOMPARE(tab().txtScheduleRemarks->toPlainText(), QStringLiteral("keep me"));
        } else {
            QCOMPARE(tab().txtScheduleRemarks->toPlainText(), QString());
        }
        QCOMPARE(bookedRooms(), bookings);
    }

    // A request needs a procedure or a surgeon and a start later than the current hour. At 14:20,
    // 2 PM is refused and 3 PM is saved. Text that is not a listed time, such as "abc" or
    // "12:00:00 AM", is refused the same way.
    void save_data()
    {
        QTest::addColumn<bool>("procedure");
        QTest::addColumn<bool>("surgeon");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("saved");
        const QString invalid = QStringLiteral("Invalid Time of Operation");
        QTest::newRow("the current hour") << true << true << "2:00:00 PM" << invalid << false;
        QTest::newRow("the next hour") << true << true << "3:00:00 PM" << "Schedule Data Successfully Saved." << true;
        QTest::newRow("surgeon only") << false << true << "3:00:00 PM" << "Schedule Data Successfully Saved." << true;
        QTest::newRow("procedure only") << true << false << "3:00:00 PM" << "Schedule Data Successfully Saved." << true;
        QTest::newRow("neither") << false << false << "3:00:00 PM" << "Can't save incomplete data." << false;
        QTest::newRow("typed start") << true << true << "abc" << invalid << false;
        QTest::newRow("midnight") << true << true << "12:00:00 AM" << invalid << false;
    }
    void save()
    {
        QFETCH(bool, procedure);
        QFETCH(bool, surgeon);
        QFETCH(QString, start);
        QFETCH(QString, message);
        QFETCH(bool, saved);
        if (procedure) {
            tab().txtOperation[0]->setText(QStringLiteral("ORP01"));
            tab().txtOperation[1]->setText(QStringLiteral("CIRCUMCISION"));
        }
        if (surgeon) {
            tab().txtSurgeon[0]->setText(QStringLiteral("D002"));
            tab().txtSurgeon[1]->setText(QStringLiteral("REYES, ANA"));
        }
        tab().txtScheduleRemarks->setPlainText(QStringLiteral("NPO after midnight"));
        // setCurrentText also puts unlisted text such as "abc" into the combo, because the combo
        // is editable.
        tab().cboStartTime->setCurrentText(start);
        MessageScript script;
        script.ok(message);
        tab().cmdSaveSchedule[0]->click();
        script.verifyDone();
        QCOMPARE(requests(), saved ? 1 : 0);
        // A refused save stores nothing and leaves both the remarks and the typed start as they
        // were.
        if (!saved) {
            QCOMPARE(tab().txtScheduleRemarks->toPlainText(), QStringLiteral("NPO after midnight"));
            QCOMPARE(tab().cboStartTime->currentText(), start);
            return;
        }
        const db::Recordset rs = conn().Query(
            QStringLiteral("SELECT StartTime, RequestedStart, ProcedureCode, SurgeonCode, HospNum, StationCode, RequestedBy, Remarks, "
                           "Status, RequestNum FROM SCHEDULE.tbORSchedule WHERE IDNum = '126001'"));
        // Both start columns join the date picker's day (2026-12-10) with the chosen hour (3 PM).
        QCOMPARE(rs["StartTime"].toDateTime(), QDateTime(QDate(2026, 12, 10), QTime(15, 0)));
        QCOMPARE(rs["RequestedStart"].toDateTime(), QDateTime(QDate(2026, 12, 10), QTime(15, 0)));
        QCOMPARE(rs["ProcedureCode"].text(), procedure ? QStringLiteral("ORP01") : QString());
        QCOMPARE(rs["SurgeonCode"].text(), surgeon ? QStringLiteral("D002") : QString());
        QCOMPARE(rs["HospNum"].text(), QStringLiteral("H1"));
        QCOMPARE(rs["StationCode"].text(), QStringLiteral("NIC"));
        QCOMPARE(rs["RequestedBy"].text(), QStringLiteral("N001"));
        QCOMPARE(rs["Remarks"].text(), QStringLiteral("NPO after midnight"));
        // New requests are stored as Pending, which is a status the day view leaves out.
        QCOMPARE(rs["Status"].text(), QStringLiteral("Pending"));
        // The counter was set to 5 in init, so this first request gets 5 + 1.
        QCOMPARE(rs["RequestNum"].toInt32(), 6);
        // Back to the reset form.
        for (QLineEdit *box : {tab().txtOperation[0], tab().txtOperation[1], tab().txtSurgeon[0], tab().txtSurgeon[1]})
            QVERIFY(box->text().isEmpty());
        QCOMPARE(tab().txtScheduleRemarks->toPlainText(), QString());
        // After a save the form is reset, so the start time goes back to the current hour.
        QCOMPARE(tab().cboStartTime->currentText(), QStringLiteral("2:00:00 PM"));
    }

    // Another station's discharge or transfer since the chart read her refuses the request in
    // words naming her; nothing is stored and the entries stay.
    void refusedAfterAnotherStation_data() { testsupport::addAdmissionChangeRows(); }
    // Each data row supplies SQL for a discharge or transfer and the refusal text expected for it.
    // The change is run on a second connection named "WS-2", so the chart's copy of the admission
    // is stale when the save is clicked.
    void refusedAfterAnotherStation()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        // The room the "moved" row transfers her to, which its refusal text names.
        fixtures::addRoom(conn(), QStringLiteral("NICU-02"));
        tab().txtSurgeon[0]->setText(QStringLiteral("D002"));
        tab().txtScheduleRemarks->setPlainText(QStringLiteral("NPO after midnight"));
        tab().cboStartTime->setCurrentText(QStringLiteral("3:00:00 PM"));
        m_db->openAnother(QStringLiteral("WS-2"))->Execute(change);
        MessageScript script;
        script.ok(refusal);
        tab().cmdSaveSchedule[0]->click();
        script.verifyDone();
        QVERIFY(script.last().text.contains(QStringLiteral("The schedule request was not saved.")));
        QCOMPARE(requests(), 0);
        QCOMPARE(tab().txtScheduleRemarks->toPlainText(), QStringLiteral("NPO after midnight"));
        if (QString::fromLatin1(QTest::currentDataTag()) != QLatin1String("moved"))
            return;
        // the chart holds her as she is now: the second save goes through
        QVERIFY(script.last().text.contains(QStringLiteral("Room NICU-02 (was ")));
        MessageScript again;
        again.ok(QStringLiteral("Schedule Data Successfully Saved."));
        tab().cmdSaveSchedule[0]->click();
        again.verifyDone();
        QCOMPARE(requests(), 1);
    }

    // The start time is left at the reset 2 PM. That hour is past on Dec 10 but in the future on
    // Dec 11, so the save goes through and stores 2026-12-11 14:00.
    void saveOfAnotherDay()
    {
        // Tomorrow at the current hour is in the future.
        tab().txtSurgeon[0]->setText(QStringLiteral("D002"));
        tab().dtpSchedule_0->setDate(QDate(2026, 12, 11));
        MessageScript script;
        script.ok(QStringLiteral("Schedule Data Successfully Saved."));
        tab().cmdSaveSchedule[0]->click();
        script.verifyDone();
        QCOMPARE(conn().Query(QStringLiteral("SELECT StartTime FROM SCHEDULE.tbORSchedule WHERE IDNum = '126001'"))["StartTime"].toDateTime(),
                 QDateTime(QDate(2026, 12, 11), QTime(14, 0)));
    }

    void searchesAndApostrophes()
    {
        // Procedure: Enter searches section "OR" only and keeps the focus.
        tab().txtOperation[1]->setFocus();
        // XR01 is a revenue code in section "XR", so the procedure search finds nothing and the
        // code box stays empty.
        tab().txtOperation[1]->setText(QStringLiteral("XR01"));
        QTest::keyClick(tab().txtOperation[1], Qt::Key_Return);
        QCOMPARE(tab().txtOperation[0]->text(), QString());
        tab().txtOperation[1]->setText(QStringLiteral("ORP01"));
        QTest::keyClick(tab().txtOperation[1], Qt::Key_Return);
        QCOMPARE(tab().txtOperation[0]->text(), QStringLiteral("ORP01"));
        QCOMPARE(tab().txtOperation[1]->text(), QStringLiteral("CIRCUMCISION"));
        QCOMPARE(QApplication::focusWidget(), tab().txtOperation[1]);

        // Surgeon: typed letters in capitals; Enter after a find moves on.
        tab().txtSurgeon[1]->setFocus();
        // Letters typed in lower case are shown in capitals, and the search finds D001 by that
        // code.
        QTest::keyClicks(tab().txtSurgeon[1], QStringLiteral("d001"));
        QCOMPARE(tab().txtSurgeon[1]->text(), QStringLiteral("D001"));
        QTest::keyClick(tab().txtSurgeon[1], Qt::Key_Return);
        QCOMPARE(tab().txtSurgeon[0]->text(), QStringLiteral("D001"));
        // The name with an apostrophe comes back whole, and it is later stored whole in
        // Description.
        QCOMPARE(tab().txtSurgeon[1]->text(), QStringLiteral("O'NEIL, JAMES"));
        QVERIFY(QApplication::focusWidget() != tab().txtSurgeon[1]);

        // Anesthesiologist by its button.
        tab().txtAnesthesiologist[1]->setText(QStringLiteral("D002"));
        // Command2 runs the anesthesiologist search on the text in box 1, here D002.
        tab().Command2->click();
        QCOMPARE(tab().txtAnesthesiologist[0]->text(), QStringLiteral("D002"));

        tab().txtScheduleRemarks->setPlainText(QStringLiteral("Mother's consent signed"));
        tab().cboStartTime->setCurrentText(QStringLiteral("4:00:00 PM"));
        MessageScript script;
        script.ok(QStringLiteral("Schedule Data Successfully Saved."));
        tab().cmdSaveSchedule[0]->click();
        script.verifyDone();
        const db::Recordset rs =
            conn().Query(QStringLiteral("SELECT Description, Remarks, AnesthesiologistCode FROM SCHEDULE.tbORSchedule WHERE IDNum = '126001'"));
        // Description is built from labelled parts in a fixed order: patient, procedure name,
        // surgeon name and anesthesiologist name, with a trailing space. The apostrophes in O'NEIL
        // and in the remarks are stored as typed.
        QCOMPARE(rs["Description"].text(), QStringLiteral("Patient Name :DELA CRUZ, BABY BOY SANTOS Procedure :CIRCUMCISION "
                                                          "Surgeon:O'NEIL, JAMES Anesthesiologist :REYES, ANA "));
        QCOMPARE(rs["Remarks"].text(), QStringLiteral("Mother's consent signed"));
        QCOMPARE(rs["AnesthesiologistCode"].text(), QStringLiteral("D002"));
    }

    // Booking index 1 is the 13:00 booking in OR 2, whose description is empty, so clicking it
    // opens no pane. Index 0 is the 08:00 hernia repair, whose pane shows the date as MM/dd/yyyy,
    // the time with seconds and AM/PM, and the length in minutes. cmdSaveSchedule[2] closes the
    // pane.
    void bookingDetails()
    {
        QVERIFY(tab().pictSchedule->isHidden());
        clickBooking(1); // no description
        QVERIFY(tab().pictSchedule->isHidden());
        clickBooking(0);
        QVERIFY(tab().pictSchedule->isVisible());
        QCOMPARE(tab().txtScheduleRoom_2->text(), QStringLiteral("OR 1"));
        QCOMPARE(tab().txtDuration_5->text(), QStringLiteral("12/10/2026"));
        QCOMPARE(tab().txtDuration_2->text(), QStringLiteral("08:00:00 AM"));
        QCOMPARE(tab().txtDuration_3->text(), QStringLiteral("90 minutes"));
        QCOMPARE(tab().txtDuration_4->toPlainText(), QStringLiteral("HERNIA REPAIR"));
        tab().cmdSaveSchedule[2]->click();
        QVERIFY(tab().pictSchedule->isHidden());
    }

    void clearanceAndList()
    {
        // Not cleared: the list of requests entered opens.
        bool opened = false;
        // The list opens modally, so the callback closes it; otherwise the click below would not
        // return. opened records whether the modal widget was the request-status form.
        testsupport::whenShown([&opened] {
            QWidget *w = QApplication::activeModalWidget();
            opened = w && w->objectName() == QLatin1String("frmScheduleRequestStatus");
            if (w)
                w->close();
        });
        tab().cmdSaveSchedule[3]->click();
        QVERIFY(opened);

        // A clearance from the "OR" department dated yesterday. After it, both the save and the
        // list buttons are refused with the same notification, which is why the text is expected
        // twice.
        server::insertRow(conn(), "STATION.tbNurseClearance",
                          {{"IDNum", "126001"}, {"DepartmentCode", "OR"}, {"ClearDate", kServerNow.addDays(-1)}});
        clickBooking(0);
        QVERIFY(tab().pictSchedule->isVisible());
        tab().txtSurgeon[0]->setText(QStringLiteral("D002"));
        tab().cboStartTime->setCurrentText(QStringLiteral("4:00:00 PM"));
        const QString cleared = QStringLiteral("Patient is already cleared by (Operating Room Department). If you have requests to make, "
                                               "notify the Billing staff immediately for further instructions.");
        MessageScript script;
        script.ok(cleared).ok(cleared);
        tab().cmdSaveSchedule[0]->click();
        tab().cmdSaveSchedule[3]->click();
        // The booking pane was opened by clickBooking(0) above, and it closes with no message box.
        tab().cmdSaveSchedule[2]->click(); // closing the pane is never refused
        script.verifyDone();
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        QCOMPARE(script.last().icon, ui::Icon::Information);
        QVERIFY(tab().pictSchedule->isHidden());
        QCOMPARE(requests(), 0);
    }

    void failuresKeepTheEntries()
    {
        tab().txtSurgeon[0]->setText(QStringLiteral("D002"));
        tab().txtSurgeon[1]->setText(QStringLiteral("REYES, ANA"));
        tab().cboStartTime->setCurrentText(QStringLiteral("4:00:00 PM"));
        tab().txtScheduleRemarks->setPlainText(QStringLiteral("urgent"));
        // Dropping the table makes both the save and the day read fail, and each shows the general
        // database-error text.
        testsupport::TestDatabase::executeAsOwner(conn(), QStringLiteral("DROP TABLE SCHEDULE.tbORSchedule"));
        MessageScript script;
        script.ok(QStringLiteral("Please notify your IT department."));
        tab().cmdSaveSchedule[0]->click();
        script.verifyDone();
        QCOMPARE(tab().txtSurgeon[0]->text(), QStringLiteral("D002"));
        QCOMPARE(tab().txtScheduleRemarks->toPlainText(), QStringLiteral("urgent"));

        // A day that cannot be read leaves the view and the form as they were.
        script.ok(QStringLiteral("Please notify your IT department."));
        // ResetScheduleEntry returns false here and keeps the remarks and the two bookings already
        // on view.
        QVERIFY(!tab().ResetScheduleEntry());
        script.verifyDone();
        QCOMPARE(tab().txtScheduleRemarks->toPlainText(), QStringLiteral("urgent"));
        QCOMPARE(tab().Schedule1->bookings().size(), size_t(2));
    }
};

NURSERY_TEST(ScheduleTest)

#include "ScheduleTest.moc"
