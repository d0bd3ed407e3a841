#include "billing/assessment/AssessmentSubject.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

RevokeSubject AssessmentSubject(const ui::FlexGrid &list, const ui::ColumnTable &columns, const AssessmentLineColumns &keys,
                                const QString &number)
{
    RevokeSubject subject{QStringLiteral("Assessment ") + number.trimmed(), {}};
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
    case AssessmentRevoke::RevokedBefore: break;
    }
    return QString();
}

QString AssessmentGoneText()
{
    return QStringLiteral("The assessment you selected is no longer in the list. Please select it again.");
}
