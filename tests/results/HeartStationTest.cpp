/*
 * Tests the chart's heart station page on the demo hospital through HeartFixture: how its list is
 * loaded, how a row click fills the labels and turns "View" on, and which report files, captions
 * and values "View" opens for each form type, a package and a failing report. It also tests how a
 * double-click writes a row's reading into the ECG or pulmonary report table. heartResult adds
 * rows for other admissions. joined() and captions() flatten what the fixture's report recorder
 * saw. reportRow() reads back what the double-click wrote. Cases are data-driven, and the grid's
 * form and kind cells are overwritten after a click to choose the path.
 */
#include "foundation/Globals.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "HeartFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

using testsupport::HeartFixture;

namespace {

// The names the page shows for doctors D002 and D004, the attending doctor and cardiologist that
// heartResult writes.
const QString kAttending = QStringLiteral("BELTRAN, RICARDO UY");
const QString kCardiologist = QStringLiteral("FERNANDEZ, ANTONIO CHUA");

// A heart station result of another admission, by the demo's doctors.
void heartResult(db::Connection &c, const QString &idNum, const QVariant &request, const char *form, int hour)
{
    // Rows share exam HS01 and one fixed day, so `hour` sets their order in the list.
    server::insertRow(c, "STATION.tbHeartResult",
                      {{"RequestNum", request}, {"IDNum", idNum}, {"ExamID", "HS01"}, {"FormType", form},
                       {"TransDate", QDateTime(QDate(2026, 11, 30), QTime(hour, 0))}, {"AttendingDoctor", "D002"},
                       {"Cardiologist", "D004"}});
}

// Joins each report call's values with '|'. A null value becomes an empty text, so {"HS-0301"}
// gives "HS-0301", and two values give "a|b".
QStringList joined(const QList<QVariantList> &lists)
{
    QStringList out;
    for (const QVariantList &values : lists) {
        QStringList texts;
        for (const QVariant &v : values)
            texts << v.toString();
        out << texts.join(u'|');
    }
    return out;
}

// Report window captions in the order they were shown.
QStringList captions(const testsupport::RecordedReports &r)
{
    QStringList out;
    for (const auto &s : r.shown)
        out << s.caption;
    return out;
}

// Reads only the table's first row, its first `columns` columns by position. An empty table gives
// an empty list, so an empty expectation means nothing was written.
QStringList reportRow(db::Connection &c, const QString &table, int columns)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT * FROM ") + table);
    QStringList out;
    if (rs.IsEOF())
        return out;
    for (int i = 0; i < columns; ++i)
        out << rs[i].text();
    return out;
}

} // namespace

class HeartStationTest : public QObject {
    Q_OBJECT
private slots:
    // The list in the procedure's order, one empty row and the grid off without results; a
    // first result without a number keeps its row; blanks after a value stay.
    void list_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("forms");
        // No results: a single row with empty cells, and the grid disabled.
        QTest::newRow("none") << "126001" << QStringList{""} << QStringList{""};
        QTest::newRow("demo baby") << "126005"
                                   << QStringList{"HS-0301", "HS-0302", "HS-0303", "HS-0304", "HS-0305", "HS-0306", "HS-0307", "HS-0310"}
                                   << QStringList{"A", "C", "D", "G", "I", "J", "N", ""};
        // Trailing blanks in "HS-9001  " and "I " survive the load unchanged.
        QTest::newRow("one, blanks kept") << "126002" << QStringList{"HS-9001  "} << QStringList{"I "};
        // Ordered by hour. The null request at 8:00 comes first as an empty cell.
        QTest::newRow("first without number") << "126003" << QStringList{"", "HS-9102", "HS-9103"} << QStringList{"B", "C", "D"};
    }
    void list()
    {
        QFETCH(QString, idNum);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, forms);
        HeartFixture f;
        // All four rows are inserted in every case; each case reads only its own admission.
        heartResult(f.conn(), QStringLiteral("126002"), QStringLiteral("HS-9001  "), "I ", 8);
        heartResult(f.conn(), QStringLiteral("126003"), QString(), "B", 8);
        heartResult(f.conn(), QStringLiteral("126003"), QStringLiteral("HS-9102"), "C", 9);
        heartResult(f.conn(), QStringLiteral("126003"), QStringLiteral("HS-9103"), "D", 10);
        f.txtId->setText(idNum);
        f.heart->Get_HeartResults();
        ui::FlexGrid &grid = *f.heart->mshflexHeart;
        QCOMPARE(grid.Cols(), 9);
        QCOMPARE(HeartFixture::column(grid, 1), requests);
        QCOMPARE(HeartFixture::column(grid, 5), forms);
        QCOMPARE(grid.isEnabled(), idNum != QLatin1String("126001"));
        // Column 8 holds the kind letter, which the load leaves empty on every row.
        for (const QString &kind : HeartFixture::column(grid, 8))
            QVERIFY(kind.isEmpty());
        // Only the single-row admission is clicked. Its padded request reaches label 6 unchanged,
        // and D004's name reaches label 11.
        if (idNum == QLatin1String("126002")) {
            f.clickHeart(requests[0]);
            QCOMPARE(f.heart->lblHEart[6]->text(), requests[0]);
            QCOMPARE(f.heart->lblHEart[11]->text(), kCardiologist);
        }
    }

    // A click shows the row's values and turns "View" on; "Refresh" reloads, empties them
    // and turns "View" off.
    void rowClickThenRefresh()
    {
        HeartFixture f;
        f.heart->Get_HeartResults();
        f.clickHeart(QStringLiteral("HS-0302"));
        const ui::FlexGrid &grid = *f.heart->mshflexHeart;
        const int r = f.heartRow(QStringLiteral("HS-0302"));
        // Label index to grid column pairs, so label 6 shows column 1, the request, and label 10
        // shows column 6, the attending doctor.
        const std::pair<int, int> labelOfColumn[] = {{6, 1}, {7, 3}, {8, 4}, {9, 2}, {10, 6}, {11, 7}};
        for (const auto &[label, col] : labelOfColumn)
            QCOMPARE(f.heart->lblHEart[label]->text(), grid.TextMatrix(r, col));
        QCOMPARE(f.heart->lblHEart[10]->text(), kAttending);
        QVERIFY(f.heart->cmdExitResultE[2]->isEnabled());
        // Deleting the first demo row lets the refresh prove it reloaded, because HS-0302 then
        // comes first.
        f.conn().Execute(QStringLiteral("DELETE FROM STATION.tbHeartResult WHERE RequestNum = 'HS-0301'"));
        f.heart->cmdExitResultE[1]->click();
        QCOMPARE(HeartFixture::column(grid, 1).first(), QStringLiteral("HS-0302"));
        QVERIFY(f.heart->lblHEart[6]->text().isEmpty());
        QVERIFY(!f.heart->cmdExitResultE[2]->isEnabled());
    }

    // "View" by the row's form type, compared exactly: the files, captions and values in
    // order; "View" off afterwards, also when nothing printed.
    void viewByFormType_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("values");
        const QString r = QStringLiteral("HS-0301");
        // The fifteen echo values expected for a single form "A" exam. The address keeps its
        // leading blank, and the request is both the second and the last value.
        const QString echo = QStringList{QStringLiteral(" 123 Rizal Avenue"), r, QStringLiteral("NAVARRO, BABY BOY LIM"),
                                         QStringLiteral("12 Mabini St., Pasig"), QStringLiteral("2 day(s)"), QStringLiteral("M"),
                                         kAttending, "", "", "", "", QStringLiteral("NICU-05"), "", "", r}
                                 .join(u'|');
        QTest::newRow("A") << "A" << "" << QStringList{"Exam_2DEcho_Adult.rpt"} << QStringList{"Echocardiographic Report"} << QStringList{echo};
        QTest::newRow("B") << "B" << "" << QStringList{"AbdominalAorta2.rpt"} << QStringList{"Abdominal Aorta Examination"} << QStringList{r};
        for (const char *letter : {"C", "F"})
            QTest::newRow(letter) << letter << "" << QStringList{"Carotid.rpt", "Carotid2.rpt"}
                                  << QStringList{"Carotid Examination", "Carotid Examination"} << QStringList{r, r};
        QTest::newRow("D") << "D" << "" << QStringList{"ArterialLower.rpt", "ArterialLower2.rpt"}
                           << QStringList{"Arterial Lower Evaluation", "Arterial Duplex Scan"} << QStringList{r, r};
        QTest::newRow("E") << "E" << "" << QStringList{"ArterialUpper.rpt", "ArterialUpper2.rpt"}
                           << QStringList{"Arterial Evaluation", "Arterial Duplex Scan"} << QStringList{r, r};
        // Form "G" picks RenalArtery1.rpt only when the client name is KORB.
        QTest::newRow("G") << "G" << "ALDEA" << QStringList{"RenalArtery.rpt"} << QStringList{"Renal Artery Duplex Scan"} << QStringList{r};
        QTest::newRow("G for KORB") << "G" << "KORB" << QStringList{"RenalArtery1.rpt"} << QStringList{"Renal Artery Duplex Scan"}
                                    << QStringList{r};
        for (const char *letter : {"H", "M"})
            QTest::newRow(letter) << letter << "" << QStringList{"Transcranial.rpt"} << QStringList{"Transcranial Ultrasonography"}
                                  << QStringList{r};
        QTest::newRow("I") << "I" << "" << QStringList{"ResultECG.rpt"} << QStringList{"ECG Examination"} << QStringList{r};
        QTest::newRow("J") << "J" << "" << QStringList{"Exam_Hemodynamic.rpt"} << QStringList{"Hemodynamic Cardiovascular Laboratory"}
                           << QStringList{QStringList{r, QStringLiteral("NAVARRO, BABY BOY LIM"), kAttending, kCardiologist}.join(u'|')};
        QTest::newRow("K") << "K" << "" << QStringList{"VenousUpper.rpt"} << QStringList{"Venous Upper Examination"} << QStringList{r};
        QTest::newRow("L") << "L" << "" << QStringList{"VenousLower.rpt"} << QStringList{"VenousLower"} << QStringList{r};
        // Form letters are compared exactly, so "N", "T", lowercase "c", a padded " C" and "Z"
        // print nothing.
        for (const char *nothing : {"N", "T", "c", " C", "Z"})
            QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QLatin1String(nothing))))
                << nothing << "" << QStringList{} << QStringList{} << QStringList{};
    }
    void viewByFormType()
    {
        QFETCH(QString, form);
        QFETCH(QString, client);
        QFETCH(QStringList, files);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, values);
        HeartFixture f;
        gClientName = client;
        f.heart->Get_HeartResults();
        f.clickHeart(QStringLiteral("HS-0301"));
        // Writes the case's form letter into the clicked row after the click, so "View" works from
        // that letter.
        results::HeartStationPage::ListColumns().setText(*f.heart->mshflexHeart, f.heartRow(QStringLiteral("HS-0301")), "Form", form);
        f.heart->cmdExitResultE[2]->click();
        QCOMPARE(f.reports.opened, files);
        QCOMPARE(::captions(f.reports), captions);
        QCOMPARE(joined(f.reports.values), values);
        // "View" is off afterwards even in the cases that printed nothing.
        QVERIFY(!f.heart->cmdExitResultE[2]->isEnabled());
    }

    // A package prints each exam by its trimmed form type and number, the echo with the
    // package's 11 values and the renal form as the plain one even for KORB.
    void packagePrintsEachExam()
    {
        HeartFixture f;
        gClientName = QStringLiteral("KORB");
        // A package member under HS-0310 with form "G". Under KORB it is still expected to print
        // as the plain RenalArtery.rpt.
        server::insertRow(f.conn(), "STATION.tbHeartResult",
                          {{"RequestNum", "HS-0314"}, {"IDNum", "126005"}, {"ExamID", "HS05"}, {"FormType", "G"},
                           {"PackageRequest", "HS-0310"}});
        f.heart->Get_HeartResults();
        f.clickHeart(QStringLiteral("HS-0310"));
        f.heart->cmdExitResultE[2]->click();
        QCOMPARE(f.reports.opened, (QStringList{"Exam_2DEcho_Adult.rpt", "ResultECG.rpt", "Carotid.rpt", "Carotid2.rpt", "RenalArtery.rpt"}));
        // The package's echo gets eleven values, different from the fifteen a single echo gets,
        // with the member's request HS-0311 first and last.
        const QString echo = QStringList{QStringLiteral("HS-0311"), QStringLiteral("NAVARRO, BABY BOY LIM"), QStringLiteral("12 Mabini St., Pasig"),
                                         QStringLiteral("2 day(s)"), QStringLiteral("M"), QStringLiteral("NICU-05"), kAttending, "", "",
                                         kCardiologist, QStringLiteral("HS-0311")}
                                 .join(u'|');
        // Each member prints with its own request; the carotid member HS-0313 appears twice
        // because form "C" opens two files.
        QCOMPARE(joined(f.reports.values),
                 (QStringList{echo, QStringLiteral("HS-0312"), QStringLiteral("HS-0313"), QStringLiteral("HS-0313"), QStringLiteral("HS-0314")}));
        QVERIFY(!f.heart->cmdExitResultE[2]->isEnabled());
    }

    // A failing report ends "View" with the notice: the windows shown stay, "View" stays on;
    // in a package the remaining exams are not printed and "View" goes off.
    void failingReport_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("viewOn");
        // Form "D" fails on its second file after the first window was shown, so "View" stays on.
        // In the package, the echo is shown, the ECG fails, nothing after it prints, and "View"
        // goes off.
        QTest::newRow("second file of D") << "HS-0303" << "ArterialLower2.rpt" << QStringList{"Arterial Lower Evaluation"} << true;
        QTest::newRow("package exam") << "HS-0310" << "ResultECG.rpt" << QStringList{"Echocardiographic Report"} << false;
    }
    void failingReport()
    {
        QFETCH(QString, request);
        QFETCH(QString, failing);
        QFETCH(QStringList, shown);
        QFETCH(bool, viewOn);
        HeartFixture f;
        // Wraps the recorder so the failing path is still recorded before the throw, which lets
        // opened.last() name it.
        auto record = reportOutput().open;
        reportOutput().open = [&](const QString &path, const QVariantList &values) {
            record(path, values);
            if (path.endsWith(failing))
                throw std::runtime_error("The report file could not be read.");
        };
        f.heart->Get_HeartResults();
        f.clickHeart(request);
        {
            testsupport::MessageScript boxes;
            boxes.ok(QStringLiteral("The report file could not be read."));
            f.heart->cmdExitResultE[2]->click();
            boxes.verifyDone();
        }
        QCOMPARE(f.reports.opened.last(), failing);
        QCOMPARE(captions(f.reports), shown);
        QCOMPARE(f.heart->cmdExitResultE[2]->isEnabled(), viewOn);
    }

    // The double-click hands over only with a kind letter in column 8; the values go in
    // order, bound (an apostrophe in the name), each reading with its blank, the pulmonary
    // third value empty.
    void doubleClickHandsOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("ecg");
        QTest::addColumn<QStringList>("pulmonary");
        const QString name = QStringLiteral("O'NEIL, BABY BOY D'ANGELO");
        // Without the kind letter E or R, or for a row with no reading, neither report table gets
        // a row.
        QTest::newRow("no letter") << "" << "HS-0305" << QStringList{} << QStringList{};
        QTest::newRow("other letter") << "X" << "HS-0305" << QStringList{} << QStringList{};
        QTest::newRow("no reading") << "E" << "HS-0301" << QStringList{} << QStringList{};
        // The padded " E " still hands over, producing 21 ECG values. RESULT is a placeholder
        // replaced by the row's result date.
        QTest::newRow("ECG") << " E " << "HS-0305"
                             << QStringList{"SINUS ", "142 ", "142 ", "NORMAL ", "0.10 ", "0.06 ", "ISOELECTRIC ", "UPRIGHT ", "0.28 ",
                                            "Normal ECG for age. ", name, "126005", "2 day(s)", "RESULT", "09:30 AM ", "NICU-05",
                                            kAttending, kCardiologist, "D003 ", "70/40 ", "3.1 "}
                             << QStringList{};
        // Kind "R" writes twelve pulmonary values, with the third value empty.
        QTest::newRow("pulmonary") << "R" << "HS-0306" << QStringList{}
                                   << QStringList{name, "2 day(s)", "", "NICU-05", "M", kAttending, "10:15 ", "49 cm ", "RESULT", " ",
                                                  kCardiologist, "126005"};
    }
    void doubleClickHandsOver()
    {
        QFETCH(QString, kind);
        QFETCH(QString, request);
        QFETCH(QStringList, ecg);
        QFETCH(QStringList, pulmonary);
        HeartFixture f;
        // The pulmonary reading for HS-0306, with its result column left NULL.
        server::insertRow(f.conn(), "STATION.tbHeartReading",
                          {{"Kind", "R"}, {"RequestNum", "HS-0306"}, {"Transtime", "10:15"}, {"Height", "49 cm"}, {"result", QVariant()}});
        // A name containing apostrophes must be stored intact, which the ECG and pulmonary
        // expectations check.
        f.txtPatient->setText(QStringLiteral("O'NEIL, BABY BOY D'ANGELO"));
        f.heart->Get_HeartResults();
        f.clickHeart(request);
        const int r = f.heartRow(request);
        // Sets the kind letter in column 8 of the clicked row before the double-click.
        results::HeartStationPage::ListColumns().setText(*f.heart->mshflexHeart, r, "Kind", kind);
        f.heart->DoubleClick();
        // The result date is read from grid column 4 and put in place of each RESULT placeholder
        // before comparing.
        const QString resultDate = f.heart->mshflexHeart->TextMatrix(r, 4);
        QVERIFY(!resultDate.isEmpty());
        ecg.replaceInStrings(QStringLiteral("RESULT"), resultDate);
        pulmonary.replaceInStrings(QStringLiteral("RESULT"), resultDate);
        // Both tables are checked every time, so the path not taken must leave its table empty.
        QCOMPARE(reportRow(f.conn(), QStringLiteral("STATION.tbECGReport"), 21), ecg);
        QCOMPARE(reportRow(f.conn(), QStringLiteral("STATION.tbPulmoReport"), 12), pulmonary);
    }
};

// Registers the test class with the test runner.
NURSERY_TEST(HeartStationTest)
#include "HeartStationTest.moc"
