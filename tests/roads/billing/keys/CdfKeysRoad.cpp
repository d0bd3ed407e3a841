#include "billing/cdf/frmCdfViewing.h"
#include "billing/charges/entry/frmCharge.h"
#include "platform/db/Connection.h"
#include "roads/RoadTest.h"
#include "roads/billing/keys/KeySteps.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

// Client PARD, the keyboard alone: the chart by the ward list's arrows and Enter, Post Charges
// by Tab and Space, its "CDF" by Tab and Space; the baby's figures read, Escape closes them and
// the focus is back in Post Charges.
class CdfKeysRoad : public roads::RoadTest {
    Q_OBJECT
public:
    CdfKeysRoad()
        : RoadTest([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'PARD'")); })
    {
    }

private slots:
    void readsTheCdfByKeys()
    {
        using roads::Road;
        QVERIFY(m_road->openChartByKeys(QStringLiteral("126001")));
        QVERIFY(Road::tabTo(QStringLiteral("cmdNextPatient_5")) && Road::key(Qt::Key_Space));
        QTRY_VERIFY(frmCharge::isLoaded() && frmCharge::instance().isVisible());
        frmCharge &f = frmCharge::instance();
        m_road->leaves(QStringLiteral("frmCharge"));
        QVERIFY(roads::keys::focusOn(f, "txtEntry"));
        QString balance;
        m_road->modals().expect("frmCdfViewing", [&](QDialog &d) {
            QVERIFY(Road::focusInside(d));
            balance = static_cast<frmCdfViewing &>(d).txtCDFBalance->text();
            QVERIFY(Road::key(Qt::Key_Escape));
        });
        QVERIFY(Road::tabTo(QStringLiteral("cmdCDF")) && Road::key(Qt::Key_Space));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(balance, QStringLiteral("5,700.00")); // H100001's CDF less what it paid
        QVERIFY(Road::focusInside(f));
    }
};

NURSERY_TEST(CdfKeysRoad)
#include "CdfKeysRoad.moc"
