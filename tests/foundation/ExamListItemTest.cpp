/*
 * Checks the fixed-column lines that ExamListItem, LabExamListItem and DepartmentLine produce as
 * QString. A line is the name in 45 columns with only its first letter capital, five blanks, a
 * two-letter department, then the code right-justified in five columns; a laboratory line has
 * "LB", a three-column section and a four-column code instead. items() compares whole lines from
 * the items_data() table, and positions() checks the offsets at which the lines are read back.
 */
#include "foundation/exams/ExamListItem.h"
#include "support/TestRegistry.h"

#include <QTest>

class ExamListItemTest : public QObject {
    Q_OBJECT
private slots:
    void items_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("expected");
        // Builds the first 50 columns of an expected line: the name padded to 45, then the five
        // blanks before the department.
        const auto name = [](const char *n) { return QString::fromLatin1(n).leftJustified(45) + QString(5, u' '); };
        const QString sixty = QStringLiteral("ABCDEFGHIJ").repeated(6);
        QTest::newRow("capitals keep the first letter only")
            << ExamListItem(QStringLiteral("CT SCAN"), QStringLiteral("XR"), QStringLiteral("0001"))
            << name("Ct scan") + QStringLiteral("XR 0001");
        // Sixty letters are cut to 45, so no blanks follow the name and the department still
        // begins right after the five blanks.
        QTest::newRow("60 characters cut at 45")
            << ExamListItem(sixty, QStringLiteral("US"), QStringLiteral("12"))
            << QStringLiteral("A") + sixty.mid(1, 44).toLower() + QString(5, u' ') + QStringLiteral("US   12");
        // The expected name is trimmed and has no capital at all, so the capital is not moved past
        // the leading blank to "b".
        QTest::newRow("a leading blank: all lower case")
            << ExamListItem(QStringLiteral(" BLOOD CULTURE "), QStringLiteral("CT"), QStringLiteral("7"))
            << name("blood culture") + QStringLiteral("CT    7");
        // An empty section still takes three blank columns: "LB", three blanks, then "1"
        // right-justified in four.
        QTest::newRow("laboratory, no section, one-character code")
            << LabExamListItem(QStringLiteral("CBC"), QString(), QStringLiteral("1")) << name("Cbc") + QStringLiteral("LB      1");
        // The section is trimmed before padding: " H " becomes "H" and two blanks.
        QTest::newRow("laboratory, one-letter section, four-character code")
            << LabExamListItem(QStringLiteral("CBC"), QStringLiteral(" H "), QStringLiteral("0042"))
            << name("Cbc") + QStringLiteral("LBH  0042");
        QTest::newRow("laboratory, three-letter section")
            << LabExamListItem(QStringLiteral("CBC"), QStringLiteral("HEM"), QStringLiteral("0042"))
            << name("Cbc") + QStringLiteral("LBHEM0042");
        // The trailing blank of "A1 " counts toward the five columns, giving two blanks and then
        // "A1 ".
        QTest::newRow("a code is kept as stored")
            << ExamListItem(QStringLiteral("x"), QStringLiteral("PT"), QStringLiteral("A1 ")) << name("X") + QStringLiteral("PT  A1 ");
        // Name and code are both trimmed, with 100 blanks between them for this 16-letter name.
        QTest::newRow("department line")
            << DepartmentLine(QStringLiteral(" PHYSICAL THERAPY "), QStringLiteral(" PT "))
            << QStringLiteral("PHYSICAL THERAPY") + QString(100, u' ') + QStringLiteral("PT");
    }
    void items()
    {
        QFETCH(QString, item);
        QFETCH(QString, expected);
        QCOMPARE(item, expected);
    }

    // The readers' fixed positions: department at 51-52, the code ending at 57 (laboratory 59).
    void positions()
    {
        const QString other = ExamListItem(QStringLiteral("CHEST AP"), QStringLiteral("XR"), QStringLiteral("1"));
        // 45 name columns, 5 blanks, 2 department letters and 5 code columns make 57.
        QCOMPARE(other.size(), 57);
        QCOMPARE(other.mid(50, 2), QStringLiteral("XR"));
        QCOMPARE(other.right(4).trimmed(), QStringLiteral("1"));
        // 45 + 5 + "LB" puts the section at zero-based 52 to 54 and the code at 55 to 58, 59
        // columns in all.
        const QString lab = LabExamListItem(QStringLiteral("CBC"), QStringLiteral("HEM"), QStringLiteral("0001"));
        QCOMPARE(lab.size(), 59);
        QCOMPARE(lab.mid(52, 3), QStringLiteral("HEM"));
        QCOMPARE(lab.mid(55, 4), QStringLiteral("0001"));
    }
};

NURSERY_TEST(ExamListItemTest)
#include "ExamListItemTest.moc"
