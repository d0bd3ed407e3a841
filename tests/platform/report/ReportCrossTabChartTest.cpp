#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "server/Rows.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using testsupport::TestDatabase;

namespace {

const QDate kFirst(2024, 3, 1);

void addLog(db::Connection &c, const QString &user, const QDateTime &when, const QString &remarks)
{
    server::insertRow(c, "STATION.tbStationLogs", {{"Idnum", QStringLiteral("126001")}, {"Transdate", when},
                                                   {"Remarks", remarks}, {"UserID", user}, {"StationID", QStringLiteral("NIC")}});
}

std::shared_ptr<report::Report> openReport(const QTemporaryDir &dir, const QString &text, db::Connection &c)
{
    const QString path = dir.filePath(QStringLiteral("Test.rpt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    f.close();
    auto r = report::Report::open(path);
    r->logOn(c);
    return r;
}

QStringList allTexts(const report::ReportDocument &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        out += doc.pageTexts(p);
    return out;
}

// A4 upright with 10 mm margins: 190 mm, of which the nurse column takes 30, so the 20 mm
// day columns come eight to a band.
const char *kCrossTab =
    "[report]\npage = A4\nmargins = 10\n"
    "[query]\nSELECT UserID, Transdate, Remarks FROM STATION.tbStationLogs ORDER BY UserID, Remarks DESC\n"
    "[columns]\nUserID | Nurse | 30\n"
    "[crosstab]\nacross = Transdate\nformat = MM/dd\nwidth = 20\nvalue = Remarks\n";

// The centres of the chart's point marks, left to right, on page 0 drawn at 100 dots an inch.
QList<QPointF> markCentres(const report::ReportDocument &doc)
{
    const QSizeF points = doc.pageLayout().fullRectPoints().size();
    QImage image((points * 100 / 72).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(100 / report::kUnitsPerInch, 100 / report::kUnitsPerInch);
    doc.paintPage(p, 0);
    p.end();
    QList<QPoint> red;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                red << QPoint(x, y);
        }
    QList<QPointF> centres;
    QList<int> counts;
    int lastX = -100;
    for (const QPoint &pt : red) { // columns in order: a gap of a few pixels starts a new mark
        if (pt.x() - lastX > 3) {
            centres << QPointF();
            counts << 0;
        }
        lastX = pt.x();
        centres.last() += pt;
        ++counts.last();
    }
    for (int i = 0; i < centres.size(); ++i)
        centres[i] /= counts[i];
    return centres;
}

} // namespace

class ReportCrossTabChartTest : public QObject {
    Q_OBJECT
private slots:
    // 60 days of two nurses, the query not in date order: eight bands of days in date order,
    // the nurse repeated on each, every entry printed once and a day's two entries joined.
    void crossTabOver60DaysSplitsIntoBands()
    {
        TestDatabase t;
        QStringList entries;
        for (int day = 0; day < 60; ++day)
            for (const char *nurse : {"N001", "N002"}) {
                const QString text = QStringLiteral("%1-%2").arg(QLatin1String(nurse)).arg(day, 2, 10, QLatin1Char('0'));
                addLog(t.conn(), QLatin1String(nurse), QDateTime(kFirst.addDays(day), QTime(8, 0)), text);
                entries << text;
            }
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kFirst.addDays(5), QTime(6, 0)), QStringLiteral("N001-05b"));
        QTemporaryDir dir;
        const auto doc = openReport(dir, QLatin1String(kCrossTab), t.conn())->render();
        const QStringList texts = allTexts(*doc);

        QCOMPARE(int(texts.count(QStringLiteral("N001"))), 8);
        QCOMPARE(int(texts.count(QStringLiteral("N002"))), 8);
        for (const QString &e : entries)
            if (e != QStringLiteral("N001-05"))
                QVERIFY2(texts.count(e) == 1, qPrintable(e));
        // the later text first, as the query gives them
        QCOMPARE(int(texts.count(QStringLiteral("N001-05b, N001-05"))), 1);
        QStringList days;
        for (const QString &s : texts)
            if (s.size() == 5 && s[2] == u'/' && !days.contains(s))
                days << s;
        QCOMPARE(days.size(), 60);
        for (int i = 0; i < 60; ++i)
            QCOMPARE(days[i], kFirst.addDays(i).toString(QStringLiteral("MM/dd")));
        // within a band, a nurse's row carries that band's days only
        const qsizetype band2 = texts.indexOf(QStringLiteral("03/09"));
        QCOMPARE(texts.mid(band2 + 8, 9), (QStringList{"N001", "N001-08", "N001-09", "N001-10", "N001-11", "N001-12",
                                                      "N001-13", "N001-14", "N001-15"}));
    }

    // Rows are the distinct values of the columns under their groups; a cell with no value is
    // empty; the spreadsheet gets every day in one table.
    void crossTabRowsGroupsAndExport()
    {
        TestDatabase t;
        addLog(t.conn(), QStringLiteral("N002"), QDateTime(kFirst, QTime(8, 0)), QStringLiteral("B1"));
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kFirst.addDays(1), QTime(8, 0)), QStringLiteral("A2"));
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kFirst, QTime(9, 0)), QStringLiteral("A1"));
        QTemporaryDir dir;
        const auto doc = openReport(dir, QStringLiteral(
            "[query]\nSELECT StationID, UserID, Transdate, Remarks FROM STATION.tbStationLogs ORDER BY UserID, Transdate\n"
            "[group]\nfield = StationID\nheading = Station {StationID}\n"
            "[columns]\nUserID | Nurse | 30\n"
            "[crosstab]\nacross = Transdate\nformat = MM/dd\nvalue = Remarks\n"), t.conn())->render();
        const QStringList texts = doc->pageTexts(0);
        QCOMPARE(texts.mid(texts.indexOf(QStringLiteral("Nurse")), 9),
                 (QStringList{"Nurse", "03/01", "03/02", "Station NIC", "N001", "A1", "A2", "N002", "B1"}));
        QCOMPARE(doc->groupTree().size(), 1);
        const auto &table = doc->tables().front();
        QCOMPARE(table.columns.size(), 3);
        QCOMPARE(table.values.size(), size_t(2));
        QCOMPARE(table.values[1], (QVariantList{"N002", "B1", ""}));
    }

    // A day column narrower than a result's word widens to it; a result of several words
    // wraps between them; the other days keep their width.
    void crossTabColumnsWidenToTheirWords()
    {
        TestDatabase t;
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kFirst, QTime(8, 0)), QStringLiteral("Nonreactive"));
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kFirst.addDays(1), QTime(8, 0)), QStringLiteral("weakly reactive at dilution"));
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kFirst.addDays(2), QTime(8, 0)), QStringLiteral("5"));
        QTemporaryDir dir;
        const auto doc = openReport(dir, QString::fromLatin1(kCrossTab).replace(QStringLiteral("width = 20"), QStringLiteral("width = 8")),
                                    t.conn())->render();
        const QStringList lines = doc->pageLines(0);
        QVERIFY2(lines.contains(QStringLiteral("Nonreactive")), qPrintable(lines.join(u'\n')));
        for (const char *word : {"weakly", "reactive", "dilution"})
            QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("(^| )%1( |$)").arg(QLatin1String(word)))).size() == 1, word);
        QCOMPARE(doc->pageCount(), 1);
    }

    // Two days beside the nurse take 70 of the page's 190 mm: the band spreads over the page,
    // so a result that would wrap in its 20 mm prints on one line.
    void aNarrowBandSpreadsOverThePage()
    {
        TestDatabase t;
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kFirst, QTime(8, 0)), QStringLiteral("weakly reactive at dilution"));
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kFirst.addDays(1), QTime(8, 0)), QStringLiteral("Nonreactive"));
        QTemporaryDir dir;
        const QStringList lines = openReport(dir, QString::fromLatin1(kCrossTab), t.conn())->render()->pageLines(0);
        QVERIFY2(lines.contains(QStringLiteral("weakly reactive at dilution")), qPrintable(lines.join(u'\n')));
    }

    // A subreport whose rows are none prints nothing, not even its title; one with rows does.
    void anEmptySubreportIsLeftOut_data()
    {
        QTest::addColumn<QString>("nurse");
        QTest::addColumn<bool>("printed");
        QTest::newRow("with rows") << "N001" << true;
        QTest::newRow("without") << "N999" << false;
    }
    void anEmptySubreportIsLeftOut()
    {
        QFETCH(QString, nurse);
        QFETCH(bool, printed);
        TestDatabase t;
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kFirst, QTime(8, 0)), QStringLiteral("A1"));
        QTemporaryDir dir;
        auto r = openReport(dir, QString::fromLatin1(kCrossTab) + QStringLiteral(
            "[subreport History]\ntitle = Historical Results\n[parameters]\nNurse = text\n"
            "[query]\nSELECT UserID, Transdate, Remarks FROM STATION.tbStationLogs WHERE UserID = :Nurse\n"
            "[columns]\nUserID | Nurse | 30\n"
            "[crosstab]\nacross = Transdate\nformat = MM/dd\nwidth = 20\nvalue = Remarks\n"), t.conn());
        r->subreport(QStringLiteral("History")).setParameterValues({nurse});
        const QStringList texts = allTexts(*r->render());
        QCOMPARE(texts.contains(QStringLiteral("Historical Results")), printed);
        QCOMPARE(texts.count(QStringLiteral("Nurse")), printed ? 2 : 1);
    }

    // Columns wider than the page leave no room for a day: the report says so.
    void crossTabWithoutRoomFails()
    {
        TestDatabase t;
        addLog(t.conn(), QStringLiteral("N001"), QDateTime(kFirst, QTime(8, 0)), QStringLiteral("A1"));
        QTemporaryDir dir;
        auto r = openReport(dir, QString::fromLatin1(kCrossTab).replace(QStringLiteral("| 30"), QStringLiteral("| 180")), t.conn());
        try {
            r->render();
            QFAIL("no error");
        } catch (const report::ReportError &e) {
            QVERIFY2(e.description().contains(QStringLiteral("no room")), qPrintable(e.description()));
        }
    }

    // One mark per numeric row at its date and value; a text result is left out.
    void chartDrawsThePointsOfTheRows()
    {
        TestDatabase t;
        const QList<std::pair<int, QString>> rows = {{0, "10"}, {1, "30"}, {2, "Positive"}, {3, "20"}};
        for (const auto &[day, value] : rows)
            addLog(t.conn(), QStringLiteral("N001"), QDateTime(kFirst.addDays(day), QTime(8, 0)), value);
        QTemporaryDir dir;
        const auto doc = openReport(dir, QStringLiteral(
            "[report]\npage = A4\n"
            "[query]\nSELECT Transdate, Remarks FROM STATION.tbStationLogs ORDER BY Remarks\n"
            "[chart]\nx = Transdate\ny = Remarks\ntitle = Trend\nheight = 100\n"), t.conn())->render();
        QVERIFY(doc->pageTexts(0).contains(QStringLiteral("Trend")));
        const QList<QPointF> marks = markCentres(*doc);
        QCOMPARE(marks.size(), 3);
        // x by the days (0, 1, 3), y by the values (10, 30, 20); image y grows downwards
        const double dayWidth = marks[1].x() - marks[0].x();
        QVERIFY(dayWidth > 20);
        QVERIFY2(std::abs((marks[2].x() - marks[0].x()) / dayWidth - 3) < 0.05, qPrintable(QString::number(marks[2].x())));
        const double tenUnits = marks[0].y() - marks[2].y();
        QVERIFY(tenUnits > 10);
        QVERIFY(std::abs((marks[0].y() - marks[1].y()) / tenUnits - 2) < 0.05);
    }
};

NURSERY_TEST(ReportCrossTabChartTest)
#include "ReportCrossTabChartTest.moc"
