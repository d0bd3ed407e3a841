/*
 * Fills the discharge and maintained-room slots of the window openers. Each of these opens a
 * freshly built dialog modally, except the newer instruction sheet, which goes through
 * ShowNewerDischargeSheet.
 */
#include "shell/menu/DischargeMenuWindows.h"
#include "discharge/frmCancelMaintainedRoom.h"
#include "discharge/frmMaintainedRoom.h"
#include "discharge/desk/frmClearPatient.h"
#include "discharge/desk/frmDischargeComm.h"
#include "discharge/desk/frmDischargeNotice.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "shell/WindowOpeners.h"

void installDischargeMenuWindows()
{
    windowOpeners().dcrInstructionSheet = [] { frmDCRInstructionMedicationSheet().exec(); };
    windowOpeners().dcrInstructionSheetNew = [] { ShowNewerDischargeSheet(QString()); };
    windowOpeners().maintainedRoom = [] { frmMaintainedRoom().exec(); };
    windowOpeners().cancelMaintainedRoom = [] { frmCancelMaintainedRoom().exec(); };
    windowOpeners().dischargeComm = [] { frmDischargeComm().exec(); };
    // The chosen patient's IdNum is returned only when the list reports Valid after it closes; a
    // list closed without a choice gives nullopt.
    windowOpeners().dischargeNoticeList = []() -> std::optional<QString> {
        frmDischargeNotice list;
        list.exec();
        return list.Valid() ? std::optional<QString>(list.IdNum()) : std::nullopt;
    };
    windowOpeners().clearPatient = [](const QString &idNum) {
        frmClearPatient clear;
        // Set before exec, so the dialog already holds the patient when it runs.
        clear.IdNum = idNum;
        clear.exec();
    };
}
