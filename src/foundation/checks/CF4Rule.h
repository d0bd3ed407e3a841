#pragma once

namespace components {
class clsCF4;
}

// gCF4 as the CF4 object it is, with the hospital's rule of which admissions need a CF4
// (IsCF4Required) handed over; nullptr while start-up has not kept one (ShowCF4 off).
components::clsCF4 *CF4();
