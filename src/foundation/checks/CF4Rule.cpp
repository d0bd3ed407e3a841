/*
 * Gives gCF4 as a CF4 object, setting its required-for rule on each call.
 */
#include "foundation/checks/CF4Rule.h"
#include "components/CurrentUser.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/state/Components.h"

components::clsCF4 *CF4()
{
    auto *cf4 = qobject_cast<components::clsCF4 *>(gCF4);
    if (cf4)
        cf4->RequiredFor = IsCF4Required;
    return cf4;
}
