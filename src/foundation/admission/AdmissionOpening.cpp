#include "foundation/admission/AdmissionOpening.h"
#include "foundation/ServerClock.h"

namespace {

QString cannotBeSaved(Act act)
{
    QString words = QString::fromLatin1(ruleOf(act).words);
    words[0] = words[0].toUpper();
    return words + QStringLiteral(" cannot be saved for a discharged baby.");
}

} // namespace

std::optional<QString> refuseOpenForDischarged(const Admission &held, Act act)
{
    const AfterDischarge rule = ruleOf(act).afterDischarge;
    if (rule == AfterDischarge::Allowed || held.idNum.trimmed().isEmpty())
        return std::nullopt;
    // an admission not found is left to the save's gate, which names what became of it
    const std::optional<Admission> now = ReadAdmission(held.idNum);
    if (!now || !now->isDischarged())
        return std::nullopt;
    // the day is the server's, as the discharge's own date is
    if (rule == AfterDischarge::SameDay && now->discharged.date() == ReadServerDate().date())
        return std::nullopt;
    // the gate's words, whatever the window's copy said of her discharge
    Admission admitted = *now;
    admitted.discharged = {};
    return ChangeOf(admitted, now)->text + u' ' + cannotBeSaved(act);
}
