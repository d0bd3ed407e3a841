/*
 * Builds the return history of admission 126001 in order. It writes stock-card lines, gives a user
 * to the CM0001 lines that lack one, and writes CM0001's adjustment note. It then writes the IV
 * fluid classification, the billing counter and the credit memo counter, and finally CM0002's
 * return requests. The amounts follow the items' list prices from seedDemoInventory.
 */
#include "server/demo/requests/DemoReturns.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoReturns(db::Connection &c, const QDateTime &now)
{
    struct Line {
        const char *item, *location, *slip;
        double quantity, amount;
        const char *mark, *memo;
        int hoursAgo;
    };
    // Amounts are quantity × list price, e.g. 5 × 14.00 = 70.00 for syringe 20007; the two
    // ampicillin lines are negative with marks "A" and "C", the second carrying memo CM0001.
    const Line lines[] = {
        {"20007", "CS01", "S0510", 5, 70.00, "", "", 30},        {"20024", "CS01", "S0510", 10, 40.00, "", "", 30},
        {"20015", "CS01", "S0511", 2, 56.00, "", "", 18},        {"20030", "CS01", "S0511", 1, 12.00, "", "", 18},
        {"10001", "PH01", "S0500", -1, -45.00, "A", "", 10},     {"10001", "PH01", "S0500", -1, -45.00, "C", "CM0001", 8},
    };
    // Location CS01 makes the revenue "CS", anything else "PH", from the first letter only.
    for (const Line &l : lines)
        insertRow(c, "INVENTORY.tbInvStockcard",
                  {{"HospNum", "H100001"}, {"IdNum", "126001"}, {"LocationID", l.location}, {"ItemID", l.item}, {"RefNum", l.slip},
                   {"Quantity", l.quantity}, {"Amount", l.amount}, {"RevenueID", QLatin1String(*l.location == 'C' ? "CS" : "PH")},
                   {"UserID", "N001"}, {"ReturnMark", l.mark}, {"CreditMemoNum", l.memo},
                   {"TransDate", now.addSecs(-3600 * l.hoursAgo)}});
    // the landed line of CM0001 was returned by the same nurse
    c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET UserID = 'N001' WHERE CreditMemoNum = 'CM0001' AND UserID IS NULL"));
    insertRow(c, "STATION.tbBillAdjustInfo", {{"IDNum", "126001"}, {"RevenueID", "PC"}, {"ItemID", "10001"}, {"Amount", 45.00},
                                              {"Quantity", 1}, {"RequestNum", "CM0001"}, {"Remarks", "DOSE DISCONTINUED BY DR. REYES"},
                                              {"AdjustDate", now.addSecs(-3600 * 8)}});

    insertRow(c, "INVENTORY.tbInvClassification", {{"ClassificationCode", "I"}, {"Classification", "IV FLUIDS"}});
    // Tags every item of generic G004 (the dextrose items 10004, 10028 and 10029 of the inventory
    // tables) with the classification inserted just before.
    c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET ClassificationCode = 'I' WHERE GenericID = 'G004'"));

    // the transcription counter of billing, shared with its other programs
    insertRow(c, "BILLING.tbAssessmentNum", {{"AssessmentNum", 1200}});

    // CM0002 went to the pharmacy as requests: the counter has handed it out.
    c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvCreditMemoCounter SET CreditMemoNum = 2"));
    struct Request {
        const char *item, *slip;
        double issued, quantity, amount;
        const char *status;
    };
    // Returned quantities are part of what was issued: 2 of 5 syringes at 14.00 make 28.00 and 4
    // of 10 gauze pads at 4.00 make 16.00. Status "P" marks the processed one and "" becomes NULL.
    const Request requests[] = {{"20007", "S0510", 5, 2, 28.00, ""}, {"20024", "S0510", 10, 4, 16.00, "P"}};
    for (const Request &r : requests)
        insertRow(c, "INVENTORY.TBPHARMACOMMUNICATION",
                  {{"HospNum", "H100001"}, {"IDNum", "126001"}, {"RevenueID", "CC"}, {"ItemID", r.item}, {"QtyIssued", r.issued},
                   {"Quantity", r.quantity}, {"Amount", r.amount}, {"ChargeSlip", r.slip}, {"CreditMemo", "CM0002"},
                   {"RecordStatus", *r.status ? QVariant(QLatin1String(r.status)) : QVariant()}, {"UserID", "N001"},
                   {"StationID", "NIC"}, {"TransDate", now.addSecs(-3600 * 6)}});
}

} // namespace server
