/*
 * Turns a birth date into the age text the hospital writes, and tests for sixty years or more.
 */
#include "platform/rules/AgeText.h"

namespace rules {

QString ageText(const QDate &born, const QDate &at)
{
    if (!born.isValid())
        return {};
    // Whole months: one less when the day of the month is not reached yet, so eleven months and
    // thirty days is 11.
    const int months = (at.year() - born.year()) * 12 + at.month() - born.month() - (at.day() < born.day() ? 1 : 0);
    if (months >= 12)
        return QStringLiteral("%1 Y").arg(months / 12);
    // Under 31 days the age is in days, even when a month boundary was crossed.
    if (born.daysTo(at) >= 31)
        return QStringLiteral("%1 M").arg(months);
    return QStringLiteral("%1 D").arg(born.daysTo(at));
}

bool isSeniorCitizen(const QDate &born, const QDate &today)
{
    return born.isValid() && born.addYears(60) <= today;
}

} // namespace rules
