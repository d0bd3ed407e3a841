#pragma once
// The chain of admission checks run before a request, charge or assessment window opens for
// the chart's admission. Each entry point (the chart's buttons and launchers, the schedule
// save, the exam-order entry points, the pharmacy request menu) describes its run as one
// Entry: the steps it uses in its order, and its own words, department and window.
//
// Every refusal is one message box (IsAccountClosed shows its own) and leaves the admission
// as it was. Database errors are not caught: they reach the entry point, which shows the
// error notice. The bypass state (gStatBypass, gValidatedUserId, gSupervisorId) is put back
// even then.
#include <QString>
#include "foundation/checks/PatientCheckNotices.h"
#include <functional>
#include <vector>

namespace gate {

enum class StepKind {
    Right,             // the logged-in user holds rightCode, or `refusal` is shown
    ClosedAccount,     // IsAccountClosed (its own message)
    Clearance,         // IsClearedByDepartment(departmentCode)
    FinalOrder,        // when gNoRequestingAfterFinalNotice: a final discharge order names the patient
    FinalOrderLine,    // the same for a department line: the message only while it is ticked, no un-tick
    FinalOrderCharges, // when NoChargesAfterDOrder: "Sorry, discharge order was already sent ..."
    CashBasis,         // department flag, cash-basis warning, client exception, un-tick, STAT bypass;
                       // opens the entry
    WardCashBasis,     // the ward's own charges: warning unless allowed; only client "ZOR" goes on
    CashAssessmentEligibility, // the reverse: the window needs cash basis, a "B" number or the setting
    ListCashBasis,     // an exam list: the department flag; under cash basis the warning, then client
                       // "ZOR" goes on under cash basis and every other client is refused (untick)
    Custom,            // the entry point's own test: `custom` answers True to stop
    Open,              // the entry window, then afterEntry
};

struct Step {
    StepKind kind;
    std::function<bool()> custom = {};
};

struct Entry {
    std::vector<Step> steps;
    QString rightCode;
    QString refusal; // the whole refusal text of the Right step
    QString departmentCode;
    QString departmentWords;     // "Pharmacy" in "cleared by (Pharmacy Department)"
    bool chargesWording = false; // "If you have charges to make" instead of requests
    // The department's flag on the admission: True when it may charge the account.
    std::function<bool()> departmentFlag;
    QString chargeWords; // "Central Supply Charges" in the cash-basis warning
    bool clientException = true; // client "ZOR" opens the entry after the warning
    bool statBypass = true;      // the supervisor's STAT bypass may follow the warning
    QString proceedQuestion = QStringLiteral("Do You want to Proceed?");
    std::function<void()> openEntry;
    // After each opening of the entry (the request grids' reload), when set.
    std::function<void()> afterEntry;
    // Takes the tick off the clicked list item, when set: after the refusals of the Right,
    // Clearance and FinalOrder steps and of ListCashBasis.
    std::function<void()> untick;
    // Whether the clicked item carries its tick (FinalOrderLine).
    std::function<bool()> ticked;
    // The whole cash-basis warning, when it is not the Billing Officer's (CashBasisWarning).
    std::function<QString()> warning;
    // The entry the bypass opens, when it differs from openEntry.
    std::function<void()> bypassEntry;
};

// What an entry point that does its own work after the gate may do.
enum class Outcome {
    Refused,   // a step stopped the run (its message shown)
    Passed,    // every step passed
    CashBasis, // ListCashBasis: client "ZOR" goes on with the department under cash basis
};

// Runs the entry's steps for the admission `idNum` (the header's text, untrimmed) whose name
// is `patientName`. Returns how many times the entry window opened: 0 when a step stopped
// the run or the nurse declined the bypass, 2 when client "ZOR" opened it and then the
// bypass opened it again.
int Run(const Entry &entry, const QString &idNum, const QString &patientName);
// The same run, answering how it ended instead of the openings.
Outcome Check(const Entry &entry, const QString &idNum, const QString &patientName);

// The Right step on its own: True when the logged-in user holds `rightCode`; otherwise shows
// `refusal` (information icon) and answers False.
bool CheckRight(const QString &rightCode, const QString &refusal);

// The texts the steps show, for the entry points that ask the same thing outside a run.
QString ClearanceMessage(const QString &departmentWords, bool chargesWording);
QString CashBasisWarning(const QString &chargeWords);

// True when the admission number (as given) is an out-patient visit: it ends in "B".
bool IsOutPatientNumber(const QString &idNum);

} // namespace gate
