/*
 * Wraps the tank reads so the window's checks never throw: each catches db::DbError and answers
 * false, and the three differ only in whether the nurse sees the error notice or the closed-tank
 * warning.
 */
#include "billing/engine/TankChecks.h"
#include "billing/charges/oxygen/OxygenData.h"
#include "foundation/ErrorNotice.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

bool HasOpenTank(const QString &idNum)
{
    try {
        return ReadHasOpenTank(idNum);
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        return false;
    }
}

bool IsTankLine(const QString &slipNum, const QString &idNum)
{
    try {
        return ReadIsTankLine(slipNum, idNum);
    } catch (const db::DbError &) {
        return false;
    }
}

bool IsTankClosed(const QString &slipNum, const QString &idNum, bool silent)
{
    bool open = false;
    try {
        open = ReadIsTankOpen(slipNum, idNum);
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        return false;
    }
    if (!open && !silent)
        ui::Notify(QStringLiteral("Sorry, this tank is already closed."), ui::Icon::Critical, QStringLiteral("Warning"));
    // The read answers whether the tank is open, so its negation is the answer.
    return !open;
}
