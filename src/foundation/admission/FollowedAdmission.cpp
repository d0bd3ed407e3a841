/*
 * Turns a save refused by the gate into words for the nurse and, for a move or another account,
 * into a new reading of the window's admission. FollowRefusal recognises the refusal by its type
 * (AdmissionChangedSince) and asks AdmissionFollowable whether the change can be taken. If not, it
 * appends advice from whatToDo; if so, it lists AdmissionDifferences between the old and new
 * readings and then overwrites `held`.
 */
#include "foundation/admission/FollowedAdmission.h"

namespace {

// What the nurse can do about a refusal the window cannot follow.
QString whatToDo(AdmissionChange::Kind kind)
{
    // Three kinds get their own advice. Any other kind gets the reopen advice, including a move
    // whose admission was not read back.
    switch (kind) {
    case AdmissionChange::Discharged:
        return QStringLiteral("Close this window: nothing more is saved for her here.");
    case AdmissionChange::Gone:
        return QStringLiteral("Close this window and open her chart again from the ward list.");
    case AdmissionChange::NoRight:
        return QStringLiteral("Ask the supervisor for the right, or let a nurse who holds it save.");
    default:
        return QStringLiteral("Close this window and open it again.");
    }
}

void addDifference(QStringList &out, const char *what, const QString &was, const QString &now)
{
    // Values are compared trimmed, so blanks alone never count as a change, and a blank side
    // prints as "none": was "" and now "B" gives "room class B (was none)".
    if (was.trimmed() != now.trimmed())
        out << QStringLiteral("%1 %2 (was %3)").arg(QLatin1String(what), now.trimmed().isEmpty() ? QStringLiteral("none") : now.trimmed(),
                                                   was.trimmed().isEmpty() ? QStringLiteral("none") : was.trimmed());
}

} // namespace

bool AdmissionFollowable(const AdmissionChange &change, const std::optional<Admission> &now)
{
    // A move or account change with no admission read back (now empty) cannot be followed, since
    // there is nothing to take.
    return now && (change.kind == AdmissionChange::Moved || change.kind == AdmissionChange::Account);
}

QString AdmissionDifferences(const Admission &held, const Admission &now)
{
    QStringList out;
    addDifference(out, "room", held.room, now.room);
    addDifference(out, "room class", held.roomClass, now.roomClass);
    // Rate class is listed only when it differs from room class on either side; otherwise the room
    // class line already says it.
    if (held.rateClass != held.roomClass || now.rateClass != now.roomClass)
        addDifference(out, "rate class", held.rateClass, now.rateClass);
    addDifference(out, "account", held.company, now.company);
    addDifference(out, "account number", held.accountNum, now.accountNum);
    addDifference(out, "membership", held.membership, now.membership);
    addDifference(out, "admission type", held.admType, now.admType);
    // Only the first entry is capitalised, so "room NICU-17, ..." becomes "Room NICU-17, ...".
    if (!out.isEmpty())
        out.first()[0] = out.first()[0].toUpper();
    return out.join(QStringLiteral(", "));
}

FollowedRefusal FollowRefusal(const std::exception &error, Admission &held)
{
    const auto *refused = dynamic_cast<const AdmissionChangedSince *>(&error);
    if (!refused)
        return {};
    // `followed` stays false until `held` has actually been replaced.
    FollowedRefusal out{true, false, refused->description()};
    if (!AdmissionFollowable(refused->change, refused->now)) {
        out.words += QStringLiteral("\r\n\r\n") + whatToDo(refused->change.kind);
        return out;
    }
    // The differences must be taken before `held` is overwritten; after that both sides would
    // match and the list would be empty.
    const QString differences = AdmissionDifferences(held, *refused->now);
    held = *refused->now;
    out.followed = true;
    out.words += QStringLiteral("\r\n\r\nThis window now holds her as she is now")
                 + (differences.isEmpty() ? QString() : QStringLiteral(": ") + differences)
                 + QStringLiteral(". Please check the entries and save again.");
    return out;
}
