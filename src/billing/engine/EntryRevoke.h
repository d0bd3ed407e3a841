#pragma once
// The revoke of a saved charge or assessment, one order for all: the window's refusals, the
// question naming what is revoked, the nurse's sign-in with her reason, her right, the
// supervisor where the station asks for one, the write, the list read again, the outcome told.
#include "foundation/users/RevokeSubject.h"

#include <QString>
#include <functional>
#include <optional>

// Who signed for the revoke and why, as she signed in: a supervisor's sign-in after hers
// leaves its own remark, never the nurse's reason.
struct RevokeSigner {
    QString userId, reason;
};

struct RevokeSteps {
    RevokeSubject subject;
    // The window's refusals before the question; false ends the revoke. Optional.
    std::function<bool()> check;
    // Asked when the nurse's sign-in is refused or left.
    QString signInAgain;
    int remarksLimit = 0;
    // The signer's right to revoke at `rightLevel`; `noRight` when she lacks it.
    int rightLevel = 0;
    QString noRight;
    // Further rights once hers is weighed; false ends the revoke. Optional.
    std::function<bool(const RevokeSigner &)> authorize;
    // Set: the supervisor's code where the station asks for one, before anything is written,
    // and what is asked when it is refused or left.
    std::optional<QString> supervisorAgain;
    // Writes the revoke in one transaction, its outcome kept by the window.
    std::function<void(const RevokeSigner &)> write;
    // Afterwards, whatever the outcome: the list as the server has it now, then the outcome.
    std::function<void()> reload;
    std::function<void()> tell;
};

// Runs the steps; a throw anywhere is shown and ends the revoke. True once `write` ran.
bool RunRevoke(const RevokeSteps &steps);
