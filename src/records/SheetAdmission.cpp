/*
 * Chooses the admission a discharge sheet saves under, reusing the plan tab's when it matches.
 */
#include "records/SheetAdmission.h"
#include "platform/db/DbError.h"
#include "records/HomeCarePlanTab.h"

Admission SheetAdmission(const HomeCarePlanTab &plan, const QString &idNum)
{
    const QString key = idNum.trimmed();
    // The tab's admission is reused only when its number equals the trimmed one; otherwise it is
    // read again, and a missing admission throws Refused.
    if (!plan.admission().idNum.isEmpty() && plan.admission().idNum.trimmed() == key)
        return plan.admission();
    const std::optional<Admission> read = ReadAdmission(key);
    if (!read)
        throw db::DbError(db::DbError::Refused, QStringLiteral("The admission %1 was not found; the discharge sheet was not saved.").arg(key));
    return *read;
}
