#pragma once
// The chart's launchers of the central supply and pharmacy entries and of the charge and
// cash-assessment windows, each after its own run of the request gate. The user right is
// the caller's to test. None catches an error: a database error reaches the caller, which
// shows the error notice.
class frmFinal;

void LaunchCentralSupplyEntry(frmFinal &chart); // CSR
void Open_PharmacyEntry(frmFinal &chart);
// The post-charges and cash-assessment windows open beside the chart for the admission it
// holds, handed its Admission value as it stands (its account too, never the module values
// of whatever chart opens later); while that window is still open for the same admission, a
// second call brings it forward and fills nothing.
void Open_PostCharges();
void Open_CashAssessment();
