#pragma once
#include "foundation/users/frmTransaction_UserValidation.h"
#include "support/Modal.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace testsupport {

// Accepts the next user validation as `user` with `password`, or leaves it with Esc when
// `user` is empty.
inline void validateAs(const QString &user, const QString &password = QStringLiteral("nurse"))
{
    auto &v = frmTransaction_UserValidation::instance();
    whenShown(v, [&v, user, password] {
        if (user.isEmpty()) {
            QTest::keyClick(&v, Qt::Key_Escape);
            return;
        }
        v.txtUserID->setText(user);
        QTest::keyClick(v.txtUserID, Qt::Key_Return);
        v.txtAccessCode->setText(password);
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    });
}

// Accepts the next cancellation-mode validation as `user` with `password`, `reason` typed in
// its reason box.
inline void validateWithReason(const QString &user, const QString &password, const QString &reason)
{
    auto &v = frmTransaction_UserValidation::instance();
    whenShown(v, [&v, user, password, reason] {
        v.txtUserID->setText(user);
        v.txtRemarks->setPlainText(reason);
        v.txtAccessCode->setText(password);
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    });
}

} // namespace testsupport
