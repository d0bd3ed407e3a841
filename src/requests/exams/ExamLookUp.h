#pragma once
// How the exam request entry prices an exam of one department (found by SearchExam): its
// rate letter and the HMO price.
#include "foundation/exams/ExamSearch.h"

#include <QString>
#include <optional>

namespace exams {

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
