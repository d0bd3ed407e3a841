#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "server/Rows.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using testsupport::TestDatabase;

namespace {

const QDate kDay(2024, 3, 5);

// The test report beside this test program.
QString stationActivity()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/Station_Activity.RPT");
}

void addLog(db::Connection &c, const QString &user, const QDateTime &when, const QString &remarks,
            const QString &station = QStringLiteral("NIC"))
{
    server::insertRow(c, "STATION.tbStationLogs", {{"Idnum", QStringLiteral("126001")}, {"Transdate", when},
                                                   {"Remarks", remarks}, {"UserID", user}, {"StationID", station}});
}

QString writeReport(const QTemporaryDir &dir, const QString &name, const QString &text)
{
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

QByteArray unzip(const QString &file, const QString &member)
{
    QProcess p;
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
    }
    void mistakesInAFileNameTheLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        try {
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
        QTest::newRow("date and time") << 1 << QVariant(QDateTime(kDay, QTime(23, 59))) << QVariant(kDay);
        QTest::newRow("ISO text") << 1 << QVariant(QStringLiteral("2024-03-05")) << QVariant(kDay);
        QTest::newRow("regional text is refused") << 1 << QVariant(QStringLiteral("03/05/2024")) << QVariant();
        QTest::newRow("empty text: no value") << 1 << QVariant(QString()) << QVariant(QString("none"));
        QTest::newRow("date into text field: ISO") << 0 << QVariant(kDay) << QVariant(QStringLiteral("2024-03-05"));
    }
    void parameterValuesTakeTheFieldType()
    {
        QFETCH(int, field);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        auto r = report::Report::open(stationActivity());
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
        for (int i = 1; i <= 150; ++i)
            addLog(t.conn(), QStringLiteral("N001"), QDateTime(kDay, QTime(0, 0).addSecs(i * 60)),
                   QStringLiteral("R%1").arg(i, 3, 10, QChar(u'0')));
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
        QVERIFY(all.contains(QStringLiteral("03/05/2024 12:01 AM")));
        QVERIFY(all.contains(QStringLiteral("Entries of N001: 150")));
        QVERIFY(all.contains(QStringLiteral("Entries of N002: 1")));
        QVERIFY(all.contains(QStringLiteral("Entries per nurse")));
        QVERIFY(all.contains(QStringLiteral("152"))); // the subreport's total counts every NIC row
        QVERIFY(!all.contains(QStringLiteral("next day")));

        QCOMPARE(doc->groupTree().size(), 2);
        QCOMPARE(doc->groupTree()[0].text, QStringLiteral("Nurse N001"));
        QCOMPARE(doc->groupTree()[0].page, 0);
        const auto &second = doc->groupTree()[1];
        QCOMPARE(second.text, QStringLiteral("Nurse N002"));
        QVERIFY(doc->pageTexts(second.page).contains(QStringLiteral("R151")));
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

    void pdfAndWorkbookHoldTheRows()
    {
        TestDatabase t;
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
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
                 qsizetype(r->render()->pageCount()));

        const QString xlsx = dir.filePath(QStringLiteral("out.xlsx"));
        r->exportToExcel(xlsx);
        const QByteArray strings = unzip(xlsx, QStringLiteral("xl/sharedStrings.xml"));
        for (const char *s : {"Station Activity", "Saint Brigid Hospital", "DateFrom", "03/05/2024", "Remarks",
                              "Fed 30 ml &amp; burped &lt;ok&gt;", "Bathed", "N001", "Entries per nurse"})
            QVERIFY2(strings.contains(s), s);
        const QByteArray sheet = unzip(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
        QCOMPARE(sheet.count("<row "), 1 + 1 + 3 + 1 + 2); // title, hospital, 3 parameters, headings, 2 rows
        QVERIFY(!unzip(xlsx, QStringLiteral("xl/worksheets/sheet2.xml")).isEmpty()); // the subreport's sheet
    }
};

NURSERY_TEST(ReportEngineTest)
#include "ReportEngineTest.moc"
