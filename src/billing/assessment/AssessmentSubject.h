#pragma once
// What the assessment lists' Revoke names and tells: the whole assessment a list row belongs
// to (an assessment is revoked whole: the cash desk takes it whole), and the words of a revoke
// that another station's act refused.
#include "billing/assessment/AssessmentListData.h"
#include "foundation/users/RevokeSubject.h"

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
