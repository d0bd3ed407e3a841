/*
 * Implements the revoke and reprint flows that the assessment lists share, built on RunRevoke and
 * the AssessmentListData calls. RevokeListedAssessment fills a RevokeSteps with: a pre-check on
 * the listed status; a subject naming every listed line of the assessment; the right level; a
 * write step that calls RevokeAssessment with the signer and the line count; and a tell step that
 * picks the message from the outcome. PrepareListedReprint calls PrepareAssessmentReprint and
 * shows errors itself. On a refusal it reloads the list before warning.
 */
#include "billing/assessment/AssessmentSubject.h"
#include "billing/engine/EntryRevoke.h"
#include "foundation/ErrorNotice.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

RevokeSubject AssessmentSubject(const ui::FlexGrid &list, const ui::ColumnTable &columns, const AssessmentLineColumns &keys,
                                const QString &number)
{
    RevokeSubject subject{QStringLiteral("Assessment ") + number.trimmed(), {}};
    // Row 0 is the heading. Lines match on the trimmed number, so every line of a multi-line
    // assessment joins the subject, each named as department, a space, and item (e.g. "LB X1")
    // with its parsed amount.
    for (int r = 1; r < list.Rows(); ++r)
        if (columns.text(list, r, keys.number).trimmed() == number.trimmed())
            subject.lines.push_back({columns.text(list, r, keys.dept).trimmed() + u' ' + columns.text(list, r, keys.item).trimmed(),
                                     db::Money::parse(columns.text(list, r, keys.amount).trimmed())});
    return subject;
}

QString AssessmentRevokeNote(AssessmentRevoke outcome, const QString &number)
{
    const QString named = QStringLiteral("Assessment ") + number.trimmed();
    switch (outcome) {
    case AssessmentRevoke::Revoked: return named + QStringLiteral(" revoked.");
    case AssessmentRevoke::Gone: return named + QStringLiteral(" is no longer entered for this patient. Nothing was revoked.");
    case AssessmentRevoke::Changed:
        return named + QStringLiteral(" was changed by another station since the list was read. Nothing was revoked; please look at the list again.");
    case AssessmentRevoke::Given:
    // Given and RevokedBefore fall through to the empty string, because each list words those
    // refusals from its AssessmentRevokeWords.
    case AssessmentRevoke::RevokedBefore: break;
    }
    return QString();
}

QString AssessmentGoneText()
{
    return QStringLiteral("The assessment you selected is no longer in the list. Please select it again.");
}

bool RevokeListedAssessment(const ui::FlexGrid &list, const ui::ColumnTable &columns, const AssessmentLineColumns &keys,
                            const QString &idNum, const QString &key, const QString &number, const QString &status,
                            const AssessmentRevokeWords &words, const std::function<void()> &reload)
{
    auto refuse = [](const QString &text) { ui::Notify(text, ui::Icon::Warning); };
    // The write and tell steps capture this by reference, so it carries the transaction's outcome
    // from write to tell and to the return.
    AssessmentRevoke outcome = AssessmentRevoke::Revoked;
    RevokeSteps steps;
    steps.check = [&] {
        // An assessment already listed as GIVEN or REVOKED is refused before any sign-in, in the
        // list's own words.
        if (status == QLatin1String("REVOKED") || status == QLatin1String("GIVEN")) {
            refuse(status == QLatin1String("GIVEN") ? words.given : words.revoked);
            return false;
        }
        return true;
    };
    steps.subject = AssessmentSubject(list, columns, keys, number);
    steps.signInAgain = QStringLiteral("Selected Assessment(s) were not revoked! \r\nAre you sure you want to revoke this Assessment(s)?");
    // the right is the validated nurse's, not the logged-in one's
    steps.rightLevel = 1;
    steps.noRight = QStringLiteral("Sorry, you don't have access right to revoke Assessment(s).");
    steps.write = [&](const RevokeSigner &signer) {
        // The count of listed lines is passed so that the procedure's revoked count can be
        // compared; a mismatch comes back as Changed.
        outcome = RevokeAssessment(idNum, key, int(steps.subject.lines.size()), signer.userId, signer.reason);
    };
    steps.reload = reload;
    // the cash desk or another station came first since the list was read: nothing was written
    steps.tell = [&] {
        if (outcome == AssessmentRevoke::Given || outcome == AssessmentRevoke::RevokedBefore)
            refuse(outcome == AssessmentRevoke::Given ? words.given : words.revoked);
        else
            ui::Notify(AssessmentRevokeNote(outcome, number), outcome == AssessmentRevoke::Revoked ? ui::Icon::Information : ui::Icon::Warning);
    };
    // True only when RunRevoke succeeded and the outcome was Revoked, so a refusal from another
    // station returns false.
    return RunRevoke(steps) && outcome == AssessmentRevoke::Revoked;
}

bool PrepareListedReprint(const QString &idNum, const QString &key, const QString &number, const QString &revokedWords,
                          const std::function<void()> &reload)
{
    AssessmentReprint outcome;
    try {
        outcome = PrepareAssessmentReprint(idNum, key);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
    // Prepared means the slip's print lines are already written, and the list is not reloaded.
    if (outcome == AssessmentReprint::Prepared)
        return true;
    // another station came first since the list was read: nothing is printed
    reload();
    const QString gone = QStringLiteral("Assessment ") + number.trimmed() + QStringLiteral(" is no longer entered for this patient. Nothing was reprinted.");
    ui::Notify(outcome == AssessmentReprint::Revoked ? revokedWords : gone, ui::Icon::Warning);
    return false;
}
