#include "billing/charges/entry/frmCharge.h"
#include "billing/receivable/frmRecievable.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "server/Rows.h"
#include "roads/GateTable.h"
#include "roads/billing/CashAssessmentSteps.h"
#include "roads/billing/ReceivableSteps.h"
#include "roads/charges/ChargeSteps.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>

namespace {

using roads::GateRow;
using roads::Road;

// Every table a late charge writes for the admission or visit: the stock line, the bill of
// either kind, the log book, the package items left out, oxygen readings, approved prices.
const QStringList kLateChargeTables{QStringLiteral("INVENTORY.tbInvStockcard"), QStringLiteral("BILLING.tbBillDailyBill"),
                                    QStringLiteral("BILLING.tbBillOPDailyOut"), QStringLiteral("STATION.tbNurseLogBook"),
                                    QStringLiteral("STATION.tbNurseUnusedPackageItems"), QStringLiteral("STATION.tbOxygenMonitoring"),
                                    QStringLiteral("STATION.tbSupervisorTransaction")};

QString admissionTable(const QString &idNum)
{
    return idNum.endsWith(u'B') ? QStringLiteral("PATIENT_DATA.tbOutPatient") : QStringLiteral("PATIENT_DATA.tbPatient");
}

// Billing at another station stamps `column` (InvoiceDate, BillingDate) of the admission's or
// visit's own row now, to the minute; answers the time as a refusal names it.
QString billingElsewhere(Road &road, const QString &idNum, const char *column)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime at(now.date(), QTime(now.time().hour(), now.time().minute()));
    road.anotherStation()->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDNum = ?").arg(admissionTable(idNum), QLatin1String(column)),
                                   {at, idNum});
    return QLocale::c().toString(at, QStringLiteral("hh:mm"));
}

// What a refused late charge must leave as it was besides the rows: the admission's mark of
// late charges and the slip counter.
QStringList lateChargeMarks(Road &road, const QString &idNum)
{
    db::Connection &c = road.conn();
    return {QStringLiteral("LateCharges=") + c.Query(QStringLiteral("SELECT LateCharges FROM %1 WHERE IDNum = ?").arg(admissionTable(idNum)),
                                                     {idNum})["LateCharges"].text(),
            QStringLiteral("counter=") + c.Query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip"))["ChargeSlip"].text()};
}

// The row of late charges for `idNum` (`subject` names its account) invoiced by billing after
// the pick: the account is marked as having late charges, picked, a line typed (`amount` at
// its rate); the save is refused in the pick's words naming the admission or visit as the
// window shows her and the invoice's time.
GateRow invoicedAfterThePick(const char *name, const QString &idNum, const QString &subject, const QString &amount)
{
    return {name, idNum, kLateChargeTables,
            [idNum, amount](Road &road) {
                road.conn().Execute(QStringLiteral("UPDATE %1 SET LateCharges = 1 WHERE IDNum = ?").arg(admissionTable(idNum)), {idNum});
                roads::lateChargesWithALine(road, idNum, amount);
            },
            [idNum, subject](Road &road) {
                const QString at = billingElsewhere(road, idNum, "InvoiceDate");
                roads::charges::answersTheSaveOf(road, roads::kLateChargesQuestion);
                return QStringLiteral("Record indicates that %1 %2 (%3) was already been invoiced at %4 ! Please contact Accounts "
                                      "Receivable Section. The late charges were not saved.")
                    .arg(subject, frmRecievable::instance().txtPatient->text().trimmed(), idNum, at);
            },
            [](Road &) { QVERIFY(Road::click(frmRecievable::instance(), QStringLiteral("Command1_0"))); },
            [idNum](Road &road) { return lateChargeMarks(road, idNum); }};
}

std::vector<GateRow> rows()
{
    return {
        // 126018 went home today and billing closed her account: late charges still go in
        // until the invoice
        invoicedAfterThePick("late charges to a discharged baby invoiced after the pick", QStringLiteral("126018"),
                             QStringLiteral("the account of"), QStringLiteral("18")),
        invoicedAfterThePick("late charges to the visit invoiced after the pick", QStringLiteral("126201B"),
                             QStringLiteral("the out-patient visit"), QStringLiteral("21.6")),
        // billing closes the account while the nurse signs in, past the window's own look at it
        {"post charges to an account closed at the sign-in", QStringLiteral("126009"),
         {QStringLiteral("BILLING.tbBillDailyBill"), QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("INVENTORY.tbInvStockcard")},
         [](Road &road) { roads::charges::postChargesWithALine(road, QStringLiteral("126009")); },
         [](Road &road) {
             return QStringLiteral("The account of %1 has already been closed by billing at %2. If you have transactions to make, "
                                   "please notify the Billing staff immediately for further instructions. Nothing was posted.")
                 .arg(roads::namedBaby(road, QStringLiteral("126009")), billingElsewhere(road, QStringLiteral("126009"), "BillingDate"));
         },
         [](Road &road, const roads::ChangeNow &changeNow) {
             road.boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
             road.modals().expect("frmTransaction_UserValidation", roads::signInAfter(changeNow));
             roads::charges::saveCharges();
         }},
        // the four vials of a pharmacy line, picked in Receivable Update's posted list
        {"a late charge's revoke after an invoice", QStringLiteral("126005"),
         {QStringLiteral("INVENTORY.tbInvStockcard"), QStringLiteral("STATION.tbBillAdjustInfo"), QStringLiteral("STATION.tbNurseLogBook")},
         [](Road &road) { roads::lateLineIssuedAndPicked(road, QStringLiteral("126005"), QStringLiteral("S0905")); },
         [](Road &road) {
             return QStringLiteral("Record indicates that the account of %1 (126005) was already been invoiced at %2 ! Please contact "
                                   "Accounts Receivable Section. The revoke was not saved.")
                 .arg(frmRecievable::instance().txtPatient->text().trimmed(), billingElsewhere(road, QStringLiteral("126005"), "InvoiceDate"));
         },
         [](Road &road, const roads::ChangeNow &changeNow) {
             roads::charges::revokePicked(road, frmRecievable::instance(), QStringLiteral("S0905"), changeNow);
         }},
        // the hospital charges nothing once her discharge order went to billing
        {"a cash assessment after the discharge order was sent", QStringLiteral("126003"),
         {QStringLiteral("BILLING.tbCashAssessment"), QStringLiteral("STATION.tbOxygenMonitoring")},
         [](Road &road) { roads::cashAssessmentWithALine(road, QStringLiteral("126003")); },
         [](Road &road) {
             server::insertRow(*road.anotherStation(), "STATION.tbNurseDischargeNotice",
                               {{"IDNum", "126003"}, {"RecordStatus", "F"}, {"NoticeDate", QDateTime::currentDateTime()}});
             roads::charges::answersTheSaveOf(road, QStringLiteral("Please verify that the item(s) entered are true and correct."));
             return QStringLiteral("Sorry, discharge order was already sent for %1. Nothing was saved.")
                 .arg(roads::namedBaby(road, QStringLiteral("126003")));
         },
         [](Road &) { QVERIFY(Road::click(frmCashAssessment::instance(), QStringLiteral("Command1_0"))); }},
    };
}

} // namespace

// Billing's state of the account is read with the admission under the save's lock: an account
// invoiced or closed, or a discharge order sent, at another station after the window picked
// the baby takes nothing from the act the gate's table refuses there.
class GateReceivableRoad : public roads::GateTableRoad {
    Q_OBJECT
public:
    // the hospital's setting: no charges once her discharge order went to billing
    GateReceivableRoad()
        : GateTableRoad(rows, [](db::Connection &c) {
              server::insertRow(c, "STATION.tbNurseSetup", {{"Field", "NoChargesAfterDOrder"}, {"value", "1"}, {"status", "1"}});
          })
    {
    }

private slots:
    // the refused lines stay in the window; the next row's window is its own baby's
    void cleanup()
    {
        frmCharge::unload();
        frmCashAssessment::unload();
        frmRecievable::unload();
    }
};

NURSERY_TEST(GateReceivableRoad)
#include "GateReceivableRoad.moc"
