#include "platform/db/ColumnSizes.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::TestDatabase;

// A text box's limit is the column's declared size, read the same from either backend.
class ColumnSizesTest : public QObject {
    Q_OBJECT
private slots:
    void declaredSizesAreRead_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("size");
        QTest::newRow("nurse's note") << "STATION.tbNurseNotes" << "Notes" << 8000;
        QTest::newRow("any letter case") << "station.TBNURSENOTES" << "notes" << 8000;
        QTest::newRow("added by a later version") << "STATION.tbNURChargeSlip" << "NurseNotesNum" << 0;
        QTest::newRow("station log remarks") << "STATION.tbStationLogs" << "Remarks" << 4000;
    }
    void declaredSizesAreRead()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, size);
        TestDatabase t;
        QCOMPARE(db::textColumnSize(t.conn(), table, column), size);
    }

    void anUnknownColumnIsNamed()
    {
        TestDatabase t;
        try {
            db::textColumnSize(t.conn(), QStringLiteral("STATION.tbNurseNotes"), QStringLiteral("Nothing"));
            QFAIL("an unknown column had a size");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::UnknownField));
            QVERIFY(e.description().contains(QLatin1String("Nothing")));
        }
    }
};

NURSERY_TEST(ColumnSizesTest)
#include "ColumnSizesTest.moc"
