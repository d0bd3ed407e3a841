#pragma once
#include "components/Component.h"

namespace components {

// The nurse-activity components (requests, results and confinement history of the chart):
// start-up connects them and shut-down calls Class_Terminate before releasing them.
class clsNurseActivity : public Component {
public:
    virtual void Class_Terminate() {}
};

// A component whose members arrive with the windows that use them: it is created,
// connected and released like the others.
class clsStandIn : public Component {};

// Puts every hospital component under its ProgID.
void addHospitalComponents();

} // namespace components
