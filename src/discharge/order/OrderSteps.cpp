/*
 * Shared steps of the discharge order forms: the CF4 check before a send, the message for a failed
 * save, the confirm-and-sign flow of a revoke, and the texts for a refused revoke or for a send
 * overtaken by another station. They read the program settings, the current chart and the current
 * user from globals.
 */
#include "discharge/order/OrderSteps.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/checks/CF4Rule.h"
#include "components/CurrentUser.h"
#include "discharge/order/DischargeOrderData.h"
#include "foundation/ErrorNotice.h"
#include "foundation/gate/RefusedSave.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"

bool OrderCF4Complete(const QString &idNum)
{
    // If either setting is off, the check is skipped and the CF4 object is never touched.
    if (!gParameters().DcrOrderValidateCF4() || !gParameters().ShowCF4())
        return true;
    components::clsCF4 *cf4 = CF4();
    if (!cf4)
        throw db::DbError(db::DbError::General, QStringLiteral("The CF4 object is not started."));
    cf4->IdNum = idNum;
    // Without a signed-in user the code sent is empty.
    cf4->EmployeeCode = gCurrentUser ? gCurrentUser->EmployeeCode : QString();
    return cf4->ValidateRequirements();
}

bool ShowOrderSaveFailure(const std::exception &e, Admission &held)
{
    if (dynamic_cast<const AdmissionChangedSince *>(&e))
        return TellFailedSave(e, held); // the refusal in its own words, not as a failed save
    // Any other exception, database or not, is shown with its description and returns false.
    ui::MsgBox(QStringLiteral("Error While Saving Discharged Notice  ") + ErrorDescription(e), ui::Buttons::OK, ui::Icon::None,
               QStringLiteral("Warning"));
    return false;
}

bool ConfirmOrderRevoke(const QString &question, const QString &retry, const QString &title)
{
    const QString order = QStringLiteral("the discharge order of ") + gCurrentChart.patientName.trimmed() + QStringLiteral(" (")
                          + gCurrentChart.admission.idNum.trimmed() + u')';
    // The last argument, 2, makes the second button, No, the default.
    if (ui::MsgBox(question + QStringLiteral("\n    ") + order, ui::Buttons::YesNo, ui::Icon::Question, title, 2) != ui::Answer::Yes)
        return false;
    for (;;) {
        // The subject is set again on each pass before the sign-in, which is given the
        // revoke-reason column's limit.
        frmTransaction_UserValidation::instance().setSubject(QStringLiteral("Revoking ") + order);
        if (ValidateUser(1, false, DischargeOrderRevokeReasonLength()))
            return true;
        if (ui::MsgBox(retry, ui::Buttons::YesNo, ui::Icon::Information, title) != ui::Answer::Yes)
            return false;
    }
}

QString OrderRevokeRefusal(const Admission &baby)
{
    const std::optional<DischargeOrderNotice> n = ReadDischargeOrderNotice(baby.idNum);
    const QString who = QStringLiteral("\n\n") + baby.named();
    // Revoked is checked first; a notice in any other status is taken as processed by billing.
    if (n && n->RecordStatus.trimmed() == u"R")
        return QStringLiteral("Sorry, patient's discharge order was already revoked.") + who;
    if (!n)
        return QStringLiteral("Sorry, patient has no discharge order to revoke.") + who;
    return QStringLiteral("Sorry, patient's discharge order was already processed by Billing department.") + who;
}

QString OrderSentElsewhereText(const DischargeOrderSentElsewhere &o, const QString &patientName, const QString &idNum)
{
    // No user code gives "another station", a code without a name shows the code alone, and
    // otherwise the text is "code (LAST, FIRST)".
    const QString who = o.user.isEmpty()       ? QStringLiteral("another station")
                        : o.userName.isEmpty() ? o.user
                                               : o.user + QStringLiteral(" (") + o.userName + u')';
    const QString what = o.status == u"S" ? QStringLiteral("saved") : o.status == u"P" ? QStringLiteral("sent and processed")
                                                                                       : QStringLiteral("sent");
    const QString when = o.sent.isValid() ? QStringLiteral(" at ") + ui::formatDate(o.sent, QStringLiteral("mm/dd/yyyy hh:mm AM/PM")) : QString();
    // Example: status "P", user "N01", no name and a valid time give "...was sent and processed by
    // N01 at <date> since this window opened."
    return QStringLiteral("Sorry, the discharge order of %1 (%2) was %3 by %4%5 since this window opened. "
                          "Nothing was sent; the order is shown as it is now.")
        .arg(patientName.trimmed(), idNum.trimmed(), what, who, when);
}
