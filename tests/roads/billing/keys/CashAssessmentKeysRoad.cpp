#include "billing/cash/frmCashAssessment.h"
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
        .Query(QStringLiteral("SELECT COUNT(*) AS n FROM BILLING.tbCashAssessment WHERE IDNum = ? AND ItemID = '20005'"), {kBaby})["n"]
        .toInt32();
}

} // namespace

// A cash assessment with the keyboard alone: the chart opened from the ward list with the
// arrows and Enter, Tab and Space on its "CASH Assessment Entry", a supply line typed, Alt+S
// saves it with the nurse's sign-in typed, the slip's preview left with Escape.
class CashAssessmentKeysRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    void savesALineByKeys()
    {
        using roads::Road;
        QVERIFY(m_road->openChartByKeys(kBaby));
        QVERIFY(Road::tabTo(QStringLiteral("cmdNextPatient_7")) && Road::key(Qt::Key_Space));
        QTRY_VERIFY(frmCashAssessment::isLoaded() && frmCashAssessment::instance().isVisible());
        frmCashAssessment &f = frmCashAssessment::instance();
        m_road->leaves(QStringLiteral("frmCashAssessment"));
        QVERIFY(roads::keys::focusOn(f, "txtEntry"));
        roads::keys::enterCells({"CS", "20005", "2"});

        roads::keys::saveByKeys(*m_road, QStringLiteral("Please verify that the item(s) entered are true and correct."),
                                [this] { return assessedLines(*m_road); }, "frmReportMedicationsheet");
    }
};

NURSERY_TEST(CashAssessmentKeysRoad)
#include "CashAssessmentKeysRoad.moc"
