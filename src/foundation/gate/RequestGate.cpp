/*
 * Runner walks an Entry's steps in order. Each step's pass answers false to stop the run, and a
 * stop before any opening turns the outcome into Refused. The Open and CashBasis steps open the
 * entry window and then also stop, so steps after them never run. BypassScope swaps the sign-in
 * globals to the supervisor for just the bypassed opening and puts them back when the scope ends,
 * including when the entry throws. Run reports how many openings happened; Check reports the
 * outcome.
 */
#include "foundation/gate/RequestGate.h"
#include "foundation/state/ClientRules.h"
#include "foundation/Globals.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/settings/Parameters.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "platform/ui/MessageBox.h"

namespace gate {

namespace {

const QString kConfirmation = QStringLiteral("Confirmation");

// Puts the sign-in answers back as the bypassed window closes, so that later saves carry no
// bypass note and are attributed to the nurse again.
class BypassScope {
public:
    // The nurse's validated ID is saved before it is overwritten with the supervisor's, so the
    // destructor can restore it.
    BypassScope() : m_validated(gValidatedUserId)
    {
        gValidatedUserId = gSupervisorId;
        gStatBypass = true;
    }
    ~BypassScope()
    {
        // The destructor also runs during stack unwinding, so an exception from the bypassed entry
        // still clears the bypass.
        gStatBypass = false;
        gSupervisorId.clear();
        gValidatedUserId = m_validated;
    }
    BypassScope(const BypassScope &) = delete;
    BypassScope &operator=(const BypassScope &) = delete;

private:
    QString m_validated;
};

class Runner {
public:
    Runner(const Entry &e, const QString &idNum, const QString &patientName) : e(e), idNum(idNum), patientName(patientName) {}

    int run()
    {
        for (const Step &step : e.steps) {
            if (!pass(step)) {
                // a step that opened the entry ends the run as it should
                if (outcome == Outcome::Passed && opened == 0)
                    outcome = Outcome::Refused;
                break;
            }
        }
        return opened;
    }

    Outcome outcome = Outcome::Passed;

private:
    void open()
    {
        // The opening is counted even when no openEntry is set.
        if (e.openEntry)
            e.openEntry();
        ++opened;
        if (e.afterEntry)
            e.afterEntry();
    }

    // False, after the entry's un-tick.
    bool refuse()
    {
        if (e.untick)
            e.untick();
        return false;
    }

    // False stops the run.
    bool pass(const Step &step)
    {
        switch (step.kind) {
        case StepKind::Right:
            // `|| refuse()` runs the un-tick only when the right is missing, and still yields
            // false.
            return CheckRight(e.rightCode, e.refusal) || refuse();
        case StepKind::ClosedAccount:
            // This stop has no un-tick.
            return !IsAccountClosed();
        case StepKind::Clearance:
            if (!IsClearedByDepartment(idNum, e.departmentCode))
                return true;
            ui::Notify(ClearanceMessage(e.departmentWords, e.chargesWording));
            return refuse();
        case StepKind::FinalOrder:
            // The run stops only when the setting is on and a discharge notice was sent; with the
            // setting off, the notice is not even read.
            if (!gNoRequestingAfterFinalNotice || !IsDischargeNoticeSent(idNum))
                return true;
            ui::Notify(QStringLiteral("Final discharge order was already sent for ") + patientName + u'.', ui::Icon::Critical);
            return refuse();
        case StepKind::FinalOrderLine:
            if (!gNoRequestingAfterFinalNotice || !IsDischargeNoticeSent(idNum))
                return true;
            // This step stops the run whether or not the item is ticked. The message appears only
            // for a ticked item, and there is no un-tick.
            if (e.ticked && e.ticked())
                ui::Notify(QStringLiteral("Final discharge order was already sent for ") + patientName + u'.', ui::Icon::Critical);
            return false;
        case StepKind::ListCashBasis:
            // An entry without a departmentFlag is treated as allowed to charge.
            if (!e.departmentFlag || e.departmentFlag())
                return true;
            ui::Notify(CashBasisWarning(e.chargeWords), ui::Icon::Warning);
            // When the client rules only warn, the run goes on with the outcome marked CashBasis
            // instead of stopping.
            if (!clientRules().cashBasisWarnsOnly)
                return refuse();
            outcome = Outcome::CashBasis;
            return true;
        case StepKind::FinalOrderCharges:
            // This stop happens without un-ticking.
            if (!gParameters().NoChargesAfterDOrder() || !IsDischargeNoticeSent(idNum))
                return true;
            ui::Notify(QStringLiteral("Sorry, discharge order was already sent for this patient."), ui::Icon::Critical);
            return false;
        case StepKind::CashBasis:
            // This step always ends the run; whether the entry opened shows only in `opened`.
            cashBasis();
            return false;
        case StepKind::WardCashBasis:
            if (!IsCashBasisPatient(idNum) || gIsAllowNICUPostChargesIfCashBasis)
                return true;
            ui::Notify(CashBasisWarning(QStringLiteral("NICU Charges")), ui::Icon::Warning);
            // After the warning, the run goes on only when the client rules only warn; there is no
            // un-tick either way.
            return clientRules().cashBasisWarnsOnly;
        case StepKind::CashAssessmentEligibility:
            // The reverse test passes for a number ending in "B", an account under cash basis, or
            // the setting that enables cash assessment for all.
            if (IsOutPatientNumber(idNum) || IsCashBasisPatient(idNum) || gParameters().EnableCashAssessmentForAll())
                return true;
            ui::Notify(QStringLiteral("The patient's account has not been placed under cash basis \r\n"
                                      " for ( NICU Charges ). Please use the Post Charges Option to enter charges."),
                       ui::Icon::Warning);
            return false;
        case StepKind::Custom:
            // The custom test answers true to stop, hence the negation.
            return !step.custom();
        case StepKind::Open:
            open();
            return false;
        }
        // Reached only for a kind value outside the enum; the run stops.
        return false;
    }

    void cashBasis()
    {
        // When the department may charge the account, the entry opens without any warning.
        if (!e.departmentFlag || e.departmentFlag()) {
            open();
            return;
        }
        ui::Notify(e.warning ? e.warning() : CashBasisWarning(e.chargeWords), ui::Icon::Warning);
        // The client exception opens the entry, but the un-tick and the bypass offer still follow.
        // A bypass can therefore open it a second time, and run returns 2.
        if (e.clientException && clientRules().cashBasisWarnsOnly)
            open();
        if (e.untick)
            e.untick();
        if (!e.statBypass)
            return;
        // gStatBypass is cleared before the offer, so a declined bypass leaves no bypass flag set.
        gStatBypass = false;
        if (!gIsAllowByPassClinicalDepartmentCashBasis)
            return;
        const QString question = QStringLiteral("Note: You can by pass the cash basis condition if the request is really a 'STAT'.\n\r"
                                                "Provided that you will enter the reason for the STAT request and a Supervisor Log-in.\n\r\n\r") +
                                 e.proceedQuestion;
        if (ui::MsgBox(question, ui::Buttons::YesNo, ui::Icon::Information, kConfirmation) != ui::Answer::Yes)
            return;
        // The supervisor sign-in repeats until an ID comes back or the nurse says No to trying
        // again.
        for (;;) {
            SupervisorSignIn();
            if (!gSupervisorId.trimmed().isEmpty())
                break;
            if (ui::MsgBox(QStringLiteral("Selected transaction will not continue! \r\n"
                                          "Are you sure you want to by pass the cash basis condition if the request is really a 'STAT'?"),
                           ui::Buttons::YesNo, ui::Icon::Information, kConfirmation) != ui::Answer::Yes)
                return;
        }
        {
            BypassScope bypass;
            // bypassEntry is used when set; otherwise openEntry. When both are empty, nothing
            // opens but the opening is still counted below.
            if (const std::function<void()> &entry = e.bypassEntry ? e.bypassEntry : e.openEntry)
                entry();
        }
        // Counting and afterEntry come after the scope, so afterEntry runs under the nurse's
        // identity. A throwing entry leaves the count as it was.
        ++opened;
        if (e.afterEntry)
            e.afterEntry();
    }

    // The references must outlive the Runner; Run and Check keep it on the stack for exactly one
    // call.
    const Entry &e;
    const QString &idNum;
    const QString &patientName;
    int opened = 0;
};

} // namespace

int Run(const Entry &entry, const QString &idNum, const QString &patientName)
{
    return Runner(entry, idNum, patientName).run();
}

Outcome Check(const Entry &entry, const QString &idNum, const QString &patientName)
{
    Runner runner(entry, idNum, patientName);
    runner.run();
    return runner.outcome;
}

bool CheckRight(const QString &rightCode, const QString &refusal)
{
    if (CheckUserRight(rightCode))
        return true;
    ui::Notify(refusal);
    return false;
}

QString ClearanceMessage(const QString &departmentWords, bool chargesWording)
{
    return QStringLiteral("Patient is already cleared by (") + departmentWords + QStringLiteral(" Department). ") +
           (chargesWording ? QStringLiteral("If you have charges to make, notify the Billing staff")
                           : QStringLiteral("If you have requests to make, notify the Billing staff")) +
           QStringLiteral(" immediately for further instructions.");
}

QString CashBasisWarning(const QString &chargeWords)
{
    return QStringLiteral("The patient's account has been placed under cash basis for ( ") + chargeWords +
           QStringLiteral(" ) by the Billing Officer. Please advise the patient/watcher to see the Billing staff immediately for further instructions.");
}

bool IsOutPatientNumber(const QString &idNum)
{
    // The test is case-sensitive on the string as given, so "123b" or "123B " (trailing space)
    // answers false.
    return idNum.endsWith(u'B');
}

} // namespace gate
