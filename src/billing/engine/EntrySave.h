#pragma once
// The save of an entry window's typed lines, one order for all four: check the lines, ask the
// nurse to verify them, sign her in, write them on the server's date, reset the window, tell
// and print. The window hands in its own steps; the engine keeps the order and the errors.
#include "foundation/admission/Admission.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

class QPushButton;

struct EntrySaveSteps {
    // Checks what was typed (and whatever the window asks first); false ends the save. A
    // throw is shown and ends it too.
    std::function<bool()> check;
    // The question that names the baby and the lines; false (No) ends the save.
    std::function<bool()> verify;
    // Asked when a sign-in is refused or left: Yes shows it again, No ends the save.
    QString signInAgain;
    QString signInTitle;
    // Writes the lines in one transaction, after the server's date is read; throws on any
    // failure, with nothing written.
    std::function<void()> write;
    // Tells a failed write in the window's own words; false leaves it to the error notice.
    std::function<bool(const std::exception &)> refused;
    // The window after a save: its grid emptied for the next lines.
    std::function<void()> reset;
    // What follows a written save (the slip, the lists); a throw is shown, the save stands.
    std::function<void()> tell;
    // Disabled while the lines are written, so a second click cannot save them twice; none
    // for a window that does not guard it.
    QPushButton *button = nullptr;
};

void RunEntrySave(const EntrySaveSteps &steps);

// A change of the admission found by a save, which rolled it back: when the window cannot follow
// the baby (gone, discharged, another account) the nurse is told, `nothing` saying what was
// not saved, and true is answered; false leaves the following to the window.
bool TellUnfollowedChange(const AdmissionChange &change, const std::optional<Admission> &now, const QString &nothing);

// Keeps the lines a window's check let through in `kept`; false when it refused them.
template <class Lines>
bool KeepCheckedLines(std::optional<Lines> checked, Lines &kept)
{
    if (!checked)
        return false;
    kept = std::move(*checked);
    return true;
}
