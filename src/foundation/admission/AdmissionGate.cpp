#include "foundation/admission/AdmissionGate.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/UserRights.h"
#include "platform/db/Connection.h"

#include <QLocale>

namespace {

const ActRule kActs[] = {
    {Act::PharmacyRequest, "the pharmacy request", rights::Requests, AfterDischarge::Refused, true},
    {Act::SupplyRequest, "the supply request", rights::Requests, AfterDischarge::Refused, true},
    {Act::ExamRequest, "the exam request", rights::Requests, AfterDischarge::Refused, true},
    {Act::ExamCancel, "the cancellation", rights::CancelRequestedExams, AfterDischarge::Refused, false},
    {Act::HemodialysisRequest, "the hemodialysis request", rights::Requests, AfterDischarge::Refused, true},
    {Act::ScheduleRequest, "the schedule request", {}, AfterDischarge::Refused, true},
    // a schedule or hemodialysis request still pending when she left is withdrawn after:
    // the unit would otherwise keep it for a baby gone home
    {Act::RequestRevoke, "the revoke", {}, AfterDischarge::Allowed, false},
    // a closed account takes late charges only, through Receivable Update; once her discharge
    // order went to billing the ward charges nothing more where the hospital says so
    {Act::PostCharges, "the charges", rights::PostCharges, AfterDischarge::Refused, true, Billed | OrderSent},
    // a revoke's right belongs to the one who signs for it: a colleague who holds it may sign
    // for a nurse who does not
    {Act::RevokeCharges, "the revoke", {}, AfterDischarge::Refused, false, Billed | OrderSent, rights::RevokeCharges},
    {Act::CashAssessment, "the cash assessment", rights::AssessmentEntry, AfterDischarge::Refused, true, OrderSent},
    {Act::AssessmentRevoke, "the revoke", {}, AfterDischarge::Refused, false, OrderSent, rights::RevokeCharges},
    {Act::ClinicalAssessment, "the assessment", rights::AssessmentEntry, AfterDischarge::Refused, true, OrderSent},
    {Act::CaseRateChecklist, "the case-rate checklist", {}, AfterDischarge::Refused, false},
    // late charges are posted, and revoked, after she left and after billing closed her
    // account: that is what the window is for; an invoice ends them
    {Act::Receivable, "the late charges", rights::ReceivableEntry, AfterDischarge::Allowed, false, Invoiced},
    {Act::ReceivableRevoke, "the revoke", {}, AfterDischarge::Allowed, false, Invoiced, rights::RevokeCharges},
    {Act::Dose, "the dose", {}, AfterDischarge::Refused, false},
    {Act::MedicineReturn, "the return", rights::Requests, AfterDischarge::Refused, true},
    {Act::VitalSigns, "the vital signs", {}, AfterDischarge::Refused, false},
    {Act::NurseNotes, "the note", {}, AfterDischarge::Refused, false},
    {Act::IntakeOutput, "the intake and output", {}, AfterDischarge::Refused, false},
    {Act::HeightWeight, "the height and weight", {}, AfterDischarge::Refused, false},
    {Act::Diet, "the diet", rights::DietAndDischargeOrder, AfterDischarge::Refused, false},
    {Act::Precautions, "the precautions", {}, AfterDischarge::Refused, false},
    {Act::Profile, "the profile", rights::UpdatePatientProfile, AfterDischarge::Refused, false},
    {Act::Doctors, "the doctors", {}, AfterDischarge::Refused, false},
    {Act::Transcription, "the transcription", {}, AfterDischarge::Refused, false},
    {Act::RoomTransfer, "the transfer", rights::RoomTransfer, AfterDischarge::Refused, true},
    {Act::DischargeOrder, "the discharge order", rights::DietAndDischargeOrder, AfterDischarge::Refused, true},
    {Act::CaseRateOrder, "the case-rate order", rights::DietAndDischargeOrder, AfterDischarge::Refused, true},
    // the desk's own procedure refuses a second discharge in its words
    {Act::DeskDischarge, "the discharge", rights::Discharge, AfterDischarge::Allowed, true},
    // the ward's clearance readies her discharge: none is due once she left
    {Act::Clearance, "the clearance", {}, AfterDischarge::Refused, false},
    // the sheets go home with her: written up to the end of the day she left
    {Act::DischargeSheet, "the discharge sheet", {}, AfterDischarge::SameDay, false},
    // results arrive, and are printed, after she left; a reprint shows what was saved before
    {Act::Results, "the result", {}, AfterDischarge::Allowed, false},
    {Act::Reprint, "the reprint", {}, AfterDischarge::Allowed, false},
};

QString whenText(const QDateTime &at)
{
    return QLocale::c().toString(at, at.date() == QDate::currentDate() ? QStringLiteral("hh:mm")
                                                                       : QStringLiteral("MM/dd/yyyy hh:mm"));
}

QString nothingSaved(Act act)
{
    QString words = QString::fromLatin1(ruleOf(act).words);
    words[0] = words[0].toUpper();
    return words + (words.endsWith(u's') ? QStringLiteral(" were not saved.") : QStringLiteral(" was not saved."));
}

QString loggedInNurse()
{
    return loggedInEmployeeCode();
}

// The one who signs for an act: the logged-in nurse when no one else is named.
QString signerOf(const QString &employeeId)
{
    return employeeId.trimmed().isEmpty() ? loggedInNurse() : employeeId.trimmed();
}

// Whose rights line the gate reads with the admission: the logged-in nurse's, when the act
// needs a right of hers.
QString nurseFor(Act act)
{
    return ruleOf(act).right.isEmpty() ? QString() : loggedInNurse();
}

// Whose second rights line the gate reads: the one who signed, when the act asks a right of
// the signer; nobody otherwise, or when nobody signed (refused then, never the nurse's line).
QString signerFor(Act act, const QString &signer)
{
    return ruleOf(act).signerRight.isEmpty() ? QString() : signer.trimmed();
}

// Billing's words on the account `now` of `baby` when `rule` may not write into it; nothing
// when it may. An invoice is named before the closing it follows.
std::optional<QString> accountRefusal(const Admission &now, const QString &baby, const ActRule &rule)
{
    const QString account =
        (now.patientType == QLatin1String("O") ? QStringLiteral("the out-patient visit ") : QStringLiteral("the account of ")) + baby;
    if ((rule.refusedAccounts & Invoiced) && now.invoiced.isValid())
        return QStringLiteral("Record indicates that %1 was already been invoiced at %2 ! Please contact Accounts Receivable Section.")
            .arg(account, whenText(now.invoiced));
    if ((rule.refusedAccounts & Billed) && now.billed.isValid())
        return QStringLiteral("%1 has already been closed by billing at %2. If you have transactions to make, please notify the "
                              "Billing staff immediately for further instructions.")
            .arg(account.left(1).toUpper() + account.mid(1), whenText(now.billed));
    if ((rule.refusedAccounts & OrderSent) && now.isOrderSent() && gParameters().NoChargesAfterDOrder())
        return QStringLiteral("Sorry, discharge order was already sent for %1%2")
            .arg(baby, now.orderStatus == QLatin1String("P") ? QStringLiteral("; Billing has processed it.") : QStringLiteral("."));
    return std::nullopt;
}

} // namespace

const ActRule &ruleOf(Act act)
{
    for (const ActRule &r : kActs)
        if (r.act == act)
            return r;
    Q_UNREACHABLE();
}

AdmissionChangedSince::AdmissionChangedSince(AdmissionChange c, std::optional<Admission> n, const QString &nothing)
    : db::DbError(db::DbError::Refused, c.text + u' ' + nothing), change(std::move(c)), now(std::move(n))
{
}

db::AdmissionLock AdmissionGate::take(db::Connection &c, const Admission &held, Act act, const QString &signer)
{
    if (!c.InTransaction())
        throw db::DbError(db::DbError::Transaction,
                          QStringLiteral("The admission of %1 is taken only inside a save.").arg(held.named()));
    // the nurse's and the signer's rights come with the admission: one message for the whole gate
    return pass(c, held, act, ReadLockedAdmission(c, held.idNum, nurseFor(act), signerFor(act, signer)), signer);
}

db::AdmissionLock AdmissionGate::pass(db::Connection &c, const Admission &held, Act act, const LockedAdmission &read,
                                      const QString &signer)
{
    const ActRule &rule = ruleOf(act);
    const std::optional<Admission> &now = read.admission;
    const QString baby = held.named();
    if (!now)
        throw AdmissionChangedSince({AdmissionChange::Gone, baby + QStringLiteral(" is no longer admitted under this number.")},
                                    now, nothingSaved(act));
    // the day is the server's, as the discharge's own date is
    const bool leftToday = now->discharged.date() == read.serverNow.date();
    if (now->isDischarged() && rule.afterDischarge != AfterDischarge::Allowed
        && !(rule.afterDischarge == AfterDischarge::SameDay && leftToday))
        throw AdmissionChangedSince({AdmissionChange::Discharged, baby + QStringLiteral(" was discharged at ")
                                                                      + whenText(now->discharged) + u'.'},
                                    now, nothingSaved(act));
    // a closed account is not followed as a move is: it refuses first
    if (std::optional<QString> closed = accountRefusal(*now, baby, rule))
        throw AdmissionChangedSince({AdmissionChange::Closed, *closed}, now, nothingSaved(act));
    if (rule.namesRoom)
        if (std::optional<AdmissionChange> change = ChangeOf(held, now);
            change && change->kind != AdmissionChange::Discharged)
            throw AdmissionChangedSince(std::move(*change), now, nothingSaved(act));
    if (!rule.right.isEmpty() && (nurseFor(act).isEmpty() || !RightsLineHolds(read.rights, rule.right)))
        refuseRight(held, act, {});
    if (!rule.signerRight.isEmpty()) {
        // nobody signed: never the logged-in nurse's right in the signer's place
        if (signer.trimmed().isEmpty())
            throw AdmissionChangedSince({AdmissionChange::NoRight, QStringLiteral("Nobody signed for %1 of %2.")
                                                                       .arg(QString::fromLatin1(rule.words), baby)},
                                        std::nullopt, nothingSaved(act));
        if (!RightsLineHolds(read.signerRights, rule.signerRight))
            refuseRight(held, act, signer);
    }

    db::AdmissionLock lock;
    lock.m_on = &c;
    lock.m_transaction = c.transactionSerial();
    c.noteTransactionHolds(db::admissionHeld(now->idNum));
    lock.m_idNum = now->idNum;
    lock.m_hospNum = now->hospNum;
    lock.m_room = now->room;
    lock.m_roomClass = now->roomClass;
    lock.m_accountNum = now->accountNum;
    lock.m_company = now->company;
    lock.m_rateClass = now->rateClass;
    lock.m_baby = now->named();
    lock.m_discharged = now->discharged;
    lock.m_billed = now->billed;
    lock.m_invoiced = now->invoiced;
    lock.m_orderStatus = now->orderStatus;
    return lock;
}

db::AdmissionLock AdmissionGate::takeListed(db::Connection &c, const QString &idNum, Act act, const QString &signer)
{
    if (!c.InTransaction())
        throw db::DbError(db::DbError::Transaction, QStringLiteral("The admission %1 is taken only inside a save.").arg(idNum.trimmed()));
    const LockedAdmission read = ReadLockedAdmission(c, idNum, nurseFor(act), signerFor(act, signer));
    if (!read.admission)
        throw AdmissionChangedSince({AdmissionChange::Gone, QStringLiteral("No baby is admitted under the number %1.").arg(idNum.trimmed())},
                                    std::nullopt, nothingSaved(act));
    return pass(c, *read.admission, act, read, signer);
}

bool AdmissionGate::holdsRight(db::Connection &c, const QString &right, const QString &employeeId)
{
    const QString employee = signerOf(employeeId);
    if (employee.isEmpty())
        return false;
    const db::Recordset rs = c.Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"),
                                     {employee});
    return !rs.IsEOF() && RightsLineHolds(rs["EmployeeRights"].text(), right);
}

void AdmissionGate::requireRight(db::Connection &c, const QString &right, const Admission &baby, Act act,
                                 const QString &employeeId)
{
    if (!holdsRight(c, right, employeeId))
        refuseRight(baby, act, employeeId);
}

void AdmissionGate::refuseRight(const Admission &baby, Act act, const QString &employeeId)
{
    const QString who = employeeId.trimmed().isEmpty() ? QStringLiteral("You do") : employeeId.trimmed() + QStringLiteral(" does");
    throw AdmissionChangedSince({AdmissionChange::NoRight, who + QStringLiteral(" not hold the right for ")
                                                              + QString::fromLatin1(ruleOf(act).words) + QStringLiteral(" of ")
                                                              + baby.named() + QStringLiteral(" now.")},
                                std::nullopt, nothingSaved(act));
}
