#pragma once
// Finding an exam or service of one department through the code-search component: the
// department's listing and the name field of its record. Pricing is the caller's.
#include "components/search/CodeSearch.h"

#include <QString>
#include <optional>

namespace exams {

struct FoundExam {
    QString code, name;
    QString section; // the laboratory's section; "" for the other departments
    components::ExamRates rates;
    // The record's own fixed-rate flag ("N": the price may be changed); nothing for the
    // listings whose records carry none.
    std::optional<QString> fixRate;
};

// Searches the department's listing (laboratory 18, X-ray 29, ultrasound 27, heart station
// 17, physical therapy 23, pulmonary 25, nuclear medicine 20, CT 14, any other code the
// other revenue of that section, 21) for the typed code or name letters; nothing when none
// is found or the nurse picks none. Throws when the component is not started or a read fails.
std::optional<FoundExam> SearchExam(const QString &department, const QString &text);

// Listing 21 for any department: the other revenue of its section.
std::optional<FoundExam> SearchService(const QString &department, const QString &text);

// Whether the department's items are found in a listing of their own (the eight exam
// departments); the others' are services of listing 21.
bool HasExamListing(const QString &department);

} // namespace exams
