/*
 * Carries out the Reprint and Revoke buttons of a posted-charges list. Both act on the line picked
 * in PostedChargesList at the moment they run, and on the header that the Header callable
 * supplies. Reprint prepares the slip, then overwrites the time and user fields of the report
 * values and shows the slip. Revoke runs a fixed order of steps: account and package rules, a
 * pre-check, confirmation, sign-in with a reason, rights, an optional supervisor sign-in and the
 * transactional revoke. The list reloads afterwards. Any exception in either path ends as an error
 * notice.
 */
#include "billing/charges/posted/PostedChargeCommands.h"
#include "foundation/state/ClientRules.h"
#include "billing/AdmissionNotice.h"
#include "billing/charges/posted/ChargeRevokeData.h"
#include "billing/charges/posted/PostedChargesList.h"
#include "billing/charges/posting/ChargeSlipPrint.h"
#include "components/CurrentUser.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/state/ServerDate.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "foundation/users/RevokeSubject.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/Field.h"
#include "platform/db/values/Numeric.h"
#include "platform/db/values/Quantity.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QLocale>
#include <QPushButton>

namespace {

// True when the client rule guards package revokes. Revoke then refuses a package line whose
// amount is zero and requires the package right.
bool isVolta()
{
    return clientRules().guardsPackageRevokes;
}

// The line's posting time in the slip's form; a text that is no date goes as it stands.
QString slipTime(const QString &postedAt)
{
    const QDateTime when = db::parseStoredDateTime(postedAt.trimmed());
    return when.isValid() ? QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : postedAt.trimmed();
}

} // namespace

// Reprint must be given and is always connected. Revoke may be null, and then only Reprint is
// wired.
PostedChargeCommands::PostedChargeCommands(QObject *parent, PostedChargesList &list, QPushButton *reprint, QPushButton *revoke,
                                           Header header)
    : QObject(parent), m_list(list), m_reprint(reprint), m_revoke(revoke), m_header(std::move(header))
{
    connect(m_reprint, &QPushButton::clicked, this, &PostedChargeCommands::Reprint);
    if (m_revoke)
        connect(m_revoke, &QPushButton::clicked, this, &PostedChargeCommands::Revoke);
}

void PostedChargeCommands::Reprint()
{
    // With printing off, the notice appears only when m_tellsPrintingOff is set; otherwise the
    // click does nothing.
    if (!gIsPrintChargeSlip && m_tellsPrintingOff) {
        ui::Notify(QStringLiteral("Sorry, printing is disabled. Please notify your IT department."));
        return;
    }
    if (!gIsPrintChargeSlip)
        return;
    const std::optional<PostedLine> line = m_list.PickedLine();
    if (!line)
        return;
    const PostedChargeHeader h = m_header();
    try {
        PrepareChargeSlipReprint(line->slip.trimmed());
        QVariantList values = ChargeSlipReportValues({line->slip.trimmed(), h.patient, h.hospNum, h.age, h.sex, h.room, h.idNum, h.doctor,
                                                      h.membership, h.company, h.admissionType},
                                                     QStringLiteral("REPRINTED COPY"));
        // Fields 8 and 9 both get the line's posting time, 12 the current user's name, 13 the
        // poster as "(id) name" and 14 the poster's name alone.
        values[8] = values[9] = slipTime(line->postedAt);
        values[12] = gCurrentUser ? gCurrentUser->EmployeeName : QString();
        values[13] = u'(' + line->posterId.trimmed() + QStringLiteral(") ") + line->posterName.trimmed();
        values[14] = line->posterName.trimmed();
        ShowChargeSlip(QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"), QStringLiteral("Reprint ChargeSlip"),
                       values);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

RevokeSubject PostedLineSubject(const PostedLine &line)
{
    // The subject names the slip and lists one entry: description, item code and quantity, with
    // the line's amount.
    return {QStringLiteral("this line of charge slip ") + line.slip.trimmed(),
            {{line.description.trimmed() + QStringLiteral(" (") + line.item.trimmed() + QStringLiteral("), quantity ")
                  + db::Quantity::read(line.quantity).toString(),
              db::Money::parse(line.amount.trimmed())}}};
}

QString PostedLineRevoked(const PostedLine &line)
{
    // With an empty description, the message names only the item code.
    const QString what = line.description.trimmed().isEmpty() ? line.item.trimmed()
                                                               : QStringLiteral("%1 (%2)").arg(line.description.trimmed(), line.item.trimmed());
    return QStringLiteral("%1 of charge slip %2 revoked.").arg(what, line.slip.trimmed());
}

void PostedChargeCommands::Revoke()
{
    // the line the nurse sees picked now, whatever reloads came since her click
    const std::optional<PostedLine> found = m_list.PickedLine();
    if (!found)
        return;
    const PostedLine &line = *found;
    const RevokeSubject subject = PostedLineSubject(line);
    const PostedChargeHeader h = m_header();
    const bool package = !line.package.trimmed().isEmpty();
    try {
        if (IsAccountClosed(h.idNum))
            return;
        if (gParameters().NoPackageItemExclude() && package) {
            ui::Notify(QStringLiteral("Sorry, you are not allowed to revoke package items."));
            return;
        }
        if (isVolta() && package && db::val(line.amount) == 0) {
            ui::Notify(QStringLiteral("Sorry, this package is already revoked."));
            return;
        }
        // From here on, Reprint stays disabled and Revoke, if present, enabled.
        m_reprint->setEnabled(false);
        if (m_revoke)
            m_revoke->setEnabled(true);
        // A line that is gone passes this pre-check. Zero, already-zero and taken-back lines are
        // refused before any confirmation or sign-in.
        if (const RevokeOutcome o = RevocableCharge(h.idNum, line); o != RevokeOutcome::Revoked) {
            ui::Notify(RevokeRefusal(o), ui::Icon::Critical);
            return;
        }
        if (!ConfirmRevoke(subject))
            return;
        if (!SignInToRevoke(subject, QStringLiteral("Selected charges will not be revoked! \r\nAre you sure you want to revoke this charge?"),
                            RevokeReasonLength(line)))
            return;
        // the supervisor's sign-in writes its own remark over the nurse's reason
        const QString userId = gValidatedUserId, reason = gValidationRemarks.trimmed();
        // the right is the signer's: a colleague who holds it may sign for the nurse
        if (!CheckUserRight(rights::RevokeCharges, userId, 0)) {
            ui::Notify(QStringLiteral("Sorry, you don't have access right to revoke charges."));
            return;
        }
        const bool packageRight = isVolta() && package;
        // The package right is checked with an empty user id, unlike the revoke right, which is
        // checked for the signer.
        if (packageRight && !CheckUserRight(rights::RevokePackages, QString(), 0)) {
            ui::Notify(QStringLiteral("Sorry, you are not allowed to revoke packages."));
            return;
        }
        if (gIsAllowSupervisorCodeForCancellationOfCharges) {
            // The supervisor sign-in repeats until it succeeds. Each failure asks whether to go
            // on, and declining leaves with nothing revoked.
            while (!SupervisorSignIn())
                if (!ui::Ask(QStringLiteral("Selected charge(s) will not be cancelled! \r\nAre you sure you want to revoke ")
                                 + subject.text() + u'?',
                             ui::Icon::Information))
                    return;
        } else {
            // Without the supervisor rule, the id is cleared, so an earlier sign-in's supervisor
            // is never written with this revoke.
            gSupervisorId.clear();
        }
        // This refreshes gServerDate, which becomes the revoke time of the line.
        GetServerDate();
        ChargeRevoke revoke{h.hospNum, h.idNum, h.room, gStationCode, line, userId, gSupervisorId.trimmed(), reason,
                            GetARCode(line.dept, QStringLiteral("NIC"), QStringLiteral("2")), gServerDate};
        // The admission is resolved before the revoke. Its message text says that nothing was
        // revoked.
        revoke.admission = AdmissionToSave(h.admission, h.idNum, QStringLiteral("Nothing was revoked."));
        revoke.packageRight = packageRight;
        // another station revoked, took or returned it since the list was read: nothing was written
        const RevokeOutcome o = RevokePostedCharge(revoke);
        // The list is reloaded whatever the outcome, so the nurse sees the lines as they now stand
        // before reading the notice.
        m_list.Load();
        if (o != RevokeOutcome::Revoked)
            ui::Notify(RevokeRefusal(o), ui::Icon::Critical);
        else
            ui::Notify(PostedLineRevoked(line));
        return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
}
