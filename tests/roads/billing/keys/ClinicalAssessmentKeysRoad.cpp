#include "billing/assessment/frmAssessmentClinical.h"
#include "platform/db/Connection.h"
#include "roads/RoadTest.h"
#include "roads/billing/keys/KeySteps.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QTest>

namespace {

const QString kBaby = QStringLiteral("126003");

int assessedLines(roads::Road &road)
{
    return road.conn()
        .Query(QStringLiteral("SELECT COUNT(*) AS n FROM BILLING.tbCashAssessment WHERE IDNum = ? AND ItemID = 'LB002' "
                              "AND Remarks = 'fasting'"),
               {kBaby})["n"]
        .toInt32();
}

} // namespace

// A clinical assessment with the keyboard alone: the chart opened from the ward list with the
// arrows and Enter, Tab and Space on its "Clinical Assessment", a laboratory line typed with
// its specimen's remarks, Alt+S saves it with the nurse's sign-in typed, the preview left
// with Escape, Alt+X leaves.
class ClinicalAssessmentKeysRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    void savesALineByKeys()
    {
        using roads::Road;
        QVERIFY(m_road->openChartByKeys(kBaby));
        const int before = assessedLines(*m_road);
        m_road->modals().expect("frmAssessmentClinical", [this](QDialog &d) {
            QVERIFY(roads::keys::focusOn(d, "txtEntry"));
            m_road->modals().expect("frmClinicalAssessmentRemarks", [](QDialog &r) {
                QVERIFY(Road::focusInside(r));
                QVERIFY(Road::tabTo(QStringLiteral("txtRemarks")) && Road::keys(QStringLiteral("fasting")));
                QVERIFY(Road::tabTo(QStringLiteral("cmdOption")) && Road::key(Qt::Key_Space));
            });
            roads::keys::enterCells({"LB"});
            QTRY_VERIFY(roads::keys::focusOn(d, "txtEntry"));
            roads::keys::enterCells({"LB002", "1"});
            roads::keys::saveByKeys(*m_road, QStringLiteral("Please verify that the item(s) entered are true and correct."),
                                    [this] { return assessedLines(*m_road); }, "frmReportMedicationsheet");
            m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Clinical Assessment?"));
            QVERIFY(Road::key(Qt::Key_X, Qt::AltModifier));
            QTRY_VERIFY(!d.isVisible()); // the underlined letter clicks a moment later, as a click does
        });
        QVERIFY(Road::tabTo(QStringLiteral("cmdNextPatient_11")) && Road::key(Qt::Key_Space));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(assessedLines(*m_road), before + 1);
    }
};

NURSERY_TEST(ClinicalAssessmentKeysRoad)
#include "ClinicalAssessmentKeysRoad.moc"
