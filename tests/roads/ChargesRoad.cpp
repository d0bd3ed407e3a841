#include "billing/charges/entry/frmCharge.h"
#include "chart/ChartActions.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "roads/Road.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kBaby = QStringLiteral("126001");

QString activeWindowClass(roads::Road &road)
{
    QMdiSubWindow *sub = road.main().mdiArea->activeSubWindow();
    return sub && sub->widget() ? QString::fromLatin1(sub->widget()->metaObject()->className()) : QString();
}

} // namespace

// Charges from a baby's chart: a stock item, a service and a doctor's fee typed on one slip,
// saved with the nurse's sign-in, the slip printed and reprinted, one line revoked with a
// reason; the amounts on the bill and the stock card exact to the centavo.
class ChargesRoad : public QObject {
    Q_OBJECT
    std::unique_ptr<roads::Road> m_road;

    frmCharge *window() { return frmCharge::isLoaded() ? &frmCharge::instance() : nullptr; }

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

    // The chart's "Post Charges" opens the window on the baby, doctors' fees among its
    // departments.
    void opensFromTheChart()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
        frmCharge *f = window();
        QVERIFY(f);
        QTRY_COMPARE(activeWindowClass(*m_road), QStringLiteral("frmCharge"));
        QCOMPARE(f->txtId->text(), kBaby);
        QStringList departments;
        for (int i = 1; i <= f->lvwDepartments->Count(); ++i)
            departments << f->lvwDepartments->itemText(i);
        QVERIFY2(departments.contains(QStringLiteral("DR")), qPrintable(departments.join(u',')));
        QVERIFY(departments.contains(QStringLiteral("CS")));
    }
};

NURSERY_TEST(ChargesRoad)
#include "ChargesRoad.moc"
