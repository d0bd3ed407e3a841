/*
 * Checks QuantityCeilingRefusal and TotalCeilingRefusal, which return an empty string when a value
 * fits and a refusal message otherwise. The data rows pair a typed quantity with a unit price.
 * Each row expects either no refusal or a fragment naming which ceiling was passed, the quantity's
 * or the amount's.
 */
#include "billing/QuantityRules.h"
#include "support/TestRegistry.h"

#include <QTest>

// A charge's quantity, and its line amount at the price, are refused before the server could
// not keep them; one centavo inside the amount column's ceiling still stands.
class QuantityCeilingTest : public QObject {
    Q_OBJECT
private slots:
    void ceilingOfQuantityAndAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("refusal"); // "": it fits
        const QString amount = QStringLiteral("comes to more than an amount the hospital database can keep (at most 9,999,999,999.99)");
        const QString quantity = QStringLiteral("Quantity must be between 1 and 9,999,999,999.");
        QTest::newRow("a usual line") << "3" << "120.75" << "";
        // Twelve digits pass the ten-digit quantity ceiling, so the quantity refusal comes before
        // any amount is worked out, whatever the price.
        QTest::newRow("quantity past its column") << "999999999999" << "0.01" << quantity;
        QTest::newRow("largest quantity at a centavo") << "9999999999" << "0.01" << "";
        QTest::newRow("largest quantity at a peso") << "9999999999" << "1.00" << "";
        // 9,999,999,999 × 1.01 = 10,099,999,998.99, past 9,999,999,999.99; at 1.00 the same
        // quantity gives 9,999,999,999.00 and fits.
        QTest::newRow("one centavo past the amount column") << "9999999999" << "1.01" << amount;
        QTest::newRow("the tester's quantity") << "99999999999" << "400.00" << quantity;
        QTest::newRow("digits past any integer") << "99999999999999999999999" << "1.00" << quantity;
        // 2 × 5,000,000,000.00 = 10,000,000,000.00, exactly one centavo past the ceiling, so a
        // small quantity is refused too.
        QTest::newRow("a price past the line") << "2" << "5000000000.00" << amount;
    }
    void ceilingOfQuantityAndAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, price);
        QFETCH(QString, refusal);
        const QString told = QuantityCeilingRefusal(typed, db::Money::parse(price));
        // A refusal is matched by containment, so a row names only the fragment it cares about;
        // QVERIFY2 prints the whole message on failure.
        if (refusal.isEmpty())
            QCOMPARE(told, QString());
        else
            QVERIFY2(told.contains(refusal), qPrintable(told));
    }

    void totalOfASlip()
    {
        // The expected message below shows largest() is 9,999,999,999.99: that sum passes, and one
        // centavo more is refused.
        QCOMPARE(TotalCeilingRefusal(db::Money::largest()), QString());
        QCOMPARE(TotalCeilingRefusal(db::Money::largest() + db::Money::fromCentavos(1)),
                 QStringLiteral("These charges come to 10,000,000,000.00, more than a total the hospital database can keep (at most "
                                "9,999,999,999.99). Please post them in smaller slips."));
    }
};

NURSERY_TEST(QuantityCeilingTest)
#include "QuantityCeilingTest.moc"
