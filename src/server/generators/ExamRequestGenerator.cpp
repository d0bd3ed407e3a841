/*
 * Writes perAdmission exam requests for each generated admission. The department, item, date and
 * pending state of each request come from the seeded generator, and request numbers run across the
 * whole run. All rows share one transaction, followed by ANALYZE.
 */
#include "server/generators/ExamRequestGenerator.h"
#include "platform/db/Connection.h"
#include "server/generators/GeneratedExamCatalogues.h"
#include "server/Rows.h"

#include <QRandomGenerator>

namespace server {

void generateExamRequests(db::Connection &c, const QDateTime &now, const ExamRequestOptions &o)
{
    // Default sizes, so drawn items match catalogues generated with the default sizes.
    const ExamCatalogueSizes sizes;
    struct Department {
        const char *code;
        int size;
    };
    // Six laboratory exams for every two X-ray and two ultrasound ones.
    const Department departments[] = {{"LB", sizes.laboratory}, {"LB", sizes.laboratory}, {"LB", sizes.laboratory},
                                      {"XR", sizes.xray},       {"US", sizes.ultrasound}};
    QRandomGenerator rng(o.seed);
    db::Transaction t(c);
    qint64 number = 0;
    for (int a = 0; a < o.admissions; ++a) {
        const QString id = QStringLiteral("9%1").arg(a, 7, 10, QLatin1Char('0'));
        for (int k = 0; k < o.perAdmission; ++k) {
            // Draws 0 to 2 all pick laboratory.
            const Department &d = departments[rng.bounded(5u)];
            // The index in base 36, padded to three and upper-cased as generateExamCatalogues
            // writes it: index 1499 gives "G15N".
            const QString item = QStringLiteral("G%1").arg(int(rng.bounded(quint32(d.size))), 3, 36, QLatin1Char('0')).toUpper();
            const QString request = QStringLiteral("EX%1").arg(++number, 8, 10, QLatin1Char('0'));
            const QDateTime at = now.addSecs(-qint64(rng.bounded(5u * 365 * 86400)));
            // One draw in ten leaves status, processor and processing date null; the rest are
            // processed an hour after the request.
            const bool pending = rng.bounded(10u) == 0;
            insertRow(c, "STATION.tbNurseCommunicationFile",
                      {{"RequestNum", request}, {"IDNum", id}, {"RevenueID", QLatin1String(d.code)}, {"ItemID", item}, {"Quantity", 1},
                       {"StationID", "NIC"}, {"RequestDate", at}, {"RecordStatus", pending ? QVariant() : QVariant("X")},
                       {"ProcessBy", pending ? QVariant() : QVariant("P001")}, {"ProcessDate", pending ? QVariant() : QVariant(at.addSecs(3600))}});
        }
    }
    t.commit();
    c.Execute(QStringLiteral("ANALYZE"));
}

} // namespace server
