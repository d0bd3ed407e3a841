/*
 * Exercises assorted helpers one at a time: the ScrambleText encoder and its inverse, blank
 * padding and digit checks, name splitting, key-code filters, progress-bar ranges, appending
 * formatted text, and the station-log, server-date and error-notice calls. The database tests each
 * open a SharedDatabase; GetServerDate fills the global gServerDate, and the station-log row is
 * checked against the same frozen server time. Two tests change process-wide settings, an
 * environment variable and the shared connection provider, from inside the test.
 */
#include "foundation/DiagnosticLog.h"
#include "components/Encryption.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/StationLog.h"
#include "foundation/TextHelpers.h"
#include "platform/db/DbError.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using testsupport::SharedDatabase;

class HelpersTest : public QObject {
    Q_OBJECT
private slots:
    // Mode "E" encodes; each expected result is two leading characters followed by two per input
    // character, so the empty text gives two characters and "nicu" gives ten.
    void scramble_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "E" << "" << "5B";
        QTest::newRow("nicu") << "E" << "nicu" << "5B9855FD3D";
        // Blanks inside an expected result are part of it, and QCOMPARE matches them exactly.
        QTest::newRow("blank-padded value") << "E" << "demo" << "5BEE 335EA";
        QTest::newRow("ascii symbols") << "E" << "Pa$$w0rd" << "5BFA B6AC06CD3 A2F";
        // Codes of code page 1252, not Latin-1: the euro sign is 0x80, the right quote 0x92.
        QTest::newRow("euro sign") << "E" << QStringLiteral("\u20AC") << "5B8A";
        QTest::newRow("right single quote") << "E" << QStringLiteral("\u2019") << "5BBC";
        QTest::newRow("e acute") << "E" << QStringLiteral("\u00E9") << "5B14";
        QTest::newRow("outside the code page") << "E" << QStringLiteral("\u0101") << "5BCB"; // as "?"
        // The mode check is case-sensitive: only "E" encodes here, and other modes return an empty
        // string rather than the text.
        QTest::newRow("lower-case mode") << "e" << "nicu" << "";
        QTest::newRow("other mode") << "X" << "nicu" << "";
    }
    void scramble()
    {
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ScrambleText(mode, kScrambleKey, text), expected);
    }

    void scrambleChainsAndReverses()
    {
        // The inputs differ only in their first letter, yet the loop requires every later output
        // pair to differ, so each character's output depends on the characters before it.
        const QString a = ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("abcdefghijklmnopq"));
        const QString b = ScrambleText(QStringLiteral("E"), kScrambleKey, QStringLiteral("bbcdefghijklmnopq"));
        QCOMPARE(a.size(), 2 + 2 * 17);
        for (int i = 2; i < a.size(); i += 2)
            QVERIFY2(a.mid(i, 2) != b.mid(i, 2), qPrintable(QString::number(i))); // every pair changes
        // Encoding with "E" and then decoding with "D" must return the input, including the
        // non-ASCII characters that the encoder maps through code page 1252.
        for (const QString &s : {QStringLiteral("abcdefghijklmnopq"), QStringLiteral("Ñ' x~"), QStringLiteral("demo"),
                                 QStringLiteral("\u20AC\u2019\u00E9\u0178\u0081")})
            QCOMPARE(ScrambleText(QStringLiteral("D"), kScrambleKey, ScrambleText(QStringLiteral("E"), kScrambleKey, s)), s);
    }

    void textHelpers()
    {
        // A third argument of 1 trims, then pads to the width: " ab " becomes "ab" and three
        // blanks.
        QCOMPARE(PadRight(QStringLiteral(" ab "), 5, 1), QStringLiteral("ab   "));
        // Inputs of six and seven characters come back untouched, blanks included, rather than
        // being cut to five.
        QCOMPARE(PadRight(QStringLiteral("abcdef"), 5, 1), QStringLiteral("abcdef"));
        QCOMPARE(PadRight(QStringLiteral(" abcde "), 5, 1), QStringLiteral(" abcde "));
        // A third argument of 2 returns an empty string for this input.
        QCOMPARE(PadRight(QStringLiteral("ab"), 5, 2), QString());
        QCOMPARE(GetTrimmedLength(QStringLiteral("  ab\t ")), qint16(3)); // only blanks are trimmed
        // An empty string counts as all digits; a trailing blank or a decimal point does not.
        QVERIFY(IsAllDigits(QString()));
        QVERIFY(IsAllDigits(QStringLiteral("0123")));
        QVERIFY(!IsAllDigits(QStringLiteral("12 ")));
        QVERIFY(!IsAllDigits(QStringLiteral("1.5")));

        // NullToSpace writes its result back into the variant: a null becomes one blank, and the
        // integer 5 leaves the variant holding the QString "5".
        QVariant v;
        QCOMPARE(NullToSpace(v), QStringLiteral(" "));
        QCOMPARE(v.toString(), QStringLiteral(" "));
        v = 5;
        QCOMPARE(NullToSpace(v), QStringLiteral("5"));
        QCOMPARE(v.typeId(), int(QMetaType::QString));
    }

    void splitNameParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        // Commas split the text into at most three parts, each trimmed; with no comma the whole
        // text is the first part.
        QTest::newRow("no comma") << " DELA CRUZ " << QStringList{"DELA CRUZ", "", ""};
        QTest::newRow("two") << " SANTOS , MARIA " << QStringList{"SANTOS", "MARIA", ""};
        // Splitting stops after the second comma, so the third part keeps the rest, commas
        // included.
        QTest::newRow("four words") << "A,B,C,D" << QStringList{"A", "B", "C,D"};
        QTest::newRow("leading comma") << ",MARIA" << QStringList{"", "MARIA", ""};
    }
    void splitNameParts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        QString a, b, c;
        SplitNameParts(text, a, b, c);
        QCOMPARE((QStringList{a, b, c}), parts);
    }

    // The keys are ASCII codes: 46 '.', 47 '/', 45 '-', 8 backspace, 55 '7', 65 'A'. Both filters
    // pass digits and backspace, and the number filter also passes '.' and '/'; a rejected key is
    // set to 0.
    void keyFilters_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("number");
        QTest::newRow("point") << 46 << 0 << 46;
        QTest::newRow("slash") << 47 << 0 << 47;
        QTest::newRow("minus") << 45 << 0 << 0;
        QTest::newRow("backspace") << 8 << 8 << 8;
        QTest::newRow("digit 7") << 55 << 55 << 55;
        QTest::newRow("letter") << 65 << 0 << 0;
    }
    void keyFilters()
    {
        QFETCH(int, key);
        QFETCH(int, digit);
        QFETCH(int, number);
        // Each filter changes its key in place, so each one gets its own copy of the same code.
        qint16 a = qint16(key), b = qint16(key);
        FilterDigitKey(a);
        FilterNumberKey(b);
        QCOMPARE(int(a), digit);
        QCOMPARE(int(b), number);
    }

    void progressRange()
    {
        QProgressBar bar;
        bar.setRange(3, 7);
        // With 0 as the last argument, the earlier range of 3 to 7 is kept.
        SetProgressRange(&bar, 1, 0);
        QCOMPARE(bar.minimum(), 3);
        // With 10 the range becomes 0 to 10; the first argument does not become the minimum.
        SetProgressRange(&bar, 1, 10);
        QCOMPARE(bar.minimum(), 0);
        QCOMPARE(bar.maximum(), 10);
        // The full qint16 span is refused with db::DbError instead of being applied to the bar.
        QVERIFY_THROWS_EXCEPTION(db::DbError, SetProgressRange(&bar, -32768, 32767));
    }

    void clinicalTextInCallOrder()
    {
        QTextEdit box;
        // Each call appends at the end with its own size, font, colour and weight, so the bold
        // stops where the first call's text ends.
        AppendClinicalText(&box, QStringLiteral("Vital signs: "), 10, QStringLiteral("Arial"), Qt::blue, true, false);
        AppendClinicalText(&box, QStringLiteral("T 37.1"), 9, QStringLiteral("Arial"), Qt::black, false, false);
        QCOMPARE(box.toPlainText(), QStringLiteral("Vital signs: T 37.1"));
        QTextCursor c(box.document());
        // A cursor's charFormat is that of the character before it: position 2 falls in "Vital
        // signs: " and 16 in "T 37.1", which starts at 13.
        c.setPosition(2);
        QVERIFY(c.charFormat().fontWeight() == QFont::Bold);
        c.setPosition(16);
        QVERIFY(c.charFormat().fontWeight() != QFont::Bold);
    }

    // The server's clock is held at a time the workstation's cannot show: the row must carry
    // the server's time, never the workstation's.
    void stationLogStampsServerTimeAndHost()
    {
        SharedDatabase t;
        const QDateTime serverNow(QDate(2024, 3, 5), QTime(10, 15));
        t.conn().setFixedServerTime(serverNow);
        GetServerDate();
        QCOMPARE(gServerDate, serverNow);
        SaveStationLog(QStringLiteral("126001"), QStringLiteral("UPDATE PRECAUTIONS: baby's crib"), QStringLiteral("N001"), QStringLiteral("NIC"));
        db::Recordset rs = t.conn().Query(QStringLiteral("SELECT * FROM STATION.tbStationLogs"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["Remarks"].text(), QStringLiteral("UPDATE PRECAUTIONS: baby's crib"));
        QCOMPARE(rs["Hostname"].text(), QStringLiteral("WS-TEST"));
        QCOMPARE(rs["StationID"].text(), QStringLiteral("NIC"));
        QCOMPARE(rs["Transdate"].toDateTime(), serverNow);

        t.conn().setFixedServerTime({}); // the clock runs again
        GetServerDate();
        // Once the clock runs again, the server time only has to lie within a minute of the local
        // clock.
        QVERIFY(qAbs(gServerDate.secsTo(QDateTime::currentDateTime())) < 60);
    }

    void stationLogFailureGoesToDiagnosticLogOnly()
    {
        SharedDatabase t;
        QTemporaryDir dir;
        // Sends the diagnostic log to a temporary file, which diagnosticLogPath() then names.
        qputenv("NURSERY_DIAGNOSTIC_LOG", dir.filePath(QStringLiteral("d.log")).toUtf8());
        // Dropping the table as owner makes the insert fail; SaveStationLog still returns
        // normally, and its message is found in the log file.
        testsupport::TestDatabase::executeAsOwner(t.conn(), QStringLiteral("DROP TABLE STATION.tbStationLogs"));
        SaveStationLog(QStringLiteral("126001"), QStringLiteral("x"), QStringLiteral("N001"), QStringLiteral("NIC"));
        QFile f(diagnosticLogPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("Station log row not written"));
        // Cleared so that the temporary path does not reach later tests.
        qunsetenv("NURSERY_DIAGNOSTIC_LOG");
    }

    void serverDateKeepsValueOnFailure()
    {
        SharedDatabase t;
        gServerDate = QDateTime(QDate(2026, 1, 1), QTime(10, 15));
        // An empty provider leaves GetServerDate without a connection, so it throws, and
        // gServerDate must keep the value set just before.
        setSharedConnectionProvider({});
        QVERIFY_THROWS_EXCEPTION(db::DbError, GetServerDate());
        QCOMPARE(gServerDate, QDateTime(QDate(2026, 1, 1), QTime(10, 15)));
    }

    void errorNoticeText()
    {
        testsupport::MessageScript script;
        // Scripts one OK reply; script.last() then holds the text, title and icon of the box that
        // was shown.
        script.ok();
        // A Statement error carries the server's own message, which the notice places between the
        // fixed sentence and the request to notify IT.
        ShowErrorNotice(db::DbError(db::DbError::Statement, QStringLiteral("syntax error at or near \"FROM\"")));
        // what failed in the system's words, then the server's
        QCOMPARE(script.last().text, QStringLiteral("The hospital database refused the request.\n\nsyntax error at or near \"FROM\"\n\n"
                                                    "Please notify your IT department."));
        QCOMPARE(script.last().title, QStringLiteral("Notification"));
        QVERIFY(script.last().icon == ui::Icon::Information);
    }
};

NURSERY_TEST(HelpersTest)
#include "HelpersTest.moc"
