// The checks that tell the nurse their answer themselves; their reads are PatientChecks.cpp's.
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/checks/PatientChecks.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

namespace {

void warnAccountClosed()
{
    ui::MsgBox(QStringLiteral("The patient's account has already been closed. \r\n\r\n"
                              "If you have transactions to make, please notify the Billing staff"
                              " immediately for further instructions."),
               ui::Buttons::OK, ui::Icon::Warning, ui::kNotification);
}

} // namespace

// A missing patient component throws rather than answering false, so it is never taken for an open
// account.
bool IsAccountClosed()
{
    if (!gPatientSearch)
        throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not started."));
    // Billing may have closed the account a moment ago.
    gPatientSearch->Admission.Refresh();
    if (!gPatientSearch->Admission.BillingDate.isValid())
        return false;
    warnAccountClosed();
    return true;
}

bool IsAccountClosed(const QString &idNum)
{
    // readAccountClosed trims the number and reads the out-patient table for a "B" number; its
    // DbError reaches the caller, and no notice is shown here.
    if (!readAccountClosed(idNum))
        return false;
    warnAccountClosed();
    return true;
}

bool CheckRequestCancelBlocked(const QString &requestNum)
{
    const QString block = readRequestCancelBlock(requestNum);
    if (block.isEmpty())
        return false;
    // The block text from readRequestCancelBlock is itself the message, so it names the station or
    // who revoked or processed the request.
    ui::MsgBox(block, ui::Buttons::OK, ui::Icon::Information, ui::kNotification);
    return true;
}

bool IsPNFItem(const QString &itemId)
{
    // Unlike the other checks here, this one catches the failure: the nurse sees the error notice
    // and the item is treated as not on the formulary.
    try {
        return readPNFItem(itemId);
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        return false;
    }
}

bool HasStayedOneDay(const QString &idNum)
{
    // A failing read is not caught here: it reaches the caller before any message is shown.
    if (readStayedOneDay(idNum))
        return true;
    ui::MsgBox(QStringLiteral("PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has expired."),
               ui::Buttons::OK, ui::Icon::Information, ui::kNotification);
    return false;
}
