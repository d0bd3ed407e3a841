#pragma once
// What a Revoke changes, named to the nurse in its question and again while she signs in:
// the record, every line it changes with item and amount, and the total.
#include "platform/db/values/Money.h"

#include <QString>
#include <vector>

struct RevokeSubject {
    struct Line {
        QString item; // as the list names it: "LB LB005"
        db::Money amount;
    };
    QString record; // "Assessment NU000501"
    std::vector<Line> lines;

    // One line per line with its amount, then the total; "" for a record without amounts
    // (a request), which the record's own words name whole.
    QString lineText() const;
    // The record, then its lines.
    QString text() const { return lines.empty() ? record.trimmed() : record.trimmed() + u'\n' + lineText(); }
};

// "Are you sure you want to revoke" the subject? No is the default answer and Esc answers No.
bool ConfirmRevoke(const RevokeSubject &subject);

// The sign-in for the revoke (cancellation mode: a reason is asked), the dialog naming the
// subject. A sign-in refused or left asks `retry`: Yes shows it again, No gives up (false).
// True once a nurse was accepted (gValidatedUserId, gValidationRemarks).
bool SignInToRevoke(const RevokeSubject &subject, const QString &retry, int remarksLimit = 0);
