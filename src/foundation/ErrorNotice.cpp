#include "foundation/ErrorNotice.h"
#include "foundation/BackgroundWork.h"
#include "foundation/state/Notices.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("Notification");

// What failed, in the system's words, before the server's own text.
QString leadOf(int number)
{
    switch (number) {
    case db::DbError::Statement:
        return QStringLiteral("The hospital database refused the request.");
    case db::DbError::ReadOnly:
        return QStringLiteral("The hospital database does not let this workstation make that change.");
    default:
        return {};
    }
}

} // namespace

void ShowErrorNotice(const QString &description)
{
    ui::MsgBox(description + QStringLiteral("\r\n\r\nPlease notify your IT department."), ui::Buttons::OK,
               ui::Icon::Information, kTitle);
}

QString ErrorDescription(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const db::DbError *>(&error))
        return e->description();
    return QString::fromUtf8(error.what());
}

void ShowErrorNotice(const std::exception &error)
{
    const auto *e = dynamic_cast<const db::DbError *>(&error);
    if (!e || (e->number() != db::DbError::Unreachable && e->number() != db::DbError::Busy && e->number() != db::DbError::Conflict
               && e->number() != db::DbError::Duplicate && e->number() != db::DbError::Refused
               && e->number() != db::DbError::Overflow)) {
        // no window's text before it here: the notice itself says what failed
        const QString lead = e ? leadOf(e->number()) : QString();
        ShowErrorNotice(lead.isEmpty() ? ErrorDescription(error) : lead + QStringLiteral("\r\n\r\n") + ErrorDescription(error));
        return;
    }
    // Not for the IT department: the nurse tries again herself (a figure too large: corrected first).
    if (e->number() == db::DbError::Unreachable) {
        if (InBackgroundWork())
            return; // nobody asked; the work waits for the connection and the nurse's action tells her
        if (gServerLossTold)
            return;
        gServerLossTold = true;
    }
    ui::MsgBox(e->description(), ui::Buttons::OK, ui::Icon::Information, kTitle);
    // Armed once the box is closed, so it fires when the action hands back to the event loop.
    if (gServerLossTold)
        QTimer::singleShot(0, [] { gServerLossTold = false; });
}
