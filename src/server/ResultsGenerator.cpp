/*
 * Generates radiology results for the generated admissions, spread at random over the three result
 * tables. When `busy` is set, it adds a long run of X-ray results for that one admission. Every
 * row goes in one transaction, and the planner's statistics are refreshed afterwards.
 */
#include "server/ResultsGenerator.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QRandomGenerator>

namespace server {

namespace {

// A result table, its request-number prefix and the exam code its rows carry.
struct Section {
    const char *table, *prefix, *exam;
};
const Section kSections[] = {{"RADIOLOGY.tbXRResult", "XR", "XR003"},
                             {"RADIOLOGY.tbUlResult", "US", "US003"},
                             {"RADIOLOGY.tbCTResult", "CT", "CT01"}};

void insertResult(db::Connection &c, const Section &s, int number, const QString &idNum, const QString &hospNum,
                  const QDateTime &when)
{
    // The request number is the prefix, -G and the running number (XR-G17), with control number
    // C-17. The result is dated four hours after the transaction.
    c.Execute(QStringLiteral("INSERT INTO %1 (RequestNum, IDNum, HospNum, ItemCode, TransDate, ResultDate, Radiologist, "
                             "Interpretation, TelNum, ControlNum, RadCode, Radiologist2) VALUES (?, ?, ?, ?, ?, ?, 'D005', ?, "
                             "'(02) 8123-4567', ?, 'RAD-07', 'JOSE P. RIZAL, MD')")
                  .arg(QLatin1String(s.table)),
              {QStringLiteral("%1-G%2").arg(QLatin1String(s.prefix)).arg(number), idNum, hospNum, QLatin1String(s.exam), when,
               when.addSecs(4 * 3600),
               QStringLiteral("Finding %1: no acute abnormality; lungs clear, heart not enlarged, no effusion.").arg(number),
               QStringLiteral("C-%1").arg(number)});
}

} // namespace

void generateRadiologyResults(db::Connection &c, const QDateTime &now, const ResultsGeneratorOptions &o)
{
    QRandomGenerator rng(o.seed);
    int number = 0;
    db::Transaction t(c);
    // Steps by o.share: share 10 covers admissions 0, 10, 20 and so on, with IDs such as 90000010
    // and G0000010.
    for (int i = 0; i < o.admissions; i += o.share) {
        const QString id = QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0'));
        const QString hosp = QStringLiteral("G%1").arg(i, 7, 10, QLatin1Char('0'));
        const int count = 1 + int(rng.bounded(4));
        for (int k = 0; k < count; ++k)
            insertResult(c, kSections[rng.bounded(3)], ++number, id, hosp, now.addSecs(-qint64(rng.bounded(5u * 365 * 86400))));
    }
    // The busy admission gets 200 X-ray results an hour apart, from 200 hours to 1 hour before
    // now. Its hospital number is read from its admission row. The running number continues from
    // the first loop, so request numbers stay distinct.
    if (!o.busy.isEmpty()) {
        const QString hosp = c.Query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {o.busy})["HospNum"].text();
        for (int k = 0; k < 200; ++k)
            insertResult(c, kSections[0], ++number, o.busy, hosp, now.addSecs(-3600 * (200 - k)));
    }
    t.commit();
    c.Execute(QStringLiteral("ANALYZE"));
}

} // namespace server
