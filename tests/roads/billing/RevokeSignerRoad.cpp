#include "billing/charges/entry/frmCharge.h"
#include "billing/engine/PostedChargesList.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/Road.h"
#include "roads/RowTexts.h"
#include "roads/billing/CashAssessmentSteps.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// A nursing-care line of 126001 on slip 0982, posted an hour ago; the staff nurse N002, who
// holds no revoke right, may enter cash assessments.
void staffNurseWard(db::Connection &c)
{
    server::insertRow(c, "BILLING.tbBillDailyBill",
                      {{"IDNum", "126001"}, {"RefNum", "0982"}, {"RevenueID", "NU"}, {"ItemID", "NU01"}, {"Quantity", 1.0},
                       {"Amount", 350.0}, {"TransDate", QDateTime::currentDateTime().addSecs(-3600)}, {"StationID", "NIC"},
                       {"UserID", "N001"}});
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|1|3|9|10|11|16' WHERE EmployeeID = 'N002'"));
}

// Slip 0982's credit lines, as "slip user".
QStringList credits(db::Connection &c)
{
    return roads::rowTexts(c, QStringLiteral("SELECT RefNum, UserID FROM BILLING.tbBillDailyBill WHERE IDNum = '126001' "
                                             "AND RefNum = '0982' AND Amount < 0"));
}

// Assessment NU000031 of 126003, as "status revoker".
QStringList assessment(db::Connection &c)
{
    return roads::rowTexts(c, QStringLiteral("SELECT RecordStatus, RevokedBy FROM BILLING.tbCashAssessment WHERE RefNum = 'NU000031'"));
}

// Post Charges from 126001's chart, slip 0982's line picked and "Revoke" pressed.
void revokePostedLine(roads::Road &road)
{
    frmFinal *chart = road.openChart(QStringLiteral("126001"));
    QVERIFY(chart);
    QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
    QVERIFY(frmCharge::isLoaded());
    road.leaves(QStringLiteral("frmCharge"));
    frmCharge &f = frmCharge::instance();
    const int row = roads::Road::findRow(*f.MSHFlexList, QStringLiteral("0982"));
    QVERIFY(row > 0);
    roads::Road::clickCell(*f.MSHFlexList, row, PostedChargesList::columns().col("Description"));
    QVERIFY(roads::Road::click(f, QStringLiteral("cmdOption_1")));
}

// Cash Assessment Entry from 126003's chart, NU000031 picked and "Revoke" pressed.
void revokeAssessment(roads::Road &road)
{
    frmCashAssessment *f = roads::openCashAssessment(road, QStringLiteral("126003"));
    QVERIFY(f);
    road.leaves(QStringLiteral("frmCashAssessment"));
    const int row = roads::Road::findRow(*f->MSHFlexList, QStringLiteral("NU000031"));
    QVERIFY(row > 0);
    roads::Road::clickCell(*f->MSHFlexList, row, 2);
    QVERIFY(roads::Road::click(*f, QStringLiteral("cmdOption_1")));
}

} // namespace

// A revoke's right belongs to the one who signs for it: the staff nurse at the station, who
// holds none, has a colleague who holds it sign in for her, in both windows that revoke what
// was charged; a signer who lacks it is refused in words, and nothing is written.
class RevokeSignerRoad : public QObject {
    Q_OBJECT
private slots:
    void theSignerHoldsTheRight_data()
    {
        QTest::addColumn<bool>("charges"); // the posted charges' revoke, else the cash assessment's
        QTest::addColumn<QString>("signer");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("posted charge, the head nurse signs")
            << true << "N001" << "nicu" << "of charge slip 0982 revoked." << QStringList{"0982 N001"};
        QTest::newRow("posted charge, the staff nurse signs herself")
            << true << "N002" << "nurse" << "Sorry, you don't have access right to revoke charges." << QStringList{};
        QTest::newRow("cash assessment, the head nurse signs")
            << false << "N001" << "nicu" << "Assessment NU000031 revoked." << QStringList{"R N001"};
        QTest::newRow("cash assessment, the staff nurse signs herself")
            << false << "N002" << "nurse" << "Sorry, you don't have access right to revoke Assessment(s)." << QStringList{"- -"};
    }
    void theSignerHoldsTheRight()
    {
        QFETCH(bool, charges);
        QFETCH(QString, signer);
        QFETCH(QString, password);
        QFETCH(QString, told);
        QFETCH(QStringList, after);
        roads::Road road(QStringLiteral("N002"), QStringLiteral("nurse"), staffNurseWard);
        QVERIFY(road.started());
        road.boxes().yes(charges ? QStringLiteral("Are you sure you want to revoke this line of charge slip 0982?")
                                 : QStringLiteral("Are you sure you want to revoke Assessment NU000031?"));
        road.modals().expect("frmTransaction_UserValidation", roads::Road::signIn(QStringLiteral("double entry"), signer, password));
        road.boxes().ok(told);
        if (charges)
            revokePostedLine(road);
        else
            revokeAssessment(road);
        QTRY_COMPARE(road.modals().pending(), 0);
        QCOMPARE(road.boxes().pending(), 0);
        QCOMPARE(charges ? credits(road.conn()) : assessment(road.conn()), after);
        road.verifyClean();
    }
};

NURSERY_TEST(RevokeSignerRoad)
#include "RevokeSignerRoad.moc"
