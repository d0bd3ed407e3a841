#include "foundation/ErrorNotice.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

void ShowErrorNotice(const QString &description)
{
    ui::MsgBox(description + QStringLiteral("\r\n\r\nPlease notify your IT department."), ui::Buttons::OK,
               ui::Icon::Information, QStringLiteral("Notification"));
}

QString ErrorDescription(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const db::DbError *>(&error))
        return e->description();
    return QString::fromUtf8(error.what());
}

void ShowErrorNotice(const std::exception &error)
{
    ShowErrorNotice(ErrorDescription(error));
}
