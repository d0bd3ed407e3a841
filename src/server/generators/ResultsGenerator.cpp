/*
 * Generates radiology and laboratory results for the generated admissions. Each function seeds its
 * own random generator, so the same options repeat the same rows. Admissions are visited by
 * stepping the admission index by share for radiology or labShare for laboratory, and their
 * '9'-prefixed numbers are rebuilt the way the other generators build them. A named busy admission
 * gets a fixed extra load on top. Each function writes inside one transaction and runs ANALYZE
 * after committing.
 */
#include "server/generators/ResultsGenerator.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "server/Rows.h"

#include <QRandomGenerator>

namespace server {

namespace {

// Describes one radiology section: the table its results go to, the prefix of its request numbers,
// and the exam code stored as ItemCode.
struct Section {
    const char *table, *prefix, *exam;
};
const Section kSections[] = {{"RADIOLOGY.tbXRResult", "XR", "XR003"},
                             {"RADIOLOGY.tbUlResult", "US", "US003"},
                             {"RADIOLOGY.tbCTResult", "CT", "CT01"}};

// Writes one released result. The request and control numbers come from the running number: number
// 7 in the CT section gives CT-G7 and C-7. The result date is four hours after the transaction
// date.
void insertResult(db::Connection &c, const Section &s, int number, const QString &idNum, const QString &hospNum,
                  const QDateTime &when)
{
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
    // With 100000 admissions and share 5, admissions 0, 5, 10 and so on get results, 20000 in all.
    for (int i = 0; i < o.admissions; i += o.share) {
        const QString id = QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0'));
        const QString hosp = QStringLiteral("G%1").arg(i, 7, 10, QLatin1Char('0'));
        const int count = 1 + int(rng.bounded(4));
        for (int k = 0; k < count; ++k)
            insertResult(c, kSections[rng.bounded(3)], ++number, id, hosp, now.addSecs(-qint64(rng.bounded(5u * 365 * 86400))));
    }
    if (!o.busy.isEmpty()) {
        // Reads the busy admission's own hospital number from its patient row, so its X-rays carry
        // it.
        const QString hosp = c.Query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {o.busy})["HospNum"].text();
        // Adds 200 X-rays one hour apart, the last one an hour before now. Numbering continues
        // from the random results, so request numbers stay distinct.
        for (int k = 0; k < 200; ++k)
            insertResult(c, kSections[0], ++number, o.busy, hosp, now.addSecs(-3600 * (200 - k)));
    }
    t.commit();
    c.Execute(QStringLiteral("ANALYZE"));
}

void generateLaboratoryResults(db::Connection &c, const QDateTime &now, const ResultsGeneratorOptions &o)
{
    const char *sections[] = {"HEM", "CHE", "MIC", "BB", "BC"};
    db::Transaction t(c);
    // Catalogues exams RL001 to RL030, assigning the section by e % 5, so each of the five
    // sections gets six exams.
    for (int e = 0; e < 30; ++e)
        insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", QStringLiteral("RL%1").arg(e + 1, 3, 10, QLatin1Char('0'))},
                                                {"Description", QStringLiteral("PANEL EXAM %1").arg(e + 1)},
                                                {"LabSectionID", sections[e % 5]}, {"Status", "I"}});
    // Seeded one above the radiology seed, so the laboratory draws differ from the radiology ones
    // under the same options.
    QRandomGenerator rng(o.seed + 1);
    int number = 0;
    // The value runs from 3.0 to 5.9: a draw of 17 gives 3 + 1.7, written '4.7'. Exam indexes
    // 0..29 map to RL001..RL030.
    auto add = [&](const QString &idNum, int exam, const QDateTime &when, const QString &slip) {
        c.Execute(QStringLiteral("INSERT INTO LABORATORY.tbLabResult (RequestNum, IDNum, LabExamID, ResultDate, Result, NormalValue, "
                                 "ChargeSlip, Verified, Printed) VALUES (?, ?, ?, ?, ?, '3.5 - 5.5', ?, 1, 1)"),
                  {QStringLiteral("LR-G%1").arg(++number), idNum, QStringLiteral("RL%1").arg(exam + 1, 3, 10, QLatin1Char('0')), when,
                   QString::number(3 + rng.bounded(30) / 10.0, 'f', 1), slip});
    };
    for (int i = 0; i < o.admissions; i += o.labShare) {
        const QString id = QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0'));
        // All of an admission's panels start on one random day within five years, one hour apart,
        // and share the charge slip CS-G followed by the admission index.
        const QDateTime day = now.addSecs(-qint64(rng.bounded(5u * 365 * 86400)));
        for (int k = 0; k < o.labPerAdmission; ++k)
            add(id, int(rng.bounded(30)), day.addSecs(3600 * k), QStringLiteral("CS-G%1").arg(i));
    }
    // Gives the busy admission all 30 exams on each of the 60 days up to yesterday (d - 60 runs
    // from -60 to -1). Each day starts at 06:00 with exams a minute apart, under its own slip
    // CS-B0 to CS-B59.
    if (!o.busy.isEmpty())
        for (int d = 0; d < 60; ++d)
            for (int e = 0; e < 30; ++e)
                add(o.busy, e, QDateTime(now.date().addDays(d - 60), QTime(6, 0)).addSecs(60 * e), QStringLiteral("CS-B%1").arg(d));
    t.commit();
    c.Execute(QStringLiteral("ANALYZE"));
}

} // namespace server
