#include "chart/frmFinal.h"
#include "chart/requests/NurseActivityTab.h"
#include "platform/ui/FlexGrid.h"
#include "roads/Road.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>

// The ward list and the chart as a nurse first meets them: both lists, a search by last name,
// and the charts of the demo babies with every page filled.
class WardListRoad : public QObject {
    Q_OBJECT
    std::unique_ptr<roads::Road> m_road;

private slots:
    void initTestCase()
    {
        m_road = std::make_unique<roads::Road>();
        QVERIFY(m_road->started());
    }
    void cleanupTestCase()
    {
        m_road->verifyClean();
        m_road.reset();
    }

    void bothListsAndASearch()
    {
        frmSearch &list = frmSearch::instance();
        QVERIFY(m_road->showWard(false));
        QVERIFY(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126001")) > 0);
        QCOMPARE(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126101")), -1); // a mother on 4W
        QVERIFY(m_road->showWard(true));
        QVERIFY(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126101")) > 0);
        QVERIFY(roads::Road::type(list, QStringLiteral("txtSearch_0"), QStringLiteral("BAUTISTA")));
        QTest::keyClick(list.txtSearch[0], Qt::Key_Return);
        QVERIFY(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126002")) > 0);
        QCOMPARE(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126001")), -1);
        list.txtSearch[0]->clear();
        QTest::keyClick(list.txtSearch[0], Qt::Key_Return);
    }

    void anInPatientsChartHasItsRequests()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        // the three request grids, filled through the request component the start-up connected
        NurseActivityTab &activity = *chart->nurseActivity;
        QTRY_VERIFY(roads::Road::findRow(*activity.mshflexProcessed[1], QStringLiteral("RQ000105")) > 0);
        QVERIFY(roads::Road::findRow(*activity.mshflexProcessed[0], QStringLiteral("AMPICILLIN 250MG VIAL")) > 0);
        QVERIFY(roads::Road::findRow(*activity.mshflexProcessed[2], QStringLiteral("COMPLETE BLOOD COUNT")) > 0);
    }
};

NURSERY_TEST(WardListRoad)
#include "WardListRoad.moc"
