/*
 * Checks ui::ListView columns and items: widths, hidden zero-width columns, 1-based item indexes,
 * sub-item access, item colours, header clicks and case-insensitive sorting.
 */
#include "platform/ui/ListView.h"
#include "support/TestRegistry.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

class ListViewTest : public QObject {
    Q_OBJECT
private slots:
    // A column narrower than a text it shows is widened to it; a hidden one stays hidden.
    void aColumnIsNeverNarrowerThanItsText()
    {
        ui::ListView list;
        list.addColumn(QStringLiteral("Nurse"), 300);
        list.addColumn(QStringLiteral("Code"), 0);
        // Recorded before show, so the widening that follows can be seen.
        const int narrow = list.columnWidth(0);
        const int item = list.addItem(QStringLiteral("SANTOS, MARIA CLARA"));
        list.setSubItem(item, 1, QStringLiteral("N001"));
        list.show();
        // The widening is awaited by polling after show.
        QTRY_VERIFY(list.columnWidth(0) > narrow);
        QVERIFY(list.columnWidth(0) >= list.fontMetrics().horizontalAdvance(QStringLiteral("SANTOS, MARIA CLARA")));
        QVERIFY(list.isColumnHidden(1));
    }
    void listViewReportColumns()
    {
        ui::ListView lvw;
        // addColumn returns the new column's 0-based index; a width of 0 hides the column.
        QCOMPARE(lvw.addColumn(QStringLiteral("Code"), 900), 0);
        lvw.addColumn(QStringLiteral("Department"), 2500);
        lvw.addColumn(QStringLiteral("key"), 0);
        QVERIFY(lvw.isColumnHidden(2));
        for (const auto &[code, name] : {std::pair{"lb", "Laboratory"}, {"PH", "Pharmacy"}, {"CS", "Central Supply"}}) {
            // addItem returns a 1-based index: the second item, Pharmacy, is read back at index 2.
            const int i = lvw.addItem(QString::fromLatin1(code));
            lvw.setSubItem(i, 1, QString::fromLatin1(name));
        }
        QCOMPARE(lvw.Count(), 3);
        QCOMPARE(lvw.subItem(2, 1), QStringLiteral("Pharmacy"));
        lvw.setItemForeColor(3, ui::RGB(255, 0, 0));
        // Item 3 in the list's 1-based count is top-level item 2; its colour is checked on column
        // 1.
        QCOMPARE(lvw.topLevelItem(2)->foreground(1).color(), QColor(255, 0, 0));
        // Asking for item 4 of three throws std::out_of_range.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, lvw.subItem(4, 0));

        QSignalSpy clicks(&lvw, &ui::ListView::ColumnClick);
        lvw.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lvw));
        QHeaderView *h = lvw.header();
        // A click inside header section 1 reports column 1 through ColumnClick.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.first().first().toInt(), 1);

        // the text sort ignores letter case
        lvw.setSortKey(0);
        lvw.setSorted(true);
        // Ascending order ignores case, which puts lb between CS and PH.
        QCOMPARE(QStringList({lvw.itemText(1), lvw.itemText(2), lvw.itemText(3)}), QStringList({"CS", "lb", "PH"}));
        lvw.setSortOrder(Qt::DescendingOrder);
        QCOMPARE(lvw.itemText(1), QStringLiteral("PH"));
    }
};

NURSERY_TEST(ListViewTest)
#include "ListViewTest.moc"
