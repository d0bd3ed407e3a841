#include "billing/cdf/frmCdfViewing.h"
#include "billing/charges/entry/frmCharge.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Client PARD: the post-charges window puts the baby's bill beside the CDF.
class CdfRoad : public roads::RoadTest {
    Q_OBJECT
public:
    CdfRoad()
        : RoadTest([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'PARD'")); })
    {
    }

private:
    frmCharge *postCharges(const QString &baby)
    {
        frmFinal *chart = m_road->openChart(baby);
        if (!chart || !roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")) || !frmCharge::isLoaded())
            return nullptr;
        m_road->leaves(QStringLiteral("frmCharge")); // a child window of the work area, open for the next row
        frmCharge &f = frmCharge::instance();
        return f.txtId->text() == baby ? &f : nullptr;
    }

private slots:
    // 126001 has CDF left: "CDF" shows its figures even after the ward list moved on.
    void showsTheWindowsOwnBabysFigures()
    {
        frmCharge *f = postCharges(QStringLiteral("126001"));
        QVERIFY(f);
        QVERIFY(f->cmdCDF->isVisible() && f->cmdCDF->isEnabled());
        QVERIFY(m_road->showWard(false));
        ui::FlexGrid &list = *frmSearch::instance().MSHFlexList;
        const int other = roads::Road::findRow(list, QStringLiteral("126002"));
        QVERIFY(other > 0);
        roads::Road::clickCell(list, other, 1);
        QString total, balance;
        m_road->modals().expect("frmCdfViewing", [&](QDialog &d) {
            auto &cdf = static_cast<frmCdfViewing &>(d);
            total = cdf.txtTotalCDF->text();
            balance = cdf.txtCDFBalance->text();
            QTest::mouseClick(cdf.cmdClose, Qt::LeftButton);
        });
        QTest::mouseClick(f->cmdCDF, Qt::LeftButton);
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(total, QStringLiteral("7,000.00")); // H100001's two CDF rows
        QCOMPARE(balance, QStringLiteral("5,700.00")); // less 1,000.00 utilized and the 300.00 paid from it
    }

    // 126002 has no CDF: the button shows, disabled.
    void aBabyWithoutCdfLeavesItDisabled()
    {
        frmCharge *f = postCharges(QStringLiteral("126002"));
        QVERIFY(f);
        QVERIFY(f->cmdCDF->isVisible());
        QVERIFY(!f->cmdCDF->isEnabled());
    }
};

NURSERY_TEST(CdfRoad)
#include "CdfRoad.moc"
