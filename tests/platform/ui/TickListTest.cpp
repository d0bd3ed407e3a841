#include "platform/ui/TickList.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

class TickListTest : public QObject {
    Q_OBJECT

    static QStringList texts(const ui::TickList &l)
    {
        QStringList t;
        for (int i = 0; i < l.ListCount(); ++i)
            t << l.itemText(i);
        return t;
    }

private slots:
    // Items stay in text order however they arrive, one by one or in bulk, and keep their data.
    void sortedWithData()
    {
        ui::TickList list;
        list.addItem(QStringLiteral("Urinalysis"), 3);
        QCOMPARE(list.addItem(QStringLiteral("Bilirubin"), 1), 0);
        list.addItems({{QStringLiteral("Zinc"), 5}, {QStringLiteral("Cbc"), 2}, {QStringLiteral("Albumin"), 0}});
        QCOMPARE(texts(list), (QStringList{"Albumin", "Bilirubin", "Cbc", "Urinalysis", "Zinc"}));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(list.itemData(i).toInt(), i < 3 ? i : i == 3 ? 3 : 5);
        QCOMPARE(list.findText(QStringLiteral("Cbc")), 2);
        QCOMPARE(list.findText(QStringLiteral("cbc")), -1);
    }

    // A click or Space toggles the item and reports its index, for a tick and an un-tick.
    void clickAndSpaceToggle()
    {
        ui::TickList list;
        for (const char *t : {"C", "A", "B"})
            list.addItem(QLatin1String(t));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy clicks(&list, &ui::TickList::Click);
        const QPoint b = list.visualItemRect(list.item(1)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, b);
        QVERIFY(list.isTicked(1));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, b);
        QVERIFY(!list.isTicked(1));
        list.setCurrentRow(2);
        QTest::keyClick(&list, Qt::Key_Space);
        QVERIFY(list.isTicked(2));
        QCOMPARE(clicks.size(), 3);
        QCOMPARE(clicks.at(0).at(0).toInt(), 1);
        QCOMPARE(clicks.at(1).at(0).toInt(), 1);
        QCOMPARE(clicks.at(2).at(0).toInt(), 2);
        // Ticks from code are silent.
        list.setTicked(0, true);
        list.untick(2);
        QCOMPARE(clicks.size(), 3);
    }

    // Un-ticking keeps the item where it was, with its data; a bad index does nothing.
    void untickInPlace()
    {
        ui::TickList list;
        list.addItems({{QStringLiteral("A"), 10}, {QStringLiteral("B"), 20}, {QStringLiteral("C"), 30}});
        list.setTicked(1, true);
        list.untick(1);
        list.untick(7);
        list.untick(-1);
        QCOMPARE(texts(list), (QStringList{"A", "B", "C"}));
        QVERIFY(!list.isTicked(1));
        QCOMPARE(list.itemData(1).toInt(), 20);
    }
};

NURSERY_TEST(TickListTest)
#include "TickListTest.moc"
