#include "chart/frmFinal.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "discharge/caserate/frmSpecificDiagnosis.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "components/search/ICDCodeSearch.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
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

    // On her order the nurse codes her respiratory distress and tags it the first case rate.
    void codeAndTag()
    {
        frmFinal &chart = frmFinal::instance();
        QString hospitalFee;
        ui::OleColor tag = 0;
        m_road->modals().expect("frmHBPSCaseRate", [&](QDialog &d) {
            auto &f = static_cast<frmHBPSCaseRate &>(d);
            ui::FlexGrid &g = *f.mshflxICD;
            const QPoint code = g.view()->viewport()->mapFrom(&g, g.cellRect(2, 1).center());
            QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, code);
            QTRY_VERIFY(f.txtDiagEntry->isVisible());
            QTest::keyClicks(f.txtDiagEntry, QStringLiteral("p22.0"));
            QTest::keyClick(f.txtDiagEntry, Qt::Key_Return);
            QCOMPARE(caseRateDiagnosisColumns().text(g, 2, "ICD"), QStringLiteral("P22.0"));
            QTimer::singleShot(0, &f, [&f] {
                QVERIFY(roads::Road::choose(*f.mnuPop, f.mnuCase1));
            });
            QTest::mouseClick(g.view()->viewport(), Qt::RightButton, {}, code);
            QTRY_COMPARE(g.CellBackColor(2, 3), kFirstCaseRateColour);
            tag = g.CellBackColor(2, 1);
            hospitalFee = f.lblHF->text();
            QVERIFY(roads::Road::click(f, QStringLiteral("Command1_2")));
        });
        // her code has three specific descriptions: the nurse picks the first
        m_road->modals().expect("frmSpecificDiagnosis", [](QDialog &d) {
            auto &dialog = static_cast<frmSpecificDiagnosis &>(d);
            ui::FlexGrid &list = *dialog.flxDiagnoses;
            const QPoint p = list.view()->viewport()->mapFrom(&list, list.cellRect(1, 1).center());
            QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(list.view()->viewport(), Qt::LeftButton, {}, p);
            QVERIFY(roads::Road::click(dialog, QStringLiteral("cmdOk")));
        });
        QTest::keyClick(chart.txtPatient, Qt::Key_F9);
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(tag, kFirstCaseRateColour);
        QCOMPARE(hospitalFee, QStringLiteral("7,000"));
        m_road->verifyClean();
    }

    // The diagnosis-code component start-up made is the real one.
    void realDiagnosisSearch() { QVERIFY(ICDSearch() != nullptr); }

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
