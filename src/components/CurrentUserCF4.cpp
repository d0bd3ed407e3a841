/*
 * Decides whether the admission in the trimmed IdNum passes the CF4 check, and tells the nurse
 * when it does not.
 */
#include "components/CurrentUser.h"
#include "components/CF4Data.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

namespace components {

bool clsCF4::ValidateRequirements()
{
    if (!m_c)
        throw db::DbError(db::DbError::General, QStringLiteral("The CF4 object has no database connection."));
    const QString idNum = IdNum.trimmed();
    // When RequiredFor is unset, the rules apply and isCF4Complete decides.
    if (RequiredFor && !RequiredFor(idNum))
        return true;
    if (isCF4Complete(*m_c, idNum))
        return true;
    ui::MsgBox(QStringLiteral("The PhilHealth CF4 of this patient is not complete."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    return false;
}

} // namespace components
