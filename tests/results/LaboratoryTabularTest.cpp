#include "platform/ui/FlexGrid.h"
#include "results/LaboratoryTabularFormat.h"
#include "support/TestRegistry.h"
#include "LaboratoryFixture.h"

#include <QTest>

using testsupport::LaboratoryFixture;

namespace {

// "section|exam|day|hour|result" lines; exams A1, A2, B1 and C1 of sections A, B and C
// ("A1" and "B1" both named "SODIUM" when `sameName`).
void seed(LaboratoryFixture &f, const QStringList &rows, bool sameName = false)
{
    f.section("A", QStringLiteral("HEMATOLOGY"));
    f.section("B", QStringLiteral("SEROLOGY"));
    f.exam("A1", sameName ? QStringLiteral("SODIUM") : QStringLiteral("CBC"), "A");
    f.exam("A2", QStringLiteral("PLATELETS"), "A");
    f.exam("A3", QStringLiteral("PLATELETS"), "A");
    f.exam("B1", QStringLiteral("SODIUM"), "B");
    int n = 0;
    for (const QString &line : rows) {
        const QStringList p = line.split(u'|');
        f.lab(QStringLiteral("R%1").arg(++n), QStringLiteral("126001"), qPrintable(p[0]), p[1].toInt(), p[2].toInt(), p[3],
              QStringLiteral("CS1"), QStringLiteral("N-") + p[0]);
    }
}

// Every row of the grid, its shown cells joined by "|" (hidden columns left out).
QStringList table(const ui::FlexGrid &g)
{
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            if (g.ColWidth(c) > 1)
                cells << g.TextMatrix(r, c);
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

class LaboratoryTabularTest : public QObject {
    Q_OBJECT
private slots:
    void builds_data()
    {
        QTest::addColumn<QStringList>("rows"); // exam|day|hour|result
        QTest::addColumn<bool>("sameName");
        QTest::addColumn<QStringList>("expected");
        const QString head = QStringLiteral("             EXAMINATION|NORMAL VALUES");
        QTest::newRow("one exam, days apart: a day without results hidden")
            << QStringList{"A1|1|8|12.1", "A1|3|8|11.0"} << false
            << QStringList{head + "|12/01/26|12/03/26", "HEMATOLOGY|||", " CBC|N-A1|12.1|11.0"};
        QTest::newRow("three results of one day joined")
            << QStringList{"A1|2|6|1", "A1|2|9|2", "A1|2|12|3"} << false
            << QStringList{head + "|12/02/26", "HEMATOLOGY||", " CBC|N-A1|1, 2, 3"};
        QTest::newRow("one name, two codes: one row with the first code")
            << QStringList{"A2|1|8|150", "A3|1|9|160"} << false
            << QStringList{head + "|12/01/26", "HEMATOLOGY||", " PLATELETS|N-A3|150, 160"}; // the last normal value, the first code
        QTest::newRow("two sections, the same exam name ending one and starting the next")
            << QStringList{"A1|1|8|140", "B1|1|9|NR"} << true
            << QStringList{head + "|12/01/26", "HEMATOLOGY||", " SODIUM|N-A1|140", "SEROLOGY||", " SODIUM|N-B1|NR"};
    }
    void builds()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, sameName);
        QFETCH(QStringList, expected);
        LaboratoryFixture f;
        seed(f, rows, sameName);
        clsLaboratoryTabularFormat table_;
        table_.setAdmissionNumber(QStringLiteral("126001 "));
        table_.Load_Results(*f.laboratory->mshflexLabTabular);
        const ui::FlexGrid &g = *f.laboratory->mshflexLabTabular;
        QCOMPARE(g.FixedCols(), 2);
        QCOMPARE(g.ColWidth(g.Cols() - 1), 0);
        QCOMPARE(g.TextMatrix(2, g.Cols() - 1), rows.front().section(u'|', 0, 0)); // the first row's code
        QCOMPARE(table(g), expected);
    }

    // A first day that reads "01/01/00" heads no day, and results without a date give no day
    // column at all: the exams and normal values are listed all the same.
    void undatedDays_data()
    {
        QTest::addColumn<QVariant>("when");
        QTest::addColumn<int>("cols");
        QTest::newRow("first day 01/01/00") << QVariant(QDateTime(QDate(2000, 1, 1), QTime(8, 0))) << 4;
        QTest::newRow("no result date: no day") << QVariant() << 3;
    }
    void undatedDays()
    {
        QFETCH(QVariant, when);
        QFETCH(int, cols);
        LaboratoryFixture f;
        f.section("A", QStringLiteral("HEMATOLOGY"));
        f.exam("A1", QStringLiteral("CBC"), "A");
        server::insertRow(f.conn(), "LABORATORY.tbLabResult", {{"RequestNum", "R1"}, {"IDNum", "126001"}, {"LabExamID", "A1"},
                                                               {"ResultDate", when}, {"Result", "12"}, {"NormalValue", "N"}});
        clsLaboratoryTabularFormat builder;
        builder.setAdmissionNumber(QStringLiteral("126001"));
        builder.Load_Results(*f.laboratory->mshflexLabTabular);
        const ui::FlexGrid &g = *f.laboratory->mshflexLabTabular;
        QCOMPARE(g.Cols(), cols);
        QCOMPARE(table(g), (QStringList{"             EXAMINATION|NORMAL VALUES", "HEMATOLOGY|", " CBC|N"}));
    }

    // No results: three rows, no headings, nothing shown beyond the two fixed columns; and
    // the page keeps its table button off.
    void noResults()
    {
        LaboratoryFixture f;
        f.txtId->setText(QStringLiteral("126001"));
        f.laboratory->LoadLaboratoryResults();
        const ui::FlexGrid &g = *f.laboratory->mshflexLabTabular;
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.Cols(), 3);
        QVERIFY(g.TextMatrix(0, 0).isEmpty());
        QCOMPARE(g.ColWidth(2), 0);
        QVERIFY(!f.laboratory->cmdTabular->isEnabled());
        QCOMPARE(f.laboratory->mshflexLab->Rows(), 2);
        QVERIFY(!f.laboratory->mshflexLab->isEnabled());
    }
};

NURSERY_TEST(LaboratoryTabularTest)
#include "LaboratoryTabularTest.moc"
