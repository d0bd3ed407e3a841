/*
 * Words the billing windows show when an admission changed under a save, and the admission a save
 * writes for, held or read again by its trimmed number.
 */
#include "billing/AdmissionNotice.h"

QString AdmissionChangeNotice(const AdmissionChange &change, const QString &nothing, bool followed)
{
    // A discharge always points to Receivable Update, whether or not the window followed the
    // change.
    if (change.kind == AdmissionChange::Discharged)
        return change.text + u' ' + nothing + QStringLiteral("; late charges go through Receivable Update.");
    // A gone admission gets no advice to save again, even when followed.
    if (!followed || change.kind == AdmissionChange::Gone)
        return change.text + u' ' + nothing + u'.';
    return change.text + u' ' + nothing + QStringLiteral("; the prices are read again. Please check them and save again.");
}

Admission AdmissionToSave(const std::optional<Admission> &held, const QString &idNum, const QString &nothing)
{
    if (held)
        return *held;
    if (std::optional<Admission> now = ReadAdmission(idNum.trimmed()))
        return *now;
    // Refused, so the caller shows it as a refusal rather than a failure.
    throw db::DbError(db::DbError::Refused, QStringLiteral("%1 is no longer admitted under this number. %2").arg(idNum.trimmed(), nothing));
}
