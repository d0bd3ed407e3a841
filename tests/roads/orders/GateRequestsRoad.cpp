#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "chart/requests/NurseActivityTab.h"
#include "foundation/users/RightCodes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "roads/GateTable.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using roads::Road;
using Modals = testsupport::ModalScript;

// A request act whose window may be a modal one: the act itself opens what it needs and, once
// the nurse's entries are made, lets another station act (`change` answers the words the
// refusal must hold), then acts.
struct RequestRow {
    const char *name;
    QString baby;
    bool ordersLeftBefore; // the row before left refused orders on the chart: leaving it tells so
    QStringList tables;
    std::function<QString(Road &)> change;
    std::function<void(Road &, const std::function<QString()> &change)> act;
};

// The request tables every request save writes.
const QStringList kRequestTables = {QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("STATION.tbNurseLogBook")};

// The supervisor at another station gives the right back, for the rows after.
void giveRightBack(Road &road, const QString &code)
{
    std::unique_ptr<db::Connection> other = road.anotherStation();
    const QString line = other->Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = 'N001'"))
                             ["EmployeeRights"].text();
    other->Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = 'N001'"),
                   {line + u'|' + code});
}

// From the chart's pharmacy (`button` cmdNextPatient_1) or supplies (cmdNextPatient_2) menu,
// the entry window with `entries` typed; another station acts, then Save, the doctor and the
// sign-in, and the refusal. The entries stay: the nurse closes the window herself.
void refusedRequestEntry(Road &road, const char *button, const char *entryWindow, const QStringList &entries,
                         const std::function<QString()> &change)
{
    frmFinal *chart = &frmFinal::instance();
    Modals &modals = road.modals();
    modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
        modals.expect(entryWindow, [&](QDialog &entry) {
            Road::typeInEntry(entry, entries);
            const QString refusal = change();
            modals.expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(Road::click(d, QStringLiteral("cmdOption"))); })
                .expect("frmTransaction_UserValidation", Road::signIn());
            road.boxes().ok(refusal);
            QVERIFY(Road::click(entry, QStringLiteral("cmdMedOption_0")));
            QVERIFY(entry.isVisible());
            road.boxes().yes(QStringLiteral("You will lose entered requests."));
            QVERIFY(Road::click(entry, QStringLiteral("cmdMedOption_1")));
        });
        QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_1")));
        QVERIFY(Road::click(menu, QStringLiteral("cmdRequest_2"))); // Exit
    });
    QVERIFY(Road::click(*chart, QLatin1String(button)));
}

// An X-ray ticked on the chart's Send Requests page; another station acts; Save, the sign-in
// and the doctor, and the refusal. The order stays in the grid.
void refusedExamOrder(Road &road, const std::function<QString()> &change, const std::function<void()> &afterRefusal = {})
{
    frmFinal &chart = frmFinal::instance();
    QVERIFY(road.tick(*chart.sendRequests->lstListXray, QStringLiteral("Chest pa lateral")));
    const QString refusal = change();
    road.modals()
        .expect("frmTransaction_UserValidation", Road::signIn())
        .expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(Road::click(d, QStringLiteral("cmdOption"))); });
    road.boxes().ok(refusal);
    QVERIFY(Road::click(*chart.sendRequests, QStringLiteral("cmdSave")));
    QVERIFY(!chart.mshflexOrders->TextMatrix(1, 1).trimmed().isEmpty());
    if (afterRefusal)
        afterRefusal();
}

QString moved(Road &road, const QString &baby)
{
    return roads::transferElsewhere(road, baby, QStringLiteral("NICU-16"));
}

std::vector<RequestRow> rows()
{
    return {
        // the form would name her room: a request for a baby moved meanwhile is refused instead
        {"pharmacy request after a transfer", QStringLiteral("126007"), false, kRequestTables,
         [](Road &road) { return moved(road, QStringLiteral("126007")); },
         [](Road &road, const std::function<QString()> &change) {
             refusedRequestEntry(road, "cmdNextPatient_1", "frmPHEntry",
                                 {QStringLiteral("10005"), QStringLiteral("TID"), QStringLiteral("2"), QString(), QStringLiteral("n")}, change);
         }},
        // her pending pharmacy request, cancelled from the chart's pending requests
        {"request cancellation after a discharge", QStringLiteral("126001"), false, {QStringLiteral("STATION.tbNurseCommunicationFile")},
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126001")); },
         [](Road &road, const std::function<QString()> &change) {
             frmFinal &chart = frmFinal::instance();
             QTabBar *tabs = chart.tabSSTab1->tabBar();
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
             ui::FlexGrid &pending = *chart.nurseActivity->mshflexProcessed[1];
             QTRY_VERIFY(Road::findRow(pending, QStringLiteral("RQ000105")) > 0);
             const QString refusal = change();
             road.boxes().yes(QStringLiteral("Are you sure you want to revoke request RQ000105")).ok(refusal);
             road.modals().expect("frmTransaction_UserValidation", Road::signIn(QStringLiteral("WRONG ITEM")));
             Road::doubleClick(pending, Road::findRow(pending, QStringLiteral("RQ000105")), 1);
             QVERIFY(Road::findRow(pending, QStringLiteral("RQ000105")) > 0);
         }},
        {"pharmacy request after a discharge", QStringLiteral("126005"), false, kRequestTables,
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126005")); },
         [](Road &road, const std::function<QString()> &change) {
             refusedRequestEntry(road, "cmdNextPatient_1", "frmPHEntry",
                                 {QStringLiteral("10005"), QStringLiteral("TID"), QStringLiteral("2"), QString(), QStringLiteral("n")}, change);
         }},
        {"supply request after a discharge", QStringLiteral("126010"), false, kRequestTables,
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126010")); },
         [](Road &road, const std::function<QString()> &change) {
             refusedRequestEntry(road, "cmdNextPatient_2", "frmCSREntry", {QStringLiteral("20003"), QStringLiteral("10"), QString(), QString()},
                                 change);
         }},
        {"exam order after a discharge", QStringLiteral("126002"), false, kRequestTables,
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126002")); },
         [](Road &road, const std::function<QString()> &change) { refusedExamOrder(road, change); }},
        {"exam order after the right to request was taken away", QStringLiteral("126013"), true, kRequestTables,
         [](Road &road) {
             roads::takeRightElsewhere(road, rights::Requests);
             return QStringLiteral("You do not hold the right for the exam request of ") + roads::namedBaby(road, QStringLiteral("126013"));
         },
         [](Road &road, const std::function<QString()> &change) {
             refusedExamOrder(road, change, [&road] { giveRightBack(road, rights::Requests); });
         }},
    };
}

// The rows of `table` for `baby` not revoked: a cancellation refused leaves them all.
int liveRows(Road &road, const QString &table, const QString &baby)
{
    return road.conn()
        .Query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE IDNum = ? AND COALESCE(RecordStatus, '') = ''").arg(table), {baby})["n"]
        .toInt32();
}

} // namespace

// Each request act refused, nothing written, when another station discharged or moved the
// baby, or took the nurse's right away, after her chart was read.
class GateRequestsRoad : public roads::RoadTest {
    Q_OBJECT

private slots:
    void refusedAfterAnotherStation_data()
    {
        QTest::addColumn<int>("row");
        const std::vector<RequestRow> all = rows();
        for (int i = 0; i < int(all.size()); ++i)
            QTest::newRow(all[size_t(i)].name) << i;
    }
    void refusedAfterAnotherStation()
    {
        QFETCH(int, row);
        m_road->freshScripts();
        const RequestRow r = rows()[size_t(row)];
        if (r.ordersLeftBefore)
            m_road->modals().expect("frmMessage", [](QDialog &notice) { QVERIFY(Road::click(notice, QStringLiteral("cmdOption_1"))); });
        QVERIFY(m_road->openChart(r.baby, true));
        std::vector<int> before;
        for (const QString &table : r.tables)
            before.push_back(liveRows(*m_road, table, r.baby));
        r.act(*m_road, [&] { return r.change(*m_road); });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_road->modals().pending(), 0);
        m_road->boxes().verifyDone();
        for (int i = 0; i < r.tables.size(); ++i)
            QVERIFY2(liveRows(*m_road, r.tables[i], r.baby) == before[size_t(i)], qPrintable(r.tables[i] + QStringLiteral(" was written")));
    }
};

NURSERY_TEST(GateRequestsRoad)
#include "GateRequestsRoad.moc"
