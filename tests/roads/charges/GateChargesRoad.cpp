#include "billing/charges/entry/frmCharge.h"
#include "billing/engine/PostedChargesList.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "chart/frmFinal.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/GateTable.h"
#include "roads/RoadTest.h"
#include "roads/PatientSteps.h"
#include "roads/billing/CashAssessmentSteps.h"
#include "roads/billing/ReceivableSteps.h"
#include "roads/charges/ChargeSteps.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

using roads::GateRow;
using roads::Road;
using roads::charges::answersTheSaveOf;
using roads::charges::pickPostedLine;
using roads::charges::revokePicked;
using roads::charges::postChargesWithALine;
using roads::charges::saveCharges;
using roads::lateChargesWithALine;
using roads::kLateChargesQuestion;

const QStringList kChargeTables{QStringLiteral("BILLING.tbBillDailyBill"), QStringLiteral("STATION.tbNurseLogBook")};
// what a pharmacy line's revoke writes: the return to stock and its note
const QStringList kRevokedStock{QStringLiteral("INVENTORY.tbInvStockcard"), QStringLiteral("STATION.tbBillAdjustInfo")};

// The refusal of a revoke of the four vials of 10002 on `slip`, all four recorded as given to
// `baby` at another station since the list was read.
QString givenSinceListed(Road &road, const QString &baby, const QString &slip)
{
    const QString name = roads::giveElsewhere(road, baby, QStringLiteral("10002"), slip, 4);
    return QStringLiteral("Can't revoke %1 of %2: 0 of 4 is left to revoke (4 was recorded as given). Nothing was revoked.")
        .arg(name, roads::namedBaby(road, baby));
}

// The chart's "Post Charges" on `baby`, the posted line of slip `slip` clicked in its list.
void postedLineOf(Road &road, const QString &baby, const QString &slip)
{
    frmFinal *chart = road.openChart(baby);
    QVERIFY(chart);
    QVERIFY(Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
    QTRY_VERIFY(frmCharge::isLoaded() && frmCharge::instance().isVisible());
    pickPostedLine(*frmCharge::instance().MSHFlexList, slip);
}

std::vector<GateRow> rows()
{
    return {
        {"post charges after a discharge", QStringLiteral("126010"), kChargeTables,
         [](Road &road) { postChargesWithALine(road, QStringLiteral("126010")); },
         [](Road &road) {
             return roads::dischargeElsewhere(road, QStringLiteral("126010"))
                    + QStringLiteral(" Nothing was posted; late charges go through Receivable Update.");
         },
         [](Road &) { saveCharges(); }},
        // the window follows her: her new room, the lines priced again, nothing posted until saved again
        {"post charges after a transfer", QStringLiteral("126012"), kChargeTables,
         [](Road &road) { postChargesWithALine(road, QStringLiteral("126012")); },
         [](Road &road) {
             return roads::transferElsewhere(road, QStringLiteral("126012"), QStringLiteral("NICU-16"))
                    + QStringLiteral(" since this window opened. Nothing was posted; the prices are read again.");
         },
         [](Road &) {
             saveCharges();
             QCOMPARE(frmCharge::instance().txtRoom->text(), QStringLiteral("NICU-16"));
             QCOMPARE(roads::charges::cell(frmCharge::instance(), 1, "Item"), QStringLiteral("NU01"));
         }},
        {"post charges after the right was taken away", QStringLiteral("126015"), kChargeTables,
         [](Road &road) { postChargesWithALine(road, QStringLiteral("126015")); },
         [](Road &road) {
             roads::takeRightElsewhere(road, QStringLiteral("3"));
             // the right is weighed at the save, after the question
             answersTheSaveOf(road, QStringLiteral("Please verify that the items entered are true and correct."));
             return QStringLiteral("You do not hold the right for the charges of ") + roads::namedBaby(road, QStringLiteral("126015"))
                    + QStringLiteral(" now. Nothing was posted.");
         },
         [](Road &road) {
             saveCharges();
             roads::giveRightBackElsewhere(road, QStringLiteral("3"));
         }},
        {"cash assessment after a discharge", QStringLiteral("126011"), {QStringLiteral("BILLING.tbCashAssessment")},
         [](Road &road) { roads::cashAssessmentWithALine(road, QStringLiteral("126011")); },
         [](Road &road) {
             answersTheSaveOf(road, QStringLiteral("Please verify that the item(s) entered are true and correct."));
             return roads::dischargeElsewhere(road, QStringLiteral("126011")) + QStringLiteral(" Nothing was saved");
         },
         [](Road &) { QVERIFY(Road::click(frmCashAssessment::instance(), QStringLiteral("Command1_0"))); }},
        {"receivable after the right was taken away", QStringLiteral("126013"), {QStringLiteral("INVENTORY.tbInvStockcard")},
         [](Road &road) { lateChargesWithALine(road, QStringLiteral("126013")); },
         [](Road &road) {
             roads::takeRightElsewhere(road, QStringLiteral("13"));
             answersTheSaveOf(road, kLateChargesQuestion);
             // the receivable's search names her with her middle name
             return QStringLiteral("You do not hold the right for the late charges of DOMINGO, BABY BOY VALDEZ (126013) now.");
         },
         [](Road &road) {
             QVERIFY(Road::click(frmRecievable::instance(), QStringLiteral("Command1_0")));
             roads::giveRightBackElsewhere(road, QStringLiteral("13"));
         }},
        // the line of slip 0990, posted two days ago
        {"a posted line's revoke after a discharge", QStringLiteral("126001"),
         {QStringLiteral("BILLING.tbBillDailyBill"), QStringLiteral("STATION.tbNurseLogBook")},
         [](Road &road) { postedLineOf(road, QStringLiteral("126001"), QStringLiteral("0990")); },
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126001")) + QStringLiteral(" The revoke was not saved."); },
         [](Road &road, const roads::ChangeNow &changeNow) {
             revokePicked(road, frmCharge::instance(), QStringLiteral("0990"), changeNow);
         }},
        // the pharmacy line of four vials, all four recorded as given since the list was read
        {"a pharmacy line's revoke after its doses were recorded", QStringLiteral("126002"), kRevokedStock,
         [](Road &road) {
             roads::issueElsewhere(road, QStringLiteral("126002"), QStringLiteral("10002"), QStringLiteral("S0902"), 4);
             postedLineOf(road, QStringLiteral("126002"), QStringLiteral("S0902"));
         },
         [](Road &road) { return givenSinceListed(road, QStringLiteral("126002"), QStringLiteral("S0902")); },
         [](Road &road, const roads::ChangeNow &changeNow) {
             revokePicked(road, frmCharge::instance(), QStringLiteral("S0902"), changeNow);
         }},
        // the same in Receivable Update, which revokes for a baby who left too
        {"a pharmacy line's late revoke after its doses were recorded", QStringLiteral("126006"), kRevokedStock,
         [](Road &road) { roads::lateLineIssuedAndPicked(road, QStringLiteral("126006"), QStringLiteral("S0903")); },
         [](Road &road) { return givenSinceListed(road, QStringLiteral("126006"), QStringLiteral("S0903")); },
         [](Road &road, const roads::ChangeNow &changeNow) {
             revokePicked(road, frmRecievable::instance(), QStringLiteral("S0903"), changeNow);
         }},
    };
}

} // namespace

// Each billing act refused, nothing written, when another station changed the baby's
// admission after the window read it.
class GateChargesRoad : public roads::GateTableRoad {
    Q_OBJECT
public:
    GateChargesRoad() : GateTableRoad(rows) {}

private slots:
    // the refused lines stay in the window; the next row's window is its own baby's
    void cleanup()
    {
        frmCharge::unload();
        frmCashAssessment::unload();
        frmRecievable::unload();
    }


    // Late charges are what Receivable Update is for: a discharge at another station while the
    // lines were typed does not stop them.
    void lateChargesPostForADischargedBaby()
    {
        m_road->freshScripts();
        const QString baby = QStringLiteral("126017");
        lateChargesWithALine(*m_road, baby);
        const int before = roads::rowsFor(*m_road, QStringLiteral("INVENTORY.tbInvStockcard"), baby);
        roads::dischargeElsewhere(*m_road, baby);
        answersTheSaveOf(*m_road, kLateChargesQuestion);
        QVERIFY(Road::click(frmRecievable::instance(), QStringLiteral("Command1_0")));
        QMdiSubWindow *viewer = nullptr;
        QTRY_VERIFY((viewer = m_road->main().mdiArea->activeSubWindow()) && viewer->widget()
                    && QLatin1String(viewer->widget()->metaObject()->className()) == QLatin1String("frmReportViewer"));
        QCOMPARE(roads::rowsFor(*m_road, QStringLiteral("INVENTORY.tbInvStockcard"), baby), before + 1);
        m_road->boxes().verifyDone();
        viewer->close();
    }
};

NURSERY_TEST(GateChargesRoad)
#include "GateChargesRoad.moc"
