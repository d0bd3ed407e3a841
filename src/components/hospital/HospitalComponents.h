#pragma once
#include "components/Component.h"

namespace components {

// A component whose members arrive with the windows that use them: it is created,
// connected and released like the others.
class clsStandIn : public Component {};

// Puts every hospital component under its ProgID.
void addHospitalComponents();

} // namespace components
