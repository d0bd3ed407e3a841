#pragma once
#include <QDateTime>
#include <QString>

namespace db { class Connection; }

namespace server {

struct ResultsGeneratorOptions {
    int admissions = 100000; // the generated admissions (GeneratorOptions)
    int share = 5;           // one admission in this many has radiology results
    QString busy;            // an admission given 200 X-ray results and a long stay's daily
                             // laboratory panels on top; empty: none
    int labShare = 4;        // one admission in this many has laboratory results
    int labPerAdmission = 10;
    quint32 seed = 20261213;
};

// Adds released radiology results to a share of the generated admissions (after
// generateHospital): one to four results each, in the X-ray, ultrasound and CT tables, with
// their print details. Database errors reach the caller.
void generateRadiologyResults(db::Connection &c, const QDateTime &now, const ResultsGeneratorOptions &options = {});

// Adds laboratory results to a share of the generated admissions, of 30 exams in five
// sections (catalogued here), and to the busy admission 60 days of daily panels of all 30.
// Database errors reach the caller.
void generateLaboratoryResults(db::Connection &c, const QDateTime &now, const ResultsGeneratorOptions &options = {});

} // namespace server
