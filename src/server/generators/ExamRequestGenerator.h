#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

struct ExamRequestOptions {
    int admissions = 100000; // the generated admissions (GeneratorOptions)
    int perAdmission = 10;   // exam requests of each
    quint32 seed = 20261215;
};

// Adds an exam request history to each generated admission: laboratory, X-ray and
// ultrasound exams of the generated catalogues (after generateExamCatalogues) spread over five
// years, nearly all processed, one in ten still pending. Database errors reach the caller.
void generateExamRequests(db::Connection &c, const QDateTime &now, const ExamRequestOptions &options = {});

} // namespace server
