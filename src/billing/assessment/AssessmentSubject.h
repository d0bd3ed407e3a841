#pragma once
// What the assessment lists' Revoke names and tells: the whole assessment a list row belongs
// to (an assessment is revoked whole: the cash desk takes it whole), and the words of a revoke
// that another station's act refused.
#include "billing/assessment/AssessmentListData.h"
#include "foundation/users/RevokeSubject.h"

#include <functional>

namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// The list's column keys of an assessment line.
struct AssessmentLineColumns {
    const char *number, *dept, *item, *amount;
};

// Every listed line with the assessment number `number`, in list order.
RevokeSubject AssessmentSubject(const ui::FlexGrid &list, const ui::ColumnTable &columns, const AssessmentLineColumns &keys,
                                const QString &number);

// "Assessment NU000501 revoked." for Revoked; for Gone and Changed the refusal, naming the
// number. "" for the refusals each list words itself (Given, RevokedBefore).
QString AssessmentRevokeNote(AssessmentRevoke outcome, const QString &number);

// The words for a picked assessment that a reload no longer lists.
QString AssessmentGoneText();

// The words each list refuses a revoked and a paid assessment in.
struct AssessmentRevokeWords {
    QString revoked, given;
};

// The Revoke of both assessment lists, for the assessment `number` of `list` whose status
// (upper case, as listed) is `status` and whose key the revoke procedure takes is `key`: a
// revoked or paid one is refused in `words`; else the question and the sign-in name all its
// listed lines, the validated nurse's right "22" is checked, and the one transaction runs.
// Then `reload` runs and the outcome is told: "Assessment ... revoked.", or why another
// station's act refused it. True when revoked. A failure shows the error notice; every
// refusal writes nothing.
bool RevokeListedAssessment(const ui::FlexGrid &list, const ui::ColumnTable &columns, const AssessmentLineColumns &keys,
                            const QString &idNum, const QString &key, const QString &number, const QString &status,
                            const AssessmentRevokeWords &words, const std::function<void()> &reload);

// The Reprint of both assessment lists, once the nurse has signed in: the assessment `number`
// (whose key the reprint takes is `key`) is read again under a lock and its slip's lines are
// written (PrepareAssessmentReprint). A revoked one is refused in `revokedWords`, one gone in
// words naming it, after `reload` has run so that the list shows it as it is now. True when
// the slip is ready to print; a failure shows the error notice.
bool PrepareListedReprint(const QString &idNum, const QString &key, const QString &number, const QString &revokedWords,
                          const std::function<void()> &reload);
