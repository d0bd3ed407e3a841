#pragma once

namespace server {

// The patient's bill beside the CDF:
// BILLING.sp_billing_search_for_patient_transactions_Kidney (admission, -) and
// BILLING.sp_billing_search_for_patient_transactions_Kidney_Consolidated (-, visit): the
//   admission's bill lines (in-patient bill, or the out-patient visit's) and its stock-card
//   issues and returns of the pharmacy and central supply, in the order posted: RevenueID,
//   Amount, ItemID, DrCr, LGRP. The admission is matched as sent, blanks included.
// BILLING.sp_Pars_Get_UtilizedCDF (hospital number): one row, Amount = the CDF the patient
//   has utilized, Null when none.
void registerCdfProcedures();

} // namespace server
