#pragma once
#include <QDate>
#include <QString>

namespace rules {

// A patient's age on `at` as the hospital writes it: days in the first month ("12 D"), then
// months ("5 M"), then years ("2 Y"). "" when the birth date is not known.
QString ageText(const QDate &born, const QDate &at);

// Sixty years old or more on `today`; False when the birth date is not known.
bool isSeniorCitizen(const QDate &born, const QDate &today);

} // namespace rules
