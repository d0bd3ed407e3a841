/*
 * Drives the reprint and revoke buttons of the posted-charges list. Both take the nurse's picked
 * line from PostedChargesList and read the window's header through the Header callback at click
 * time. Reprint rebuilds the slip values and overwrites the time and poster fields with the line's
 * own. Revoke fills RevokeSteps with checks, questions and a write, and RunRevoke runs them in
 * order before the list is reloaded. The free functions word a revoke's subject, success and
 * refusal for any window.
 */
#include "billing/engine/PostedChargeCommands.h"
#include "foundation/state/ClientRules.h"
#include "billing/AdmissionNotice.h"
#include "billing/engine/ChargeRevokeData.h"
#include "billing/engine/PostedChargesList.h"
#include "billing/engine/ChargeSlipPrint.h"
#include "billing/engine/EntryRevoke.h"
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
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/state/Settings.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/RevokeSubject.h"
#include "platform/db/Field.h"
#include "platform/db/values/Numeric.h"
#include "platform/db/values/Quantity.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QLocale>
#include <QPushButton>

namespace {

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

PostedChargeCommands::PostedChargeCommands(QObject *parent, PostedChargesList &list, QPushButton *reprint, QPushButton *revoke,
                                           Header header)
    : QObject(parent), m_list(list), m_reprint(reprint), m_revoke(revoke), m_header(std::move(header))
{
    // Reprint is connected without a null test, so a reprint button is required; only revoke may
    // be absent.
    connect(m_reprint, &QPushButton::clicked, this, &PostedChargeCommands::Reprint);
    if (m_revoke)
        connect(m_revoke, &QPushButton::clicked, this, &PostedChargeCommands::Revoke);
}

void PostedChargeCommands::Reprint()
{
    // With printing off, the nurse is told only when the window asked for it; otherwise the click
    // does nothing.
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
        // The slip is prepared for reprinting before the report is built; a throw here is shown
        // and nothing is printed.
        PrepareChargeSlipReprint(line->slip.trimmed());
        QVariantList values = ChargeSlipReportValues({line->slip.trimmed(), h.patient, h.hospNum, h.age, h.sex, h.room, h.idNum, h.doctor,
                                                      h.membership, h.company, h.admissionType},
                                                     QStringLiteral("REPRINTED COPY"));
        // Indices follow ChargeSlipReportValues: 8 and 9 are the two times, 12 to 14 the signer
        // fields. The reprint shows when the line was posted and who posted it, while 12 names
        // whoever is signed in now, or stays empty without a current user.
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
    // The subject holds one entry, such as "NURSING CARE (NU01), quantity 2", with the line's
    // amount read as money.
    return {QStringLiteral("this line of charge slip ") + line.slip.trimmed(),
            {{line.description.trimmed() + QStringLiteral(" (") + line.item.trimmed() + QStringLiteral("), quantity ")
                  + db::Quantity::read(line.quantity).toString(),
              db::Money::parse(line.amount.trimmed())}}};
}

QString PostedLineRevoked(const PostedLine &line)
{
    // A line without a description is named by its item alone, for example "NU01 of charge slip
    // 0982 revoked."
    const QString what = line.description.trimmed().isEmpty() ? line.item.trimmed()
                                                               : QStringLiteral("%1 (%2)").arg(line.description.trimmed(), line.item.trimmed());
    return QStringLiteral("%1 of charge slip %2 revoked.").arg(what, line.slip.trimmed());
}

bool RevocableNow(const QString &idNum, const PostedLine &line, const QString &verifier, RevokeWords words)
{
    // Any outcome but Revoked is a refusal, worded by the caller's function so each window can use
    // its own words.
    const RevokeOutcome o = RevocableCharge(idNum, line, verifier);
    if (o != RevokeOutcome::Revoked)
        ui::Notify(words(o), ui::Icon::Critical);
    return o == RevokeOutcome::Revoked;
}

void TellChargeRevoke(RevokeOutcome outcome, const PostedLine &line, RevokeWords words)
{
    // another station revoked, took or returned it since the list was read: nothing was written
    if (outcome != RevokeOutcome::Revoked)
        ui::Notify(words(outcome), ui::Icon::Critical);
    else
        ui::Notify(PostedLineRevoked(line));
}

void PostedChargeCommands::Revoke()
{
    // the line the nurse sees picked now, whatever reloads came since her click
    const std::optional<PostedLine> found = m_list.PickedLine();
    if (!found)
        return;
    const PostedLine &line = *found;
    const PostedChargeHeader h = m_header();
    const bool package = !line.package.trimmed().isEmpty();
    // Whether the package right is also needed is fixed once here, before any question, and
    // carried into authorize and the write.
    const bool packageRight = isVolta() && package;
    // Only the write sets the real outcome and tell reads it. Both capture it by reference, which
    // holds because RunRevoke runs them before Revoke returns.
    RevokeOutcome outcome = RevokeOutcome::Revoked;
    RevokeSteps steps;
    steps.subject = PostedLineSubject(line);
    steps.check = [&] {
        // Refusals in order: a closed account, package items when the parameters forbid excluding
        // them, and a zero-amount package when client rules guard package revokes.
        if (IsAccountClosed(h.idNum))
            return false;
        if (gParameters().NoPackageItemExclude() && package) {
            ui::Notify(QStringLiteral("Sorry, you are not allowed to revoke package items."));
            return false;
        }
        if (isVolta() && package && db::val(line.amount) == 0) {
            ui::Notify(QStringLiteral("Sorry, this package is already revoked."));
            return false;
        }
        m_reprint->setEnabled(false);
        if (m_revoke)
            m_revoke->setEnabled(true);
        // The last check asks the tables whether the line is still revocable, since the list may
        // be stale.
        return RevocableNow(h.idNum, line, QString::fromLatin1(kStationVerifier), RevokeRefusal);
    };
    steps.signInAgain = QStringLiteral("Selected charges will not be revoked! \r\nAre you sure you want to revoke this charge?");
    steps.remarksLimit = RevokeReasonLength(line);
    steps.noRight = QStringLiteral("Sorry, you don't have access right to revoke charges.");
    steps.authorize = [packageRight](const RevokeSigner &) {
        if (packageRight && !CheckUserRight(rights::RevokePackages, QString(), 0)) {
            ui::Notify(QStringLiteral("Sorry, you are not allowed to revoke packages."));
            return false;
        }
        return true;
    };
    // The subject's text goes into the question, so the nurse sees which line she is cancelling.
    steps.supervisorAgain = QStringLiteral("Selected charge(s) will not be cancelled! \r\nAre you sure you want to revoke ")
                            + steps.subject.text() + u'?';
    steps.write = [&](const RevokeSigner &signer) {
        // The revoke is stamped with the freshly read server date. The supervisor ID is whatever
        // the supervisor sign-in left, and empty when the station asks for none.
        GetServerDate();
        ChargeRevoke revoke{h.hospNum, h.idNum, h.room, gStationCode, line, signer.userId, gSupervisorId.trimmed(), signer.reason,
                            GetARCode(line.dept, QStringLiteral("NIC"), QStringLiteral("2")), gServerDate};
        revoke.admission = AdmissionToSave(h.admission, h.idNum, QStringLiteral("Nothing was revoked."));
        revoke.packageRight = packageRight;
        outcome = RevokePostedCharge(revoke);
    };
    // The list is read again whatever the outcome, then the outcome is told, so the message sits
    // over the server's rows.
    steps.reload = [this] { m_list.Load(); };
    steps.tell = [&] { TellChargeRevoke(outcome, line, RevokeRefusal); };
    RunRevoke(steps);
}
