#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/GridFaults.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QHash>
#include <QTest>
#include <memory>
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
    {"Amount", QStringLiteral("Amount"), 1200, Qt::AlignRight, ui::CellKind::Money},
    {"Mark", QStringLiteral("Mark"), 400, Qt::AlignHCenter},
};

// One record with its fields named and ordered as `names` say (any letter case); each field
// holds the value its name stands for.
db::Recordset oneRecord(const QStringList &names)
{
    static const QHash<QString, QString> values{{"code", "C1"}, {"name", "BABY, ONE"}, {"flag", "1"},
                                                {"amount", "12.50"}, {"mark", "X"}, {"extra", "E"}};
    QVariantList row;
    for (const QString &n : names)
        row << values.value(n.toLower());
    return db::Recordset(names, {row});
}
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

    // A money column shows each amount to the centavo in the plain form the commands bind;
    // the heading, blanks, non-numbers and other columns stay as they are.
    void showsAmountsToTheCentavo()
    {
        FlexGrid g;
        kColumns.apply(g);
        const QStringList stored{"241.5", "180", "-0.5", "1,250.5", "", "n/a", "0.125"};
        const QStringList shown{"241.50", "180.00", "-0.50", "1250.50", "", "n/a", "0.12"};
        g.setRows(int(stored.size()) + 1);
        for (int r = 0; r < stored.size(); ++r) {
            kColumns.setText(g, r + 1, "Amount", stored[r]);
            kColumns.setText(g, r + 1, "Code", stored[r]);
        }
        kColumns.showAmounts(g);
        for (int r = 0; r < stored.size(); ++r) {
            QCOMPARE(kColumns.text(g, r + 1, "Amount"), shown[r]);
            QCOMPARE(kColumns.text(g, r + 1, "Code"), stored[r]);
        }
        QCOMPARE(g.TextMatrix(0, 4), QStringLiteral("Amount"));
    }

    // A list is filled by its column table's field names, whatever the order of the SELECT or
    // the letter case the backend gives the names; the headings stay the form's captions.
    void fillsColumnsByFieldName_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("the table's order") << QStringList{"Code", "Name", "Flag", "Amount", "Mark"};
        QTest::newRow("another order") << QStringList{"Amount", "Mark", "Code", "Flag", "Name"};
        QTest::newRow("lower case, as PostgreSQL names them") << QStringList{"mark", "name", "amount", "code", "flag"};
        QTest::newRow("a field no column names, first") << QStringList{"Extra", "Code", "Name", "Flag", "Amount", "Mark"};
    }
    void fillsColumnsByFieldName()
    {
        QFETCH(QStringList, names);
        FlexGrid g;
        kColumns.apply(g);
        g.setDataSource(oneRecord(names));
        g.addDataSource(oneRecord(names));
        // the heading-less column shows its field's name, as a list without a table does
        const QString flag = names.filter(QStringLiteral("flag"), Qt::CaseInsensitive).value(0);
        const QStringList headings{"  ", "Code", " Name      ", flag, "Amount", "Mark"};
        const QStringList cells{"", "C1", "BABY, ONE", "1", "12.50", "X"};
        for (int c = 0; c < headings.size(); ++c) {
            QCOMPARE(g.TextMatrix(0, c), headings[c]);
            QCOMPARE(g.TextMatrix(1, c), cells[c]);
            QCOMPARE(g.TextMatrix(2, c), cells[c]);
        }
        QCOMPARE(g.Cols(), int(names.size()) + 1);
        if (names.contains(QStringLiteral("Extra")))
            QCOMPARE(g.TextMatrix(1, 6), QStringLiteral("E"));
    }

    // A column may name the field that fills it apart from the key the code reads it by.
    void aColumnsFieldMayDifferFromItsKey()
    {
        const ColumnTable table = {
            {"Selector", QString(), 1, {}},
            {"Marker", QStringLiteral("Mark"), 400, Qt::AlignHCenter, ui::CellKind::Text, "Code"},
            {"Name", QStringLiteral("Name"), 3840, Qt::AlignLeft},
        };
        FlexGrid g;
        table.apply(g);
        g.setDataSource(oneRecord({"Name", "Code"}));
        QCOMPARE(table.text(g, 1, "Marker"), QStringLiteral("C1"));
        QCOMPARE(table.text(g, 1, "Name"), QStringLiteral("BABY, ONE"));
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("Mark"));
    }

    // A SELECT without a field its table names is a fault reported at the fill, naming the
    // field; its column stays blank and the others keep their own fields. A grid laid out again
    // without a table names no fields: filling it is a fault too.
    void missingFieldIsReportedAndNothingShifts()
    {
        QStringList faults;
        ui::setGridFaultHandler([&](const QString &f) { faults << f; });
        const std::unique_ptr<void, void (*)(void *)> restore(&faults, [](void *) {
            ui::setGridFaultHandler(testsupport::failTestOnGridFault);
        });
        FlexGrid g;
        g.setObjectName(QStringLiteral("grdList"));
        kColumns.apply(g);
        g.setDataSource(oneRecord({"Code", "Name", "Amount", "Mark"}));
        const QStringList cells{"", "C1", "BABY, ONE", "", "12.50", "X"};
        for (int c = 0; c < cells.size(); ++c)
            QCOMPARE(g.TextMatrix(1, c), cells[c]);
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("Code"));

        g.setFormatString(QStringLiteral("|A|B"));
        g.setDataSource(oneRecord({"Mark", "Code"}));
        QCOMPARE(faults.size(), 2);
        QVERIFY2(faults[0].contains(QStringLiteral("\"grdList\" has no field \"Flag\" (column 3)")), qPrintable(faults[0]));
        QCOMPARE(faults[1], QStringLiteral("The list \"grdList\" is filled without a column table naming its fields."));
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
