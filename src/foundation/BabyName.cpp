/*
 * Formats the name-and-number strings that messages and window titles use, falling back to
 * whichever part is not blank.
 */
#include "foundation/BabyName.h"

QString NamedBaby(const QString &patientName, const QString &idNum)
{
    // The surname is the text before the first comma. For example, "FLORES, BABY GIRL" with "
    // 126008 " gives "FLORES (126008)".
    const QString surname = patientName.section(u',', 0, 0).trimmed();
    const QString number = idNum.trimmed();
    if (surname.isEmpty())
        return number;
    return number.isEmpty() ? surname : surname + QStringLiteral(" (") + number + u')';
}

QString WholeNamedBaby(const QString &patientName, const QString &idNum)
{
    // simplified() also collapses runs of inner spaces, so "FLORES,  BABY   GIRL" reads "FLORES,
    // BABY GIRL".
    const QString name = patientName.simplified();
    const QString number = idNum.trimmed();
    if (name.isEmpty())
        return number;
    return number.isEmpty() ? name : name + QStringLiteral(" (") + number + u')';
}

QString TitleForBaby(const QString &title, const QString &patientName, const QString &idNum)
{
    const QString baby = WholeNamedBaby(patientName, idNum);
    // When both the name and the number are blank, the title stays bare.
    return baby.isEmpty() ? title : title + QStringLiteral(" - ") + baby;
}
