#pragma once

namespace server {

// The billing checklist of the case-rate discharge order.
//   STATION.sp_Nurse_Get_Patient_BillingCheckList (admission): one row per active checklist
//     item, in item order: Picture (empty), Description, ItemNo, Status ("0" not marked,
//     else the admission's stored mark, "1" pending or "2" done).
//   STATION.sp_Nurse_Save_Patient_BillingCheckList (admission, item, user): stores the item
//     as done by the user, now.
void registerCaseRateChecklistProcedures();

} // namespace server
