/*
 * Tests the report engine end to end against a test database. It covers definition parsing and its
 * error messages, typed parameter values, rendering with groups, totals, a subreport and page
 * numbers, page-at-a-time layout, exact money totals, number pictures, word wrapping, page sizes,
 * and PDF and workbook export. The anonymous-namespace helpers add station log rows, open the
 * Station_Activity report with its NIC parameters, write report and SQL files into a temporary
 * folder, and collect the texts of every page. A typical test fills a TestDatabase, opens a
 * report, calls logOn before render, and checks the ReportDocument's page texts, lines, group tree
 * or tables. Workbook checks run the unzip program to read members of the xlsx.
 */
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "server/Rows.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QTest>

using testsupport::TestDatabase;

namespace {

// The report's date parameters are set to this one day, so rows on other days show the date filter
// at work.
const QDate kDay(2024, 3, 5);

// The test report beside this test program.
QString stationActivity()
{
    // applicationDirPath is the folder of the running test program, so the Reports folder has to
    // sit beside the built test binary.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/Station_Activity.RPT");
}

void addLog(db::Connection &c, const QString &user, const QDateTime &when, const QString &remarks,
            const QString &station = QStringLiteral("NIC"))
{
    // Every row carries the same Idnum; only the time, remarks, user and station vary between
    // calls.
    server::insertRow(c, "STATION.tbStationLogs", {{"Idnum", QStringLiteral("126001")}, {"Transdate", when},
                                                   {"Remarks", remarks}, {"UserID", user}, {"StationID", station}});
}

// The test report on the NIC station's day, its subreport too.
std::shared_ptr<report::Report> openStationActivity(db::Connection &c)
{
    // logOn comes before render. The three values are the station and the from and to dates, in
    // declared order, while the SUMMARY subreport takes only the station.
    auto r = report::Report::open(stationActivity());
    r->logOn(c);
    r->setParameterValues({QStringLiteral("NIC"), kDay, kDay});
    r->subreport(QStringLiteral("SUMMARY")).setParameterValues({QStringLiteral("NIC")});
    return r;
}

QString writeReport(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    // The file is not closed explicitly: QFile's destructor flushes and closes it on return,
    // before the caller opens the path.
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

QStringList allTexts(const report::ReportDocument &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        out += doc.pageTexts(p);
    return out;
}

// The cells of the last total row: the texts after its label.
QStringList lastTotalRow(const report::ReportDocument &doc, const QString &label, int cells)
{
    // Only the last page is searched, and lastIndexOf takes the final exact match of the label. A
    // label that is absent gives an empty list, so the comparison fails cleanly instead of reading
    // from index 0.
    const QStringList texts = doc.pageTexts(doc.pageCount() - 1);
    const qsizetype at = texts.lastIndexOf(label);
    return at < 0 ? QStringList() : texts.mid(at + 1, cells);
}

QByteArray unzip(const QString &file, const QString &member)
{
    QProcess p;
    // unzip -p writes the member to standard output. If the member cannot be read, the result is
    // an empty array, which is what the sheet checks test against.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT
private slots:
    void mistakesInAFileNameTheLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("query uses an undeclared parameter")
            << "[parameters]\nA = text\n[query]\nSELECT 1 WHERE x = :B" << "line 3: the query uses :B";
        QTest::newRow("unknown parameter type") << "[parameters]\nA = integer" << "line 2: the type \"integer\"";
        QTest::newRow("parameter declared twice") << "[parameters]\nA = text\na = date" << "line 3: the parameter field a";
        QTest::newRow("bad alignment") << "[columns]\nX | X | 10 | middle" << "line 2: the alignment \"middle\"";
        QTest::newRow("misspelt section") << "[report]\ntitle = T\n[colums]\nX" << "line 3: \"[colums]\"";
        QTest::newRow("unknown setting") << "# comment\n[report]\npaper = A4" << "line 3: \"paper\"";
        QTest::newRow("text before any section") << "title = T" << "line 1: text before";
        // A cross-tab width must be a positive number, so 0 is refused.
        QTest::newRow("cross-tab width not a size") << "[crosstab]\nwidth = 0" << "line 2: \"0\" is not a positive number";
        QTest::newRow("unknown chart setting") << "[chart]\nx = A\nz = B" << "line 3: \"z\" is not a setting";
        // Faults of a whole section carry no line number, only what is missing or not allowed.
        QTest::newRow("cross-tab without value") << "[columns]\nA\n[crosstab]\nacross = D" << "a [crosstab] without its across or value";
        QTest::newRow("cross-tab with a total") << "[columns]\nA | A | 10 | | | sum\n[crosstab]\nacross = D\nvalue = V"
                                                << "a total in the columns of a [crosstab]";
        QTest::newRow("chart without y") << "[chart]\nx = D" << "a [chart] without its x or y field";
        // a value passed for {Title} would print the report's own title instead
        QTest::newRow("parameter hidden by {Title}") << "[parameters]\nA = text\ntitle = text" << "line 3: the parameter field title";
        QTest::newRow("parameter hidden by {PrintDate}") << "[parameters]\nPrintDate = date" << "line 2: the parameter field PrintDate";
        QTest::newRow("tags in a group heading") << "[group]\nfield = M\nheading = <b>{M}</b>" << "line 3: a group heading is plain";
        QTest::newRow("unknown seventh part") << "[columns]\nA | A | 10 | | | | maybe" << "line 2: the seventh part \"maybe\"";
    }
    void mistakesInAFileNameTheLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        try {
            // The path is used only in messages; the description must contain both the file name
            // and the expected fragment.
            report::parseReportDefinition(text, QStringLiteral("/x/Bad.RPT"));
            QFAIL("no error");
        } catch (const report::ReportError &e) {
            QVERIFY2(e.description().contains(QStringLiteral("Bad.RPT")) && e.description().contains(expected),
                     qPrintable(e.description()));
        }
    }

    void parameterValuesTakeTheFieldType_data()
    {
        QTest::addColumn<int>("field"); // Station_Activity: 0 text, 1 date
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored"); // invalid: rejected
        QTest::newRow("date value") << 1 << QVariant(kDay) << QVariant(kDay);
        // A date-time put into a date field keeps only its date.
        QTest::newRow("date and time") << 1 << QVariant(QDateTime(kDay, QTime(23, 59))) << QVariant(kDay);
        QTest::newRow("ISO text") << 1 << QVariant(QStringLiteral("2024-03-05")) << QVariant(kDay);
        // Only ISO year-month-day text is accepted. The month-first text throws and leaves the
        // field without a value.
        QTest::newRow("regional text is refused") << 1 << QVariant(QStringLiteral("03/05/2024")) << QVariant();
        // The string none in stored marks a row whose value is accepted without error but leaves
        // the field empty.
        QTest::newRow("empty text: no value") << 1 << QVariant(QString()) << QVariant(QString("none"));
        // A date put into a text field is stored as its ISO text.
        QTest::newRow("date into text field: ISO") << 0 << QVariant(kDay) << QVariant(QStringLiteral("2024-03-05"));
    }
    void parameterValuesTakeTheFieldType()
    {
        QFETCH(int, field);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        auto r = report::Report::open(stationActivity());
        // An invalid stored value means the setter must throw and leave no value behind; none
        // means it accepts but stores nothing; any other value must be stored exactly.
        if (!stored.isValid()) {
            QVERIFY_THROWS_EXCEPTION(report::ReportError, r->setParameterValue(field, value));
            QVERIFY(!r->hasValue(field));
        } else if (stored == QVariant(QString("none"))) {
            r->setParameterValue(field, value);
            QVERIFY(!r->hasValue(field));
        } else {
            r->setParameterValue(field, value);
            QCOMPARE(r->parameterValue(field), stored);
        }
    }

    // Groups, totals, subreport and pages on one fixture long enough for several pages.
    void rendersGroupsTotalsAndPages()
    {
        TestDatabase t;
        // 150 N001 rows a minute apart, from 00:01 on kDay, are enough for at least three pages.
        for (int i = 1; i <= 150; ++i)
            addLog(t.conn(), QStringLiteral("N001"), QDateTime(kDay, QTime(0, 0).addSecs(i * 60)),
                   QStringLiteral("R%1").arg(i, 3, 10, QChar(u'0')));
        // N002's 23:00 row falls on the day. The next-day row and the ER row must be kept out by
        // the date and station parameters.
        addLog(t.conn(), QStringLiteral("N002"), QDateTime(kDay, QTime(23, 0)), QStringLiteral("R151"));
        addLog(t.conn(), QStringLiteral("N002"), QDateTime(kDay.addDays(1), QTime(0, 0)), QStringLiteral("next day"));
        addLog(t.conn(), QStringLiteral("N003"), QDateTime(kDay, QTime(9, 0)), QStringLiteral("other station"), QStringLiteral("ER"));

        auto r = report::Report::open(stationActivity());
        r->setHospitalName(QStringLiteral("Saint Brigid Hospital"));
        r->setHospitalAddress(QStringLiteral("12 Mabini St., Cebu"));
        r->logOn(t.conn());
        r->setParameterValues({QStringLiteral("NIC"), kDay, kDay});
        r->subreport(QStringLiteral("SUMMARY")).setParameterValues({QStringLiteral("NIC")});
        auto doc = r->render();
        QVERIFY(doc->pageCount() >= 3);

        QStringList remarks;
        for (int p = 0; p < doc->pageCount(); ++p) {
            const QStringList texts = doc->pageTexts(p);
            QVERIFY2(texts.contains(QStringLiteral("Saint Brigid Hospital")) && texts.contains(QStringLiteral("12 Mabini St., Cebu")),
                     qPrintable(QString::number(p)));
            QVERIFY(texts.contains(QStringLiteral("Station NIC, 03/05/2024 to 03/05/2024")));
            // The page footer is the last text on every page, numbered against the final page
            // count.
            QCOMPARE(texts.last(), QStringLiteral("Page %1 of %2").arg(p + 1).arg(doc->pageCount()));
            for (const QString &s : texts)
                if (s.startsWith(u'R') && s.size() == 4)
                    remarks << s;
            if (p < doc->pageCount() - 1) // rows continue: the headings are repeated
                QVERIFY(texts.contains(QStringLiteral("Remarks")));
        }
        QStringList expected;
        for (int i = 1; i <= 151; ++i)
            expected << QStringLiteral("R%1").arg(i, 3, 10, QChar(u'0'));
        QCOMPARE(remarks, expected); // every row once, in order, none from the next day or station

        const QStringList all = allTexts(*doc);
        // The 00:01 time prints in 12-hour form with AM.
        QVERIFY(all.contains(QStringLiteral("03/05/2024 12:01 AM")));
        QVERIFY(all.contains(QStringLiteral("Entries of N001: 150")));
        QVERIFY(all.contains(QStringLiteral("Entries of N002: 1")));
        QVERIFY(all.contains(QStringLiteral("Entries per nurse")));
        // 152 is the 150 N001 rows, N002's row on the day, and N002's next-day row, since the
        // subreport filters only by station.
        QVERIFY(all.contains(QStringLiteral("152"))); // the subreport's total counts every NIC row
        QVERIFY(!all.contains(QStringLiteral("next day")));

        // There is one group entry per nurse, each recording the page its rows start on.
        QCOMPARE(doc->groupTree().size(), 2);
        QCOMPARE(doc->groupTree()[0].text, QStringLiteral("Nurse N001"));
        QCOMPARE(doc->groupTree()[0].page, 0);
        const auto &second = doc->groupTree()[1];
        QCOMPARE(second.text, QStringLiteral("Nurse N002"));
        QVERIFY(doc->pageTexts(second.page).contains(QStringLiteral("R151")));
    }

    // A page breaks the same whatever font the workstation's desktop gives the program.
    void pagesDoNotDependOnTheWorkstationsFont()
    {
        TestDatabase t;
        for (int i = 1; i <= 150; ++i)
            addLog(t.conn(), QStringLiteral("N001"), QDateTime(kDay, QTime(0, 0).addSecs(i * 60)),
                   QStringLiteral("R%1 a remark long enough to wrap: the baby fed well, slept between feeds, no vomiting, "
                                  "cord clean and dry, voided and passed stool, mother taught to burp her").arg(i));
        // The desktop font is saved here and restored before the comparisons, so a failing
        // comparison cannot leave the narrow face set for later tests.
        const QFont desktop = QGuiApplication::font();
        const auto pages = [&t] {
            auto doc = openStationActivity(t.conn())->render();
            QList<QStringList> out;
            for (int p = 0; p < doc->pageCount(); ++p)
                out << doc->pageTexts(p);
            return out;
        };
        const QList<QStringList> usual = pages();
        // a narrow face fits more of a remark on a line: fewer lines, other page breaks
        QGuiApplication::setFont(QFont(QStringLiteral("Liberation Sans Narrow"), 15));
        const QList<QStringList> other = pages();
        QGuiApplication::setFont(desktop);
        // Comparing page counts first reports a difference in the number of pages plainly before
        // the full text comparison.
        QCOMPARE(other.size(), usual.size());
        QCOMPARE(other, usual);
    }

    // The first page is laid out alone; the rest, laid out a page at a time later, are the
    // pages of a layout done in one go: groups, totals, subreport and page numbers alike.
    void pagesLaidOutLaterMatchAWholeLayout()
    {
        TestDatabase t;
        for (int i = 1; i <= 150; ++i)
            addLog(t.conn(), i <= 70 ? QStringLiteral("N001") : QStringLiteral("N002"),
                   QDateTime(kDay, QTime(0, 0).addSecs(i * 60)), QStringLiteral("R%1").arg(i, 3, 10, QChar(u'0')));
        // Two reports are opened on the same data: expected is read whole through pageCount and
        // its texts, while doc is laid out step by step.
        auto whole = openStationActivity(t.conn());
        const auto expected = whole->render();
        QVERIFY(expected->pageCount() >= 3);

        auto stepped = openStationActivity(t.conn());
        const auto doc = stepped->render();
        QVERIFY(!doc->isLaidOut());
        // layOutPages returns at most the number of pages asked for. The loop asks for one more
        // page each time until the document reports it is laid out.
        QCOMPARE(doc->layOutPages(1), 1);
        for (int p = 2; !doc->isLaidOut(); ++p)
            QVERIFY(doc->layOutPages(p) <= p);
        QCOMPARE(doc->pageCount(), expected->pageCount());
        QCOMPARE(allTexts(*doc), allTexts(*expected));
        QCOMPARE(doc->groupTree().size(), expected->groupTree().size());
        // Each group must start on the same page in both layouts, not just hold the same texts.
        for (int g = 0; g < doc->groupTree().size(); ++g)
            QCOMPARE(doc->groupTree()[g].page, expected->groupTree()[g].page);
    }

    // A long report's first page is laid out from its first rows; the rest are read when a
    // later page is asked for. A line another station writes in between is on its page and in
    // its group's count, and the pages, groups and workbook rows are those of the report
    // opened afterwards; the footer and the subreport follow the last row, once.
    void aLongReportReadsTheRestWhenTurnedTo()
    {
        TestDatabase t;
        // With twice ReportDocument::firstRows rows, the rows read for the first page cannot be
        // all of them.
        const int rows = 2 * report::ReportDocument::firstRows;
        {
            // All the inserts commit together in one transaction before the report is opened.
            db::Transaction tx(t.conn());
            for (int i = 1; i <= rows; ++i)
                addLog(t.conn(), i <= rows / 2 ? QStringLiteral("N001") : QStringLiteral("N002"),
                       QDateTime(kDay, QTime(0, 0).addSecs(i * 60)), QStringLiteral("R%1").arg(i, 3, 10, QChar(u'0')));
            tx.commit();
        }
        auto shown = openStationActivity(t.conn());
        const auto doc = shown->render();
        QVERIFY(!doc->isLaidOut());
        QCOMPARE(doc->layOutPages(1), 1);
        // This row is written after the first page is laid out, so only rows read later can
        // include it.
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kDay, QTime(23, 59)), QStringLiteral("written meanwhile"));
        for (int p = 2; !doc->isLaidOut(); ++p)
            QVERIFY(doc->layOutPages(p) <= p);

        const auto expected = openStationActivity(t.conn())->render();
        const QStringList all = allTexts(*doc);
        QCOMPARE(all, allTexts(*expected));
        QVERIFY(all.contains(QStringLiteral("written meanwhile")));
        // N001 had rows / 2 entries. The row written meanwhile makes one more, and only the
        // updated count may appear.
        QCOMPARE(all.count(QStringLiteral("Entries of N001: %1").arg(rows / 2 + 1)), 1);
        QCOMPARE(all.count(QStringLiteral("Prepared by: ______________________________")), 1);
        QCOMPARE(all.count(QStringLiteral("Entries per nurse")), 1);
        QCOMPARE(doc->groupTree().size(), 2);
        QCOMPARE(doc->groupTree()[1].page, expected->groupTree()[1].page);
        // The workbook table holds every original row plus the one written meanwhile.
        QCOMPARE(doc->tables().front().values.size(), size_t(rows + 1));
    }

    // Amounts add exactly and round once, half to even, to the column's format; so a total of
    // whole-centavo lines is always the sum of the lines as printed.
    void amountTotalsAddToTheCentavo()
    {
        TestDatabase t;
        QTemporaryDir dir;
        // The recursive query yields 1000 rows of 0.10 under A, then 1000 of 0.20 under B. Added
        // as doubles, a thousand 0.10s would not come to exactly 100.
        auto r = report::Report::open(writeReport(dir, QStringLiteral("Amounts.rpt"), QStringLiteral(
            "[query]\n"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)\n"
            "SELECT CASE WHEN i <= 1000 THEN 'A' ELSE 'B' END AS Kind,\n"
            "       CASE WHEN i <= 1000 THEN 0.10 ELSE 0.20 END AS Amount FROM n ORDER BY i\n"
            "[columns]\n"
            "Kind   | Kind   | 10\n"
            "Amount | Amount | 10 | right | #,##0.00 | sum\n"
            "Amount | Plain  | 10 | right |          | sum\n"
            "Amount | Mean   | 10 | right | #,##0.00 | avg\n"
            "[group]\nfield = Kind\nfooter = Kind {Kind}\n")));
        r->logOn(t.conn());
        const auto doc = r->render();
        // The Grand Total is 1000 × 0.10 + 1000 × 0.20 = 300, and the mean over 2000 rows is 0.15.
        // The Plain column has no picture and prints 300 with no decimals.
        QCOMPARE(lastTotalRow(*doc, QStringLiteral("Grand Total"), 3), (QStringList{"300.00", "300", "0.15"}));
        QStringList all;
        for (int p = 0; p < doc->pageCount(); ++p)
            all += doc->pageTexts(p);
        // Each group footer is followed by its three total cells, in column order.
        const qsizetype a = all.indexOf(QStringLiteral("Kind A")), b = all.indexOf(QStringLiteral("Kind B"));
        QVERIFY(a >= 0 && b >= 0);
        QCOMPARE(all.mid(a + 1, 3), (QStringList{"100.00", "100", "0.10"}));
        QCOMPARE(all.mid(b + 1, 3), (QStringList{"200.00", "200", "0.20"}));
    }

    void amountTotalsRoundOnceHalfToEven_data()
    {
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("printed"); // the total row, then each line
        // 0.005 + 0.010 = 0.015, half a centavo above 0.01, which rounds to the even 0.02. Alone,
        // 0.005 prints 0.00 and 0.010 prints 0.01.
        QTest::newRow("half a centavo, odd: up") << "0.005, 0.010" << "#,##0.00" << "sum" << QStringList{"0.02", "0.00", "0.01"};
        // 0.025 is a tie between 0.02 and 0.03, and it stays at the even 0.02.
        QTest::newRow("half a centavo, even: stays") << "0.020, 0.005" << "#,##0.00" << "sum" << QStringList{"0.02", "0.02", "0.00"};
        // 0.125 is exact in binary, so the tie is real and rounds to the even 0.12.
        QTest::newRow("exact binary tie") << "0.125, 0.000" << "#,##0.00" << "sum" << QStringList{"0.12", "0.12", "0.00"};
        // -0.025 rounds to the even -0.02, and the sign is kept.
        QTest::newRow("negative half") << "-0.015, -0.010" << "#,##0.00" << "sum" << QStringList{"-0.02", "-0.02", "-0.01"};
        QTest::newRow("whole pesos, even") << "1.50, 1.00" << "#,##0" << "sum" << QStringList{"2", "2", "1"};
        QTest::newRow("whole pesos, odd") << "2.50, 1.00" << "#,##0" << "sum" << QStringList{"4", "2", "1"};
        // "#" places print only when they are not trailing zeros: a dose of 5/60 keeps its four places
        QTest::newRow("optional places") << "0.5, 0.083333, 2" << "#,##0.####" << "sum" << QStringList{"2.5833", "0.5", "0.0833", "2"};
        QTest::newRow("optional after required") << "1.5, 0.125" << "0.0#" << "sum" << QStringList{"1.62", "1.5", "0.12"};
        // The average rounds once from the exact sum, not from the rounded total.
        QTest::newRow("average of half centavos") << "0.005, 0.005, 0.005" << "#,##0.00" << "avg"
                                                  << QStringList{"0.00", "0.00", "0.00", "0.00"};
        // 0.31 over 3 is 0.1033, which rounds to 0.10.
        QTest::newRow("average of thirds") << "0.10, 0.10, 0.11" << "#,##0.00" << "avg"
                                           << QStringList{"0.10", "0.10", "0.10", "0.11"};
    }
    void amountTotalsRoundOnceHalfToEven()
    {
        QFETCH(QString, amounts);
        QFETCH(QString, format);
        QFETCH(QString, total);
        QFETCH(QStringList, printed);
        TestDatabase t;
        QTemporaryDir dir;
        QStringList rows;
        // Each amount becomes one VALUES row, giving for example (0.005),(0.010).
        for (const QString &a : amounts.split(QStringLiteral(", ")))
            rows << QStringLiteral("(%1)").arg(a);
        auto r = report::Report::open(writeReport(dir, QStringLiteral("Amounts.rpt"), QStringLiteral(
            "[query]\nSELECT column1 AS Amount FROM (VALUES %1) AS v\n[columns]\nAmount | Amount | 10 | right | %2 | %3\n")
            .arg(rows.join(u','), format, total)));
        r->logOn(t.conn());
        const auto doc = r->render();
        const QStringList texts = doc->pageTexts(0);
        // Here the total row is labelled Total and has one cell. The lines follow the first Amount
        // text, the column heading, in query order.
        QCOMPARE(lastTotalRow(*doc, QStringLiteral("Total"), 1), printed.mid(0, 1));
        const qsizetype heading = texts.indexOf(QStringLiteral("Amount"));
        QVERIFY(heading >= 0);
        QCOMPARE(texts.mid(heading + 1, printed.size() - 1), printed.mid(1));
    }

    // "{include NAME}" takes the reading of a file beside the report, its parameters bound as
    // the report's own; a name not found there is a mistake of the report file.
    void aQueryIncludesASharedReading()
    {
        TestDatabase t;
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kDay, QTime(9, 0)), QStringLiteral("FIRST"));
        addLog(t.conn(), QStringLiteral("N002"), QDateTime(kDay, QTime(10, 0)), QStringLiteral("SECOND"));
        QTemporaryDir dir;
        writeReport(dir, QStringLiteral("Logs.SQL"), QStringLiteral(
            "-- the station's logs\n# of one nurse\nSELECT Remarks, UserID FROM STATION.tbStationLogs WHERE UserID = :User\n"));
        // The include is named logs.sql while the file is Logs.SQL, so the lookup must ignore
        // case. The shared file also opens with -- and # comment lines.
        const QString head = QStringLiteral("[parameters]\nUser = text\n[query]\nSELECT L.Remarks FROM ({include %1}) L\n[columns]\nRemarks\n");
        auto r = report::Report::open(writeReport(dir, QStringLiteral("Shared.rpt"), head.arg(QStringLiteral("logs.sql"))));
        r->logOn(t.conn());
        // The included reading's :User is bound from the report's own parameter, so only N002's
        // row prints.
        r->setParameterValues({QStringLiteral("N002")});
        const QStringList texts = allTexts(*r->render());
        QVERIFY(texts.contains(QStringLiteral("SECOND")));
        QVERIFY(!texts.contains(QStringLiteral("FIRST")));
        try {
            // A missing include is reported when the report is opened, before any render.
            report::Report::open(writeReport(dir, QStringLiteral("Missing.rpt"), head.arg(QStringLiteral("None.sql"))));
            QFAIL("no error");
        } catch (const report::ReportError &e) {
            QVERIFY2(e.description().contains(QStringLiteral("includes None.sql")), qPrintable(e.description()));
        }
    }

    // A report file is parsed once a run, and anew once it, or a reading it includes, is
    // written again: even to the same length, within the same moment.
    void aRewrittenReportFileIsReadAgain()
    {
        TestDatabase t;
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kDay, QTime(9, 0)), QStringLiteral("FIRST"));
        addLog(t.conn(), QStringLiteral("N002"), QDateTime(kDay, QTime(10, 0)), QStringLiteral("SECOND"));
        QTemporaryDir dir;
        // The two readings differ only in N001 versus N002, so rewriting the shared file keeps its
        // length.
        const QString reading = QStringLiteral("SELECT Remarks FROM STATION.tbStationLogs WHERE UserID = '%1'\n");
        writeReport(dir, QStringLiteral("Logs.SQL"), reading.arg(QStringLiteral("N001")));
        const QString text = QStringLiteral("[report]\ntitle = %1\n[query]\nSELECT L.Remarks FROM ({include logs.sql}) L\n[columns]\nRemarks\n");
        const QString file = writeReport(dir, QStringLiteral("Again.rpt"), text.arg(QStringLiteral("One")));
        auto rendered = [&] {
            auto r = report::Report::open(file);
            r->logOn(t.conn());
            return std::pair{r->title(), allTexts(*r->render())};
        };
        // Opened twice unchanged, the report keeps the title One.
        QCOMPARE(rendered().first, QStringLiteral("One"));
        QCOMPARE(rendered().first, QStringLiteral("One"));
        // One and Two are both three letters, so the rewritten report file is the same length as
        // before, yet the new title must be seen.
        writeReport(dir, QStringLiteral("Again.rpt"), text.arg(QStringLiteral("Two")));
        QCOMPARE(rendered().first, QStringLiteral("Two"));
        QVERIFY(rendered().second.contains(QStringLiteral("FIRST")));
        writeReport(dir, QStringLiteral("Logs.SQL"), reading.arg(QStringLiteral("N002")));
        const QStringList texts = rendered().second;
        QVERIFY(texts.contains(QStringLiteral("SECOND")));
        QVERIFY(!texts.contains(QStringLiteral("FIRST")));
    }

    // A "#" after the point is a decimal printed unless it is a trailing zero; a "0" always.
    void numberPicturesWithOptionalDecimals_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("printed");
        // 0.083333 is cut to four places as 0.0833, and text holding the same number prints the
        // same way.
        QTest::newRow("a twelfth, four places") << QVariant(0.083333) << "#,##0.####" << "0.0833";
        QTest::newRow("a twelfth as text") << QVariant(QStringLiteral("0.083333")) << "#,##0.####" << "0.0833";
        QTest::newRow("whole: no point") << QVariant(2) << "#,##0.####" << "2";
        QTest::newRow("half: one place") << QVariant(1.5) << "0.####" << "1.5";
        QTest::newRow("rounded at the fourth, grouped") << QVariant(1234.56785) << "#,##0.####" << "1,234.5678";
        // In 0.0#, the required place stays even when it is zero, while the optional place drops.
        QTest::newRow("required places stay") << QVariant(2) << "0.0#" << "2.0";
        QTest::newRow("fixed places unchanged") << QVariant(2) << "#,##0.00" << "2.00";
    }
    void numberPicturesWithOptionalDecimals()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, printed);
        QCOMPARE(report::formatValue(value, format), printed);
    }

    // A column whose word is wider than its share is widened to it, the others giving up the
    // width, so every word prints whole on a line of its own or beside others; an optional
    // column no row fills is left out with its heading.
    void wordsWrapWholeAndEmptyOptionalColumnsGo()
    {
        TestDatabase t;
        QTemporaryDir dir;
        // This word is far wider than the 3-unit Narrow column, so that column must widen and must
        // not break the word.
        const QString word = QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis");
        auto r = report::Report::open(writeReport(dir, QStringLiteral("Words.rpt"), QStringLiteral(
            "[query]\nSELECT '%1' AS Narrow, 'fed well and slept through the night after the second feeding' AS Wide, "
            "'' AS Spare\n"
            "[columns]\nNarrow | Narrow | 3\nWide | Wide | 30\nSpare | Spare Column | 10 | | | | optional\n").arg(word)));
        r->logOn(t.conn());
        const QStringList lines = r->render()->pageLines(0);
        QVERIFY2(lines.contains(word), qPrintable(lines.join(u'\n')));
        QVERIFY(!lines.contains(QStringLiteral("Spare Column")));
        // the wide column wraps between its words, each line made of whole words
        const QStringList words = QStringLiteral("fed well and slept through the night after the second feeding").split(u' ');
        const qsizetype first = lines.indexOf(word) + 1;
        QString rejoined;
        // The lines after the long word, up to the footer starting with Printed, are the wide
        // column's wrapped text. Joined with single spaces they must give back the words in order,
        // which fails if any word was split.
        for (qsizetype i = first; i < lines.size() && !lines[i].startsWith(QLatin1String("Printed")); ++i)
            rejoined += (rejoined.isEmpty() ? QString() : QStringLiteral(" ")) + lines[i];
        QCOMPARE(rejoined.split(u' '), words);
    }

    // A date and its time print on one line: the column is widened to them as to one word.
    void aDateKeepsItsTimeOnItsLine_data()
    {
        QTest::addColumn<QString>("taken");
        QTest::newRow("time of day") << "12/14/2026 10:15 AM";
        QTest::newRow("with seconds") << "12/14/2026 10:15:30 PM";
        // Stored form: the year comes first and the time is in 24-hour form.
        QTest::newRow("stored form") << "2026-12-14 22:15";
    }
    void aDateKeepsItsTimeOnItsLine()
    {
        QFETCH(QString, taken);
        TestDatabase t;
        QTemporaryDir dir;
        // The Date column is only 3 wide, so it has to widen to hold the date and time together.
        auto r = report::Report::open(writeReport(dir, QStringLiteral("Taken.rpt"), QStringLiteral(
            "[query]\nSELECT 'Chest x-ray' AS Exam, '%1' AS Taken, 'fed well and slept through the night' AS Wide\n"
            "[columns]\nExam | Exam | 10\nTaken | Date | 3\nWide | Wide | 60\n").arg(taken)));
        r->logOn(t.conn());
        const QStringList lines = r->render()->pageLines(0);
        QVERIFY2(lines.contains(taken), qPrintable(lines.join(u'\n')));
    }

    void faultsOfAReportReachTheCaller_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("logOn");
        QTest::addColumn<QString>("expected"); // empty: a database error
        const QString head = QStringLiteral("[report]\ntitle = T\n[parameters]\nS = text\n");
        QTest::newRow("column the query lacks")
            << head + "[query]\nSELECT Remarks FROM STATION.tbStationLogs\n[columns]\nNurse | Nurse" << true << "prints the field Nurse";
        QTest::newRow("SQL the server refuses")
            << head + "[query]\nSELECT Nothing FROM STATION.tbNoSuchTable\n[columns]\nNothing" << true << "";
        // Without logOn, render must fail with a ReportError saying so, not a database error.
        QTest::newRow("never logged on")
            << head + "[query]\nSELECT Remarks FROM STATION.tbStationLogs\n[columns]\nRemarks" << false << "not logged on";
    }
    void faultsOfAReportReachTheCaller()
    {
        QFETCH(QString, text);
        QFETCH(bool, logOn);
        QFETCH(QString, expected);
        TestDatabase t;
        QTemporaryDir dir;
        auto r = report::Report::open(writeReport(dir, QStringLiteral("Faulty.rpt"), text));
        if (logOn)
            r->logOn(t.conn());
        // A database error passes through render as DbError, unlike the report's own faults, which
        // arrive as ReportError.
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(db::DbError, r->render());
            return;
        }
        try {
            r->render();
            QFAIL("no error");
        } catch (const report::ReportError &e) {
            QVERIFY2(e.description().contains(expected), qPrintable(e.description()));
        }
    }

    // The page as the file gives it: a size written wide keeps its width whichever way the file
    // turns it; an upright size turns for landscape.
    void pagesLieAsWritten_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QSizeF>("mm");
        // A size written wider than high stays wide even when portrait is asked for. A4, written
        // upright, turns for landscape.
        QTest::newRow("wristband") << "210 x 60 mm" << "landscape" << QSizeF(210, 60);
        QTest::newRow("wide, upright asked") << "210 x 60 mm" << "portrait" << QSizeF(210, 60);
        QTest::newRow("slip") << "210 x 140 mm" << "portrait" << QSizeF(210, 140);
        QTest::newRow("A4 landscape") << "A4" << "landscape" << QSizeF(297, 210);
        QTest::newRow("A4") << "A4" << "portrait" << QSizeF(210, 297);
    }
    void pagesLieAsWritten()
    {
        QFETCH(QString, page);
        QFETCH(QString, orientation);
        QFETCH(QSizeF, mm);
        QTemporaryDir dir;
        auto r = report::Report::open(writeReport(dir, QStringLiteral("Band.rpt"),
                                                  QStringLiteral("[report]\ntitle = Band\npage = %1\norientation = %2\n"
                                                                 "[query]\nSELECT '1260010001' AS IDNum\n[columns]\nIDNum | Admission No. | 14\n")
                                                      .arg(page, orientation)));
        TestDatabase t;
        r->logOn(t.conn());
        // The layout's full page is measured in millimetres, with up to 1 mm of slack for unit
        // conversion.
        const QSizeF laid = r->render()->pageLayout().fullRect(QPageLayout::Millimeter).size();
        QVERIFY2(qAbs(laid.width() - mm.width()) < 1 && qAbs(laid.height() - mm.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(laid.width()).arg(laid.height())));
        QVERIFY(allTexts(*r->render()).contains(QStringLiteral("1260010001")));
        // the printed file's page too, in points
        const QString pdf = dir.filePath(QStringLiteral("band.pdf"));
        r->printToPdf(pdf);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // MediaBox gives the PDF page in points. Multiplying by 25.4/72 turns them into
        // millimetres: 210 mm is about 595.3 points.
        const QRegularExpressionMatch box = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                                                .match(QString::fromLatin1(f.readAll()));
        QVERIFY(box.hasMatch());
        QVERIFY2(qAbs(box.captured(1).toDouble() * 25.4 / 72 - mm.width()) < 1, qPrintable(box.captured(0)));
    }

    void pdfAndWorkbookHoldTheRows()
    {
        TestDatabase t;
        // The remark's & and angle brackets show how they are escaped in the workbook XML.
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kDay, QTime(8, 30)), QStringLiteral("Fed 30 ml & burped <ok>"));
        addLog(t.conn(), QStringLiteral("N002"), QDateTime(kDay, QTime(9, 15)), QStringLiteral("Bathed"));
        auto r = report::Report::open(stationActivity());
        r->setHospitalName(QStringLiteral("Saint Brigid Hospital"));
        r->logOn(t.conn());
        r->setParameterValues({QStringLiteral("NIC"), kDay, kDay});
        QTemporaryDir dir;

        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        r->printToPdf(pdf);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Page objects are counted as /Type /Page followed by a newline, carriage return or space,
        // so /Type /Pages is not counted.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
                 qsizetype(r->render()->pageCount()));

        const QString xlsx = dir.filePath(QStringLiteral("out.xlsx"));
        r->exportToExcel(xlsx);
        const QByteArray strings = unzip(xlsx, QStringLiteral("xl/sharedStrings.xml"));
        // &amp; and &lt; are the escaped forms of the remark's & and < in the shared strings.
        for (const char *s : {"Station Activity", "Saint Brigid Hospital", "DateFrom", "03/05/2024", "Remarks",
                              "Fed 30 ml &amp; burped &lt;ok&gt;", "Bathed", "N001", "Entries per nurse"})
            QVERIFY2(strings.contains(s), s);
        const QByteArray sheet = unzip(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
        QCOMPARE(sheet.count("<row "), 1 + 1 + 3 + 1 + 2); // title, hospital, 3 parameters, headings, 2 rows
        QVERIFY(!unzip(xlsx, QStringLiteral("xl/worksheets/sheet2.xml")).isEmpty()); // the subreport's sheet
    }
};

// NURSERY_TEST comes from the test registry header; the moc include below compiles this class's
// Q_OBJECT code.
NURSERY_TEST(ReportEngineTest)
#include "ReportEngineTest.moc"
