/*
 * Checks the database layer's value handling without a database: db::Field reads as 16- and 32-bit
 * integers, booleans, dates and text, the val leading-number reader, the exact Money type, and
 * Recordset navigation and case-blind field lookup. Each data-driven slot pairs a _data method,
 * which declares columns with QTest::addColumn and adds rows with newRow, with a test method that
 * QFETCHes them in the same order; QtTest runs the test once per row. Refusals surface as
 * db::DbError, checked either by type or by its number. The class is handed to NURSERY_TEST, and
 * the moc include at the end supplies its Q_OBJECT code.
 */
#include "platform/db/DbError.h"
#include "platform/db/values/Money.h"
#include "platform/db/values/Numeric.h"
#include "platform/db/Recordset.h"
#include "support/TestRegistry.h"

#include <QTest>

// Typed reads, number rules and money: no database needed.
class ValuesTest : public QObject {
    Q_OBJECT
private slots:
    // Rounding is half to even: 2.5 and -2.5 go to the even 2 and -2, while 3.5 goes up to 4; text
    // is parsed as a number before it is rounded.
    void int16RoundsHalfToEvenAndChecksRange_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected"); // 99999: overflow expected
        QTest::newRow("2.5 -> 2") << QVariant(2.5) << 2;
        QTest::newRow("3.5 -> 4") << QVariant(3.5) << 4;
        QTest::newRow("-2.5 -> -2") << QVariant(-2.5) << -2;
        QTest::newRow("text 150.5 -> 150") << QVariant(QStringLiteral("150.5")) << 150;
        QTest::newRow("32767") << QVariant(32767) << 32767;
        QTest::newRow("-32768") << QVariant(-32768) << -32768;
        // 32767.5 rounds half to even to 32768, one past the int16 maximum, so it must throw
        // rather than be clamped to 32767.
        QTest::newRow("32767.5 overflows") << QVariant(32767.5) << 99999;
        QTest::newRow("70000 overflows") << QVariant(70000) << 99999;
    }
    void int16RoundsHalfToEvenAndChecksRange()
    {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        db::Field f(QStringLiteral("x"), value);
        // The sentinel picks the branch. QFAIL is reached only if toInt16 returns instead of
        // throwing, and the catch checks the error number, not just the exception type.
        if (expected == 99999) {
            try { f.toInt16(); QFAIL("no overflow"); }
            catch (const db::DbError &e) { QCOMPARE(e.number(), int(db::DbError::Overflow)); }
        } else {
            QCOMPARE(int(f.toInt16()), expected);
        }
    }

    void int32Range()
    {
        // 2147483647.0 is exactly the int32 maximum and converts; one more overflows. Text that is
        // not a number throws rather than reading as zero.
        QCOMPARE(db::Field("x", 2147483647.0).toInt32(), 2147483647);
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Field("x", 2147483648.0).toInt32());
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Field("x", QStringLiteral("abc")).toInt32());
    }

    // A non-zero number reads as true, -1 included. Text is accepted as the digits 1 and 0, or as
    // true and false in any case, as True and false show.
    void booleanFromBitNumberOrText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("bit true") << QVariant(true) << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("-1") << QVariant(-1) << true;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("text True") << QVariant(QStringLiteral("True")) << true;
        QTest::newRow("text false") << QVariant(QStringLiteral("false")) << false;
    }
    void booleanFromBitNumberOrText()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        QCOMPARE(db::Field("x", value).toBool(), expected);
    }

    // Null and an unrecognised letter both refuse to become a boolean. Dates are read only in
    // year-month-day order, so the day-first text throws, while a space between date and time is
    // accepted.
    void booleanAndDateRefuseNullAndJunk()
    {
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Field("x", QVariant()).toBool());
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Field("x", QStringLiteral("Y")).toBool());
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Field("x", QStringLiteral("31/12/2026")).toDateTime());
        QCOMPARE(db::Field("x", QStringLiteral("2026-12-31 23:59:58")).toDateTime(),
                 QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
        QCOMPARE(db::Field("x", QStringLiteral("2026-12-31")).toDate(), QDate(2026, 12, 31));
    }

    // Dates are written as stored, whatever Qt's own formatter would do with them.
    void dateTextAsStored_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // The 999 milliseconds are dropped, not rounded up into the next second.
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58, 999))) << "2026-12-31 23:59:58";
        QTest::newRow("midnight") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0))) << "2026-01-02 00:00:00";
        // A three-digit year is padded with a leading zero to four digits.
        QTest::newRow("early year") << QVariant(QDateTime(QDate(987, 3, 4), QTime(5, 6, 7))) << "0987-03-04 05:06:07";
        QTest::newRow("date") << QVariant(QDate(2026, 2, 28)) << "2026-02-28";
        // For a five-digit year the expected text is taken from QDate's own yyyy-MM-dd formatting
        // rather than written out.
        QTest::newRow("year past 9999") << QVariant(QDate(12026, 2, 28)) << QDate(12026, 2, 28).toString(QStringLiteral("yyyy-MM-dd"));
        // An invalid date or date-time reads as empty text.
        QTest::newRow("no date") << QVariant(QDate()) << "";
        QTest::newRow("no date and time") << QVariant(QDateTime()) << "";
    }
    void dateTextAsStored()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(db::Field("x", value).text(), expected);
    }

    // val reads the number at the start of the text and stops at the first character that cannot
    // continue it. Leading blanks are skipped and a minus sign is kept; text with no leading
    // number, or no text at all, gives 0.
    void valTakesTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("120/") << "120/" << 120.0;
        QTest::newRow("blank then decimal") << " 12.5kg" << 12.5;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("minus") << "-3x" << -3.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void valTakesTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(db::val(text), expected);
    }

    // Amounts are compared as whole centavos in a qint64, and thousands separators are accepted. A
    // third decimal rounds half to even: 0.125 gives 12, 0.135 gives 14, and 0.1251, just above
    // the half, gives 13.
    void moneyIsExact_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("centavos");
        QTest::newRow("plain") << "1234.5" << qint64(123450);
        QTest::newRow("thousands") << "1,234.50" << qint64(123450);
        QTest::newRow("negative") << "-0.05" << qint64(-5);
        QTest::newRow("half to even down") << "0.125" << qint64(12);
        QTest::newRow("half to even up") << "0.135" << qint64(14);
        QTest::newRow("above half") << "0.1251" << qint64(13);
    }
    void moneyIsExact()
    {
        QFETCH(QString, text);
        QFETCH(qint64, centavos);
        bool ok = false;
        // For each of these texts, ok must come back true alongside the amount.
        QCOMPARE(db::Money::parse(text, &ok).centavos(), centavos);
        QVERIFY(ok);
    }

    void moneyArithmeticAndText()
    {
        // In doubles, 0.1 + 0.2 is not exactly 0.3. Each value becomes centavos first, so the sum
        // is exactly 30.
        const db::Money a = db::Money::fromDouble(0.1) + db::Money::fromDouble(0.2);
        QCOMPARE(a, db::Money::fromCentavos(30));
        // toDisplay groups thousands with commas, so 123456789 centavos prints as 1,234,567.89.
        QCOMPARE(db::Money::fromCentavos(123456789).toDisplay(), QStringLiteral("1,234,567.89"));
        QCOMPARE(db::Money::fromCentavos(-5).toString(), QStringLiteral("-0.05"));
        // times multiplies by a whole count: 10.50 times 3 is 31.50.
        QCOMPARE(db::Money::fromCentavos(1050).times(3), db::Money::fromCentavos(3150));
        // ok starts true, so the check proves parse sets it to false when the text ends in junk.
        bool ok = true;
        db::Money::parse(QStringLiteral("12a"), &ok);
        QVERIFY(!ok);
    }

    void recordsetNavigationAndNames()
    {
        db::Recordset rs({QStringLiteral("Room Name"), QStringLiteral("Date / Time"), QStringLiteral("n")},
                         {{QStringLiteral("NICU-01"), QStringLiteral("2026-01-02 03:04:05"), 1},
                          {QStringLiteral("NICU-02"), QVariant(), 2}});
        // A set opens on its first record, and AbsolutePosition counts records from 1.
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs.AbsolutePosition(), 1);
        // Field names match ignoring case, with inner spaces and slashes kept as written.
        QCOMPARE(rs["room name"].text(), QStringLiteral("NICU-01"));
        QCOMPARE(rs["DATE / TIME"].toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(rs.fieldNames(), (QStringList{"Room Name", "Date / Time", "n"}));
        // hasField matches whole names only. The prefix Room is not found, and indexing by it
        // throws instead of returning an empty field.
        QVERIFY(rs.hasField(QStringLiteral("N")));
        QVERIFY(!rs.hasField(QStringLiteral("Room")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, rs["Room"]);
        rs.MoveNext();
        // Integer indexing is by column position from 0, so 2 is the n column.
        QCOMPARE(rs[2].toInt32(), 2);
        rs.MoveNext();
        // Past the last record IsEOF holds and AbsolutePosition reads 0. From there, both reading
        // a field and moving further throw.
        QVERIFY(rs.IsEOF());
        QCOMPARE(rs.AbsolutePosition(), 0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, rs["n"]);
        QVERIFY_THROWS_EXCEPTION(db::DbError, rs.MoveNext());
        // MoveFirst brings the set back from EOF to the first record.
        rs.MoveFirst();
        QCOMPARE(rs["n"].toInt32(), 1);
        // After Close, EOF and BOF both hold.
        rs.Close();
        QVERIFY(rs.IsEOF() && rs.IsBOF());

        // two columns of one name in different cases: the first is read under either spelling
        db::Recordset twice({QStringLiteral("code"), QStringLiteral("CODE")}, {{QStringLiteral("first"), QStringLiteral("second")}});
        QCOMPARE(twice["CODE"].text(), QStringLiteral("first"));
        QCOMPARE(twice["Code"].text(), QStringLiteral("first"));
        // a name beyond ASCII is found in another case too
        const db::Recordset accented({QStringLiteral("año")}, {{2026}});
        QCOMPARE(accented[QStringLiteral("AÑO")].toInt32(), 2026);

        // record sets of one statement share their names' index; other names, or the same in
        // another order or case, are indexed apart
        const db::Recordset again({QStringLiteral("Room Name"), QStringLiteral("Date / Time"), QStringLiteral("n")}, {{1, 2, 3}});
        const db::Recordset swapped({QStringLiteral("n"), QStringLiteral("Room Name"), QStringLiteral("Date / Time")}, {{1, 2, 3}});
        const db::Recordset cased({QStringLiteral("ROOM NAME"), QStringLiteral("n")}, {{1, 2}});
        QCOMPARE(again["room name"].toInt32(), 1);
        QCOMPARE(swapped["Room Name"].toInt32(), 2);
        // In swapped, n comes first, so its index is 0, not the 2 it has in rs. Each set's index
        // follows its own column order.
        QCOMPARE(swapped.fieldIndex(QStringLiteral("N")), 0);
        QCOMPARE(cased["Room Name"].toInt32(), 1);
        // cased has no Date / Time column, and sharing names with rs must not lend it one.
        QVERIFY(!cased.hasField(QStringLiteral("Date / Time")));
        // A default-constructed set has no columns, and fieldIndex reports a missing name as -1
        // rather than throwing.
        QCOMPARE(db::Recordset().fieldIndex(QStringLiteral("n")), -1);

        // With no rows, the set is at EOF and BOF at once.
        db::Recordset empty({QStringLiteral("a")}, {});
        QVERIFY(empty.IsEOF() && empty.IsBOF());
        QCOMPARE(empty.RecordCount(), 0);
    }
};

// NURSERY_TEST comes from the test registry header; the moc include below compiles this class's
// Q_OBJECT code.
NURSERY_TEST(ValuesTest)
#include "ValuesTest.moc"
