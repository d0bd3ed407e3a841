/*
 * Generates many pharmacy requests and their administrations for the generated admissions, all in
 * one transaction and reproducible from the seed.
 */
#include "server/MedicineRequestGenerator.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

#include <QRandomGenerator>

namespace server {

void generateMedicineRequests(db::Connection &c, const QDateTime &now, const MedicineRequestOptions &o)
{
    QRandomGenerator rng(o.seed);
    db::Transaction t(c);
    qint64 number = 0;
    for (int a = 0; a < o.admissions; ++a) {
        // Admission IDs are 9 followed by seven digits: a = 42 gives 90000042.
        const QString id = QStringLiteral("9%1").arg(a, 7, 10, QLatin1Char('0'));
        const int count = 1 + int(rng.bounded(4));
        for (int k = 0; k < count; ++k) {
            // The index is in [0, items); for example, 9 steps back to 8, item X000008.
            int i = int(rng.bounded(quint32(o.items)));
            if (i % 5 == 4) // a supply: take the medicine before it
                --i;
            const QString item = QStringLiteral("X%1").arg(i, 6, 10, QLatin1Char('0'));
            // Request numbers run on across all admissions, starting at PH00000001.
            const QString request = QStringLiteral("PH%1").arg(++number, 8, 10, QLatin1Char('0'));
            const int qty = 1 + int(rng.bounded(6));
            // The request time falls within five years back; that span is 157,680,000 seconds,
            // which fits in quint32.
            const QDateTime at = now.addSecs(-qint64(rng.bounded(5u * 365 * 86400)));
            // Each request is stored processed ('X') half an hour after it was made. Its
            // administration follows an hour after the request, of qty or qty − 1 units, so a
            // single-unit request may show none given.
            insertRow(c, "STATION.tbNurseCommunicationFile",
                      {{"RequestNum", request}, {"IDNum", id}, {"RevenueID", "PH"}, {"ItemID", item}, {"Quantity", qty},
                       {"StationID", "NIC"}, {"RequestDate", at}, {"RecordStatus", "X"}, {"ProcessBy", "P001"},
                       {"ProcessDate", at.addSecs(1800)}});
            insertRow(c, "STATION.tbNurse_AdministeredMedicines",
                      {{"IDNum", id}, {"DrugID", item}, {"Quantity", qty - int(rng.bounded(2))}, {"RequestNum", request},
                       {"AdministeredDate", at.addSecs(3600)}});
        }
    }
    t.commit();
    // ANALYZE runs after the commit, so the planner's statistics count the new rows.
    c.Execute(QStringLiteral("ANALYZE"));
}

} // namespace server
