#include "chart/frmFinal.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/db/Connection.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The case-rate form as the nurse meets it: the diagnosis grid, the doctors' fees and the
// checklist on screen, the order of the chart's baby.
testsupport::ModalScript::Action looked(QString &seen)
{
    return [&seen](QDialog &d) {
        auto &f = static_cast<frmHBPSCaseRate &>(d);
        QTRY_VERIFY(f.isActiveWindow());
        QVERIFY(f.Frame6->isVisible());
        QVERIFY(f.frmGridPF->isVisible());
        QVERIFY(f.fraCheckList->isVisible());
        QVERIFY(f.blnNoticeFound);
        // her attending doctor in blue under case rate 1
        QCOMPARE(doctorFeeColumns().text(*f.flxCaseRate1Dr, 1, "ID"), QStringLiteral("D001"));
        QCOMPARE(f.flxCaseRate1Dr->CellForeColor(1, doctorFeeColumns().col("Name")), ui::OleColor(0xFF0000));
        // her exchange transfusion, posted yesterday, in a row of its own
        QCOMPARE(caseRateDiagnosisColumns().text(*f.mshflxICD, 1, "RVS"), QStringLiteral("36450"));
        QCOMPARE(caseRateDiagnosisColumns().text(*f.mshflxICD, 1, "CaseRate"), QStringLiteral("EXCHANGE TRANSFUSION"));
        seen = f.strNoticeStatus.trimmed();
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_2")));
    };
}

} // namespace

// A hospital that bills PhilHealth case rates and codes its diagnoses: the chart's "Send
// Discharge Order" and F9 open the case-rate order of the baby on the chart.
class CaseRateOrderRoad : public roads::RoadTest {
    Q_OBJECT
public:
    CaseRateOrderRoad()
        : roads::RoadTest([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET UseICDNurseDischarge = 1")); })
    {
    }

private slots:
    void openFromTheButton()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126012"));
        QVERIFY(chart);
        QString seen;
        m_road->modals().expect("frmHBPSCaseRate", looked(seen));
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_6")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(seen, QStringLiteral("F"));
        m_road->verifyClean();
    }

    void openWithF9()
    {
        frmFinal &chart = frmFinal::instance();
        QString seen;
        m_road->modals().expect("frmHBPSCaseRate", looked(seen));
        QTest::keyClick(chart.txtPatient, Qt::Key_F9);
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(seen, QStringLiteral("F"));
        m_road->verifyClean();
    }
};

NURSERY_TEST(CaseRateOrderRoad)
#include "CaseRateOrderRoad.moc"
