#pragma once
// The price of an exam ordered from a list: STATION.Nurse_GetExamAmount for the department,
// the patient's rate class and the exam code, and the text the orders grid keeps of it.
#include "platform/db/Money.h"

#include <QString>
#include <optional>

// Nothing when the procedure finds no price or its Amount is Null. A failing read throws
// db::DbError.
std::optional<db::Money> ReadExamAmount(const QString &department, const QString &rateClass, const QString &code);

// Plain digits with a point, no grouping, no trailing zeros, and one leading blank when not
// negative: 150 " 150", 87.50 " 87.5", -20 "-20".
QString ExamAmountText(db::Money amount);
