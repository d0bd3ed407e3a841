/*
 * Checks db::Quantity as a value kept in hundredths. read takes the leading number of typed text,
 * times prices it against db::Money, fromHundredths and toString write it back, and fromVariant
 * reads a stored value. Each data-driven slot pairs a _data table with a slot that fetches one row
 * and compares a single result.
 */
#include "platform/db/values/Quantity.h"
#include "support/TestRegistry.h"

#include <QTest>

// Exact quantities: reading typed text, pricing, writing back.
class QuantityTest : public QObject {
    Q_OBJECT
private slots:
    // Reading stops at the first character that cannot continue the number. So "12abc" gives 1200,
    // "1.2.3" stops at the second point for 120, and text with no digits gives 0. A third decimal
    // is rounded half to even: 0.125 gives 12 and 0.135 gives 14.
    void readsTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("hundredths");
        QTest::newRow("12abc") << "12abc" << qint64(1200);
        QTest::newRow("2/3") << "2/3" << qint64(200);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("letters only") << "abc" << qint64(0);
        QTest::newRow("blanks and unit") << "  1.5 ml" << qint64(150);
        QTest::newRow("negative") << "-3.25" << qint64(-325);
        QTest::newRow("sign alone") << "-" << qint64(0);
        QTest::newRow("point first") << ".5" << qint64(50);
        QTest::newRow("third decimal half to even down") << "0.125" << qint64(12);
        QTest::newRow("third decimal half to even up") << "0.135" << qint64(14);
        QTest::newRow("two points") << "1.2.3" << qint64(120);
    }
    void readsTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(qint64, hundredths);
        QCOMPARE(db::Quantity::read(text).hundredths(), hundredths);
    }

    // Amounts keep two decimals, with halves rounded to even also below zero: -0.5 times 0.05 is
    // -0.025 and gives -0.02. The large row is exactly 9999998999000.0001, so it shows the product
    // keeps every digit.
    void timesPriceRoundsHalfToEven_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("whole") << "3" << "45.50" << "136.50";
        QTest::newRow("0.5 x 0.05: 0.025 to 0.02") << "0.5" << "0.05" << "0.02";
        QTest::newRow("0.5 x 0.07: 0.035 to 0.04") << "0.5" << "0.07" << "0.04";
        QTest::newRow("1.5 x 0.01: 0.015 to 0.02") << "1.5" << "0.01" << "0.02";
        QTest::newRow("negative half: -0.025 to -0.02") << "-0.5" << "0.05" << "-0.02";
        QTest::newRow("0.1 x 0.1 below half") << "0.1" << "0.10" << "0.01";
        QTest::newRow("large stays exact") << "99999.99" << "99999999.99" << "9999998999000.00";
    }
    void timesPriceRoundsHalfToEven()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QCOMPARE(db::Quantity::read(quantity).times(db::Money::parse(price)).toString(), amount);
    }

    void writesPlainDecimalText_data()
    {
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << qint64(3750) << "37.5";
        QTest::newRow("whole") << qint64(12600) << "126";
        QTest::newRow("two decimals") << qint64(1205) << "12.05";
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("negative") << qint64(-25) << "-0.25";
        QTest::newRow("tens kept") << qint64(1000) << "10";
    }
    void writesPlainDecimalText()
    {
        QFETCH(qint64, hundredths);
        QFETCH(QString, text);
        QCOMPARE(db::Quantity::fromHundredths(hundredths).toString(), text);
        // The written text must read back to the same hundredths, so 1000 written as "10" still
        // reads as 1000.
        QCOMPARE(db::Quantity::read(text).hundredths(), hundredths); // what is written reads back
    }

    void storedValuesRead()
    {
        // An empty variant gives 0, and an integer counts whole units, so 4 becomes 400
        // hundredths.
        QCOMPARE(db::Quantity::fromVariant(QVariant()).hundredths(), 0);
        QCOMPARE(db::Quantity::fromVariant(QVariant(12.5)).hundredths(), 1250);
        QCOMPARE(db::Quantity::fromVariant(QVariant(QStringLiteral("7.25"))).hundredths(), 725);
        QCOMPARE(db::Quantity::fromVariant(QVariant(qint64(4))).hundredths(), 400);
    }
};

NURSERY_TEST(QuantityTest)
#include "QuantityTest.moc"
