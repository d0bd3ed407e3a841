/*
 * Stamps an invoice date one hour back on 126014, then writes three cash assessments for 126003 at
 * 2, 20 and 30 hours back. Each assessment's receipt number and record status are stored only when
 * they are given.
 */
#include "server/demo/billing/DemoReceivable.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoReceivable(db::Connection &c, const QDateTime &now)
{
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET InvoiceDate = ? WHERE IDNum = '126014'"), {now.addSecs(-3600)});
    struct Line {
        const char *refNum, *revenue, *item;
        double amount;
        const char *orNumber, *status;
        int hoursAgo;
    };
    // An empty string in the table becomes an empty QVariant, so only NU000032 carries a receipt
    // number and only NU000033 a status, R.
    for (const Line &l : {Line{"NU000031", "NU", "NU01", 350.0, "", "", 2}, Line{"NU000032", "LB", "LB001", 450.0, "OR-55102", "", 20},
                          Line{"NU000033", "XR", "XR001", 800.0, "", "R", 30}})
        insertRow(c, "BILLING.tbCashAssessment",
                  {{"RefNum", l.refNum}, {"IDNum", "126003"}, {"AssessType", "NU"}, {"ItemID", l.item}, {"Amount", l.amount},
                   {"ORNumber", *l.orNumber ? QVariant(l.orNumber) : QVariant()}, {"RecordStatus", *l.status ? QVariant(l.status) : QVariant()},
                   {"AssessDate", now.addSecs(-3600 * l.hoursAgo)}, {"RevenueID", l.revenue}, {"UserID", "N001"}});
}

} // namespace server
