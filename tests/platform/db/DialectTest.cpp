/*
 * Runs the SQL dialect helpers against a fresh test database and checks what the server answers.
 * One data-driven case stores eight remarks and filters them with LIKE patterns that prefixPattern
 * and containsPattern build from typed text, so a wildcard, the escape character or a quote stays
 * a plain character. A second case checks addDays across a month's end, dateDiff in days, and that
 * dateDiff throws DbError on a unit that is more than a unit.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::TestDatabase;

class DialectTest : public QObject {
    Q_OBJECT
private slots:
    // Typed text is matched literally: a wildcard or the escape character in it is a character.
    void typedTextMatchesLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("prefixed");
        QTest::addColumn<QStringList>("containing");
        QTest::newRow("underscore") << "O_B" << QStringList{"O_BRIEN"} << QStringList{"O_BRIEN"};
        QTest::newRow("percent") << "10%" << QStringList{"10% OFF"} << QStringList{"10% OFF"};
        // Each row gives the typed text, then the stored remarks that start with it, then those
        // that contain it; "XA!" contains "A!" without starting with it, and "AB" must match
        // neither, as it would if the "!" were lost.
        QTest::newRow("escape character") << "A!" << QStringList{"A!B"} << QStringList{"A!B", "XA!"};
        QTest::newRow("plain") << "O" << QStringList{"O_BRIEN", "OXBRIEN"} << QStringList{"O_BRIEN", "OXBRIEN", "10% OFF", "100 ON", "D'ANGELO"};
        QTest::newRow("quote") << "D'" << QStringList{"D'ANGELO"} << QStringList{"D'ANGELO"};
    }
    void typedTextMatchesLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, prefixed);
        QFETCH(QStringList, containing);
        TestDatabase t;
        auto &c = t.conn();
        for (const char *name : {"O_BRIEN", "OXBRIEN", "10% OFF", "100 ON", "A!B", "AB", "XA!", "D'ANGELO"})
            c.Execute(QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum, Remarks) VALUES ('1', ?)"), {QString::fromLatin1(name)});
        const db::Dialect &d = c.dialect();
        const auto matching = [&](const QString &pattern) {
            QStringList out;
            // The dialect's likeEscape text goes right after the bound pattern, where a LIKE's
            // ESCAPE clause stands.
            db::Recordset rs = c.Query(QStringLiteral("SELECT Remarks FROM STATION.tbStationLogs WHERE Remarks LIKE ?") +
                                           d.likeEscape() + QStringLiteral(" ORDER BY Remarks"),
                                       {pattern});
            for (; !rs.IsEOF(); rs.MoveNext())
                out << rs["Remarks"].text();
            return out;
        };
        // Sorted so the expected lists line up with the query's ORDER BY Remarks.
        prefixed.sort();
        containing.sort();
        QCOMPARE(matching(d.prefixPattern(typed)), prefixed);
        QCOMPARE(matching(d.containsPattern(typed)), containing);
    }

    void dateArithmetic()
    {
        TestDatabase t;
        auto &c = t.conn();
        const db::Dialect &d = c.dialect();
        const QDateTime when(QDate(2026, 2, 27), QTime(22, 30));
        db::Recordset rs = c.Query(QStringLiteral("SELECT ") + d.addDays(QStringLiteral("?"), QStringLiteral("?")) +
                                       QStringLiteral(" AS later, ") + d.addDays(QStringLiteral("?"), QStringLiteral("?")) +
                                       QStringLiteral(" AS earlier, ") +
                                       d.dateDiff(QStringLiteral("day"), QStringLiteral("?"), QStringLiteral("?")) + QStringLiteral(" AS days"),
                                   {when, 3, when, -28, when, QDateTime(QDate(2026, 3, 2), QTime(0, 10))});
        // 2026 has no 29 February, so 27 February plus 3 days is 2 March, and minus 28 days is 30
        // January, with the time of day kept.
        QCOMPARE(rs["later"].toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(22, 30)));
        QCOMPARE(rs["earlier"].toDateTime(), QDateTime(QDate(2026, 1, 30), QTime(22, 30)));
        // From 27 February 22:30 to 2 March 00:10 is two days and 100 minutes, yet the expected
        // count is 3: the dates 28 February, 1 March and 2 March are each crossed once.
        QCOMPARE(rs["days"].toInt32(), 3);
        // the unit is part of the SQL text: nothing but a unit gets in
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.dateDiff(QStringLiteral("day', 1, 2) --"), QStringLiteral("?"), QStringLiteral("?")));
    }
};

NURSERY_TEST(DialectTest)
#include "DialectTest.moc"
