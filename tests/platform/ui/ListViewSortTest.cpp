/*
 * Tests SortListView on a ui::ListView: sorting by text, number or date on a given 1-based column,
 * in either order, without changing the text shown. fill builds the list from parallel name and
 * value lists, and column reads one column back in item order, with item indexes running from 1.
 * The failure cases expect an error message box and the list left as it was.
 */
#include "platform/ui/ListView.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::MessageScript;

namespace {

// One item per entry of `names` (the item's own text), with `values` as sub-item 1.
void fill(ui::ListView &lvw, const QStringList &names, const QStringList &values)
{
    lvw.addColumn(QStringLiteral("Name"), 1500);
    lvw.addColumn(QStringLiteral("Value"), 1500);
    // values must hold at least as many entries as names.
    for (qsizetype i = 0; i < names.size(); ++i)
        lvw.setSubItem(lvw.addItem(names[i]), 1, values[i]);
}

QStringList column(const ui::ListView &lvw, int col)
{
    QStringList out;
    for (int i = 1; i <= lvw.Count(); ++i)
        out << lvw.subItem(i, col);
    return out;
}

} // namespace

class ListViewSortTest : public QObject {
    Q_OBJECT
private slots:
    // Each case sorts the values of sub-item 1 (column 2); the names tell the order, and the
    // shown values must come out exactly as they went in.
    void sortsByHiddenKey_data()
    {
        QTest::addColumn<int>("sortType");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("sortedNames");
        // Sort type 0 is text, 1 number and 2 date; order 0 is ascending and 1 descending. Here 9,
        // 10, 100 and 1,000 come out in numeric order, where text order would put 1,000 first.
        QTest::newRow("numbers, not as text") << 1 << 0 << QStringList{"100", "9", "10", "1,000"} << QStringList{"b", "c", "a", "d"};
        QTest::newRow("0, empty and 5.50 keep their look")
            << 1 << 1 << QStringList{"0", "5.50", "", "-2"} << QStringList{"b", "a", "c", "d"};
        QTest::newRow("dates across years")
            << 2 << 0 << QStringList{"01/15/2023", "12/01/2022", "2/3/2021", ""} << QStringList{"d", "c", "b", "a"};
        QTest::newRow("dates with their time of day")
            << 2 << 0 << QStringList{"12/01/2022 6:30 PM", "12/01/2022 08:15", "12/01/2022", "12/01/2022 18:29:59"}
            << QStringList{"c", "b", "d", "a"};
        // Alpha and alpha tie under the case-blind comparison and keep their list order, b before
        // d.
        QTest::newRow("text") << 0 << 1 << QStringList{"beta", "Alpha", "gamma", "alpha"} << QStringList{"c", "a", "b", "d"};
    }
    void sortsByHiddenKey()
    {
        QFETCH(int, sortType);
        QFETCH(int, order);
        QFETCH(QStringList, values);
        QFETCH(QStringList, sortedNames);
        ui::ListView lvw;
        fill(lvw, {"a", "b", "c", "d"}, values);
        QVERIFY(ui::SortListView(lvw, 2, order, sortType));
        QCOMPARE(column(lvw, 0), sortedNames);
        for (int i = 1; i <= lvw.Count(); ++i) // what is shown stays as it was
            QCOMPARE(lvw.subItem(i, 1), values[lvw.itemText(i).at(0).unicode() - 'a']);
    }

    void itemTextIsColumnOneAndOtherOrdersKeepTheListsOrder()
    {
        ui::ListView lvw;
        fill(lvw, {"10", "9", "100"}, {"x", "y", "z"});
        QVERIFY(ui::SortListView(lvw, 1, 1, 1));
        QCOMPARE(column(lvw, 0), QStringList({"100", "10", "9"}));
        QVERIFY(ui::SortListView(lvw, 2, 2, 0)); // order 2: still descending
        QCOMPARE(lvw.SortOrder(), Qt::DescendingOrder);
        QCOMPARE(column(lvw, 1), QStringList({"z", "y", "x"}));
    }

    void unknownTypeDoesNothing()
    {
        ui::ListView lvw;
        fill(lvw, {"b", "a"}, {"2", "1"});
        // Type 3 names no sort: the call still succeeds but leaves the order and the Sorted flag
        // untouched.
        QVERIFY(ui::SortListView(lvw, 2, 0, 3));
        QCOMPARE(column(lvw, 0), QStringList({"b", "a"}));
        QVERIFY(!lvw.Sorted());
    }

    void badValueShowsTheErrorAndLeavesTheList_data()
    {
        QTest::addColumn<int>("sortType");
        QTest::addColumn<int>("column");
        QTest::newRow("not a number") << 1 << 2;
        QTest::newRow("not a date") << 2 << 2;
        // The value TWO is neither a number nor a date; column 5 lies beyond the two columns fill
        // adds.
        QTest::newRow("no such column") << 0 << 5;
    }
    void badValueShowsTheErrorAndLeavesTheList()
    {
        QFETCH(int, sortType);
        QFETCH(int, column);
        ui::ListView lvw;
        fill(lvw, {"b", "a", "c"}, {"3", "TWO", "1"});
        MessageScript script;
        script.ok(QStringLiteral("ERROR IN SORT ROUTINE:\n"));
        QVERIFY(!ui::SortListView(lvw, qint16(column), 0, sortType));
        script.verifyDone();
        QVERIFY(script.last().text.contains(u'\t'));
        // The leading :: reaches the helper, because the fetched int named column hides it here.
        QCOMPARE(::column(lvw, 0), QStringList({"b", "a", "c"}));
        QCOMPARE(::column(lvw, 1), QStringList({"3", "TWO", "1"}));
    }
};

NURSERY_TEST(ListViewSortTest)
#include "ListViewSortTest.moc"
