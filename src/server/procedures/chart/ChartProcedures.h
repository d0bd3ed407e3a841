#pragma once

namespace server {

// STATION.sp_Get_Patient_ADMTypeMembership (admission number): one row (Membership,
// ADMType) when the admission has a PhilHealth membership; no row otherwise.
void registerChartProcedures();

} // namespace server
