/*
 * Writes heart station and department results. Each addResults call adds one heart result and one
 * result for each of the four listed departments. Its number comes from a counter passed by
 * reference, so numbers stay unique across both loops of generateHeartResults.
 */
#include "server/generators/HeartResultsGenerator.h"
#include "platform/db/Connection.h"

#include <QRandomGenerator>

namespace server {

namespace {

const char *const kForms[] = {"A", "C", "D", "G", "I", "J", "N"};
const char *const kDepartments[][2] = {{"PT", "PT01"}, {"NU", "NU01"}, {"PA", "PA10"}, {"NE", "NE01"}};

void addResults(db::Connection &c, const QString &idNum, const QDateTime &when, int &number)
{
    // Raised before use, so the first result is number 1 with form "C"; number 7 gives "A".
    ++number;
    c.Execute(QStringLiteral("INSERT INTO STATION.tbHeartResult (RequestNum, IDNum, ExamID, FormType, TransDate, ResultDate, "
                             "AttendingDoctor, Cardiologist, Findings, Interpretation) VALUES (?, ?, 'HS02', ?, ?, ?, 'D002', 'D004', ?, ?)"),
              {QStringLiteral("HS-G%1").arg(number), idNum, QLatin1String(kForms[number % 7]), when, when.addSecs(4 * 3600),
               QStringLiteral("Findings %1: normal chambers and valves.").arg(number), QStringLiteral("Normal study.")});
    // Each department's request, reference, slip and file numbers come from the shared number,
    // e.g. "PT-G12".
    for (const auto &[department, exam] : kDepartments)
        c.Execute(QStringLiteral("INSERT INTO STATION.tbDepartmentResult (Department, RequestNum, RefNum, IDNum, ExamID, TransDate, "
                                 "ResultDate, Doctor, Result, FormType, ChargeSlip, Section, FileNumber) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 'D005', ?, 'A', ?, 'A', ?)"),
                  {QLatin1String(department), QStringLiteral("%1-G%2").arg(QLatin1String(department)).arg(number),
                   QStringLiteral("REF-G%1").arg(number), idNum, QLatin1String(exam), when, when.addSecs(3 * 3600),
                   QStringLiteral("Result %1: within normal limits.").arg(number), QStringLiteral("CS-G%1").arg(number),
                   QStringLiteral("F-G%1").arg(number)});
}

} // namespace

void generateHeartResults(db::Connection &c, const QDateTime &now, const ResultsGeneratorOptions &o)
{
    QRandomGenerator rng(o.seed + 2);
    int number = 0;
    db::Transaction t(c);
    // Every share-th index gets results: share 10 over 100000 admissions makes 10000 calls.
    for (int i = 0; i < o.admissions; i += o.share)
        addResults(c, QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0')), now.addSecs(-qint64(rng.bounded(5u * 365 * 86400))), number);
    // 100 more results, one an hour from 100 hours ago to one hour ago.
    if (!o.busy.isEmpty())
        for (int k = 0; k < 100; ++k)
            addResults(c, o.busy, now.addSecs(-3600 * (100 - k)), number);
    t.commit();
    c.Execute(QStringLiteral("ANALYZE"));
}

} // namespace server
