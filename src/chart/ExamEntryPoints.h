#pragma once
class frmFinal;

// Wires the "Send Requests" tab's search buttons and exam lists to the request gate and the
// pick, and registers the pick for the department pickers (chartHooks().pickExam).
void ConnectExamEntryPoints(frmFinal &chart);
