#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "records/returns/frmPendingReturnedItems.h"
#include "roads/Road.h"
#include "roads/RowTexts.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QTableView>
#include <QTest>

using Modals = testsupport::ModalScript;

namespace {

const QString kBaby = QStringLiteral("126001");
const QString kNotPending = QStringLiteral("Sorry, you can't revoke this item. It's no longer pending.");

// Returns by request, sent to the pharmacy and central supply, and a direct return: besides the
// demo's pending CM0002 of the syringes, two more pending requests of 126001's supplies (CM0003
// and CM0004), and the request row of CM0001, the medicine given back at once (its credit
// already on the stock card).
void threeReturns(db::Connection &c)
{
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsAllowPostReturnMedicinesInNursery = 1"));
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('NoDirectReturnSupplies', '1', '1')"));
    struct Request {
        const char *item, *slip, *memo, *revenue;
        double issued, quantity, amount;
        int hoursAgo;
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const Request &r : {Request{"10001", "S0500", "CM0001", "PH", 1, 1, 45.00, 8}, Request{"20015", "S0511", "CM0003", "CC", 2, 1, 28.00, 3},
                             Request{"20030", "S0511", "CM0004", "CC", 1, 1, 12.00, 2}})
        server::insertRow(c, "INVENTORY.TBPHARMACOMMUNICATION",
                          {{"HospNum", "H100001"}, {"IDNum", kBaby}, {"RevenueID", r.revenue}, {"ItemID", r.item}, {"QtyIssued", r.issued},
                           {"Quantity", r.quantity}, {"Amount", r.amount}, {"ChargeSlip", r.slip}, {"CreditMemo", r.memo},
                           {"RecordStatus", QVariant()}, {"UserID", "N001"}, {"StationID", "NIC"}, {"TransDate", now.addSecs(-3600 * r.hoursAgo)}});
}

// What another workstation does to CM0003 between the nurse's pick and her sign-in.
enum class Rival { None, Revokes, TakesBack };

// Each request of 126001 as "memo item status", status "-" for none.
QStringList requests(db::Connection &c)
{
    return roads::rowTexts(c, QStringLiteral("SELECT CreditMemo, ItemID, RecordStatus FROM INVENTORY.TBPHARMACOMMUNICATION "
                                             "WHERE IDNum = ? ORDER BY CreditMemo, ItemID"),
                           {kBaby});
}

// The stock card of 126001: its rows, and the credit of CM0001 as "quantity / amount".
QString stockCard(db::Connection &c)
{
    const db::Recordset rows = c.Query(QStringLiteral("SELECT COUNT(*) AS N FROM INVENTORY.tbInvStockcard WHERE IdNum = ?"), {kBaby});
    const db::Recordset credit = c.Query(QStringLiteral("SELECT SUM(Quantity) AS Q, SUM(Amount) AS A FROM INVENTORY.tbInvStockcard "
                                                        "WHERE IdNum = ? AND CreditMemoNum = 'CM0001'"),
                                         {kBaby});
    return QStringLiteral("%1 rows, CM0001 %2 / %3")
        .arg(rows["N"].toInt32())
        .arg(credit["Q"].toDouble())
        .arg(credit["A"].toDouble());
}

int revokeLogs(db::Connection &c)
{
    return c.Query(QStringLiteral("SELECT COUNT(*) AS N FROM STATION.tbStationLogs WHERE Remarks LIKE 'REVOKED POST RETURN REQUEST%'"))["N"]
        .toInt32();
}

int rowOf(const ui::FlexGrid &list, const QString &memo, const QString &item)
{
    const ui::ColumnTable &columns = frmPendingReturnedItems::columns();
    for (int r = 1; r < list.Rows(); ++r)
        if (columns.text(list, r, "CreditMemo").trimmed() == memo && columns.text(list, r, "ItemID").trimmed() == item)
            return r;
    return -1;
}

} // namespace

// The second act on the pending returns list, opened from the chart's supplies menu and its
// returns window: a direct return, posted at once, is not offered as pending and its revoke is
// refused in words. Of three pending requests the second is picked by a click; another request
// listed above it meanwhile and the list refreshed, it stays picked. Its revoke names it in the
// question and the sign-in, and marks exactly that request: the stock card does not move. When
// another station revoked it or the pharmacy took it back first, the revoke is refused in
// words and nothing is written.
class PendingReturnsSecondActsRoad : public QObject {
    Q_OBJECT

    // The pending list of 126001's chart, reached through its openers; `act` runs in it.
    static void inTheList(roads::Road &road, const std::function<void(frmPendingReturnedItems &)> &act)
    {
        frmFinal *chart = road.openChart(kBaby);
        QVERIFY(chart);
        Modals &modals = road.modals();
        modals.expect("frmPharmacyRequest", [&](QDialog &menu) {
            modals.expect("frmReturn", [&](QDialog &returns) {
                modals.expect("frmPendingReturnedItems", [&](QDialog &d) {
                    act(static_cast<frmPendingReturnedItems &>(d));
                    QVERIFY(roads::Road::click(d, QStringLiteral("cmdClose")));
                });
                QVERIFY(roads::Road::click(returns, QStringLiteral("cmdRevoke")));
                road.boxes().yes(QStringLiteral("Are you sure to leave this window?"));
                QVERIFY(roads::Road::click(returns, QStringLiteral("cmdClose")));
            });
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_3")));
            QVERIFY(roads::Road::click(menu, QStringLiteral("cmdRequest_2")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_2")));
        QTRY_COMPARE(modals.pending(), 0);
    }

private slots:
    void revokesTheRequestPicked_data()
    {
        QTest::addColumn<int>("rival");
        QTest::newRow("pending returns") << int(Rival::None);
        QTest::newRow("pending returns, revoked at another station first") << int(Rival::Revokes);
        QTest::newRow("pending returns, taken back by the pharmacy first") << int(Rival::TakesBack);
    }
    void revokesTheRequestPicked()
    {
        QFETCH(int, rival);
        const auto who = Rival(rival);
        roads::Road road(QStringLiteral("N001"), QStringLiteral("nicu"), threeReturns);
        QVERIFY(road.started());
        db::Connection &c = road.conn();
        const QStringList before = requests(c);
        const QString card = stockCard(c);
        const ui::ColumnTable &columns = frmPendingReturnedItems::columns();
        QString subject;
        inTheList(road, [&](frmPendingReturnedItems &f) {
            ui::FlexGrid &list = *f.grdPending;
            // the direct return: listed as done, its revoke refused in words
            const int direct = rowOf(list, QStringLiteral("CM0001"), QStringLiteral("10001"));
            QVERIFY(direct > 0);
            QCOMPARE(columns.text(list, direct, "Status"), QStringLiteral("PROCESSED"));
            roads::Road::clickCell(list, direct, columns.col("Description"));
            road.boxes().ok(kNotPending);
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdRevoke")));
            QCOMPARE(road.boxes().pending(), 0);

            // the second of the three pending requests picked
            QStringList pending;
            for (int r = 1; r < list.Rows(); ++r)
                if (columns.text(list, r, "Status") == u"PENDING")
                    pending << columns.text(list, r, "CreditMemo").trimmed();
            QCOMPARE(pending, (QStringList{"CM0002", "CM0003", "CM0004"}));
            const int picked = rowOf(list, QStringLiteral("CM0003"), QStringLiteral("20015"));
            roads::Road::clickCell(list, picked, columns.col("Description"));

            // another request is listed above it meanwhile: the refreshed list keeps the pick
            std::unique_ptr<db::Connection> other = roads::Road::stationWithNurse(QStringLiteral("WS-OTHER"));
            server::insertRow(*other, "INVENTORY.TBPHARMACOMMUNICATION",
                              {{"HospNum", "H100001"}, {"IDNum", kBaby}, {"RevenueID", "CC"}, {"ItemID", "20024"}, {"QtyIssued", 10},
                               {"Quantity", 1}, {"Amount", 4.00}, {"ChargeSlip", "S0510"}, {"CreditMemo", "CM0005"},
                               {"UserID", "N002"}, {"StationID", "NIC"}, {"TransDate", QDateTime::currentDateTime().addDays(-2)}});
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdRefresh")));
            QCOMPARE(list.Row(), picked + 1);

            road.boxes().yes(QStringLiteral("Are you sure you want to revoke the return request of credit memo CM0003, ref. no. S0511?\n"
                                            "    20015 SUCTION CATHETER FR6, quantity 1   28.00\nTotal: 28.00"));
            road.modals().expect("frmTransaction_UserValidation", [&](QDialog &d) {
                subject = d.findChild<QLabel *>(QStringLiteral("lblSubject"))->text();
                if (who == Rival::Revokes)
                    other->Execute(QStringLiteral("UPDATE INVENTORY.TBPHARMACOMMUNICATION SET RecordStatus = 'R' WHERE CreditMemo = 'CM0003'"));
                else if (who == Rival::TakesBack)
                    other->Execute(QStringLiteral("UPDATE INVENTORY.TBPHARMACOMMUNICATION SET RecordStatus = 'P' WHERE CreditMemo = 'CM0003'"));
                roads::Road::signIn(QStringLiteral("unopened pack"))(d);
            });
            road.boxes().ok(who == Rival::None      ? QStringLiteral("You have successfully revoked SUCTION CATHETER FR6.")
                            : who == Rival::Revokes ? QStringLiteral("Sorry, you can't revoke this item. It was already revoked.")
                                                      : kNotPending);
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdRevoke")));
            QTRY_COMPARE(road.modals().pending(), 0);
            QCOMPARE(road.boxes().pending(), 0);
            QCOMPARE(road.boxes().boxes().at(road.boxes().boxes().size() - 2).defaultButton, 2); // No: a stray Enter revokes nothing

            // the request picked is still the current one, its new status in view
            const int row = list.Row();
            QCOMPARE(columns.text(list, row, "CreditMemo").trimmed(), QStringLiteral("CM0003"));
            QCOMPARE(columns.text(list, row, "Status"), who == Rival::TakesBack ? QStringLiteral("PROCESSED") : QStringLiteral("REVOKED"));
            const QRect status = list.cellRect(row, columns.col("Status"));
            QVERIFY2(list.view()->viewport()->rect().contains(list.view()->viewport()->mapFrom(&list, status.center())),
                     "the Status column is out of view");
        });
        QVERIFY2(subject.contains(QLatin1String("credit memo CM0003")) && subject.contains(QLatin1String("Total: 28.00")), qPrintable(subject));

        // exactly the request named changed, by whoever came first; the stock card never moves
        QStringList after = before;
        after.insert(after.indexOf(QStringLiteral("CM0004 20030 -")) + 1, QStringLiteral("CM0005 20024 -"));
        after.replace(after.indexOf(QStringLiteral("CM0003 20015 -")),
                      who == Rival::TakesBack ? QStringLiteral("CM0003 20015 P") : QStringLiteral("CM0003 20015 R"));
        QCOMPARE(requests(c), after);
        QCOMPARE(revokeLogs(c), who == Rival::None ? 1 : 0);
        QCOMPARE(stockCard(c), card);
        road.verifyClean();
    }
};

NURSERY_TEST(PendingReturnsSecondActsRoad)
#include "PendingReturnsSecondActsRoad.moc"
