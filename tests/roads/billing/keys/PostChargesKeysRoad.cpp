#include "billing/charges/entry/frmCharge.h"
#include "billing/engine/EntryGridColumns.h"
#include "platform/db/Connection.h"
#include "platform/ui/GridColumns.h"
#include "roads/RoadTest.h"
#include "roads/billing/keys/KeySteps.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

const QString kBaby = QStringLiteral("126001");

int billLines(roads::Road &road)
{
    return road.conn()
        .Query(QStringLiteral("SELECT COUNT(*) AS n FROM BILLING.tbBillDailyBill WHERE IDNum = ? AND ItemID = 'NU01'"),
               {kBaby})["n"]
        .toInt32();
}

} // namespace

// Charges posted with the keyboard alone: the ward list's arrows and Enter open the chart, Tab
// and Space its "Post Charges", a line typed cell by cell, Alt+S saves it with the nurse's
// sign-in typed; the line is on the baby's bill.
class PostChargesKeysRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    void savesALineByKeys()
    {
        using roads::Road;
        QVERIFY(m_road->openChartByKeys(kBaby));
        QVERIFY(Road::tabTo(QStringLiteral("cmdNextPatient_5")) && Road::key(Qt::Key_Space));
        QTRY_VERIFY(frmCharge::isLoaded() && frmCharge::instance().isVisible());
        frmCharge &f = frmCharge::instance();
        m_road->leaves(QStringLiteral("frmCharge"));
        m_road->leaves(QStringLiteral("frmReportViewer")); // the slip
        QVERIFY(roads::keys::focusOn(f, "txtEntry"));
        roads::keys::enterCells({"NU", "NU01", "2"});
        QVERIFY(!EntryGridColumns().text(*f.mshflexEntry, 1, "Amount").isEmpty());

        roads::keys::saveByKeys(*m_road, QStringLiteral("Please verify that the items entered are true and correct."),
                                [this] { return billLines(*m_road); });
    }
};

NURSERY_TEST(PostChargesKeysRoad)
#include "PostChargesKeysRoad.moc"
