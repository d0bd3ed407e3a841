#include "foundation/BabyName.h"

QString NamedBaby(const QString &patientName, const QString &idNum)
{
    const QString surname = patientName.section(u',', 0, 0).trimmed();
    const QString number = idNum.trimmed();
    if (surname.isEmpty())
        return number;
    return number.isEmpty() ? surname : surname + QStringLiteral(" (") + number + u')';
}
