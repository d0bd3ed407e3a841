#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeptSelection.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QTableView>
#include <QTest>

using ui::FlexGrid;
using ui::KeptSelection;

namespace {

const QString kGone = QStringLiteral("The record you selected is no longer in the list.");

// The grid filled with one record per key, in that order, the first row current (as the
// lists' loaders leave it).
void fill(FlexGrid &g, const QStringList &keys)
{
    g.setRows(2);
    g.setCols(2);
    g.setTextMatrix(1, 1, QString());
    g.setRows(int(keys.size()) + 1);
    for (int r = 0; r < keys.size(); ++r)
        g.setTextMatrix(r + 1, 1, keys[r]);
    g.setRow(1);
}

// A mouse click on the row's cell, as the nurse picks it.
void clickRow(FlexGrid &g, int row)
{
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QRect cell = g.cellRect(row, 1);
    QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, g.view()->viewport()->mapFrom(&g, cell.center()));
    QCOMPARE(g.Row(), row);
}

} // namespace

class KeptSelectionTest : public QObject {
    Q_OBJECT
private slots:
    // The record picked stays current wherever a reload puts it; before any pick the row the
    // loader chose stays.
    void keepsThePickByKey()
    {
        FlexGrid g;
        KeptSelection kept(g, [&g](int row) { return g.TextMatrix(row, 1); });
        kept.reload([&] { fill(g, {"A", "B", "C"}); });
        QCOMPARE(g.Row(), 1);
        clickRow(g, 2);
        kept.reload([&] { fill(g, {"N", "C", "A", "B"}); });
        QCOMPARE(g.Row(), 4);
        QCOMPARE(kept.key(kGone).value_or(QString()), QStringLiteral("B"));
        // the nurse moves on with the keys: that record is the pick now
        g.setFocus();
        QTest::keyClick(g.view(), Qt::Key_Up);
        QCOMPARE(g.Row(), 3);
        kept.reload([&] { fill(g, {"C", "B", "A"}); });
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("A"));
    }

    // A picked record a reload no longer finds: no row is current, and the next command is
    // refused once in words; a fresh pick is taken again.
    void refusesARecordGone()
    {
        FlexGrid g;
        KeptSelection kept(g, [&g](int row) { return g.TextMatrix(row, 1); });
        kept.reload([&] { fill(g, {"A", "B", "C"}); });
        clickRow(g, 2);
        kept.reload([&] { fill(g, {"A", "C"}); });
        QCOMPARE(g.Row(), 0);
        testsupport::MessageScript ms;
        ms.ok(kGone);
        QVERIFY(!kept.key(kGone));
        QVERIFY(!kept.key(kGone)); // nothing current, nothing told again
        ms.verifyDone();
        QCOMPARE(ms.boxes().size(), 1);
        clickRow(g, 2);
        QCOMPARE(kept.key(kGone).value_or(QString()), QStringLiteral("C"));
        // another admission listed: its first row is not taken for a lost pick
        kept.forget();
        kept.reload([&] { fill(g, {"X", "Y"}); });
        QCOMPARE(g.Row(), 1);
    }
};

NURSERY_TEST(KeptSelectionTest)
#include "KeptSelectionTest.moc"
