#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <stdexcept>

using ui::ColumnTable;
using ui::FlexGrid;

namespace {
// A selector without a marker, blanks inside a heading, a hidden heading-less column and
// every alignment marker.
const ColumnTable kColumns = {
    {"Selector", QStringLiteral("  "), 1, {}},
    {"Code", QStringLiteral("Code"), 960, Qt::AlignLeft},
    {"Name", QStringLiteral(" Name      "), 3840, Qt::AlignLeft},
    {"Flag", QString(), 0, {}},
    {"Amount", QStringLiteral("Amount"), 1200, Qt::AlignRight},
    {"Mark", QStringLiteral("Mark"), 400, Qt::AlignHCenter},
};
} // namespace

class GridColumnsTest : public QObject {
    Q_OBJECT
private slots:
    void buildsTheLayoutStringAndWidths()
    {
        QCOMPARE(kColumns.layout(), QStringLiteral("  |<Code|< Name      ||>Amount|^Mark"));
        FlexGrid g;
        g.setCols(9); // a grid laid out before keeps no extra column
        kColumns.apply(g);
        QCOMPARE(g.Cols(), 6);
        QCOMPARE(g.TextMatrix(0, 2), QStringLiteral(" Name      "));
        const int widths[] = {1, 960, 3840, 0, 1200, 400};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(g.ColWidth(c), widths[c]);
        QCOMPARE(g.ColAlignment(0), Qt::Alignment());
        QCOMPARE(g.ColAlignment(4), Qt::Alignment(Qt::AlignRight));
        QCOMPARE(g.ColAlignment(5), Qt::Alignment(Qt::AlignHCenter));
    }

    void readsAndWritesCellsByKey()
    {
        FlexGrid g;
        kColumns.apply(g);
        g.setRows(3);
        QCOMPARE(kColumns.col("Amount"), 4);
        kColumns.setText(g, 2, "Amount", QStringLiteral("12.50"));
        QCOMPARE(g.TextMatrix(2, 4), QStringLiteral("12.50"));
        g.setTextMatrix(1, 3, QStringLiteral("1"));
        QCOMPARE(kColumns.text(g, 1, "Flag"), QStringLiteral("1"));
    }

    void unknownKeyFailsLoudly()
    {
        FlexGrid g;
        kColumns.apply(g);
        try {
            kColumns.text(g, 1, "Amout");
            QFAIL("no exception");
        } catch (const std::logic_error &e) {
            QVERIFY(QByteArray(e.what()).contains("\"Amout\""));
        }
        QVERIFY_THROWS_EXCEPTION(std::logic_error, kColumns.setText(g, 1, "", QString()));
    }
};

NURSERY_TEST(GridColumnsTest)
#include "GridColumnsTest.moc"
