#pragma once
// The reads of the exam request entry window: the cash-basis restriction of an exam and the
// admission's MRI and mammography flags. UI-free; a failing query throws db::DbError.
#include <QString>
#include <optional>

namespace exams {

// The exam's Unrestricted flag (Null as 0) in its department's master: the laboratory, X-ray
// and ultrasound masters for "LB", "XR" and "US", the other revenue for every other code.
// Nothing when the master has no such exam.
std::optional<int> ReadUnrestricted(const QString &department, const QString &code);

// The admission's flag in PATIENT_DATA.tbpatient2 (Null as false); nothing without a row.
enum class OkeyFlag { MRI, Mammo };
std::optional<bool> ReadOkeyFlag(const QString &idNum, OkeyFlag flag);

} // namespace exams
