#include "shell/menu/DischargeMenuWindows.h"
#include "discharge/frmCancelMaintainedRoom.h"
#include "discharge/frmMaintainedRoom.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "shell/menu/WindowOpeners.h"

void installDischargeMenuWindows()
{
    windowOpeners().dcrInstructionSheet = [] { frmDCRInstructionMedicationSheet().exec(); };
    windowOpeners().dcrInstructionSheetNew = [] { ShowNewerDischargeSheet(QString()); };
    windowOpeners().maintainedRoom = [] { frmMaintainedRoom().exec(); };
    windowOpeners().cancelMaintainedRoom = [] { frmCancelMaintainedRoom().exec(); };
}
