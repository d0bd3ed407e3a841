// The demo hospital's medicines and supplies as the request windows meet them.
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Numeric.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

class DemoItemsTest : public QObject {
    Q_OBJECT
private slots:
    // Every active item of the class can be typed into a five-character code cell as a code
    // (a number above 0: letters open the name list instead), and picked from the name list
    // by generic, those without a generic by their own name.
    void everyItemCanBeRequested_data()
    {
        QTest::addColumn<QString>("itemClass");
        QTest::newRow("medicines") << QString::fromLatin1(components::kMedicineClass);
        QTest::newRow("supplies") << QString::fromLatin1(components::kSupplyClass);
    }
    void everyItemCanBeRequested()
    {
        QFETCH(QString, itemClass);
        testsupport::TestDatabase t(testsupport::TestDatabase::Contents::Demo);
        QStringList untypable;
        QStringList active;
        const db::Recordset rs = t.conn().Query(
            QStringLiteral("SELECT ItemID FROM INVENTORY.tbInvMaster WHERE ItemClass = ? AND ISNULL(Inactive, 0) = 0 ORDER BY ItemID"),
            {itemClass});
        for (const QVariantList &row : rs.rows()) {
            const QString code = row[0].toString();
            active << code;
            if (code.size() > 5 || db::val(code) <= 0)
                untypable << code;
        }
        QVERIFY(active.size() > 10);
        QCOMPARE(untypable, QStringList());
        QStringList listed;
        for (const components::DrugListItem &i : components::ReadGenericListItems(t.conn(), QString(), itemClass))
            listed << i.code;
        listed.sort();
        QCOMPARE(listed, active);
    }

    // A name without a generic, as the nurse types it into the generic list.
    void genericListFindsItemsByTheirOwnName()
    {
        testsupport::TestDatabase t(testsupport::TestDatabase::Contents::Demo);
        QStringList names;
        for (const components::DrugListItem &i : components::ReadGenericListItems(t.conn(), QStringLiteral("MORP"), QStringLiteral("20")))
            names << i.name;
        QCOMPARE(names, QStringList{"MORPHINE 10MG/ML AMPULE"});
    }
};

NURSERY_TEST(DemoItemsTest)
#include "DemoItemsTest.moc"
