/*
 * Checks the exam-price procedure against a small price table in a fresh database: one lab exam
 * with class rates A, F and H, one x-ray exam, one exam of other revenue under section CT, and one
 * HMO rate. Each case calls the procedure with department, rate class and code, then either
 * compares the Amount column or expects no row.
 */
#include "platform/db/Connection.h"
#include "server/Rows.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using server::insertRow;

// STATION.Nurse_GetExamAmount: the rate of the class, the HMO rate for "S" and a room class,
// and no row when there is no price.
class ExamAmountTest : public QObject {
    Q_OBJECT
private slots:
    void amounts()
    {
        testsupport::TestDatabase db;
        db::Connection &c = db.conn();
        insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", "0001"}, {"Description", "CBC"}, {"RateA", 100.0}, {"rateF", 80.0}, {"RateH", 120.0}});
        insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", "0001"}, {"Description", "CHEST"}, {"RateA", 500.0}});
        insertRow(c, "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "CT01"}, {"OtherSectionID", "CT"}, {"RateB", 4000.0}});
        // The only HMO rate is lab item 0001 in room class A, so class "SA" gives 90 and "SB"
        // finds no row.
        insertRow(c, "BUILD_FILE.tbCoHMORate", {{"RevenueID", "LB"}, {"ItemID", "0001"}, {"RoomClassID", "A"}, {"HMORate", 90.0}});
        struct Case {
            const char *department, *rateClass, *code;
            double amount; // -1: no row
        };
        const Case cases[] = {
            {"LB", "A", "0001", 100}, {"LB", "F", "0001", 80}, {"LB", "H", "0001", 120},
            {"XR", "A", "0001", 500}, // the same code, another department's price
            {"LB", "B", "0001", -1},  // no rate of that class
            {"LB", "SA", "0001", 90}, {"LB", "SB", "0001", -1},
            {"CT", "B", "CT01", 4000}, {"PT", "B", "CT01", -1}, // another department's exam
            {"LB", "Z", "0001", -1},  {"LB", "A", "9999", -1},
        };
        for (const Case &k : cases) {
            const QString label = QStringLiteral("%1 %2 %3").arg(QLatin1String(k.department), QLatin1String(k.rateClass), QLatin1String(k.code));
            db::Recordset rs = c.Call(QStringLiteral("STATION.Nurse_GetExamAmount"),
                                      {QLatin1String(k.department), QLatin1String(k.rateClass), QLatin1String(k.code)});
            // A row must be missing exactly when the expected amount is negative, so an unexpected
            // row and a missing one both fail, and the label names the case.
            QVERIFY2(rs.IsEOF() == (k.amount < 0), qPrintable(label));
            if (k.amount >= 0)
                QVERIFY2(qFuzzyCompare(rs["Amount"].toDouble(), k.amount), qPrintable(label));
        }
    }
};

NURSERY_TEST(ExamAmountTest)
#include "ExamAmountTest.moc"
