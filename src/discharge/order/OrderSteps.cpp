#include "discharge/order/OrderSteps.h"
#include "components/CurrentUser.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

bool OrderCF4Complete(const QString &idNum)
{
    if (!gParameters().DcrOrderValidateCF4() || !gParameters().ShowCF4())
        return true;
    components::clsCF4 *cf4 = CF4();
    if (!cf4)
        throw db::DbError(db::DbError::General, QStringLiteral("The CF4 object is not started."));
    cf4->IdNum = idNum;
    cf4->EmployeeCode = gCurrentUser ? gCurrentUser->EmployeeCode : QString();
    return cf4->ValidateRequirements();
}

void ShowOrderSaveFailure(const std::exception &e)
{
    ui::MsgBox(QStringLiteral("Error While Saving Discharged Notice  ") + ErrorDescription(e), ui::Buttons::OK, ui::Icon::None,
               QStringLiteral("Warning"));
}
