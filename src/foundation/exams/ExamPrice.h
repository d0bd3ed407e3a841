#pragma once
// The price of an exam ordered from a list: STATION.Nurse_GetExamAmount for the department,
// the patient's rate class and the exam code, and the text the orders grid keeps of it.
#include "platform/db/values/Money.h"

#include <QString>
#include <optional>

// Nothing when the procedure finds no price or its Amount is Null. A failing read throws
// db::DbError.
std::optional<db::Money> ReadExamAmount(const QString &department, const QString &rateClass, const QString &code);

// The department's own rate F of the exam (the picker departments' exams), for a patient
// whose rate class letter is "F". Nothing without a row or with a Null rate. Throws
// db::DbError when the read fails.
std::optional<db::Money> ReadRateFAmount(const QString &department, const QString &code);

// Plain digits with a point, no grouping, no trailing zeros, and one leading blank when not
// negative: 150 " 150", 87.50 " 87.5", -20 "-20".
QString ExamAmountText(db::Money amount);
