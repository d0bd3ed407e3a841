#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

bool tickedAny(const ui::TickList &list)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.isTicked(i))
            return true;
    return false;
}

int ordersOnGrid(const frmFinal &chart)
{
    const ui::FlexGrid &g = *chart.mshflexOrders;
    int n = 0;
    for (int r = 1; r < g.Rows(); ++r)
        n += g.TextMatrix(r, 1).trimmed().isEmpty() ? 0 : 1;
    return n;
}

// The question about orders not yet sent, answered with its YES (0) or NO (1) button.
testsupport::ModalScript::Action pressOption(int option)
{
    return [option](QDialog &d) { QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption_%1").arg(option))); };
}

} // namespace

// Orders on the grid go out for the baby they were picked for, or not at all, whichever
// chart the nurse opens next.
class RightBabyRoad : public roads::RoadTest {
    Q_OBJECT

    int requestsOf(const QString &idNum)
    {
        return m_road->conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseLogBook WHERE IDNum = ?"), {idNum})["n"].toInt32();
    }

private slots:
    // NO: the first baby's orders are dropped and the chart starts afresh for the second.
    void droppedOrdersGoNowhere()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        const int first = requestsOf(QStringLiteral("126001"));
        const int second = requestsOf(QStringLiteral("126005"));
        QVERIFY(m_road->tick(*chart->sendRequests->lstListLaboratory, QStringLiteral("C-reactive protein")));
        QCOMPARE(ordersOnGrid(*chart), 1);
        const QString baby = chart->txtPatient->text().trimmed();
        QVERIFY(!baby.isEmpty());
        QString asked;
        m_road->modals().expect("frmMessage", [&asked](QDialog &d) {
            asked = d.findChild<QLabel *>(QStringLiteral("lblMessage"))->text();
            pressOption(1)(d);
        });
        QVERIFY(m_road->openChart(QStringLiteral("126005")));
        // the question names the baby the orders were picked for, not the one opened next
        QVERIFY2(asked.startsWith(QStringLiteral("The requests entered for %1 (126001) are not yet sent").arg(baby)), qPrintable(asked));
        QCOMPARE(ordersOnGrid(*chart), 0);
        QVERIFY(!tickedAny(*chart->sendRequests->lstListLaboratory));
        QCOMPARE(requestsOf(QStringLiteral("126001")), first);
        QCOMPARE(requestsOf(QStringLiteral("126005")), second);
    }

    // The question closed by its box: the chart stays on its baby with the orders.
    void closingTheQuestionKeepsTheBaby()
    {
        frmFinal &chart = frmFinal::instance();
        QVERIFY(m_road->tick(*chart.sendRequests->lstListLaboratory, QStringLiteral("C-reactive protein")));
        m_road->modals().esc("frmMessage");
        QVERIFY(m_road->showWard(false));
        ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
        roads::Road::doubleClick(grid, roads::Road::findRow(grid, QStringLiteral("126001")), 1);
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(chart.txtId->text(), QStringLiteral("126005"));
        QCOMPARE(ordersOnGrid(chart), 1);
    }

    // YES: the orders are sent for the baby they were picked for, then the next chart opens.
    void sentOrdersGoToTheirBaby()
    {
        frmFinal &chart = frmFinal::instance();
        const int first = requestsOf(QStringLiteral("126001"));
        const int second = requestsOf(QStringLiteral("126005"));
        m_road->modals()
            .expect("frmMessage", pressOption(0))
            .expect("frmTransaction_UserValidation", roads::Road::signIn())
            .expect("frmRequestingDoctor", [](QDialog &d) { roads::Road::closeBox(d); }); // it has no cancel button
        QVERIFY(m_road->openChart(QStringLiteral("126001")));
        m_road->leaves(QStringLiteral("frmReportViewer")); // the sent orders' request form, for the nurse to print
        QCOMPARE(requestsOf(QStringLiteral("126005")), second + 1);
        QCOMPARE(requestsOf(QStringLiteral("126001")), first);
        QCOMPARE(ordersOnGrid(chart), 0);
    }
};

NURSERY_TEST(RightBabyRoad)
#include "RightBabyRoad.moc"
