#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "roads/OpenedForms.h"
#include "roads/Road.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QWindow>

namespace {

const QString kBaby = QStringLiteral("126001");
const QString kExit = QStringLiteral("Do you want to exit?");

enum class Route { TitleBar, ExitMenu, Toolbar };
enum class Orders { None, AnsweredNo, AnsweredYes };

int requestsOf(db::Connection &c)
{
    return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseLogBook WHERE IDNum = ?"), {kBaby})["n"].toInt32();
}

void leave(roads::Road &road, Route route)
{
    switch (route) {
    case Route::TitleBar:
        // what the title bar's close sends: the window asked to close by the platform
        QVERIFY(road.main().windowHandle());
        road.main().windowHandle()->close();
        break;
    case Route::ExitMenu:
        QVERIFY(road.menu("mnuExitApps"));
        break;
    case Route::Toolbar:
        QVERIFY(road.toolbar(QStringLiteral("Exit")));
        break;
    }
}

void answerUnsent(roads::Road &road, bool send)
{
    road.modals().expect("frmMessage", [send](QDialog &d) {
        auto *text = d.findChild<QLabel *>(QStringLiteral("lblMessage"));
        QVERIFY(text && text->text().contains(QStringLiteral("(") + kBaby + u')'));
        QVERIFY(roads::Road::click(d, send ? QStringLiteral("cmdOption_0") : QStringLiteral("cmdOption_1")));
    });
}

} // namespace

// Every way out of the program with a chart open: an order ticked and not yet sent is either
// sent or dropped as the nurse answers the question that names the baby, and dropping it asks
// whether to exit; No keeps the program and the order on the grid.
class ExitPathsRoad : public QObject {
    Q_OBJECT
private slots:
    void exits_data()
    {
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("orders");
        const std::pair<const char *, Route> routes[] = {
            {"title bar", Route::TitleBar}, {"Exit menu", Route::ExitMenu}, {"toolbar Exit", Route::Toolbar}};
        const std::pair<const char *, Orders> answers[] = {
            {"no orders", Orders::None}, {"unsent, answered No", Orders::AnsweredNo}, {"unsent, answered Yes", Orders::AnsweredYes}};
        for (const auto &[routeName, route] : routes)
            for (const auto &[answerName, answer] : answers)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(routeName), QLatin1String(answerName))))
                    << int(route) << int(answer);
    }

    void exits()
    {
        QFETCH(int, route);
        QFETCH(int, orders);
        const Route r = Route(route);
        const Orders o = Orders(orders);
        roads::OpenedForms opened(QStringLiteral("ExitPathsRoad"));
        roads::Road road;
        QVERIFY(road.started());
        const std::unique_ptr<db::Connection> station = road.anotherStation();
        const int before = requestsOf(*station);
        frmFinal *chart = road.openChart(kBaby);
        QVERIFY(chart);
        if (o != Orders::None) {
            QVERIFY(road.tick(*chart->sendRequests->lstListXray, QStringLiteral("Chest pa lateral")));
            QCOMPARE(chart->mshflexOrders->TextMatrix(1, 1).trimmed(), QStringLiteral("XR"));
        }
        // the title bar's close asks only when something would be lost
        const bool asked = r != Route::TitleBar || o == Orders::AnsweredNo;

        if (o == Orders::AnsweredNo) {
            // No to the exit: the program stays, the order still on the grid for the baby
            answerUnsent(road, false);
            road.boxes().no(kExit);
            leave(road, r);
            QCOMPARE(road.modals().pending(), 0);
            QCOMPARE(road.boxes().pending(), 0);
            QVERIFY(road.main().isVisible());
            QVERIFY(gLoggedIn && frmFinal::isLoaded());
            QCOMPARE(chart->mshflexOrders->TextMatrix(1, 1).trimmed(), QStringLiteral("XR"));
            answerUnsent(road, false);
        } else if (o == Orders::AnsweredYes) {
            answerUnsent(road, true);
            road.modals()
                .expect("frmTransaction_UserValidation", roads::Road::signIn())
                .expect("frmRequestingDoctor", [](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption"))); });
        }
        if (asked)
            road.boxes().yes(kExit);
        leave(road, r);
        QCOMPARE(road.modals().pending(), 0);
        QCOMPARE(road.boxes().pending(), 0);
        QTRY_VERIFY(!road.main().isVisible());
        QVERIFY(!gLoggedIn);
        QCOMPARE(requestsOf(*station), before + (o == Orders::AnsweredYes ? 1 : 0));
        road.verifyClean();
    }
};

NURSERY_TEST(ExitPathsRoad)
#include "ExitPathsRoad.moc"
