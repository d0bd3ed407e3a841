#include "billing/AdmissionNotice.h"

QString AdmissionChangeNotice(const AdmissionChange &change, const QString &nothing, bool followed)
{
    if (change.kind == AdmissionChange::Discharged)
        return change.text + u' ' + nothing + QStringLiteral("; late charges go through Receivable Update.");
    if (!followed || change.kind == AdmissionChange::Gone)
        return change.text + u' ' + nothing + u'.';
    return change.text + u' ' + nothing + QStringLiteral("; the prices are read again. Please check them and save again.");
}

bool AdmissionFollowable(const AdmissionChange &change, const std::optional<Admission> &now)
{
    return now && (change.kind == AdmissionChange::Moved || change.kind == AdmissionChange::Account);
}

void RecheckAdmission(db::Connection &c, const Admission &held)
{
    std::optional<Admission> now = ReadAdmissionForWrite(c, held.idNum);
    if (std::optional<AdmissionChange> change = ChangeOf(held, now))
        throw AdmissionChangedSince(std::move(*change), std::move(now), QStringLiteral("Nothing was saved."));
}
