#include "foundation/admission/AdmissionGate.h"
#include "components/CurrentUser.h"
#include "foundation/state/Components.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/UserRights.h"
#include "platform/db/Connection.h"

#include <QLocale>

namespace {

const ActRule kActs[] = {
    {Act::PharmacyRequest, "the pharmacy request", rights::Requests, false, true},
    {Act::SupplyRequest, "the supply request", rights::Requests, false, true},
    {Act::ExamRequest, "the exam request", rights::Requests, false, true},
    {Act::ExamCancel, "the cancellation", rights::CancelRequestedExams, false, false},
    {Act::HemodialysisRequest, "the hemodialysis request", rights::Requests, false, true},
    {Act::ScheduleRequest, "the schedule request", {}, false, true},
    {Act::PostCharges, "the charges", rights::PostCharges, false, true},
    // the revoke's right belongs to the one who signs for it, checked with holdsRight
    {Act::RevokeCharges, "the revoke", {}, false, false},
    {Act::CashAssessment, "the cash assessment", rights::AssessmentEntry, false, true},
    {Act::ClinicalAssessment, "the assessment", rights::AssessmentEntry, false, true},
    {Act::CaseRateChecklist, "the case-rate checklist", {}, false, false},
    // late charges are posted, and revoked, after she left: that is what the window is for
    {Act::Receivable, "the late charges", rights::ReceivableEntry, true, false},
    {Act::ReceivableRevoke, "the revoke", {}, true, false},
    {Act::Dose, "the dose", {}, false, false},
    {Act::MedicineReturn, "the return", rights::Requests, false, true},
    {Act::VitalSigns, "the vital signs", {}, false, false},
    {Act::NurseNotes, "the note", {}, false, false},
    {Act::IntakeOutput, "the intake and output", {}, false, false},
    {Act::HeightWeight, "the height and weight", {}, false, false},
    {Act::Diet, "the diet", rights::DietAndDischargeOrder, false, false},
    {Act::Precautions, "the precautions", {}, false, false},
    {Act::Profile, "the profile", rights::UpdatePatientProfile, false, false},
    {Act::Doctors, "the doctors", {}, false, false},
    {Act::Transcription, "the transcription", {}, false, false},
    {Act::RoomTransfer, "the transfer", rights::RoomTransfer, false, true},
    {Act::DischargeOrder, "the discharge order", rights::DietAndDischargeOrder, false, true},
    {Act::CaseRateOrder, "the case-rate order", rights::DietAndDischargeOrder, false, true},
    // the desk's own procedure refuses a second discharge in its words
    {Act::DeskDischarge, "the discharge", rights::Discharge, true, true},
    {Act::DischargeSheet, "the discharge sheet", {}, false, false},
    // results arrive, and are printed, after she left; a reprint shows what was saved before
    {Act::Results, "the result", {}, true, false},
    {Act::Reprint, "the reprint", {}, true, false},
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
    return words + QStringLiteral(" was not saved.");
}

QString loggedInNurse()
{
    return gCurrentUser ? gCurrentUser->EmployeeCode.trimmed() : QString();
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

db::AdmissionLock AdmissionGate::take(db::Connection &c, const Admission &held, Act act)
{
    if (!c.InTransaction())
        throw db::DbError(db::DbError::Transaction,
                          QStringLiteral("The admission of %1 is taken only inside a save.").arg(held.named()));
    const ActRule &rule = ruleOf(act);
    const std::optional<Admission> now = ReadAdmissionForWrite(c, held.idNum);
    const QString baby = held.named();
    if (!now)
        throw AdmissionChangedSince({AdmissionChange::Gone, baby + QStringLiteral(" is no longer admitted under this number.")},
                                    now, nothingSaved(act));
    if (now->isDischarged() && !rule.mayTouchDischarged)
        throw AdmissionChangedSince({AdmissionChange::Discharged, baby + QStringLiteral(" was discharged at ")
                                                                      + whenText(now->discharged) + u'.'},
                                    now, nothingSaved(act));
    if (rule.namesRoom)
        if (std::optional<AdmissionChange> change = ChangeOf(held, now);
            change && change->kind != AdmissionChange::Discharged)
            throw AdmissionChangedSince(std::move(*change), now, nothingSaved(act));
    if (!rule.right.isEmpty())
        requireRight(c, rule.right, held, act);

    db::AdmissionLock lock;
    lock.m_on = &c;
    lock.m_transaction = c.transactionSerial();
    lock.m_idNum = now->idNum;
    lock.m_hospNum = now->hospNum;
    lock.m_room = now->room;
    lock.m_roomClass = now->roomClass;
    lock.m_accountNum = now->accountNum;
    lock.m_company = now->company;
    lock.m_rateClass = now->rateClass;
    lock.m_baby = now->named();
    lock.m_discharged = now->discharged;
    return lock;
}

bool AdmissionGate::holdsRight(db::Connection &c, const QString &right, const QString &employeeId)
{
    const QString employee = employeeId.trimmed().isEmpty() ? loggedInNurse() : employeeId.trimmed();
    if (employee.isEmpty())
        return false;
    const db::Recordset rs = c.Query(QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"),
                                     {employee});
    return !rs.IsEOF() && RightsLineHolds(rs["EmployeeRights"].text(), right);
}

void AdmissionGate::requireRight(db::Connection &c, const QString &right, const Admission &baby, Act act,
                                 const QString &employeeId)
{
    if (holdsRight(c, right, employeeId))
        return;
    const QString who = employeeId.trimmed().isEmpty() ? QStringLiteral("You do") : employeeId.trimmed() + QStringLiteral(" does");
    throw AdmissionChangedSince({AdmissionChange::NoRight, who + QStringLiteral(" not hold the right for ")
                                                              + QString::fromLatin1(ruleOf(act).words) + QStringLiteral(" of ")
                                                              + baby.named() + QStringLiteral(" now.")},
                                std::nullopt, nothingSaved(act));
}
