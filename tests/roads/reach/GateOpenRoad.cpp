#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "roads/GateTable.h"
#include "roads/PatientSteps.h"
#include "roads/RoadTest.h"
#include "roads/SecondStation.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QTabWidget>
#include <QTest>
#include <functional>
#include <vector>

namespace {

using roads::Road;

// A window that only writes for a baby, opened as the nurse opens it after another station
// discharged the baby: the refusal names her, and the window never opens.
struct OpenRow {
    const char *name;
    QString baby;
    std::function<void(Road &)> reach; // to where the nurse clicks, before the discharge
    std::function<void(Road &)> open;  // the click that would open the window
    const char *act;                   // "The charges": the refusal's second sentence starts so
    const char *window;                // the window that must not open
    int daysAgo = 0;                   // when the other station discharges her
};

std::function<void(Road &)> chartOf(const QString &baby)
{
    return [baby](Road &road) { QVERIFY(roads::chartOn(road, baby, 0)); };
}

std::function<void(Road &)> button(const char *name)
{
    return [name](Road &) { QVERIFY(Road::click(frmFinal::instance(), QLatin1String(name))); };
}

std::vector<OpenRow> rows()
{
    const auto wardRow = [](const QString &baby) {
        return [baby](Road &road) {
            QVERIFY(road.showWard(true));
            ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
            const int row = Road::findRow(grid, baby);
            QVERIFY(row > 0);
            Road::clickCell(grid, row, 1);
        };
    };
    return {
        {"height and weight", QStringLiteral("126001"), chartOf(QStringLiteral("126001")), button("cmdNextPatient_0"),
         "The height and weight", "frmHtWt"},
        {"pharmacy request", QStringLiteral("126002"), chartOf(QStringLiteral("126002")), button("cmdNextPatient_1"),
         "The pharmacy request", "frmPharmacyRequest"},
        {"supply request", QStringLiteral("126004"), chartOf(QStringLiteral("126004")), button("cmdNextPatient_2"),
         "The supply request", "frmPharmacyRequest"},
        {"diet", QStringLiteral("126005"), chartOf(QStringLiteral("126005")), button("cmdNextPatient_3"), "The diet", "frmPostDiet"},
        {"room transfer", QStringLiteral("126007"), chartOf(QStringLiteral("126007")), button("cmdNextPatient_4"), "The transfer",
         "frmDischargeMenu"},
        {"post charges", QStringLiteral("126008"), chartOf(QStringLiteral("126008")), button("cmdNextPatient_5"), "The charges",
         "frmCharge"},
        {"cash assessment", QStringLiteral("126003"), chartOf(QStringLiteral("126003")), button("cmdNextPatient_7"),
         "The cash assessment", "frmCashAssessment"},
        {"medicines administered", QStringLiteral("126010"), chartOf(QStringLiteral("126010")), button("cmdNextPatient_9"), "The dose",
         "frmAdministeredMeds"},
        {"clinical assessment", QStringLiteral("126006"), chartOf(QStringLiteral("126006")), button("cmdNextPatient_11"),
         "The assessment", "frmAssessmentClinical"},
        {"precautions", QStringLiteral("126012"), chartOf(QStringLiteral("126012")), button("cmdPrecautions"), "The precautions",
         "frmPrecautions"},
        {"laboratory request", QStringLiteral("126013"), chartOf(QStringLiteral("126013")),
         [](Road &) { QVERIFY(Road::click(*frmFinal::instance().sendRequests, QStringLiteral("cmdLabMore"))); }, "The exam request",
         "frmRequest"},
        {"room transfer with F8", QStringLiteral("126011"), chartOf(QStringLiteral("126011")),
         [](Road &) { QTest::keyClick(frmFinal::instance().txtPatient, Qt::Key_F8); }, "The transfer", "frmDischargeMenu"},
        {"a laboratory exam ticked on the list", QStringLiteral("126009"), chartOf(QStringLiteral("126009")),
         [](Road &) {
             ui::TickList &list = *frmFinal::instance().sendRequests->lstListLaboratory;
             for (int i = 0; i < list.count(); ++i) {
                 if (!list.itemText(i).startsWith(QLatin1String("C-reactive protein")))
                     continue;
                 list.scrollToItem(list.item(i));
                 QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(i)).center());
                 QVERIFY(!list.isTicked(i)); // no tick left without its order
                 return;
             }
             QFAIL("no C-reactive protein on the laboratory list");
         },
         "The exam request", "frmRemarks"},
        {"intake and output from the ward list", QStringLiteral("126014"), wardRow(QStringLiteral("126014")),
         [](Road &road) { QVERIFY(road.menu("mnuFluidIO")); }, "The intake and output", "frmFluid"},
        // written up to the end of the day she left, not after
        {"discharge sheet the day after", QStringLiteral("126017"), chartOf(QStringLiteral("126017")), button("cmdNextPatient_12"),
         "The discharge sheet", "frmDCRInstructionMedicationSheet", 1},
    };
}

} // namespace

// Each window that only writes for a baby stays shut once another station discharged her, in
// words naming her; what may still be done for a discharged baby still opens.
class GateOpenRoad : public roads::RoadTest {
    Q_OBJECT

private slots:
    void refusedToOpen_data()
    {
        QTest::addColumn<int>("row");
        const std::vector<OpenRow> all = rows();
        for (int i = 0; i < int(all.size()); ++i)
            QTest::newRow(all[size_t(i)].name) << i;
    }
    void refusedToOpen()
    {
        QFETCH(int, row);
        m_road->freshScripts();
        const OpenRow r = rows()[size_t(row)];
        r.reach(*m_road);
        if (QTest::currentTestFailed())
            return;
        const QString discharged = roads::dischargeElsewhere(*m_road, r.baby, r.daysAgo);
        m_road->boxes().ok(discharged + u' ' + QLatin1String(r.act) + QStringLiteral(" cannot be saved for a discharged baby."));
        r.open(*m_road);
        m_road->boxes().verifyDone();
        QVERIFY2(!m_road->openWindows().contains(QLatin1String(r.window)), qPrintable(m_road->openWindows().join(u',')));
    }

    // The sheets go home with her: on the day she left the chart's button still opens hers.
    void dischargeSheetOnTheDay()
    {
        m_road->freshScripts();
        QVERIFY(m_road->openChart(QStringLiteral("126016"), true));
        roads::dischargeElsewhere(*m_road, QStringLiteral("126016"));
        roads::whileShown(*m_road, "frmDCRInstructionMedicationSheet",
                          [] { QVERIFY(Road::click(frmFinal::instance(), QStringLiteral("cmdNextPatient_12"))); },
                          [](QDialog &d) { QTest::mouseClick(d.findChild<QWidget *>(QStringLiteral("lblExit_0")), Qt::LeftButton); });
        m_road->boxes().verifyDone();
    }

    // Her results arrive after she left: the chart's results page still shows them.
    void resultsStillOpen()
    {
        m_road->freshScripts();
        frmFinal *chart = m_road->openChart(QStringLiteral("126015"), true);
        QVERIFY(chart);
        roads::dischargeElsewhere(*m_road, QStringLiteral("126015"));
        QVERIFY(Road::choosePage(*chart, 2));
        QVERIFY(Road::chooseTab(*chart->tabSSTab2, 3));
        QCOMPARE(m_road->boxes().boxes().size(), 0);
    }
};

NURSERY_TEST(GateOpenRoad)
#include "GateOpenRoad.moc"
