#pragma once
// The chart's "Other Departments" list and the department pickers it opens.
class frmFinal;
class QString;

// Fills the picker slots of the chart (the pickers' lists by name, their unloading, the
// un-tick of a department line as a picker closes) and wires the list's click.
void ConnectDepartmentLines(frmFinal &chart);

// The click of lstListOthers on its current line: the line's request gate, then the
// department's picker or the request entry window, modally. A failing read shows the error
// notice and ends the click.
void DepartmentLine_Click(frmFinal &chart);

// The chart closes: the pickers but the neurology one are unloaded, each only when loaded.
void UnloadPickersWithChart();
