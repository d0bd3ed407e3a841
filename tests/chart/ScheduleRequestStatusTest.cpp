/*
 * Tests the OR-schedule request status window: its list of the station's operation requests,
 * colouring by status, and the Revoke button (`cmdPending[1]`). `init` gives each test a fresh
 * database with an admission, station settings, doctor D001, procedure ORP01 and station NIC;
 * `addRequest` writes rows to SCHEDULE.tbORSchedule. Tests reach the window through `instance()`,
 * pick a row with `click`, and script the message boxes of a revoke. `stored` then reads each
 * request's status back from the table.
 */
#include "chart/schedule/frmScheduleRequestStatus.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Units.h"
#include "server/Rows.h"
#include "support/ChartFixture.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using testsupport::MessageScript;

namespace {

// The operation starts at 08:00 plus the request number in hours on its day, so request 7 starts
// at 03:00 PM and a higher number starts later.
void addRequest(db::Connection &c, int number, const QString &status, const QString &hospNum = QStringLiteral("H1"),
                const QString &station = QStringLiteral("NIC"))
{
    server::insertRow(c, "SCHEDULE.tbORSchedule",
                      {{"RequestNum", number}, {"IDNum", "126001"}, {"HospNum", hospNum}, {"StationCode", station},
                       {"StartTime", QDateTime(QDate(2026, 12, 11), QTime(8 + number, 0))}, {"Description", "Patient Name :X"},
                       {"ProcedureCode", "ORP01"}, {"SurgeonCode", "D001"}, {"RequestedBy", "N001"},
                       {"RequestDate", QDateTime(QDate(2026, 12, 10), QTime(9, 0))}, {"Status", status}});
}

} // namespace

class ScheduleRequestStatusTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PatientComponentDatabase> m_db;

    db::Connection &conn() { return m_db->conn(); }
    frmScheduleRequestStatus &window() { return frmScheduleRequestStatus::instance(); }
    // Reads a cell by column caption through the form's column map instead of by index.
    QString cell(int row, const char *key) { return frmScheduleRequestStatus::columns().text(*window().mshflexPending, row, key); }
    QString stored(int number)
    {
        return conn().Query(QStringLiteral("SELECT Status FROM SCHEDULE.tbORSchedule WHERE RequestNum = ?"), {number})["Status"].text();
    }
    // Emitting Picked after setting the row is what enables Revoke; a row only set stays inert.
    void click(int row)
    {
        window().mshflexPending->setRow(row);
        emit window().mshflexPending->Picked();
    }

private slots:
    // Runs before every test, so each one starts with an empty schedule table.
    void init()
    {
        m_db = std::make_unique<testsupport::PatientComponentDatabase>();
        fixtures::addAdmission(conn()); // a revoke takes the admission of the request's row
        fixtures::addStationSettings(conn());
        fixtures::addDoctor(conn(), QStringLiteral("D001"), QStringLiteral("REYES"), QStringLiteral("ANA"));
        server::insertRow(conn(), "BUILD_FILE.tbCoOtherRevenue",
                          {{"OtherRevenueID", "ORP01"}, {"OtherSectionID", "OR"}, {"OtherRevenue", "CIRCUMCISION"}});
        gStationCode = QStringLiteral("NIC");
    }
    void cleanup()
    {
        ui::unloadAll();
        m_db.reset();
    }

    void stationWithoutRequests()
    {
        // The only request belongs to MED, so the NIC list is empty.
        addRequest(conn(), 1, QStringLiteral("Pending"), QStringLiteral("H1"), QStringLiteral("MED"));
        // The first call creates and loads the window.
        window();
        QCOMPARE(window().mshflexPending->Rows(), 2);
        QVERIFY(!window().mshflexPending->isEnabled());
        QVERIFY(!window().cmdPending[1]->isEnabled());
        QCOMPARE(window().lblRecNum->text(), QString());
    }

    void listColoursAndRefusals_data()
    {
        QTest::addColumn<QString>("status");
        // A status is matched ignoring case and surrounding blanks, as the upper-case and padded
        // rows show.
        QTest::addColumn<quint32>("colour"); // 0: the grid's own
        QTest::addColumn<QString>("refusal"); // "": the question is asked
        const QString revoked = QStringLiteral("Can't revoke this request! It is already been REVOKED.");
        const QString confirmed = QStringLiteral("Can't revoke this request! It is already been CONFIRMED.");
        QTest::newRow("pending") << "Pending" << quint32(0) << "";
        QTest::newRow("confirmed") << "Confirmed" << quint32(ui::RGB(0, 0, 192)) << confirmed;
        QTest::newRow("confirmed, upper case") << "CONFIRMED" << quint32(ui::RGB(0, 0, 192)) << confirmed;
        QTest::newRow("revoked") << "Revoked" << quint32(ui::RGB(255, 0, 0)) << revoked;
        QTest::newRow("revoked, upper case, blanks") << " REVOKED " << quint32(ui::RGB(255, 0, 0)) << revoked;
    }
    void listColoursAndRefusals()
    {
        QFETCH(QString, status);
        QFETCH(quint32, colour);
        QFETCH(QString, refusal);
        addRequest(conn(), 7, status);
        // The MED request is filtered out, leaving one data row.
        addRequest(conn(), 8, QStringLiteral("Pending"), QStringLiteral("H2"), QStringLiteral("MED")); // another station's
        ui::FlexGrid &g = *window().mshflexPending;
        QCOMPARE(g.Rows(), 2);
        QVERIFY(g.isEnabled());
        QCOMPARE(g.Cols(), 10);
        const int widths[] = {1, 2500, 2500, 2500, 2500, 1800, 1000, 1000, 1000, 500};
        for (int c = 0; c < 10; ++c)
            QCOMPARE(g.ColWidth(c), widths[c]);
        QCOMPARE(cell(1, "Operation Date/Time"), QStringLiteral("12/11/2026 03:00 PM"));
        QCOMPARE(cell(1, "Procedure"), QStringLiteral("CIRCUMCISION"));
        QCOMPARE(cell(1, "Surgeon"), QStringLiteral("REYES, ANA"));
        QCOMPARE(cell(1, "Request No."), QStringLiteral("7"));
        QCOMPARE(window().lblRecNum->text(), QStringLiteral("1  out of  1"));
        // The header row's colour is the reference for the grid's own colour, which pending rows
        // keep.
        const ui::OleColor plain = g.CellForeColor(0, 1);
        for (int c = 1; c < 10; ++c)
            QCOMPARE(g.CellForeColor(1, c), colour ? ui::OleColor(colour) : plain);

        QVERIFY(!window().cmdPending[1]->isEnabled());
        click(1);
        QVERIFY(window().cmdPending[1]->isEnabled());
        MessageScript script;
        // A pending request gets the revoke question, answered No here; confirmed and revoked ones
        // get a notice without any question.
        if (refusal.isEmpty())
            script.no(QStringLiteral("Are you sure you want to revoke OR Schedule request "));
        else
            script.ok(refusal);
        window().cmdPending[1]->click();
        script.verifyDone();
        QCOMPARE(script.last().title, refusal.isEmpty() ? QStringLiteral("Confirmation") : QStringLiteral("Notification"));
        // In every case the stored status is unchanged.
        QCOMPARE(stored(7), status);
    }

    void revokeAndReload()
    {
        // Request 3 has a hospital number holding an apostrophe and is still revoked.
        addRequest(conn(), 3, QStringLiteral("Pending"), QStringLiteral("H'1"));
        addRequest(conn(), 4, QStringLiteral("Confirmed"));
        QCOMPARE(window().mshflexPending->Rows(), 3);
        // Request 4 starts at 12:00 and request 3 at 11:00, so 4 is row 1 and 3 is row 2.
        QCOMPARE(cell(1, "Request No."), QStringLiteral("4")); // the latest operation first
        click(2);
        MessageScript script;
        script.yes(QStringLiteral("Are you sure you want to revoke OR Schedule request ")).ok(QStringLiteral("OR Schedule request 3 revoked."));
        window().cmdPending[1]->click();
        script.verifyDone();
        QCOMPARE(script.last().icon, ui::Icon::Information);
        QCOMPARE(stored(3), QStringLiteral("Revoked"));
        // StatusBy records N001 for the revoke.
        QCOMPARE(conn().Query(QStringLiteral("SELECT StatusBy FROM SCHEDULE.tbORSchedule WHERE RequestNum = 3"))["StatusBy"].text(),
                 QStringLiteral("N001"));
        QCOMPARE(stored(4), QStringLiteral("Confirmed"));
        // The list read anew, Revoke off until the next click.
        QCOMPARE(cell(2, "Status"), QStringLiteral("Revoked"));
        QCOMPARE(window().mshflexPending->CellForeColor(2, 1), ui::RGB(255, 0, 0));
        QVERIFY(!window().cmdPending[1]->isEnabled());
    }

    // The request is confirmed by a second connection after it was picked.
    void confirmedMeanwhile()
    {
        addRequest(conn(), 5, QStringLiteral("Pending"));
        window();
        click(1);
        auto other = m_db->openAnother();
        other->Execute(QStringLiteral("UPDATE SCHEDULE.tbORSchedule SET Status = 'Confirmed', RoomName = 'OR 1' WHERE RequestNum = 5"));
        MessageScript script;
        // The status is read again after Yes, so the refusal comes after the question.
        script.yes(QStringLiteral("Are you sure you want to revoke OR Schedule request ")).ok(QStringLiteral("Can't revoke this request! It is already been CONFIRMED."));
        window().cmdPending[1]->click();
        script.verifyDone();
        QCOMPARE(stored(5), QStringLiteral("Confirmed"));
        // The list is reloaded after the refusal, showing the new status and room.
        QCOMPARE(cell(1, "Status"), QStringLiteral("Confirmed"));
        QCOMPARE(cell(1, "Room"), QStringLiteral("OR 1"));
    }

    void failingListAndRevoke()
    {
        addRequest(conn(), 6, QStringLiteral("Pending"));
        window();
        click(1);
        // Dropping the table as owner makes both the revoke and the next load fail.
        testsupport::TestDatabase::executeAsOwner(conn(), QStringLiteral("DROP TABLE SCHEDULE.tbORSchedule"));
        MessageScript script;
        // `yes()` takes the question without checking its text.
        script.yes().ok(QStringLiteral("Please notify your IT department."));
        window().cmdPending[1]->click();
        script.verifyDone();
        QCOMPARE(cell(1, "Status"), QStringLiteral("Pending")); // the list stays as it was
        script.ok(QStringLiteral("Please notify your IT department."));
        // A direct reload fails with the same notice and leaves the list and Revoke disabled.
        window().Load();
        script.verifyDone();
        QVERIFY(!window().mshflexPending->isEnabled());
        QVERIFY(!window().cmdPending[1]->isEnabled());
    }
};

// Registers the class with the test registry.
NURSERY_TEST(ScheduleRequestStatusTest)

#include "ScheduleRequestStatusTest.moc"
