/*
 * Tests the chart's four department result lists (rehabilitation, nuclear, pulmonary and
 * neurology) against the demo hospital held by HeartFixture. Each test inserts rows into
 * STATION.tbDepartmentResult through result(), puts an admission number in the fixture's txtId
 * box, and loads a list with load() or the page's own Get_ method. It then reads the grid by
 * column key through cells(), or clicks a row and checks the page's labels, text boxes and the
 * report calls the fixture recorded. The Department value indexes both kCodes and the grid array
 * in grid(), so all three must share one order. Pulmonary printing is switched on by writing a
 * setup row and reloading the parameters.
 */
#include "foundation/Globals.h"
#include "foundation/reports/ReportProcedures.h"
#include "foundation/settings/Parameters.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/db/Procedures.h"
#include "server/procedures/results/HeartResultsProcedures.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "HeartFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>

using results::Department;
using testsupport::HeartFixture;

Q_DECLARE_METATYPE(results::Department)

namespace {

// Department codes indexed by int(d). They give both the Department column and the exam ID, so
// "NU" yields exam "NU01". Index i must hold the code of the department whose value is i, matching
// the grids array in grid().
const char *const kCodes[] = {"PT", "NU", "PA", "NE"};

// A released result of admission 126003 in department `d`: the number also as reference and
// file number, the exam in the catalogue, doctor D005.
void result(db::Connection &c, Department d, const QVariant &request, int hour,
            std::initializer_list<server::Column> more = {})
{
    // The request number also fills RefNum and FileNumber, so a null request leaves all three
    // empty. TransDate is one fixed day at `hour`, which gives the rows a known time order.
    server::insertRow(c, "STATION.tbDepartmentResult",
                      {{"Department", kCodes[int(d)]}, {"RequestNum", request}, {"RefNum", request}, {"IDNum", "126003"},
                       {"ExamID", QStringLiteral("%1%2").arg(QLatin1String(kCodes[int(d)]), QStringLiteral("01"))},
                       {"TransDate", QDateTime(QDate(2026, 11, 30), QTime(hour, 0))}, {"Doctor", "D005"},
                       {"Result", "Seen."}, {"FileNumber", request}});
    // Each extra column is applied as its own UPDATE after the insert, keyed by admission 126003
    // and the request number. The column name goes into the SQL text, while the value and request
    // are bound, so a QVariant() value stores NULL.
    for (const auto &[column, value] : more)
        c.Execute(QStringLiteral("UPDATE STATION.tbDepartmentResult SET %1 = ? WHERE IDNum = '126003' AND RequestNum = ?")
                      .arg(QLatin1String(column)),
                  {value, request});
}

// Calls the page's own loader for `d`. The switch has no default, so any value outside the four
// cases loads nothing.
void load(HeartFixture &f, Department d)
{
    results::DepartmentPages &p = *f.departments;
    switch (d) {
    case Department::Rehabilitation: p.Get_PTResults(); break;
    case Department::Nuclear: p.Get_NuclearResults(); break;
    case Department::Pulmonary: p.Get_PulmoResults(); break;
    case Department::Neurology: p.Get_NeuroResults(); break;
    }
}

// Grid order: rehabilitation, nuclear, pulmonary, neurology, matching kCodes.
ui::FlexGrid &grid(HeartFixture &f, Department d)
{
    results::DepartmentPages &p = *f.departments;
    ui::FlexGrid *grids[] = {p.mshflexPT, p.mshflexNuclear, p.mshflexPulmo, p.mshflexNeuro};
    return *grids[int(d)];
}

// Starts at row 1, skipping the header row. Cells are read through ListColumns(d) by key, so the
// test never depends on where a column sits.
QStringList cells(HeartFixture &f, Department d, const char *key)
{
    QStringList out;
    for (int r = 1; r < grid(f, d).Rows(); ++r)
        out << results::DepartmentPages::ListColumns(d).text(grid(f, d), r, key);
    return out;
}

// The setup row only takes effect once LoadParameters reads it again. It must therefore run before
// ShowPulmonaryPrinting or any list load that checks the setting.
void printPulmonaryResults(HeartFixture &f)
{
    f.conn().Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('EnablePulmoResultPrint', '1', '1')"));
    gParameters().LoadParameters(f.conn());
}

} // namespace

class DepartmentPagesTest : public QObject {
    Q_OBJECT
private slots:
    // Each list: one empty row and the grid off without results (neurology's "View" off
    // too), the demo baby's rows, and three rows in the procedure's order, a first one
    // without a number keeping its row.
    void lists_data()
    {
        QTest::addColumn<Department>("d");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected");
        // Per department: the row-name prefix, the key column read back, and the demo rows
        // expected for admission 126005.
        const std::tuple<Department, const char *, const char *, QStringList> departments[] = {
            {Department::Rehabilitation, "rehabilitation", "REF. NO", {"REF-0041"}},
            {Department::Nuclear, "nuclear", "TRANS. NO.", {"NU-0012"}},
            {Department::Pulmonary, "pulmonary", "TRANS. NO.", {"PA-0020"}},
            {Department::Neurology, "neurology", "Request No.", {"NE-0031", "NE-0032"}},
        };
        for (const auto &[d, name, key, demo] : departments) {
            // Admission 126001 has no results, so the list keeps a single row whose key cell is
            // empty.
            QTest::addRow("%s, none", name) << d << "126001" << key << QStringList{""};
            QTest::addRow("%s, demo", name) << d << "126005" << key << demo;
            // The three rows inserted below for 126003 come back in hour order. The first has a
            // null request number, so it shows as an empty cell but keeps its row.
            QTest::addRow("%s, three", name) << d << "126003" << key << QStringList{"", "X-2", "X-3"};
        }
    }
    void lists()
    {
        QFETCH(Department, d);
        QFETCH(QString, idNum);
        QFETCH(QString, key);
        QFETCH(QStringList, expected);
        HeartFixture f;
        // These three rows are inserted in every case, but only the 126003 cases read them. The
        // other admissions show that the rows of one admission never leak into another's list.
        result(f.conn(), d, QString(), 8);
        result(f.conn(), d, QStringLiteral("X-2"), 9);
        result(f.conn(), d, QStringLiteral("X-3"), 10);
        f.txtId->setText(idNum);
        // Turned on first, so the check below can see the loader turn neurology's "View" off when
        // there are no results.
        f.departments->cmdNeuro[1]->setEnabled(true);
        load(f, d);
        QCOMPARE(cells(f, d, qPrintable(key)), expected);
        // Only the "none" cases disable the grid, and only neurology with no results disables
        // cmdNeuro[1].
        const bool none = idNum == QLatin1String("126001");
        QCOMPARE(grid(f, d).isEnabled(), !none);
        QCOMPARE(f.departments->cmdNeuro[1]->isEnabled(), !(none && d == Department::Neurology));
    }

    // A nuclear row click: number, dates, exam, the doctor as "LAST , FIRST MIDDLE" (an
    // empty middle name leaves the blank) and the interpretation; a reload empties them.
    void nuclearRowClick()
    {
        HeartFixture f;
        // A doctor with an empty middle name. The expected "SANTOS , ELENA " keeps the blank that
        // would precede the middle name.
        server::insertRow(f.conn(), "BUILD_FILE.tbCoDoctor", {{"DoctorID", "D9"}, {"LastName", "SANTOS"}, {"FirstName", "ELENA"}, {"MiddleName", ""}});
        result(f.conn(), Department::Nuclear, QStringLiteral("NU-9"), 8, {{"Doctor", "D9"}, {"Result", "Normal renal scan."}});
        f.txtId->setText(QStringLiteral("126003"));
        results::DepartmentPages &p = *f.departments;
        p.Get_NuclearResults();
        p.mshflexNuclear->setRow(1);
        p.RowClick(Department::Nuclear);
        QCOMPARE(p.lblNuclearInfo[5]->text(), QStringLiteral("NU-9"));
        // The date label matches the grid's column 3 exactly, so its format comes from the list
        // rather than being formatted again.
        QCOMPARE(p.lblNuclearInfo[6]->text(), p.mshflexNuclear->TextMatrix(1, 3));
        QCOMPARE(p.lblNuclearInfo[8]->text(), QStringLiteral("HIDA SCAN"));
        QCOMPARE(p.lblNuclearInfo[9]->text(), QStringLiteral("SANTOS , ELENA "));
        QCOMPARE(p.txtNucInterp->toPlainText(), QStringLiteral("Normal renal scan."));
        // cmdNuclear[0] reloads the list, and the reload must also clear the detail labels and the
        // interpretation.
        p.cmdNuclear[0]->click();
        QVERIFY(p.lblNuclearInfo[5]->text().isEmpty());
        QVERIFY(p.lblNuclearInfo[9]->text().isEmpty());
        QVERIFY(p.txtNucInterp->toPlainText().isEmpty());
    }

    // A rehabilitation result without a result text shows it empty beside the other texts.
    void rehabilitationNullResult()
    {
        HeartFixture f;
        // QVariant() writes NULL into Result and Endorsement, while InitialEvaluation gets a text.
        result(f.conn(), Department::Rehabilitation, QStringLiteral("PT-9"), 8,
               {{"Result", QVariant()}, {"InitialEvaluation", "Weak suck."}, {"Endorsement", QVariant()}});
        f.txtId->setText(QStringLiteral("126003"));
        results::DepartmentPages &p = *f.departments;
        p.Get_PTResults();
        QCOMPARE(cells(f, Department::Rehabilitation, "result"), QStringList{""});
        p.mshflexPT->setRow(1);
        p.RowClick(Department::Rehabilitation);
        // txtPT[0] and txtPT[2] show the two NULL columns as empty text, and txtPT[1] shows the
        // initial evaluation.
        QCOMPARE(p.txtPT[0]->toPlainText(), QString());
        QCOMPARE(p.txtPT[1]->toPlainText(), QStringLiteral("Weak suck."));
        QCOMPARE(p.txtPT[2]->toPlainText(), QString());
    }

    // Pulmonary "View" prints only form type "A" exactly, and only while the hospital prints
    // pulmonary results (the button shown, the interpretation hidden); the hospital number is
    // the chart's, not the ward list's current one.
    void pulmonaryView_data()
    {
        QTest::addColumn<bool>("printing");
        QTest::addColumn<QVariant>("form");
        QTest::addColumn<QStringList>("values");
        // Only the exact form "A" prints. Its values, joined with '|', are the request, the
        // hospital number " H100005 " trimmed, and the address " 123 Rizal Avenue" trimmed.
        // Lowercase, padded or missing forms, or the setting off, print nothing.
        QTest::newRow("A") << true << QVariant("A") << QStringList{"PA-9|H100005|123 Rizal Avenue"};
        QTest::newRow("a") << true << QVariant("a") << QStringList{};
        QTest::newRow("blanks around A") << true << QVariant(" A ") << QStringList{};
        QTest::newRow("no form") << true << QVariant() << QStringList{};
        QTest::newRow("setting off") << false << QVariant("A") << QStringList{};
    }
    void pulmonaryView()
    {
        QFETCH(bool, printing);
        QFETCH(QVariant, form);
        QFETCH(QStringList, values);
        HeartFixture f;
        if (printing)
            printPulmonaryResults(f);
        // A different number in the global, so the expected H100005 proves the report takes the
        // chart's txtPno box instead.
        gCurrentHospNum = QStringLiteral("H100001");
        result(f.conn(), Department::Pulmonary, QStringLiteral("PA-9"), 8, {{"FormType", form}});
        f.txtId->setText(QStringLiteral("126003"));
        results::DepartmentPages &p = *f.departments;
        if (printing)
            p.ShowPulmonaryPrinting();
        // Tab 7 is the pulmonary page. isVisibleTo is used because the tab widget is never shown
        // on screen.
        QWidget *page = f.tabs->widget(7);
        QCOMPARE(p.cmdPulmo[2]->isVisibleTo(page), printing);
        QCOMPARE(p.fraPulmo->isVisibleTo(page), !printing);
        QCOMPARE(p.lblHead[11]->isVisibleTo(page), !printing);
        p.Get_PulmoResults();
        // Column 9 is hidden by a zero width after the load.
        QCOMPARE(p.mshflexPulmo->ColWidth(9), 0);
        p.mshflexPulmo->setRow(1);
        p.PulmonaryView();
        QStringList shown;
        // Each recorded report call is flattened to one '|'-joined line for comparison.
        for (const QVariantList &v : f.reports.values) {
            QStringList texts;
            for (const QVariant &each : v)
                texts << each.toString();
            shown << texts.join(u'|');
        }
        QCOMPARE(shown, values);
        // ABGResult.Rpt is opened only in the case that printed values.
        QCOMPARE(f.reports.opened, values.isEmpty() ? QStringList{} : QStringList{"ABGResult.Rpt"});
        if (!values.isEmpty())
            QCOMPARE(f.reports.shown.front().caption, QStringLiteral("ABG RESULT"));
    }

    // Neurology "View": section "A" after trimming prints the EEG, any other the EMG-NCV with
    // both data subreports given the file number and the chart's hospital number, trimmed.
    void neurologyView_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("subreports");
        // " A " matches after trimming and opens the EEG report without subreports. Lowercase "a"
        // does not match, so it opens the EMG-NCV report with both data subreports.
        QTest::newRow(" A ") << " A " << "EEGReport.Rpt" << QStringList{};
        QTest::newRow("a") << "a" << "EMG-NCVReport.Rpt" << QStringList{"NCVDataReport", "EMGDataReport"};
    }
    void neurologyView()
    {
        QFETCH(QString, section);
        QFETCH(QString, file);
        QFETCH(QStringList, subreports);
        HeartFixture f;
        // The request " F-1 " carries blanks; every value handed to the reports is expected
        // trimmed to "F-1".
        result(f.conn(), Department::Neurology, QStringLiteral(" F-1 "), 8, {{"Section", section}});
        f.txtId->setText(QStringLiteral("126003"));
        results::DepartmentPages &p = *f.departments;
        p.Get_NeuroResults();
        // "View" stays off after a load until a row is clicked.
        QVERIFY(!p.cmdNeuro[1]->isEnabled());
        p.mshflexNeuro->setRow(1);
        p.RowClick(Department::Neurology);
        QVERIFY(p.cmdNeuro[1]->isEnabled());
        p.cmdNeuro[1]->click();
        QCOMPARE(f.reports.opened, QStringList{file});
        QCOMPARE(f.reports.values, QList<QVariantList>{{QStringLiteral("F-1")}});
        QCOMPARE(f.reports.shown.front().caption, QStringLiteral("Neurology Results Viewing"));
        QCOMPARE(f.subreports, subreports);
        // Each subreport gets the trimmed file number and the chart's hospital number " H100005 "
        // trimmed.
        for (const QVariantList &v : f.subValues)
            QCOMPARE(v, (QVariantList{QStringLiteral("F-1"), QStringLiteral("H100005")}));
    }

    // A list that fails to load from "Refresh" is told; the rows shown stay.
    void failingRefreshIsTold()
    {
        HeartFixture f;
        results::DepartmentPages &p = *f.departments;
        // Loaded before the procedures are removed, so its rows can be checked after the failed
        // refreshes.
        p.Get_NuclearResults();
        // Registers the heart results procedures again on scope exit, including an early return
        // from a failed QCOMPARE, so later tests find them.
        const auto restore = qScopeGuard([] { server::registerHeartResultsProcedures(); });
        // With these procedures gone, each of the three refreshes below fails inside the page.
        for (const char *procedure : {"STATION.Nurse_GetNuclear", "STATION.Nurse_GetPulmo", "STATION.Nurse_GetNeuro"})
            db::Procedures::remove(QLatin1String(procedure));
        // Each refresh gets its own script expecting exactly one notice box.
        for (QPushButton *refresh : {p.cmdNuclear[0], p.cmdPulmo[0], p.cmdNeuro[0]}) {
            testsupport::MessageScript boxes;
            boxes.ok(QStringLiteral("Please notify your IT department."));
            refresh->click();
            boxes.verifyDone();
        }
        // The nuclear rows loaded before the failure are still shown.
        QCOMPARE(cells(f, Department::Nuclear, "TRANS. NO."), QStringList{"NU-0012"});
    }
};

// Registers the test class with the test runner.
NURSERY_TEST(DepartmentPagesTest)
#include "DepartmentPagesTest.moc"
