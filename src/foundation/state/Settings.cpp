/*
 * Defines and resets every setting by expanding the header's two X-macro lists. One line added
 * there gives the global, its full reset and its reset-on-load together.
 */
#include "foundation/state/Settings.h"

// Value-initialised: false, 0, an empty string, an invalid date or a default Money.
#define NURSERY_SETTING_DEFINE(column, global, type, reset) type global{};
NURSERY_HOSPITAL_INFO(NURSERY_SETTING_DEFINE)
NURSERY_NURSING_SETTINGS(NURSERY_SETTING_DEFINE)
#undef NURSERY_SETTING_DEFINE

void resetHospitalSettings()
{
#define NURSERY_SETTING_RESET(column, global, type, reset) global = type{};
    NURSERY_HOSPITAL_INFO(NURSERY_SETTING_RESET)
    NURSERY_NURSING_SETTINGS(NURSERY_SETTING_RESET)
#undef NURSERY_SETTING_RESET
}

void resetSettingsForLoad()
{
#define NURSERY_SETTING_RESET_FOR_LOAD(column, global, type, reset) \
    if constexpr (reset) global = type{};
    NURSERY_HOSPITAL_INFO(NURSERY_SETTING_RESET_FOR_LOAD)
    NURSERY_NURSING_SETTINGS(NURSERY_SETTING_RESET_FOR_LOAD)
#undef NURSERY_SETTING_RESET_FOR_LOAD
}
