#include "components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

namespace components {

bool clsCF4::ValidateRequirements()
{
    if (!m_c)
        throw db::DbError(db::DbError::General, QStringLiteral("The CF4 object has no database connection."));
    const QString idNum = IdNum.trimmed();
    if (RequiredFor && !RequiredFor(idNum))
        return true;
    const db::Recordset rs =
        m_c->Query(QStringLiteral("SELECT Complete FROM STATION.tbNurseCF4 WHERE IDNum = ?"), {idNum});
    if (!rs.IsEOF() && rs["Complete"].toInt32() == 1)
        return true;
    ui::MsgBox(QStringLiteral("The PhilHealth CF4 of this patient is not complete."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    return false;
}

} // namespace components
