#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "roads/billing/keys/KeySteps.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QMenuBar>
#include <QTest>

namespace {

const QString kBaby = QStringLiteral("126003");

int billLines(roads::Road &road)
{
    return road.conn()
        .Query(QStringLiteral("SELECT COUNT(*) AS n FROM BILLING.tbBillDailyBill WHERE IDNum = ? AND ItemID = 'NU01'"), {kBaby})["n"]
        .toInt32();
}

} // namespace

// A late charge with the keyboard alone: F10 and the arrows open "Receivable Update", Tab and Space its
// "Search Patient", the admission number typed and its row taken with Enter, a line typed
// cell by cell, Alt+S saves it with the nurse's sign-in typed; the line is on the bill.
class ReceivableKeysRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    void savesALateChargeByKeys()
    {
        using roads::Road;
        QVERIFY(Road::focusInside(*frmSearch::instance().MSHFlexList)); // the program ready, the ward list in front
        // the item has no letter the windows leave free: F10 reaches the menu bar, the arrows
        // walk it to "Receivable Update", Enter opens it
        QMenuBar &bar = *m_road->main().menuBar();
        QVERIFY(Road::key(Qt::Key_F10));
        QTRY_VERIFY(bar.activeAction());
        for (int i = 0; i < bar.actions().size() && bar.activeAction()->objectName() != QLatin1String("mnuRecvbles"); ++i)
            QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.activeAction()->objectName(), QStringLiteral("mnuRecvbles"));
        QTest::keyClick(&bar, Qt::Key_Return);
        QTRY_VERIFY(frmRecievable::isLoaded() && frmRecievable::instance().isVisible());
        frmRecievable &f = frmRecievable::instance();
        m_road->leaves(QStringLiteral("frmRecievable"));
        m_road->leaves(QStringLiteral("frmReportViewer")); // the slip

        m_road->modals().expect("frmSearchRecievable", [](QDialog &d) {
            auto &s = static_cast<frmSearchRecievable &>(d);
            QVERIFY(roads::keys::focusOn(s, "txtSearch_0"));
            QVERIFY(Road::tabTo(QStringLiteral("txtSearch_2")));
            QVERIFY(Road::keys(kBaby) && Road::key(Qt::Key_Return));
            int row = -1;
            QTRY_VERIFY((row = Road::findRow(*s.MSHFlexList, kBaby)) > 0);
            QVERIFY(Road::arrowTo(*s.MSHFlexList, row) && Road::key(Qt::Key_Return));
        });
        QVERIFY(Road::tabTo(QStringLiteral("Command1_3")) && Road::key(Qt::Key_Space));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(f.txtId->text().trimmed(), kBaby);

        QVERIFY(roads::keys::focusOn(f, "txtEntry"));
        roads::keys::enterCells({"NU", "NU01", "1"});
        roads::keys::saveByKeys(*m_road, QStringLiteral("Please verify that the item(s) entered are true and correct."),
                                [this] { return billLines(*m_road); });
    }
};

NURSERY_TEST(ReceivableKeysRoad)
#include "ReceivableKeysRoad.moc"
