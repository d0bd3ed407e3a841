/*
 * Writes a repeatable history of posted charges. Each pass of the outer loop opens one charge slip
 * for a random admission and time, and its lines each become a bill row and a log book row under
 * the same reference. The slip counter is set in the same transaction to the first slip number
 * left unused, and ANALYZE runs after the commit.
 */
#include "server/generators/BillingGenerator.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

#include <QRandomGenerator>

namespace server {

void generateBilledLines(db::Connection &c, const QDateTime &now, const BillingOptions &o)
{
    static const char *services[][2] = {{"NR", "NR01"}, {"NU", "NU01"}, {"OX", "OX001"}, {"OX", "OX002"}, {"DR", "D001"}};
    QRandomGenerator rng(o.seed);
    const qint64 firstSlip = 100000;
    qint64 slip = firstSlip;
    db::Transaction t(c);
    // Only the inner loop advances n, so the last slip is cut short: with billedLines 5 and a
    // first draw of 9 lines, one 5-line slip is written and slip ends at 100001.
    for (int n = 0; n < o.billedLines; ++slip) {
        const QString ref = QStringLiteral("C%1").arg(slip) + QChar(0x00D1);
        // "9" plus a seven-digit admission index, the IDNum form generateHospital writes.
        const QString id = QStringLiteral("9%1").arg(rng.bounded(o.admissions), 7, 10, QLatin1Char('0'));
        const QDateTime when = now.addSecs(-qint64(rng.bounded(5 * 365 * 86400)));
        const int lines = 1 + int(rng.bounded(9));
        for (int l = 0; l < lines && n < o.billedLines; ++l, ++n) {
            const auto &s = services[rng.bounded(5)];
            const QString amount = QString::number(100 + rng.bounded(2000));
            insertRow(c, "BILLING.tbBillDailyBill",
                      {{"IDNum", id}, {"RefNum", ref}, {"RevenueID", s[0]}, {"ItemID", s[1]}, {"Quantity", "1"}, {"Amount", amount},
                       {"TransDate", when}, {"StationID", "NIC"}, {"UserID", "N001"}, {"PackageID", ""}});
            insertRow(c, "STATION.tbNurseLogBook",
                      {{"RequestNum", ref}, {"IDNum", id}, {"RevenueID", s[0]}, {"ItemID", s[1]}, {"Amount", amount}, {"Quantity", "1"},
                       {"RequestDate", when}, {"RequestBy", "N001"}, {"StationID", "NIC"}, {"ReferenceNum", ref}, {"RecordStatus", "X"}});
        }
    }
    c.Execute(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET ChargeSlip = ?"), {slip});
    t.commit();
    c.Execute(QStringLiteral("ANALYZE"));
}

} // namespace server
