#pragma once
// How the exam request entry finds and prices an exam of one department: the department's
// listing of the code-search component, its rate letter and the HMO price.
#include "components/CodeSearch.h"

#include <QString>
#include <optional>

namespace exams {

struct FoundExam {
    QString code, name;
    QString section; // the laboratory's section; "" for the other departments
    components::ExamRates rates;
};

// Searches the department's listing (laboratory 18, X-ray 29, ultrasound 27, heart station
// 17, physical therapy 23, pulmonary 25, nuclear medicine 20, CT 14, any other code the
// other revenue of that section, 21) for the typed code or name letters; nothing when none
// is found or the nurse picks none. Throws when the component is not started or a read fails.
std::optional<FoundExam> SearchExam(const QString &department, const QString &text);

// The rate-class letter of the department's prices for the chart's admission: the room's
// class (gRoomClass) for the laboratory, X-ray, ultrasound and the other-revenue departments,
// the patient's rate class for the heart station, physical therapy, pulmonary, nuclear
// medicine and CT.
QString RateLetter(const QString &department);

// With EnableHMORate on and an HMO patient in the chart: the HMO rate of the room's class
// (HMORateByRoomClass on; 0 when none) or the exam's RateH. Nothing otherwise.
std::optional<db::Money> HMOPrice(const QString &department, const QString &code, const components::ExamRates &rates);

// The largest quantity of one order of a laboratory, X-ray or ultrasound exam; 1 elsewhere.
double MaxQuantity(const QString &department, const QString &code);

} // namespace exams
