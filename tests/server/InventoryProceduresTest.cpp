/*
 * Seeds the demo hospital once for the whole class, through the owner's connection and at a fixed
 * time, then checks three inventory procedures against its items. A data-driven test counts master
 * items matching one SQL condition per row. This proves the demo still holds every kind of item
 * the window tests rely on. The last test checks the medicines' routes and four dosage codes.
 */
#include "platform/db/Connection.h"
#include "platform/db/values/Quantity.h"
#include "server/demo/DemoHospital.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

// The inventory procedures over the demo hospital, whose items the later windows test by kind.
class InventoryProceduresTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
        testsupport::TestDatabase::asOwner(m_db->conn(), [](db::Connection &owner) { server::seedDemoHospital(owner, QDateTime(QDate(2026, 12, 12), QTime(9, 0))); });
    }
    void cleanupTestCase() { m_db.reset(); }

    void procedures()
    {
        db::Connection &c = m_db->conn();
        // The location is sent padded with spaces and still finds the stock row for item 10019,
        // whose on-hand equals a default Quantity.
        QCOMPARE(db::Quantity::fromVariant(c.Call(QStringLiteral("INVENTORY..Drug_Invent"), {" PH01 ", "10019"})["OnHand"].value()),
                 db::Quantity());
        // An item not stocked at a location gives no row, not a zero.
        QVERIFY(c.Call(QStringLiteral("INVENTORY..Drug_Invent"), {"CS01", "10001"}).IsEOF()); // not stocked there
        // The price is compared as money text with two decimals, and item 10002 has no company
        // price for class H, so it gives no row.
        QCOMPARE(c.Call(QStringLiteral("Inventory..sp_Get_CompanyPrice"), {"10001", "H"})["CompanyPrice"].toMoney().toString(),
                 QStringLiteral("40.50"));
        QVERIFY(c.Call(QStringLiteral("Inventory..sp_Get_CompanyPrice"), {"10002", "H"}).IsEOF());
        const db::Recordset both = c.Call(QStringLiteral("Inventory..CheckHAlertRefrigerated"), {"10020"});
        QVERIFY(both["HighAlert"].toBool() && both["Refrigerated"].toBool());
        const db::Recordset neither = c.Call(QStringLiteral("Inventory..CheckHAlertRefrigerated"), {"10002"});
        QVERIFY(!neither["HighAlert"].toBool() && !neither["Refrigerated"].toBool());
    }

    // Each row is a WHERE condition on INVENTORY.tbInvMaster and the least count of items it must
    // match, so adding more demo items never breaks it.
    void demoHoldsEveryKindOfItem_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("atLeast");
        QTest::newRow("medicines") << "ItemClass = '20'" << 60;
        QTest::newRow("supplies") << "ItemClass = '21'" << 40;
        QTest::newRow("inactive") << "Inactive = 1 AND ItemClass IS NOT NULL" << 2;
        QTest::newRow("restricted") << "Unrestricted = 0" << 1;
        QTest::newRow("high-alert only") << "HighAlert = 1 AND Refrigerated = 0" << 1;
        QTest::newRow("refrigerated only") << "HighAlert = 0 AND Refrigerated = 1" << 1;
        QTest::newRow("both") << "HighAlert = 1 AND Refrigerated = 1" << 1;
        QTest::newRow("out of stock") << "ItemID IN (SELECT ItemID FROM INVENTORY.tbInvOnHand WHERE OnHand = 0)" << 1;
        QTest::newRow("company price") << "ItemID IN (SELECT ItemID FROM INVENTORY.tbInvCompanyPrice)" << 1;
        QTest::newRow("off the formulary list") << "ItemClass = '20' AND ItemID NOT IN (SELECT ItemID FROM STATION.tbPNFList)" << 1;
        QTest::newRow("room-class prices") << "ItemID IN (SELECT ItemID FROM INVENTORY.tbInvClassPrice)" << 1;
        QTest::newRow("generic with several items")
            << "GenericID IN (SELECT GenericID FROM INVENTORY.tbInvMaster GROUP BY GenericID HAVING COUNT(*) > 2)" << 3;
        // The doubled quote is one apostrophe inside the SQL literal, so this matches names that
        // contain one.
        QTest::newRow("name with an apostrophe") << "ItemName LIKE '%''%'" << 1;
    }
    void demoHoldsEveryKindOfItem()
    {
        QFETCH(QString, where);
        QFETCH(int, atLeast);
        // The condition is pasted into the query text as it stands.
        const int n = m_db->conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM INVENTORY.tbInvMaster WHERE ") + where)["n"].toInt32();
        QVERIFY2(n >= atLeast, qPrintable(QString::number(n)));
    }

    void demoRoutesAndDosages()
    {
        db::Connection &c = m_db->conn();
        QStringList routes;
        const db::Recordset rs = c.Query(QStringLiteral("SELECT DISTINCT Route FROM INVENTORY.tbInvMaster WHERE ItemClass = '20'"));
        for (const QVariantList &r : rs.rows())
            routes << r[0].toString();
        // Each listed route must be among the distinct medicine routes, and other routes may exist
        // too.
        for (const char *route : {"IV", "IM", "ORAL", "SC", "TOPICAL", "INHALATION", "RECTAL", "OPHTHALMIC"})
            QVERIFY2(routes.contains(QLatin1String(route)), route);
        // Ordering by DosesPerDay and joining each code to its count checks both in one
        // comparison; for example, TID with 3 gives "TID3" in third place.
        const db::Recordset d = c.Query(QStringLiteral("SELECT DosageID, DosesPerDay FROM BUILD_FILE.tbCoDosage WHERE DosageID IN ('OD', 'BID', 'TID', 'QID') ORDER BY DosesPerDay"));
        QStringList got;
        for (const QVariantList &r : d.rows())
            got << r[0].toString() + r[1].toString();
        QCOMPARE(got, (QStringList{"OD1", "BID2", "TID3", "QID4"}));
    }

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;
};

NURSERY_TEST(InventoryProceduresTest)
#include "InventoryProceduresTest.moc"
