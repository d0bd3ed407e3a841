/*
 * Tests db::Connection against a scratch database from TestDatabase, which runs on SQLite or
 * PostgreSQL; TestDatabase::onPostgres decides which cases skip. Values are bound through
 * question-mark placeholders and read back through Recordset fields by column name. Transactions
 * are driven both through the db::Transaction guard and through the
 * BeginTrans/CommitTrans/RollbackTrans calls, and results are often confirmed from a second
 * session opened with openAnother. PostgreSQL-only cases read server catalogs such as
 * pg_prepared_statements and pg_stat_activity, and use an admin connection to end sessions or
 * refuse new ones so that a lost server can be simulated. Procedures go into the process-wide
 * db::Procedures registry, which outlives any one test; some tests remove their entries
 * afterwards.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QTest>
#include <optional>
#include <atomic>
#include <thread>
#include <vector>

using testsupport::TestDatabase;

namespace {

// Counts the station log rows visible on the given connection. Callers compare the result with the
// number of rows they added, so they rely on a fresh TestDatabase starting with this table empty.
int logCount(db::Connection &c)
{
    return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbStationLogs"))["n"].toInt32();
}

// Inserts one station log row. Only the Idnum and the remarks are bound, filling the two question
// marks in order. The date and host name come from GETDATE() and HOST_NAME() on the server, which
// serverClockAndHostName checks; the user and station IDs are fixed.
void addLog(db::Connection &c, const QString &id, const QString &remarks)
{
    c.Execute(QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                             "VALUES (?, GETDATE(), ?, 'N001', HOST_NAME(), 'NIC')"),
              {id, remarks});
}

} // namespace

// Qt Test runs each private slot as a test function. A slot ending in _data supplies rows for the
// slot of the same name without the suffix, which then runs once per row.
class ConnectionTest : public QObject {
    Q_OBJECT
private slots:
    // Awkward texts: single and double quotes, non-ASCII letters, a 500-character value, SQL that
    // would close the string and drop the log table if pasted into the statement, and marks that
    // other drivers read as placeholders.
    void valuesRoundTripUnchanged_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien's baby");
        QTest::newRow("double quotes") << QStringLiteral("say \"hello\"");
        QTest::newRow("enye") << QStringLiteral("Ñiño, PEÑA");
        QTest::newRow("500 chars") << QString(500, u'x');
        QTest::newRow("injection") << QStringLiteral("x'); DROP TABLE STATION.tbStationLogs; --");
        QTest::newRow("placeholder mark") << QStringLiteral("what? $1 :name");
    }
    void valuesRoundTripUnchanged()
    {
        QFETCH(QString, value);
        TestDatabase t;
        addLog(t.conn(), QStringLiteral("126001"), value);
        // The WHERE clause matches on the bound value as well, so a value altered on the way in or
        // on the way out finds zero rows and fails the count check.
        db::Recordset rs = t.conn().Query(QStringLiteral("SELECT Remarks FROM STATION.tbStationLogs WHERE Remarks = ?"), {value});
        QCOMPARE(rs.RecordCount(), 1);
        // The field is asked for as "remarks" although the column is Remarks, so the test expects
        // field lookup by name to ignore case.
        QCOMPARE(rs["remarks"].text(), value);
        QCOMPARE(logCount(t.conn()), 1); // the table survived the injection text
    }

    void nullIsNotEmptyText()
    {
        TestDatabase t;
        auto &c = t.conn();
        // Row A binds an invalid QVariant and row B a null QString. The test expects only the
        // first to be stored as SQL NULL and the second as empty text.
        c.Execute(QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum, Remarks) VALUES (?, ?)"), {QStringLiteral("A"), QVariant()});
        c.Execute(QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum, Remarks) VALUES (?, ?)"), {QStringLiteral("B"), QString()});
        db::Recordset rs = c.Query(QStringLiteral("SELECT Idnum, Remarks, ISNULL(Remarks, 'none') AS R2 FROM STATION.tbStationLogs ORDER BY Idnum"));
        QVERIFY(rs["Remarks"].isNull());
        QCOMPARE(rs["R2"].text(), QStringLiteral("none"));
        // Converting a NULL field to a number throws DbError instead of quietly giving zero.
        QVERIFY_THROWS_EXCEPTION(db::DbError, rs["Remarks"].toInt32());
        // ORDER BY Idnum puts A first, so MoveNext reaches row B, the one bound with QString().
        rs.MoveNext();
        QVERIFY(!rs["Remarks"].isNull());
        QCOMPARE(rs["Remarks"].text(), QString());
        // ISNULL leaves empty text alone, so R2 is empty here rather than 'none'.
        QCOMPARE(rs["R2"].text(), QString());
        // The server-side count agrees: only one of the two rows is NULL.
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbStationLogs WHERE Remarks IS NULL"))["n"].toInt32(), 1);
    }

    void rollbackAcrossTwoDatabasesLeavesNothing()
    {
        TestDatabase t;
        auto &c = t.conn();
        {
            // One guard spans writes to two schemas, STATION and PATIENT_DATA, and goes out of
            // scope without commit.
            db::Transaction tx(c);
            addLog(c, QStringLiteral("126001"), QStringLiteral("first"));
            c.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company) VALUES (?)"), {QStringLiteral("H")});
            // reads inside the transaction see its own rows
            QCOMPARE(logCount(c), 1);
        } // not committed: the guard rolls back
        // Leaving the block both undid the rows and ended the transaction on the connection.
        QVERIFY(!c.InTransaction());
        QCOMPARE(logCount(c), 0);
        QVERIFY(c.Query(QStringLiteral("SELECT Company FROM PATIENT_DATA.tbHospitalInfo")).isEmpty());
        // and another workstation sees nothing either
        auto other = t.openAnother();
        QCOMPARE(logCount(*other), 0);
    }

    void commitAcrossTwoDatabasesIsSeenByAnotherWorkstation()
    {
        TestDatabase t;
        auto &c = t.conn();
        // The same writes as in the rollback case, this time committed. A session opened
        // afterwards sees both rows, so the commit covered both schemas.
        db::Transaction tx(c);
        addLog(c, QStringLiteral("126001"), QStringLiteral("saved"));
        c.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company) VALUES (?)"), {QStringLiteral("H")});
        tx.commit();
        auto other = t.openAnother();
        QCOMPARE(logCount(*other), 1);
        QCOMPARE(other->Query(QStringLiteral("SELECT Company FROM PATIENT_DATA.tbHospitalInfo"))["Company"].text(), QStringLiteral("H"));
    }

    void failingStatementKeepsTransactionUsable()
    {
        TestDatabase t;
        auto &c = t.conn();
        db::Transaction tx(c);
        addLog(c, QStringLiteral("126001"), QStringLiteral("before"));
        // A statement naming an unknown table fails inside the open transaction.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Execute(QStringLiteral("INSERT INTO STATION.tbNoSuchTable VALUES (1)")));
        // a constraint failure too
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"), {QStringLiteral("N1"), QStringLiteral("|1")});
        // N1 is inserted a second time, now with no rights. A table constraint is expected to
        // refuse it; the test relies on the refusal itself, whichever constraint raises it.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUserRights (EmployeeID) VALUES (?)"), {QStringLiteral("N1")}));
        // On PostgreSQL an error normally aborts the whole transaction. Here the connection must
        // keep it open and usable, which the insert after this check proves.
        QVERIFY(c.InTransaction());
        addLog(c, QStringLiteral("126001"), QStringLiteral("after"));
        tx.commit();
        // Two log rows, before and after, plus one rights row: the failed statements left nothing
        // behind, and the rows around them were kept.
        QCOMPARE(logCount(c), 2);
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseUserRights"))["n"].toInt32(), 1);
    }

    // A statement run again (on PostgreSQL by the name it was prepared under) reads with its
    // new values, whatever they hold, and is not prepared a second time.
    void aStatementRunAgainReadsItsNewValues()
    {
        TestDatabase t;
        auto &c = t.conn();
        // The remarks include a question mark, a backslash with SQL after it, and a null QString.
        // nullIsNotEmptyText shows the null QString is stored as empty text, so it still matches
        // by equality.
        const QStringList remarks = {QStringLiteral("plain"), QStringLiteral("it's a ? mark"), QStringLiteral("back\\slash; DROP"),
                                     QString()};
        // Each remark is logged once, so each equality read below groups to exactly one row with n
        // = 1.
        for (const QString &r : remarks)
            addLog(c, QStringLiteral("126001"), r);
        const QString read = QStringLiteral("SELECT Remarks, COUNT(*) AS n FROM STATION.tbStationLogs WHERE Remarks = ? GROUP BY Remarks");
        auto prepared = [&] {
            // On SQLite this returns 0, so the before/after comparison holds without reading any
            // catalog.
            return TestDatabase::onPostgres() ? c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM pg_prepared_statements"))["n"].toInt32() : 0;
        };
        // The first run gives the read statement its server-side form before counting starts.
        c.Query(read, {remarks[0]});
        // The count query may itself be prepared on its first call. This discarded call lets that
        // happen before the baseline is taken.
        prepared();
        const int before = prepared();
        // Two rounds over four values: eight more runs of the same text with different values.
        for (int round = 0; round < 2; ++round)
            for (const QString &r : remarks) {
                const db::Recordset rs = c.Query(read, {r});
                QCOMPARE(rs.RecordCount(), 1);
                QCOMPARE(rs["Remarks"].text(), r);
                QCOMPARE(rs["n"].toInt32(), 1);
            }
        // A value with no match gives an empty recordset, not an error.
        QVERIFY(c.Query(read, {QStringLiteral("none")}).IsEOF());
        // An unchanged count means no run with new values prepared the statement again.
        QCOMPARE(prepared(), before);
        // a question mark inside quotes is text, not a value
        const db::Recordset marks = c.Query(QStringLiteral("SELECT 'a?' AS \"b?\", ? AS c, 'it''s?' AS d"), {QStringLiteral("x")});
        QCOMPARE(marks["b?"].text(), QStringLiteral("a?"));
        QCOMPARE(marks["c"].text(), QStringLiteral("x"));
        QCOMPARE(marks["d"].text(), QStringLiteral("it's?"));
    }

    // Inside a save: a statement refused on its first run, and one refused when run again,
    // both work with other values afterwards, and the save keeps every row that passed.
    void statementsRefusedInASaveWorkAgain()
    {
        TestDatabase t;
        auto &c = t.conn();
        // The test expects this insert to be refused while UserID is bound to Null, and then to
        // pass with the same text and a real ID.
        const QString userLog = QStringLiteral("INSERT INTO STATION.tbNurseUserLogs (TransType, TransDate, UserID) VALUES ('A', GETDATE(), ?)");
        const QString right = QStringLiteral("INSERT INTO STATION.tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, '|1')");
        db::Transaction tx(c);
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Execute(userLog, {QVariant()}));
        QCOMPARE(c.Execute(userLog, {QStringLiteral("N001")}), 1);
        c.Execute(right, {QStringLiteral("N1")});
        // A second N1 is refused twice in a row, once on the statement's first refusal and once on
        // a repeat. N2 then goes through with the same text.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Execute(right, {QStringLiteral("N1")}));
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Execute(right, {QStringLiteral("N1")}));
        c.Execute(right, {QStringLiteral("N2")});
        addLog(c, QStringLiteral("126001"), QStringLiteral("after"));
        tx.commit();
        // The save kept every row that passed: the one log row, the N1 and N2 rights, and the one
        // user log.
        QCOMPARE(logCount(c), 1);
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseUserRights"))["n"].toInt32(), 2);
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseUserLogs"))["n"].toInt32(), 1);
    }

    // Statements whose texts keep changing do not fill the session; one kept from before
    // still runs once the session gave them back.
    void changingStatementTextsDoNotFillTheSession()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite keeps no prepared statements on a server");
        TestDatabase t;
        auto &c = t.conn();
        // Prepared before the flood of distinct texts below, then run again after it.
        const QString kept = QStringLiteral("SELECT ? || '!' AS t");
        QCOMPARE(c.Query(kept, {QStringLiteral("a")})["t"].text(), QStringLiteral("a!"));
        // kMaxKept + 20 distinct texts, because %1 differs on each run. With i = 0 the bound 1
        // gives n = 1; with i = 5 it gives n = 6.
        for (int i = 0; i < db::PostgresStatements::kMaxKept + 20; ++i)
            QCOMPARE(c.Query(QStringLiteral("SELECT ? + %1 AS n").arg(i), {1})["n"].toInt32(), i + 1);
        // The earlier statement still runs after the session has had to give back older prepared
        // statements, whether it was kept or prepared anew.
        QCOMPARE(c.Query(kept, {QStringLiteral("b")})["t"].text(), QStringLiteral("b!"));
        // The count itself carries a bound value, so it may be among the statements it counts.
        // Even so, the total held by the session stays at or under kMaxKept.
        QVERIFY(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM pg_prepared_statements WHERE 1 = ?"), {1})["n"].toInt32()
                <= db::PostgresStatements::kMaxKept);
    }

    // A pattern search is planned for the pattern typed, never by a plan made once for any
    // value (which walks every name for a prefix the index would find): it is sent with its
    // values quoted in place, and a quote, a sign, a question mark and Null stay what they are.
    void patternSearchesAreNeverPrepared()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite keeps no prepared statements on a server");
        TestDatabase t;
        auto &c = t.conn();
        // Five bare placeholders, filled in order, sit among a quoted '?', a minus sign directly
        // before a placeholder, a LIKE with an ESCAPE character and a cast of a Null.
        const QString search = QStringLiteral("SELECT ? AS pattern, '?' AS mark, 3 -? AS n WHERE ? LIKE ? ESCAPE '!' AND CAST(? AS VARCHAR(10)) IS NULL");
        for (int run = 0; run < 8; ++run) { // past the runs after which the server may keep one plan
            // With -2 placed after the minus sign, 3 - -2 must read as 5 and not as the start of a
            // -- comment. O'BR% matches "O'BRIEN; DROP", and the Null makes IS NULL true, so one
            // row comes back.
            const db::Recordset rs = c.Query(search, {QStringLiteral("O'BRIEN%"), -2, QStringLiteral("O'BRIEN; DROP"), QStringLiteral("O'BR%"), QVariant()});
            QCOMPARE(rs.RecordCount(), 1);
            QCOMPARE(rs["pattern"].text(), QStringLiteral("O'BRIEN%"));
            QCOMPARE(rs["mark"].text(), QStringLiteral("?"));
            QCOMPARE(rs["n"].toInt32(), 5);
        }
        // ABC does not match B%, so the WHERE clause is false and no row comes back.
        QVERIFY(c.Query(search, {QStringLiteral("x"), 0, QStringLiteral("ABC"), QStringLiteral("B%"), QVariant()}).IsEOF());
        // With two values for five placeholders the call throws rather than filling the rest with
        // Null.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Query(search, {QStringLiteral("x"), 0})); // a value missing is no Null
        // No statement kept on the server holds LIKE followed by a $n parameter, so none of these
        // searches was prepared.
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM pg_prepared_statements WHERE strpos(upper(statement), 'LIKE $') > 0"))["n"]
                     .toInt32(),
                 0);
    }

    // Another session of the same role reads each statement's text as the server holds it
    // (pg_stat_activity, as the statement log would): no value is ever in it, whether the
    // statement is new to the session, run again, a pattern search or a step of a save.
    void valuesNeverReachStatementText()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite has no other sessions to read statement texts");
        TestDatabase t;
        auto &c = t.conn();
        auto other = t.openAnother();
        // The server process of c's session. The second connection reads what that session last
        // sent by looking it up in pg_stat_activity.
        const QVariant pid = c.Query(QStringLiteral("SELECT pg_backend_pid() AS pid"))["pid"].value();
        const auto lastText = [&] {
            return other->Query(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = ?"), {pid})["query"].text();
        };
        // A distinctive text, easy to spot if it ever appears in a statement text the server
        // shows.
        const QString hash = QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$c2VjcmV0$aGFzaA");
        const QString read = QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbStationLogs WHERE Remarks = ?");
        const QString search = QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbStationLogs WHERE Remarks LIKE ?");
        // Round 0 covers statements new to the session, round 1 the same statements run again.
        // Each round adds one row, so the counts are round + 1.
        for (int round = 0; round < 2; ++round) {
            addLog(c, QStringLiteral("126001"), hash);
            QVERIFY2(!lastText().contains(hash), qPrintable(lastText()));
            QCOMPARE(c.Query(read, {hash})["n"].toInt32(), round + 1);
            QVERIFY2(!lastText().contains(hash), qPrintable(lastText()));
            // The pattern is the first 20 characters plus %. The check below looks for those 20
            // characters, so the search must keep them out of the session's statement text too.
            QCOMPARE(c.Query(search, {hash.left(20) + u'%'})["n"].toInt32(), round + 1);
            QVERIFY2(!lastText().contains(hash.left(20)), qPrintable(lastText()));
            // Inside the save the remark is changed and then put back, so the next round finds the
            // original text again.
            db::Transaction save(c);
            c.Execute(QStringLiteral("UPDATE STATION.tbStationLogs SET Remarks = ? WHERE Remarks = ?"), {hash + u'!', hash});
            QVERIFY2(!lastText().contains(hash), qPrintable(lastText()));
            c.Execute(QStringLiteral("UPDATE STATION.tbStationLogs SET Remarks = ? WHERE Remarks = ?"), {hash, hash + u'!'});
            save.commit();
        }
        // No statement kept for the session contains the hash either.
        QVERIFY(c.Query(QStringLiteral("SELECT 1 FROM pg_prepared_statements WHERE strpos(statement, ?) > 0"), {hash}).IsEOF());
    }

    void errorsCarryReadableDescription()
    {
        TestDatabase t;
        try {
            t.conn().Execute(QStringLiteral("INSERT INTO STATION.tbNoSuchTable VALUES (1)"));
            QFAIL("no error");
        } catch (const db::DbError &e) {
            // An unknown table is classed as a statement error, and the description carries the
            // table name. The name is compared case-insensitively because the server may fold it.
            QCOMPARE(e.number(), int(db::DbError::Statement));
            QVERIFY2(e.description().contains(QLatin1String("tbnosuchtable"), Qt::CaseInsensitive), qPrintable(e.description()));
        }
    }

    // A figure past its column's size is told in words naming the largest it keeps, never the
    // server's code; the save's transaction goes on and nothing of the statement stays.
    void overflowIsToldInWords()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite keeps any figure in any numeric column");
        TestDatabase t;
        auto &c = t.conn();
        // Explicit BeginTrans shows the failed insert does not end the transaction. The count
        // below runs inside it, and RollbackTrans closes it.
        c.BeginTrans();
        try {
            // 99999999999.0 has eleven integer digits, one more than the 9,999,999,999.99 the
            // message names as the largest the column keeps.
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNURChargePrint (RefNum, LineNum, Quantity) VALUES ('C1', 1, ?)"),
                      {99999999999.0});
            QFAIL("no error");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Overflow));
            QVERIFY2(e.description().startsWith(QLatin1String("A figure is larger than the hospital database can keep (at most "
                                                              "9,999,999,999.99); nothing was saved.")),
                     qPrintable(e.description()));
            // 22003 is the SQLSTATE for a numeric value out of range; the user-facing text must
            // not show it.
            QVERIFY2(!e.description().contains(QLatin1String("22003")), qPrintable(e.description()));
        }
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNURChargePrint"))["n"].toInt32(), 0);
        c.RollbackTrans();
    }

    void transactionMisuseIsAnError()
    {
        TestDatabase t;
        auto &c = t.conn();
        // Commit with no transaction open, and a second begin inside one, both throw. The failed
        // second begin does not stack, so one rollback leaves no transaction.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.CommitTrans());
        c.BeginTrans();
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.BeginTrans());
        c.RollbackTrans();
        QVERIFY(!c.InTransaction());
    }

    void serverClockAndHostName()
    {
        TestDatabase t;
        auto &c = t.conn();
        // Two seconds of slack on each side allow for run time and small clock differences between
        // server and test.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
        addLog(c, QStringLiteral("126001"), QStringLiteral("x"));
        db::Recordset rs = c.Query(QStringLiteral("SELECT Transdate, Hostname, GETDATE() AS Tdate FROM STATION.tbStationLogs"));
        const QDateTime stamped = rs["Transdate"].toDateTime();
        QVERIFY2(stamped >= before && stamped <= QDateTime::currentDateTime().addSecs(2), qPrintable(stamped.toString()));
        // WS-TEST is the host name TestDatabase gives the default connection, and HOST_NAME()
        // reports it.
        QCOMPARE(rs["Hostname"].text(), QStringLiteral("WS-TEST"));
        QVERIFY(rs["Tdate"].toDateTime().isValid());
        // A name passed to openAnother becomes that session's own HOST_NAME().
        auto other = t.openAnother(QStringLiteral("NURSE-PC-2"));
        QCOMPARE(other->Query(QStringLiteral("SELECT HOST_NAME() AS h"))["h"].text(), QStringLiteral("NURSE-PC-2"));
    }

    void datesBindAsDateValues()
    {
        TestDatabase t;
        auto &c = t.conn();
        const QDateTime when(QDate(2026, 3, 4), QTime(13, 5, 6));
        c.Execute(QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum, Transdate) VALUES (?, ?)"), {QStringLiteral("A"), when});
        // The value read back equals the bound QDateTime down to the second.
        QCOMPARE(c.Query(QStringLiteral("SELECT Transdate FROM STATION.tbStationLogs"))["Transdate"].toDateTime(), when);
        // a half-open range of days selects it, whatever the workstation's date format
        const auto inRange = [&](QDate from, QDate to) {
            return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbStationLogs WHERE Transdate >= ? AND Transdate < ?"),
                           {from, to})["n"].toInt32();
        };
        // The half-open range 4 to 5 March includes 13:05:06 on the 4th. The range for the next
        // day excludes it.
        QCOMPARE(inRange(QDate(2026, 3, 4), QDate(2026, 3, 5)), 1);
        QCOMPARE(inRange(QDate(2026, 3, 5), QDate(2026, 3, 6)), 0);
        // DATEDIFF counts day boundaries crossed. From 1 March 23:59 to 4 March 13:05:06 is under
        // three whole days but crosses three midnights, giving 3.
        QCOMPARE(c.Query(QStringLiteral("SELECT DATEDIFF('day', ?, Transdate) AS d FROM STATION.tbStationLogs"),
                         {QDateTime(QDate(2026, 3, 1), QTime(23, 59))})["d"].toInt32(), 3);
    }

    // DATEDIFF(unit, a, b) is expected to count unit boundaries crossed from a to b, not whole
    // units elapsed. 22:00 to 02:30 the next day crosses 23:00, 00:00, 01:00 and 02:00, giving 4.
    // 10:00:59 to 10:02:00 crosses 10:01 and 10:02, giving 2. Going backwards gives a negative
    // count.
    void dateDiffCountsBoundaries_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QDateTime>("a");
        QTest::addColumn<QDateTime>("b");
        QTest::addColumn<int>("expected");
        // 31 January, so adding a day rolls into February.
        const QDate d(2026, 1, 31);
        QTest::newRow("day across midnight") << "day" << QDateTime(d, QTime(23, 59)) << QDateTime(d.addDays(1), QTime(0, 1)) << 1;
        QTest::newRow("day same date") << "day" << QDateTime(d, QTime(0, 0)) << QDateTime(d, QTime(23, 59)) << 0;
        QTest::newRow("day backwards") << "day" << QDateTime(d, QTime(8, 0)) << QDateTime(d.addDays(-3), QTime(8, 0)) << -3;
        QTest::newRow("hour boundary") << "hour" << QDateTime(d, QTime(10, 59)) << QDateTime(d, QTime(11, 0)) << 1;
        QTest::newRow("hour over a day") << "hour" << QDateTime(d, QTime(22, 0)) << QDateTime(d.addDays(1), QTime(2, 30)) << 4;
        QTest::newRow("minute") << "minute" << QDateTime(d, QTime(10, 0, 59)) << QDateTime(d, QTime(10, 2, 0)) << 2;
    }
    void dateDiffCountsBoundaries()
    {
        QFETCH(QString, unit);
        QFETCH(QDateTime, a);
        QFETCH(QDateTime, b);
        QFETCH(int, expected);
        TestDatabase t;
        // The unit name is bound like the two dates rather than written into the text.
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT DATEDIFF(?, ?, ?) AS d"), {unit, a, b})["d"].toInt32(), expected);
    }

    void procedureRunsInCallersTransaction()
    {
        // Registers a two-argument procedure whose body runs its statements on the caller's
        // connection and returns the log count as its result.
        db::Procedures::add(QStringLiteral("STATION.sp_Test_AddLog"), 2, [](db::Connection &c, const QVariantList &a) {
            c.Execute(QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum, Transdate, Remarks) VALUES (?, GETDATE(), ?)"),
                      {a[0], a[1]});
            return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbStationLogs"));
        });
        TestDatabase t;
        auto &c = t.conn();
        {
            db::Transaction tx(c);
            // Called with a different spelling, in lower case with an empty middle part, which the
            // registry resolves to the same procedure.
            db::Recordset rs = c.Call(QStringLiteral("station..SP_TEST_ADDLOG"), {QStringLiteral("126001"), QStringLiteral("by proc")});
            QCOMPARE(rs["n"].toInt32(), 1);
        }
        QCOMPARE(logCount(c), 0); // rolled back with the caller
        // a missing trailing argument arrives as Null
        c.Call(QStringLiteral("STATION.sp_Test_AddLog"), {QStringLiteral("126002")});
        QVERIFY(c.Query(QStringLiteral("SELECT Remarks FROM STATION.tbStationLogs"))["Remarks"].isNull());
        // Three arguments for a two-argument procedure throws.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Call(QStringLiteral("STATION.sp_Test_AddLog"), {1, 2, 3}));

        // what a window asks, to be run bare: a procedure's own statements, each with its values
        QStringList seen;
        // Records the first word of each statement run, followed by its values joined with commas.
        c.setStatementObserver([&](const QString &sql, const QVariantList &params) {
            seen << sql.section(u' ', 0, 0) + u' ' + QVariant(params).toStringList().join(u',');
        });
        c.Call(QStringLiteral("STATION.sp_Test_AddLog"), {QStringLiteral("126003"), QStringLiteral("seen")});
        // An empty function stops the recording, so the SELECT 1 after it is not seen.
        c.setStatementObserver({});
        c.Query(QStringLiteral("SELECT 1"));
        // Only the procedure's own statements appear: the insert with both values, and the count
        // query with none. The Call itself does not appear.
        QCOMPARE(seen, QStringList({QStringLiteral("INSERT 126003,seen"), QStringLiteral("SELECT ")}));
    }

    void procedureProbes()
    {
        db::Procedures::add(QStringLiteral("STATION.sp_Test_Probe"), 3, [](db::Connection &, const QVariantList &) { return db::Recordset(); });
        // Lookups ignore case and take "Station..name" and "STATION.dbo.name" as the same
        // procedure.
        QVERIFY(db::Procedures::exists(QStringLiteral("Station..sp_test_probe")));
        QCOMPARE(db::Procedures::parameterCount(QStringLiteral("STATION.dbo.SP_TEST_PROBE")), 3);
        QVERIFY(!db::Procedures::exists(QStringLiteral("STATION.sp_Test_Missing")));
        // An unknown name gives -1 rather than 0, so it stays distinct from a procedure with no
        // parameters.
        QCOMPARE(db::Procedures::parameterCount(QStringLiteral("STATION.sp_Test_Missing")), -1);
        TestDatabase t;
        try {
            t.conn().Call(QStringLiteral("STATION.sp_Test_Missing"));
            QFAIL("no error");
        } catch (const db::DbError &e) {
            // Calling an unregistered procedure throws UnknownProcedure, and the description names
            // it as the caller spelled it.
            QCOMPARE(e.number(), int(db::DbError::UnknownProcedure));
            QVERIFY(e.description().contains(QLatin1String("sp_Test_Missing")));
        }
    }

    // Workstations opening the hospital at once each register every procedure while the others
    // already look them up; a body replaced meanwhile must not be freed under its caller.
    void proceduresRegisterWhileOthersLookUp()
    {
        const QString shared = QStringLiteral("STATION.sp_Test_Shared");
        // Registered before any thread starts, so a find at any later moment should see it. Each
        // thread still replaces it on every pass.
        db::Procedures::add(shared, 0, [](db::Connection &, const QVariantList &) { return db::Recordset(); });
        std::atomic<int> missing{0};
        std::vector<std::thread> threads;
        // Four threads of 2000 passes each. Each thread cycles through 50 names of its own, so
        // each name is added again 40 times.
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 2000; ++i) {
                    db::Procedures::add(QStringLiteral("STATION.sp_Test_T%1_%2").arg(t).arg(i % 50), 1,
                                        [](db::Connection &, const QVariantList &) { return db::Recordset(); });
                    db::Procedures::add(shared, 0, [](db::Connection &, const QVariantList &) { return db::Recordset(); });
                    // The handle from find must still hold a body while other threads replace the
                    // same entry. missing counts any pass where it did not.
                    const auto p = db::Procedures::find(shared);
                    if (!p || !p->body)
                        ++missing;
                }
            });
        }
        for (auto &th : threads)
            th.join();
        QCOMPARE(missing.load(), 0);
        // Removes the 200 names the threads added, 4 threads times 50, and then the shared one.
        for (int t = 0; t < 4; ++t)
            for (int i = 0; i < 50; ++i)
                db::Procedures::remove(QStringLiteral("STATION.sp_Test_T%1_%2").arg(t).arg(i));
        db::Procedures::remove(shared);
    }

    void commandTimeoutInterruptsLongStatement()
    {
        TestDatabase t;
        auto &c = t.conn();
        // The slow statements below would run about five seconds or more; this timeout must cut
        // them off well before that.
        c.setCommandTimeout(1);
        const QString slow = TestDatabase::onPostgres()
            ? QStringLiteral("SELECT pg_sleep(5)")
            : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000000) SELECT COUNT(*) FROM n");
        QElapsedTimer clock;
        clock.start();
        try {
            c.Query(slow);
            QFAIL("no timeout");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Timeout));
        }
        // Under 4.5 seconds shows the statement was interrupted and not left to finish its
        // five-second sleep.
        QVERIFY(clock.elapsed() < 4500);
        // the connection still works afterwards
        QCOMPARE(c.Query(QStringLiteral("SELECT 1 AS one"))["one"].toInt32(), 1);
    }

    void timeoutInsideTransactionNeverCommitsHalf()
    {
        TestDatabase t;
        auto &c = t.conn();
        c.setCommandTimeout(1);
        c.BeginTrans();
        addLog(c, QStringLiteral("126001"), QStringLiteral("first half"));
        const QString slow = TestDatabase::onPostgres()
            ? QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum) SELECT 'x' FROM pg_sleep(5)")
            : QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000000) SELECT 'x' FROM n WHERE i < 0");
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Execute(slow));
        // either the transaction is still whole and commits the first half, or the database
        // ended it and the commit says so; never a reported success without the row
        bool committed = true;
        // A failed commit marks the transaction as already ended by the database, and then the
        // first row must be gone too.
        try { c.CommitTrans(); } catch (const db::DbError &) { committed = false; }
        QCOMPARE(logCount(c), committed ? 1 : 0);
    }

    void connectionStringReopens()
    {
        TestDatabase t;
        addLog(t.conn(), QStringLiteral("126001"), QStringLiteral("x"));
        // ConnectionString gives a text that open accepts to reach the same database, so the row
        // added above is visible.
        auto again = db::Connection::open(t.conn().ConnectionString());
        QCOMPARE(logCount(*again), 1);
        // An address that leads nowhere throws from open itself.
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Connection::open(QStringLiteral("odbc:nowhere")));
    }

    // The server ends the session (restarted, or an administrator ended it). Between actions
    // the next statement goes through on a new session; a save under way gets one plain
    // failure and keeps nothing, and the next action reconnects.
    void aSessionTheServerEndedReconnectsOnTheNextAction_data()
    {
        QTest::addColumn<bool>("duringASave");
        QTest::newRow("between actions") << false;
        QTest::newRow("during a save") << true;
    }
    void aSessionTheServerEndedReconnectsOnTheNextAction()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("an SQLite file has no session to end");
        QFETCH(bool, duringASave);
        TestDatabase t;
        auto &c = t.conn();
        // The backend process of this session. The admin connection ends this exact session with
        // it, and later checks compare it to tell that a new session took over.
        const qint64 pid = c.Query(QStringLiteral("SELECT pg_backend_pid() AS pid"))["pid"].value().toLongLong();
        // An optional, so that only the "during a save" row opens a guard and the test can destroy
        // it explicitly.
        std::optional<db::Transaction> save;
        if (duringASave) {
            save.emplace(c);
            addLog(c, QStringLiteral("126001"), QStringLiteral("before the cut"));
        }
        // A separate connection, opened through pgAdminAddress, ends c's session. QTRY then polls
        // for up to 30 s until the server no longer lists it.
        auto admin = db::Connection::open(TestDatabase::pgAdminAddress(c.info().database));
        admin->Query(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        QTRY_VERIFY_WITH_TIMEOUT(admin->Query(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).IsEOF(), 30000);

        if (save) {
            try {
                addLog(c, QStringLiteral("126001"), QStringLiteral("after the cut"));
                QFAIL("a statement on an ended session passed inside a save");
            } catch (const db::DbError &e) {
                // Inside a save the statement fails at once with Unreachable and a plain message.
                // The rows sent earlier went down with the old session, so the save cannot go on.
                QCOMPARE(e.number(), int(db::DbError::Unreachable));
                QVERIFY2(e.description().startsWith(QLatin1String("The hospital database cannot be reached. Your entries are kept; "
                                                                  "try again when the network is back.")),
                         qPrintable(e.description()));
            }
            // The commit fails as well. Resetting the optional then destroys the guard.
            QVERIFY_THROWS_EXCEPTION(db::DbError, save->commit());
            save.reset();
        }
        QVERIFY(!c.InTransaction());

        // the next action: a new session, set up as the first one was
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbStationLogs"))["n"].toInt32(), 0);
        QVERIFY(c.Query(QStringLiteral("SELECT pg_backend_pid() AS pid"))["pid"].value().toLongLong() != pid);
        // The new session reports the connection's configured host name, so a reconnect repeats
        // the setup of the first session.
        QCOMPARE(c.Query(QStringLiteral("SELECT HOST_NAME() AS h"))["h"].text(), c.hostName());
        db::Transaction again(c);
        addLog(c, QStringLiteral("126001"), QStringLiteral("pressed again"));
        again.commit();
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbStationLogs"))["n"].toInt32(), 1);
    }

    // While the server is away, work nobody asked for is told "not now" without an error,
    // and tries a new session at most once per wait. Neither its tries nor the nurse's failed
    // action of a moment ago hold back her next action once the server is back.
    void backgroundWorkWaitsAndTheNextActionReconnects()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("an SQLite file has no server to lose");
        TestDatabase t;
        auto &c = t.conn();
        const auto backendPid = [&c] { return c.Query(QStringLiteral("SELECT pg_backend_pid() AS pid"))["pid"].value().toLongLong(); };
        // Opened on the postgres database, which keeps accepting it while the test's own database
        // refuses new sessions.
        auto admin = db::Connection::open(TestDatabase::pgAdminAddress(QStringLiteral("postgres")));
        const auto endSession = [&](qint64 pid) {
            admin->Query(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
            QTRY_VERIFY_WITH_TIMEOUT(admin->Query(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).IsEOF(), 30000);
        };
        // Makes the test database refuse or accept new sessions, while sessions already open
        // elsewhere stay up.
        const auto allowConnections = [&](bool allow) {
            admin->Execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS %2")
                               .arg(c.info().database, allow ? QStringLiteral("true") : QStringLiteral("false")));
        };
        const qint64 first = backendPid();
        // On a live session backgroundReady returns true.
        QVERIFY(c.backgroundReady());

        allowConnections(false);
        endSession(first);
        // With a zero wait every call tries a new session. All five tries fail quietly, returning
        // false without throwing.
        c.setBackgroundRetryWait(0); // every tick tries
        for (int tick = 0; tick < 5; ++tick)
            QVERIFY(!c.backgroundReady());
        // An action the user asked for does throw while the server refuses sessions.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.Query(QStringLiteral("SELECT 1")));
        allowConnections(true);
        QCoreApplication::processEvents(); // the failed action is over
        // Once sessions are allowed again the very next action reconnects, in spite of the failed
        // tries just before it.
        QCOMPARE(c.Query(QStringLiteral("SELECT 1 AS one"))["one"].toInt32(), 1);
        QCOMPARE(c.Query(QStringLiteral("SELECT HOST_NAME() AS h"))["h"].text(), c.hostName());

        // a session ended while nobody used it: the next tick takes a new one by itself
        const qint64 second = backendPid();
        endSession(second);
        // Between actions, backgroundReady itself takes a new session and returns true, under a
        // new pid.
        QVERIFY(c.backgroundReady());
        QVERIFY(backendPid() != second);

        // with the server away and the wait not over, a tick asks nothing of the server
        allowConnections(false);
        endSession(backendPid());
        // With a 60-second wait the first call below may try and fail. The second, made after
        // sessions are allowed again, stays false because the wait is not over.
        c.setBackgroundRetryWait(60000);
        QVERIFY(!c.backgroundReady());
        allowConnections(true);
        QVERIFY(!c.backgroundReady());
        QCOMPARE(c.Query(QStringLiteral("SELECT 1 AS one"))["one"].toInt32(), 1); // the nurse's action does
        // The user's action reconnected, so background work is ready again.
        QVERIFY(c.backgroundReady());

        // background work never joins a save
        db::Transaction save(c);
        // While a Transaction guard is open, backgroundReady returns false.
        QVERIFY(!c.backgroundReady());
    }

    // A server that stays away: each action is told at once, not after the connect timeout.
    void aServerThatStaysAwayIsToldWithoutWaiting()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("an SQLite file has no server");
        TestDatabase t;
        auto &c = t.conn();
        const qint64 pid = c.Query(QStringLiteral("SELECT pg_backend_pid() AS pid"))["pid"].value().toLongLong();
        auto admin = db::Connection::open(TestDatabase::pgAdminAddress(QStringLiteral("postgres")));
        // no new sessions on the database while it is "away"
        admin->Execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(c.info().database));
        admin->Query(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        QTRY_VERIFY_WITH_TIMEOUT(admin->Query(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).IsEOF(), 30000);
        // Three actions in a row each fail with Unreachable, each timed separately.
        for (int action = 0; action < 3; ++action) {
            QElapsedTimer clock;
            clock.start();
            try {
                c.Query(QStringLiteral("SELECT 1"));
                QFAIL("a statement passed with the server away");
            } catch (const db::DbError &e) {
                QCOMPARE(e.number(), int(db::DbError::Unreachable));
            }
            QVERIFY(clock.elapsed() < 10000); // well under the 15 s connect timeout, even on a busy machine
        }
        admin->Execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS true").arg(c.info().database));
        // a later try, once the server answers again, finds it
        const auto answers = [&c] {
            try {
                return c.Query(QStringLiteral("SELECT 1 AS one"))["one"].toInt32() == 1;
            } catch (const db::DbError &) {
                return false;
            }
        };
        QTRY_VERIFY_WITH_TIMEOUT(answers(), 60000);
    }
};

// The class is declared in this .cpp file, so its moc output is included at the end for Q_OBJECT
// and the slots to work.
NURSERY_TEST(ConnectionTest)
#include "ConnectionTest.moc"
