#include "chart/frmFinal.h"
#include "chart/vitals/VitalSignsTab.h"
#include "roads/GateTable.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using roads::GateRow;
using roads::Road;

// The chart of `baby` on its page `page`, through the ward list as the nurse opens it.
frmFinal &chartOn(Road &road, const QString &baby, int page)
{
    frmFinal *chart = road.openChart(baby, true);
    [&] { QVERIFY(chart); QVERIFY(Road::choosePage(*chart, page)); }();
    return frmFinal::instance();
}

// A set of vital signs typed box by box with Enter, as at the bedside.
void typeVitalSigns(VitalSignsTab &vitals)
{
    for (const auto &[name, text] : std::initializer_list<std::pair<const char *, const char *>>{
             {"txtBloodPressure_0", "80"}, {"txtBloodPressure_1", "50"}, {"txtTemperature", "36.9"},
             {"txtRespiratoryrate", "48"}, {"txtPulserate", "142"}, {"txtO2Sat", "97"}}) {
        QVERIFY(Road::type(vitals, QLatin1String(name), QLatin1String(text)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    vitals.cmbProfile->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(vitals.cmbProfile, Qt::Key_Down);
    QCOMPARE(vitals.cmbProfile->currentText(), QStringLiteral("Every 4 hours"));
}

std::vector<GateRow> rows()
{
    return {
        {"vital signs after a discharge", QStringLiteral("126009"), {QStringLiteral("STATION.tbNurseVitalSigns")},
         [](Road &road) {
             frmFinal &chart = chartOn(road, QStringLiteral("126009"), 3);
             QTRY_VERIFY(chart.vitalSigns->cmdEditVitalSigns->isVisible());
             typeVitalSigns(*chart.vitalSigns);
         },
         [](Road &road) { return roads::dischargeElsewhere(road, QStringLiteral("126009")); },
         [](Road &road) {
             road.modals().expect("frmTransaction_UserValidation", Road::signIn());
             QVERIFY(Road::click(*frmFinal::instance().vitalSigns, QStringLiteral("cmdSaveVitalSign")));
         }},
    };
}

} // namespace

// Each bedside record refused, nothing written, when another station changed the baby's
// admission after her chart was read.
class GateBedsideRoad : public roads::RoadTest {
    Q_OBJECT

private slots:
    void refusedAfterAnotherStation_data()
    {
        QTest::addColumn<int>("row");
        const std::vector<GateRow> all = rows();
        for (int i = 0; i < int(all.size()); ++i)
            QTest::newRow(all[size_t(i)].name) << i;
    }
    void refusedAfterAnotherStation()
    {
        QFETCH(int, row);
        m_road->freshScripts();
        roads::walkGateRow(*m_road, rows()[size_t(row)]);
    }
};

NURSERY_TEST(GateBedsideRoad)
#include "GateBedsideRoad.moc"
