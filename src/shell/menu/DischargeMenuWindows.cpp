#include "shell/menu/DischargeMenuWindows.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "shell/menu/WindowOpeners.h"

void installDischargeMenuWindows()
{
    windowOpeners().dcrInstructionSheet = [] { frmDCRInstructionMedicationSheet().exec(); };
}
