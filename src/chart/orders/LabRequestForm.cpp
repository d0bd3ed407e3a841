#include "chart/orders/LabRequestForm.h"

// The form and its report file come with the laboratory's request-form work; until then the
// save's call prints nothing.
void PrintLabRequestForm() {}
