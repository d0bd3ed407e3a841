/*
 * Builds the wording of a revoke and runs the two steps around it. ConfirmRevoke asks a Yes/No
 * question naming the record and, when it has any, its lines with amounts and a total.
 * SignInToRevoke then keeps showing the transaction sign-in, with the subject on it, until someone
 * is accepted or the nurse declines to retry.
 */
#include "foundation/users/RevokeSubject.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/MessageBox.h"

QString RevokeSubject::lineText() const
{
    if (lines.empty())
        return QString();
    QStringList out;
    db::Money total;
    for (const Line &l : lines) {
        // Each line is indented four blanks and has three blanks before its amount. The amounts
        // are summed as they are listed, for the closing total line.
        out << QStringLiteral("    ") + l.item.trimmed() + QStringLiteral("   ") + l.amount.toDisplay();
        total += l.amount;
    }
    out << QStringLiteral("Total: ") + total.toDisplay();
    return out.join(u'\n');
}

bool ConfirmRevoke(const RevokeSubject &subject)
{
    const QString lines = subject.lineText();
    return ui::MsgBox(QStringLiteral("Are you sure you want to revoke ") + subject.record.trimmed() + u'?' + (lines.isEmpty() ? QString() : u'\n' + lines),
                      ui::Buttons::YesNo, ui::Icon::Question,
                      QStringLiteral("Confirmation"), 2)
           == ui::Answer::Yes;
}

bool SignInToRevoke(const RevokeSubject &subject, const QString &retry, int remarksLimit)
{
    for (;;) {
        frmTransaction_UserValidation::instance().setSubject(QStringLiteral("Revoking ") + subject.text());
        // Mode 1 takes the dialog's reason branch, so a cancellation reason is asked for. The
        // subject set just above is cleared when the dialog finishes, which is why it is set again
        // on every pass of the loop.
        if (ValidateUser(1, false, remarksLimit))
            return true;
        if (ui::MsgBox(retry, ui::Buttons::YesNo, ui::Icon::Information, QStringLiteral("Confirmation")) != ui::Answer::Yes)
            return false;
    }
}
