#pragma once
// The one way a write for a baby takes her admission: inside the write's transaction the gate
// locks the admission row, reads it as it is now, and hands back the lock that every procedure
// and data unit writing a row for an admission requires. It refuses, before anything is
// written, what changed since the window read the admission: the baby gone or discharged (for
// an act that may not touch a discharged baby), her account closed or invoiced by billing or
// her discharge order sent to it (for an act that may not write into such an account), moved
// or charged to another account (for an act that names her room or account), or the nurse's
// right for the act taken away.
#include "foundation/admission/Admission.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/DbError.h"

#include <QString>
#include <optional>

// Every act that writes for a baby. Which of them may touch a discharged baby, into which
// states of her account each may write, which name her room or account, and which right each
// needs is one table (AdmissionGate.cpp).
enum class Act {
    PharmacyRequest,
    SupplyRequest,
    ExamRequest,
    ExamCancel,
    HemodialysisRequest,
    ScheduleRequest,
    RequestRevoke,
    PostCharges,
    RevokeCharges,
    CashAssessment,
    AssessmentRevoke,
    ClinicalAssessment,
    CaseRateChecklist,
    Receivable,
    ReceivableRevoke,
    Dose,
    MedicineReturn,
    VitalSigns,
    NurseNotes,
    IntakeOutput,
    HeightWeight,
    Diet,
    Precautions,
    Profile,
    Doctors,
    Transcription,
    RoomTransfer,
    DischargeOrder,
    CaseRateOrder,
    DeskDischarge,
    Clearance,
    DischargeSheet,
    Results,
    Reprint,
};

// Whether an act may write for a baby who was discharged: never, on the day she left (the
// discharge sheets, written as she goes home), or whenever (late charges, the desk's
// discharge, results, reprints).
enum class AfterDischarge { Refused, SameDay, Allowed };

// The states of her account an act may not write into, as billing left it: closed (a billing
// date), invoiced, or her discharge order sent to billing (F) or processed there (P) while the
// setting NoChargesAfterDOrder is on. Flags; none: the act writes whatever billing did.
enum AccountState : unsigned { AnyAccount = 0, Billed = 1, Invoiced = 2, OrderSent = 4 };

struct ActRule {
    Act act;
    const char *words;       // "the pharmacy request": what the refusal says was not saved
    QString right;           // the logged-in nurse's right the act needs; empty: none
    AfterDischarge afterDischarge;
    bool namesRoom;          // the act stores her room, class or account
    unsigned refusedAccounts = AnyAccount; // AccountState flags the act may not write into
    QString signerRight;     // the right of the one who signs for the act; empty: none is asked
};
// The act's row of the table.
const ActRule &ruleOf(Act act);

// A write refused by the gate: nothing was written. A DbError(Refused), so every window that
// tells a failed save tells this one in its plain words; `change` is the sentence naming the
// baby and what changed, `now` the admission as read under the lock when there is one.
struct AdmissionChangedSince : db::DbError {
    AdmissionChangedSince(AdmissionChange c, std::optional<Admission> n, const QString &nothing);
    AdmissionChange change;
    std::optional<Admission> now;
};

class AdmissionGate {
public:
    // Inside the caller's open transaction on `c`: locks and reads the admission `held` names,
    // compares it with `held` as the act's rule says, and checks the rights the act's row asks
    // for: the logged-in nurse's, and that of `signer`, who signed for it (an act whose right
    // is the signer's is refused without one). Throws AdmissionChangedSince when the act must
    // not go on (nothing written; the guard rolls back), DbError(Transaction) outside a
    // transaction; other database errors reach the caller. An act stores the room, class and
    // account the lock read, never the window's copy.
    static db::AdmissionLock take(db::Connection &c, const Admission &held, Act act, const QString &signer = {});
    // The same for an act whose window holds only a list row's admission number (a posted line,
    // a claim slip): the admission is read under the lock as it is now, so only the act's rules
    // on a discharged baby and on the right apply. A number no admission has is refused.
    static db::AdmissionLock takeListed(db::Connection &c, const QString &idNum, Act act, const QString &signer = {});

    // Inside the caller's transaction: whether `employeeId` (blank: the logged-in nurse)
    // holds `right` as the rights table says now. For the signer of a sign-in, and for the
    // acts whose right belongs to the one who signs.
    static bool holdsRight(db::Connection &c, const QString &right, const QString &employeeId = {});
    // The same, throwing AdmissionChangedSince naming `baby` when the right is not held.
    static void requireRight(db::Connection &c, const QString &right, const Admission &baby, Act act,
                             const QString &employeeId = {});

private:
    static db::AdmissionLock pass(db::Connection &c, const Admission &held, Act act, const LockedAdmission &read,
                                  const QString &signer);
    [[noreturn]] static void refuseRight(const Admission &baby, Act act, const QString &employeeId);
};
