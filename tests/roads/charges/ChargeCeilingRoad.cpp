#include "billing/charges/entry/frmCharge.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/values/Money.h"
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

// Post Charges with a quantity past what the hospital database keeps: refused at Enter in
// words naming the ceiling, never confirmed into a total the server cannot store; the typed
// text stays for the nurse to mend, and once mended the slip posts.
class ChargeCeilingRoad : public roads::RoadTest {
    Q_OBJECT
    const QString kBaby = QStringLiteral("126001");

    // every row of the tables a posted slip writes, for every admission
    QStringList written()
    {
        QStringList out;
        for (const char *table : {"BILLING.tbBillDailyBill", "INVENTORY.tbInvStockcard", "STATION.tbNURChargePrint"})
            out << QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(
                m_road->conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))["n"].toInt32());
        return out;
    }

    // the service's lines of two at `amount` on the baby's bill
    int posted(db::Money amount)
    {
        return m_road->conn()
            .Query(QStringLiteral("SELECT COUNT(*) AS n FROM BILLING.tbBillDailyBill WHERE IDNum = ? AND ItemID = 'NU01' "
                                  "AND Quantity = CAST(? AS NUMERIC(12,2)) AND Amount = CAST(? AS NUMERIC(12,2))"),
                   {kBaby, QStringLiteral("2"), amount.toString()})["n"]
            .toInt32();
    }

private slots:
    void quantityPastTheCeilingIsRefusedAtEnter()
    {
        frmCharge *opened = roads::charges::openPostCharges(*m_road, kBaby);
        QVERIFY(opened);
        frmCharge &f = *opened;
        typeCell(f, QStringLiteral("NU"));
        typeCell(f, QStringLiteral("NU01"));
        const db::Money price = db::Money::parse(cell(f, 1, "UnitPrice"));
        QVERIFY(price > db::Money::fromCentavos(100)); // the largest quantity at it is past an amount's ceiling
        const QStringList before = written();
        QCOMPARE(posted(price.times(2)), 0);

        struct Slip {
            const char *typed, *refusal;
        };
        const Slip slips[] = {
            {"99999999999", "Quantity must be between 1 and 9,999,999,999."},
            {"9999999999", "comes to more than an amount the hospital database can keep (at most 9,999,999,999.99)."},
        };
        for (const Slip &slip : slips) {
            m_road->boxes().ok(QString::fromUtf8(slip.refusal));
            typeCell(f, QString::fromUtf8(slip.typed), true);
            QVERIFY(f.txtEntry->isVisible());
            QCOMPARE(f.txtEntry->text(), QString::fromUtf8(slip.typed));
            QVERIFY(cell(f, 1, "Quantity") != QString::fromUtf8(slip.typed));
        }
        QCOMPARE(written(), before);

        typeCell(f, QStringLiteral("2"), true);
        QCOMPARE(db::Money::parse(cell(f, 1, "Amount")), price.times(2));
        roads::charges::answersTheSaveOf(*m_road, QStringLiteral("Please verify that the items entered are true and correct."));
        roads::charges::saveCharges();
        QTRY_VERIFY(m_road->main().mdiArea->activeSubWindow()
                    && m_road->main().mdiArea->activeSubWindow()->widget()->inherits("frmReportViewer"));
        m_road->main().mdiArea->activeSubWindow()->close();
        QCOMPARE(m_road->boxes().pending(), 0);
        QCOMPARE(posted(price.times(2)), 1);
    }
};

NURSERY_TEST(ChargeCeilingRoad)
#include "ChargeCeilingRoad.moc"
