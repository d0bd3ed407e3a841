/*
 * One slot charges a pharmacy item beyond its on-hand stock, deletes a second line, saves, and
 * then checks the stock figures. m_item and m_location are read from the database first, because
 * onHand() needs both. The quantity charged is the stock plus 5, so the expected on-hand after the
 * save is -5 whatever the stock was before. The warning box is scripted before the quantity's
 * Enter, and the delete box before the delete click.
 */
#include "billing/charges/entry/frmCharge.h"
#include "chart/frmFinal.h"
#include "foundation/BabyName.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/values/Quantity.h"
#include "platform/ui/FlexGrid.h"
#include "roads/charges/ChargeSteps.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using roads::charges::cell;
using roads::charges::typeCell;

// Post Charges in the demo hospital, which lets stock go below zero: more paracetamol drops
// than the pharmacy holds are charged with a word to the nurse, a line deleted before the
// save leaves the other to post, and the on-hand figure shows what the charge left.
class ChargeStockRoad : public roads::RoadTest {
    Q_OBJECT
    const QString kBaby = QStringLiteral("126001");
    // These are filled at the start of beyondStockIsToldThenPosted and are needed by onHand().
    QString m_item, m_location;

    db::Quantity onHand()
    {
        const db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvOnHand WHERE LocationID = ? AND ItemID = ?"), {m_location, m_item});
        // If the item has no on-hand row at that location, this returns a default Quantity.
        return rs.IsEOF() ? db::Quantity() : db::Quantity::fromVariant(rs["OnHand"].value());
    }

private slots:
    void beyondStockIsToldThenPosted()
    {
        // This pairs the paracetamol item with the location of revenue PH, which is the stock the
        // pharmacy line draws from.
        const db::Recordset item = m_road->conn().Query(
            QStringLiteral("SELECT M.ItemID, R.LocationID FROM INVENTORY.tbInvMaster M, BUILD_FILE.tbCoRevenueCode R "
                           "WHERE M.ItemName = 'PARACETAMOL DROPS 100MG/ML' AND R.RevenueID = 'PH'"));
        QVERIFY(!item.IsEOF());
        m_item = item["ItemID"].text().trimmed();
        m_location = item["LocationID"].text().trimmed();
        const db::Quantity before = onHand();
        // For example, 12 on hand gives 17 charged, which leaves 12 − 17 = -5.
        const db::Quantity taken = before + db::Quantity::whole(5);

        frmCharge *opened = roads::charges::openPostCharges(*m_road, kBaby);
        QVERIFY(opened);
        frmCharge &f = *opened;

        roads::charges::pickParacetamol(*m_road, f, 1);
        QCOMPARE(cell(f, 1, "Item").trimmed(), m_item);
        m_road->boxes().ok(QStringLiteral("Only %1 of PARACETAMOL DROPS 100MG/ML on hand. Charging %2 to %3 leaves its stock at -5.")
                               .arg(before.toString(), taken.toString(), NamedBaby(f.txtPatient->text(), kBaby)));
        typeCell(f, taken.toString(), true);
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(cell(f, 1, "Quantity"), taken.toString());

        // a second line, deleted again: the first is still a line to save
        typeCell(f, QStringLiteral("NU"));
        typeCell(f, QStringLiteral("NU01"));
        const QString service = cell(f, 2, "Description");
        // Clicking row 2 selects the service line, so Command1_4 deletes that line rather than the
        // paracetamol.
        roads::Road::clickCell(*f.mshflexEntry, 2, 1);
        m_road->boxes().yes(QStringLiteral("Are you sure to delete %1?").arg(service));
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_4")));
        // Row 2 is empty after the delete, so the save posts only row 1.
        QCOMPARE(cell(f, 2, "Item"), QString());

        m_road->boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_0")));
        QTRY_VERIFY(m_road->main().mdiArea->activeSubWindow()
                    && m_road->main().mdiArea->activeSubWindow()->widget()->inherits("frmReportViewer"));
        m_road->main().mdiArea->activeSubWindow()->close();
        QCOMPARE(onHand(), -db::Quantity::whole(5));
        const db::Recordset card = m_road->conn().Query(
            QStringLiteral("SELECT COUNT(*) AS N FROM INVENTORY.tbInvStockcard WHERE IdNum = ? AND ItemID = ? AND Quantity = CAST(? AS NUMERIC(12,2))"),
            {kBaby, m_item, taken.toString()});
        // The stock card holds exactly one row for this admission and item at the charged
        // quantity.
        QCOMPARE(card["N"].toInt32(), 1);
    }
};

NURSERY_TEST(ChargeStockRoad)
#include "ChargeStockRoad.moc"
