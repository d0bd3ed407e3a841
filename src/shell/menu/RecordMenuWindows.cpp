/*
 * Fills the fluid sheet and stock monitoring slots; each call opens a new modal dialog, and the
 * fluid sheet is built from the patient's IdNum and name.
 */
#include "shell/menu/RecordMenuWindows.h"
#include "records/fluid/frmFluid.h"
#include "records/stock/frmStockMonitoring.h"
#include "shell/WindowOpeners.h"

void installRecordMenuWindows()
{
    windowOpeners().fluid = [](const QString &idNum, const QString &patientName) { frmFluid(idNum, patientName).exec(); };
    windowOpeners().stockMonitoring = [] { frmStockMonitoring().exec(); };
}
