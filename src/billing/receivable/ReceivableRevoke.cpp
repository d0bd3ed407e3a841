// "Revoke" (and a double-click) on the receivable window's posted list: one line of the listed
// admission cancelled after its checks, questions and sign-ins, in one transaction.
#include "billing/engine/ChargeRevokeData.h"
#include "billing/engine/PostedChargeCommands.h"
#include "billing/engine/PostedChargesList.h"
#include "billing/engine/EntryRevoke.h"
#include "billing/receivable/frmRecievable.h"
#include "components/CurrentUser.h"
#include "components/search/PatientSearch.h"
#include "foundation/ServerClock.h"
#include "foundation/checks/Lookups.h"
#include "foundation/state/Components.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Session.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/RevokeSubject.h"
#include "platform/ui/MessageBox.h"

#include <QPushButton>

namespace {

// The receivable's own words for a line revoked whole already.
QString refusal(RevokeOutcome o)
{
    return o == RevokeOutcome::AlreadyZero ? QStringLiteral("Can't cancel these Charges. The Total Amount is already zero.")
                                           : RevokeRefusal(o);
}

} // namespace

QString frmRecievable::revokeRoom(const QString &idNum) const
{
    if (m_patient.patientType != QLatin1String("I"))
        return QStringLiteral("OPD/ER");
    // another window may have moved the component's current admission meanwhile
    if (!gPatientSearch || !gPatientSearch->ValidateAdmission(idNum.trimmed()))
        throw std::runtime_error("The admission " + idNum.trimmed().toStdString() + " could not be read for its room.");
    return gPatientSearch->Admission.Room.RoomID;
}

void frmRecievable::RevokeLine()
{
    // the line the nurse sees picked now, whatever reloads came since her click
    const std::optional<PostedLine> found = m_posted->PickedLine();
    if (!found)
        return;
    const PostedLine &line = *found;
    const QString hospNum = m_listed.first, idNum = m_listed.second;
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(true);
    RevokeOutcome outcome = RevokeOutcome::Revoked;
    RevokeSteps steps;
    steps.subject = PostedLineSubject(line);
    steps.check = [&] { return RevocableNow(idNum, line, QString::fromLatin1(kReceivableVerifier), refusal); };
    steps.signInAgain = QStringLiteral("Selected charge(s) will not be cancelled! \r\nAre you sure you want to revoke ")
                        + line.description + u'?';
    steps.noRight = QStringLiteral("Sorry, you don't have access right to Cancel Charge(s).");
    steps.supervisorAgain = steps.signInAgain;
    steps.write = [&](const RevokeSigner &signer) {
        GetServerDate();
        // the adjustment note keeps the last sign-in's remark: a supervisor's "Allowed " over the nurse's reason
        ChargeRevoke revoke{hospNum, idNum, revokeRoom(idNum), gStationCode, line, signer.userId, gSupervisorId.trimmed(),
                            gValidationRemarks.trimmed(), GetARCode(line.dept, QStringLiteral("ICU"), QStringLiteral("2")), gServerDate};
        revoke.patientType = m_patient.patientType;
        revoke.verifier = QString::fromLatin1(kReceivableVerifier);
        // a late charge is revoked after she left: the gate lets a discharged baby through
        revoke.act = Act::ReceivableRevoke;
        revoke.admission.idNum = idNum.trimmed();
        revoke.admission.hospNum = hospNum.trimmed();
        revoke.admission.lastName = m_patient.name.trimmed();
        outcome = RevokePostedCharge(revoke);
    };
    steps.reload = [&] { LoadPostedSlip(line.slip); };
    steps.tell = [&] { TellChargeRevoke(outcome, line, refusal); };
    RunRevoke(steps);
}
