// "Revoke" (and a double-click) on the receivable window's posted list: one line of the listed
// admission cancelled after its checks, questions and sign-ins, in one transaction.
#include "billing/engine/ChargeRevokeData.h"
#include "billing/engine/PostedChargeCommands.h"
#include "billing/engine/PostedChargesList.h"
#include "billing/receivable/frmRecievable.h"
#include "components/CurrentUser.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/ServerClock.h"
#include "foundation/checks/Lookups.h"
#include "foundation/state/Components.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Session.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "foundation/users/RevokeSubject.h"
#include "foundation/users/frmTransaction_UserValidation.h"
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
    const RevokeSubject subject = PostedLineSubject(line);
    const auto [hospNum, idNum] = m_listed;
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(true);
    try {
        if (const RevokeOutcome o = RevocableCharge(idNum, line, QString::fromLatin1(kReceivableVerifier)); o != RevokeOutcome::Revoked) {
            ui::Notify(refusal(o), ui::Icon::Critical);
            return;
        }
        if (!ConfirmRevoke(subject))
            return;
        const QString again = QStringLiteral("Selected charge(s) will not be cancelled! \r\nAre you sure you want to revoke ")
                              + line.description + u'?';
        if (!SignInToRevoke(subject, again))
            return;
        const QString userId = gValidatedUserId;
        // the right is the signer's: a colleague who holds it may sign for the nurse
        if (!CheckUserRight(rights::RevokeCharges, userId, 0)) {
            ui::Notify(QStringLiteral("Sorry, you don't have access right to Cancel Charge(s)."));
            return;
        }
        if (gIsAllowSupervisorCodeForCancellationOfCharges) {
            while (!SupervisorSignIn())
                if (!ui::Ask(again, ui::Icon::Information))
                    return;
        } else {
            gSupervisorId.clear();
        }
        GetServerDate();
        ChargeRevoke revoke{hospNum, idNum, revokeRoom(idNum), gStationCode, line, userId, gSupervisorId.trimmed(),
                            gValidationRemarks.trimmed(), GetARCode(line.dept, QStringLiteral("ICU"), QStringLiteral("2")), gServerDate};
        revoke.patientType = m_patient.patientType;
        revoke.verifier = QString::fromLatin1(kReceivableVerifier);
        // a late charge is revoked after she left: the gate lets a discharged baby through
        revoke.act = Act::ReceivableRevoke;
        revoke.admission.idNum = idNum.trimmed();
        revoke.admission.hospNum = hospNum.trimmed();
        revoke.admission.lastName = m_patient.name.trimmed();
        // another station revoked, took or returned it since the list was read: nothing was written
        const RevokeOutcome o = RevokePostedCharge(revoke);
        LoadPostedSlip(line.slip);
        if (o != RevokeOutcome::Revoked)
            ui::Notify(refusal(o), ui::Icon::Critical);
        else
            ui::Notify(PostedLineRevoked(line));
        return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
}
