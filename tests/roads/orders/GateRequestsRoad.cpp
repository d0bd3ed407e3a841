#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "chart/requests/NurseActivityTab.h"
#include "foundation/users/RightCodes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "roads/GateTable.h"
#include "roads/PatientSteps.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using roads::ChangeNow;
using roads::GateRow;
using roads::Road;

// The request tables every request save writes.
const QStringList kRequestTables = {QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("STATION.tbNurseLogBook")};

// From the chart's pharmacy (`button` cmdNextPatient_1) or supplies (cmdNextPatient_2) menu,
// the entry window with `entries` typed; another station acts, then Save, the doctor and the
// sign-in, and the refusal. The entries stay: the nurse closes the window herself.
void refusedRequestEntry(Road &road, const char *button, const char *entryWindow, const QStringList &entries, const ChangeNow &changeNow)
{
    frmFinal *chart = &frmFinal::instance();
    roads::whileShown(road, "frmPharmacyRequest", [&] { QVERIFY(Road::click(*chart, QLatin1String(button))); }, [&](QDialog &menu) {
        roads::whileShown(road, entryWindow, [&] { QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_1"))); }, [&](QDialog &entry) {
            Road::typeInEntry(entry, entries);
            changeNow();
            road.modals()
                .expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(Road::click(d, QStringLiteral("cmdOption"))); })
                .expect("frmTransaction_UserValidation", Road::signIn());
            QVERIFY(Road::click(entry, QStringLiteral("cmdMedOption_0")));
            QVERIFY(entry.isVisible());
            road.boxes().yes(QStringLiteral("You will lose entered requests."));
            QVERIFY(Road::click(entry, QStringLiteral("cmdMedOption_1")));
        });
        QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_2"))); // Exit
    });
}

// An X-ray ticked on the chart's Send Requests page; another station acts; Save, the sign-in
// and the doctor, and the refusal. The order stays in the grid.
void refusedExamOrder(Road &road, const ChangeNow &changeNow, const std::function<void()> &afterRefusal = {})
{
    frmFinal &chart = frmFinal::instance();
    QVERIFY(road.tick(*chart.sendRequests->lstListXray, QStringLiteral("Chest pa lateral")));
    changeNow();
    road.modals()
        .expect("frmTransaction_UserValidation", Road::signIn())
        .expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(Road::click(d, QStringLiteral("cmdOption"))); });
    QVERIFY(Road::click(*chart.sendRequests, QStringLiteral("cmdSave")));
    QVERIFY(!chart.mshflexOrders->TextMatrix(1, 1).trimmed().isEmpty());
    if (afterRefusal)
        afterRefusal();
}

QString moved(Road &road, const QString &baby)
{
    return roads::transferElsewhere(road, baby, QStringLiteral("NICU-16"));
}

// Her chart through the ward list; `ordersLeftBefore`: the row before left refused orders on
// the chart shown, and leaving it tells so.
std::function<void(Road &)> chartOf(const QString &baby, bool ordersLeftBefore = false)
{
    return [=](Road &road) {
        if (ordersLeftBefore)
            road.modals().expect("frmMessage", [](QDialog &notice) { QVERIFY(Road::click(notice, QStringLiteral("cmdOption_1"))); });
        QVERIFY(roads::chartOn(road, baby, 0));
    };
}

// The rows of `table` for `baby` not revoked: a cancellation refused leaves them all.
int liveRows(Road &road, const QString &table, const QString &baby)
{
    return road.conn()
        .Query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE IDNum = ? AND COALESCE(RecordStatus, '') = ''").arg(table), {baby})["n"]
        .toInt32();
}

std::vector<GateRow> rows()
{
    return {
        // the form would name her room: a request for a baby moved meanwhile is refused instead
        {"pharmacy request after a transfer", QStringLiteral("126007"), kRequestTables, chartOf(QStringLiteral("126007")),
         [](Road &road) { return moved(road, QStringLiteral("126007")); },
         [](Road &road, const ChangeNow &changeNow) {
             refusedRequestEntry(road, "cmdNextPatient_1", "frmPHEntry",
                                 {QStringLiteral("10005"), QStringLiteral("TID"), QStringLiteral("2"), QString(), QStringLiteral("n")}, changeNow);
         }},
        // her pending pharmacy request, cancelled from the chart's pending requests
        {"request cancellation after a discharge", QStringLiteral("126001"), {}, chartOf(QStringLiteral("126001")),
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126001")); },
         [](Road &road, const ChangeNow &changeNow) {
             frmFinal &chart = frmFinal::instance();
             QTabBar *tabs = chart.tabSSTab1->tabBar();
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
             ui::FlexGrid &pending = *chart.nurseActivity->mshflexProcessed[1];
             QTRY_VERIFY(Road::findRow(pending, QStringLiteral("RQ000105")) > 0);
             road.boxes().yes(QStringLiteral("Are you sure you want to revoke request RQ000105"));
             changeNow();
             road.modals().expect("frmTransaction_UserValidation", Road::signIn(QStringLiteral("WRONG ITEM")));
             Road::doubleClick(pending, Road::findRow(pending, QStringLiteral("RQ000105")), 1);
             QVERIFY(Road::findRow(pending, QStringLiteral("RQ000105")) > 0);
         },
         [](Road &road) {
             return QStringList{QString::number(liveRows(road, QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("126001")))};
         }},
        {"pharmacy request after a discharge", QStringLiteral("126005"), kRequestTables, chartOf(QStringLiteral("126005")),
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126005")); },
         [](Road &road, const ChangeNow &changeNow) {
             refusedRequestEntry(road, "cmdNextPatient_1", "frmPHEntry",
                                 {QStringLiteral("10005"), QStringLiteral("TID"), QStringLiteral("2"), QString(), QStringLiteral("n")}, changeNow);
         }},
        {"supply request after a discharge", QStringLiteral("126010"), kRequestTables, chartOf(QStringLiteral("126010")),
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126010")); },
         [](Road &road, const ChangeNow &changeNow) {
             refusedRequestEntry(road, "cmdNextPatient_2", "frmCSREntry", {QStringLiteral("20003"), QStringLiteral("10"), QString(), QString()},
                                 changeNow);
         }},
        {"exam order after a discharge", QStringLiteral("126002"), kRequestTables, chartOf(QStringLiteral("126002")),
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126002")); },
         [](Road &road, const ChangeNow &changeNow) { refusedExamOrder(road, changeNow); }},
        {"exam order after the right to request was taken away", QStringLiteral("126013"), kRequestTables,
         chartOf(QStringLiteral("126013"), true),
         [](Road &road) {
             roads::takeRightElsewhere(road, rights::Requests);
             return QStringLiteral("You do not hold the right for the exam request of ") + roads::namedBaby(road, QStringLiteral("126013"));
         },
         [](Road &road, const ChangeNow &changeNow) {
             refusedExamOrder(road, changeNow, [&road] { roads::giveRightBackElsewhere(road, rights::Requests); });
         }},
    };
}

} // namespace

// Each request act refused, nothing written, when another station discharged or moved the
// baby, or took the nurse's right away, after her chart was read.
class GateRequestsRoad : public roads::GateTableRoad {
    Q_OBJECT
public:
    GateRequestsRoad() : GateTableRoad(rows) {}
};

NURSERY_TEST(GateRequestsRoad)
#include "GateRequestsRoad.moc"
