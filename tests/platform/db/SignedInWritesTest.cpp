/*
 * Tests, on Postgres only, what the server enforces on writes from a station's role. A station
 * connection from openAsStation is refused unless server::startNurseSession has signed a nurse in
 * on that same session, and audit rows it inserts get their UserID and time from the server.
 * t.conn() is the owner's connection, used to add fixtures and to read back what a station wrote.
 * One slot ends backends through a separate admin connection, to show a sign-in is proved again on
 * a new session until server::endNurseSessions ends it.
 */
#include "components/Encryption.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "server/procedures/users/UserProcedures.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::TestDatabase;

// A station's role writes on the server only with a nurse signed in on its own session, and
// the audit logs take their nurse and time from the server, not from what the station sends.
class SignedInWritesTest : public QObject {
    Q_OBJECT

    static qint64 count(db::Connection &c, const QString &sql)
    {
        // Reads the first column of the first row as an integer, so each check query selects a
        // single count or sum.
        return c.Query(sql).field(0).value().toLongLong();
    }
    // Refused for want of a sign-in, not for want of a grant.
    static void refused(db::Connection &c, const QString &sql)
    {
        // An Execute that succeeds fails the test. The error must name the missing sign-in, so an
        // error from a missing grant fails it too.
        try {
            c.Execute(sql);
            QFAIL("written with no nurse signed in on the session");
        } catch (const db::DbError &e) {
            QVERIFY2(e.description().contains(QLatin1String("No nurse is signed in")), qPrintable(e.description()));
        }
    }

private slots:
    void init()
    {
        // Runs before every slot, so each slot is skipped on SQLite.
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite has no roles: every writer is the program");
    }

    void aWriteNeedsANurseSignedInOnItsSession_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("check");
        QTest::addColumn<qint64>("signedIn"); // the check once the write went through

        // Each write is tried three times in the slot: refused with no sign-in, refused while only
        // another station is signed in, then run. signedIn is what check reads after the last try.
        QTest::newRow("insert") << "INSERT INTO STATION.tbNURChargePrint (RefNum, LineNum, Amount) VALUES ('R2', 1, 7)"
                                << "SELECT COUNT(*) FROM STATION.tbNURChargePrint WHERE RefNum = 'R2'" << qint64(1);
        // The seeded row R1 holds Amount 5, so the update brings its sum to 9.
        QTest::newRow("update of a granted column") << "UPDATE STATION.tbNURChargePrint SET Amount = 9 WHERE RefNum = 'R1'"
                                                    << "SELECT SUM(Amount)::bigint FROM STATION.tbNURChargePrint WHERE RefNum = 'R1'"
                                                    << qint64(9);
        QTest::newRow("delete") << "DELETE FROM STATION.tbNURChargePrint WHERE RefNum = 'R1'"
                                << "SELECT COUNT(*) FROM STATION.tbNURChargePrint WHERE RefNum = 'R1'" << qint64(0);
        // The station sends UserID 'N001' itself, yet the row is still refused until its own
        // session has a sign-in.
        QTest::newRow("audit row") << "INSERT INTO STATION.tbNurseUserLogs (TransType, TransDate, UserID, Remarks) "
                                      "VALUES ('B', now(), 'N001', 'typed')"
                                   << "SELECT COUNT(*) FROM STATION.tbNurseUserLogs WHERE Remarks = 'typed'" << qint64(1);
    }
    void aWriteNeedsANurseSignedInOnItsSession()
    {
        QFETCH(QString, write);
        QFETCH(QString, check);
        QFETCH(qint64, signedIn);
        TestDatabase t;
        // addNurse gets the password as plain text; each startNurseSession below gets it through
        // ScrambleText with kScrambleKey.
        fixtures::addNurse(t.conn(), QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|1"));
        t.conn().Execute(QStringLiteral("INSERT INTO STATION.tbNURChargePrint (RefNum, LineNum, Amount) VALUES ('R1', 1, 5)"));
        // The check runs on the owner's connection, so before is read whatever the station may
        // see.
        const qint64 before = count(t.conn(), check);

        auto station = t.openAsStation();
        refused(*station, write);
        QCOMPARE(count(t.conn(), check), before);

        // another station's sign-in is not this one's
        auto other = t.openAsStation(QStringLiteral("WS-OTHER"));
        // QVERIFY requires this sign-in to succeed, so the refusal that follows comes from the
        // session, not from a failed sign-in.
        QVERIFY(server::startNurseSession(*other, QStringLiteral("N001"), ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("nicu"))));
        refused(*station, write);
        QCOMPARE(count(t.conn(), check), before);

        QVERIFY(server::startNurseSession(*station, QStringLiteral("N001"), ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("nicu"))));
        // Only now, on the session that signed in, does the same statement go through.
        station->Execute(write);
        QCOMPARE(count(t.conn(), check), signedIn);
    }

    // The server restarted (or the network came back) between two saves: the station's new
    // session proves her sign-in again from what her log-in kept in the program, so her next
    // save goes through, stamped with her; once she has ended her sign-ins, nothing is proved.
    void aSignInOutlivesTheSessionThatProvedIt()
    {
        TestDatabase t;
        fixtures::addNurse(t.conn(), QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|1"));
        auto admin = db::Connection::open(TestDatabase::pgAdminAddress(QStringLiteral("postgres")));
        auto station = t.openAsStation();
        const QString insert = QStringLiteral("INSERT INTO STATION.tbNurseUserLogs (TransType, TransDate, UserID, Remarks) "
                                              "VALUES ('B', now(), 'N009', ?)");
        // The backend process ID identifies the session, so a changed pid shows the station is on
        // a new session.
        const auto pidOf = [](db::Connection &c) { return c.Query(QStringLiteral("SELECT pg_backend_pid() AS pid"))["pid"].value().toLongLong(); };
        // Terminates the backend from the admin connection and waits up to 60 seconds until
        // pg_stat_activity no longer lists it; it returns false if the wait times out.
        const auto endSession = [&](qint64 pid) {
            admin->Query(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
            return QTest::qWaitFor([&] { return admin->Query(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).IsEOF(); },
                                   60000);
        };
        QVERIFY(server::startNurseSession(*station, QStringLiteral("N001"), ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("nicu"))));
        const qint64 first = pidOf(*station);
        QVERIFY(endSession(first));
        // The insert sends UserID 'N009', yet the row read back must name N001, the nurse proved
        // again on the new session.
        station->Execute(insert, {QStringLiteral("after a restart")});
        QVERIFY(pidOf(*station) != first);
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT UserID FROM STATION.tbNurseUserLogs WHERE Remarks = 'after a restart'"))["UserID"].text(),
                 QStringLiteral("N001"));

        // After endNurseSessions and one more new session, nothing is left to prove a sign-in, so
        // the same insert is refused.
        server::endNurseSessions(*station);
        QVERIFY(endSession(pidOf(*station)));
        // refused takes no parameters, so the remark is written into the SQL in place of the
        // placeholder.
        refused(*station, QString(insert).replace(QStringLiteral("?"), QStringLiteral("'after the end'")));
        QCOMPARE(count(t.conn(), QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseUserLogs WHERE Remarks = 'after the end'")), qint64(0));
    }

    // Whatever nurse and date a station sends, its audit row names the nurse signed in on its
    // session and the server's time; the owner's rows (the demo's, a fixture's) keep theirs.
    void anAuditRowTakesTheSignedInNurseAndTheServersTime_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("read");
        QTest::newRow("station log") << "INSERT INTO STATION.tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                                        "VALUES ('ADM1', ?, ?, 'N002', 'H', 'NICU')"
                                     << "SELECT UserID, Transdate AS T FROM STATION.tbStationLogs WHERE Remarks = ?";
        QTest::newRow("nurse's log") << "INSERT INTO STATION.tbNurseUserLogs (TransType, TransDate, UserID, Remarks) "
                                        "VALUES ('B', ?, 'N002', ?)"
                                     << "SELECT UserID, TransDate AS T FROM STATION.tbNurseUserLogs WHERE Remarks = ?";
    }
    void anAuditRowTakesTheSignedInNurseAndTheServersTime()
    {
        QFETCH(QString, insert);
        QFETCH(QString, read);
        TestDatabase t;
        fixtures::addNurse(t.conn(), QStringLiteral("N001"), QStringLiteral("nicu"), QStringLiteral("|1"));
        fixtures::addNurse(t.conn(), QStringLiteral("N002"), QStringLiteral("ward"), QStringLiteral("|1"), QStringLiteral("REYES"));
        // A time far from the server's clock, so a row stamped with it would fall outside from and
        // to.
        const QDateTime forged(QDate(2001, 1, 1), QTime(8, 0));
        auto station = t.openAsStation();
        QVERIFY(server::startNurseSession(*station, QStringLiteral("N001"), ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("nicu"))));
        // the session's own zone or fixed clock moves no audit row
        station->Execute(QStringLiteral("SELECT set_config('TimeZone', 'Pacific/Kiritimati', false), set_config('nursery.fixed_now', '2001-01-01 08:00', false)"));
        // from and to are read on the owner's connection just before and just after the insert,
        // bracketing the server time the row must carry.
        const QDateTime from = t.conn().Query(QStringLiteral("SELECT date_trunc('second', localtimestamp) AS T"))["T"].value().toDateTime();
        station->Execute(insert, {forged, QStringLiteral("sent")});
        const QDateTime to = t.conn().Query(QStringLiteral("SELECT localtimestamp AS T"))["T"].value().toDateTime();
        // Inserted as the owner with N002 and the forged time. The owner's rows are expected to
        // keep both, unlike the station's.
        TestDatabase::executeAsOwner(t.conn(), insert, {forged, QStringLiteral("owner's")});

        const db::Recordset sent = t.conn().Query(read, {QStringLiteral("sent")});
        QCOMPARE(sent["UserID"].text(), QStringLiteral("N001"));
        const QDateTime at = sent["T"].value().toDateTime();
        QVERIFY2(at >= from && at <= to, qPrintable(at.toString(Qt::ISODate)));
        const db::Recordset owners = t.conn().Query(read, {QStringLiteral("owner's")});
        QCOMPARE(owners["UserID"].text(), QStringLiteral("N002"));
        QCOMPARE(owners["T"].value().toDateTime(), forged);
    }
};

NURSERY_TEST(SignedInWritesTest)
#include "SignedInWritesTest.moc"
