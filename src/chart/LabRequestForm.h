#pragma once
// The laboratory request form of the exam-order save just committed.
class frmFinal;

// Sets the transplant and dialysis labels, reads back the laboratory rows the save stored for
// gValidatedUserId on this workstation (only those charged under gReferenceNum when it is
// set) and, when there are any, writes the form's lines (and, with ShowReprintLab, the
// requests' common print group) in one transaction, then previews the form. No row: nothing
// written, nothing shown. A failing read or write throws with every line of this form rolled
// back; the requests stay saved. A form that cannot be shown tells with the error notice,
// its lines staying for a reprint.
void PrintLabRequestForm(const frmFinal &chart);
