/*
 * Defines the charge dialogs' answers. A reset gives no stat answer, a zero reading and an
 * uncleared print table.
 */
#include "foundation/state/answers/ChargeAnswers.h"

qint32 gPSIReading = 0;

QString gStatHoliday;

bool gPrintTableCleared = false;

void resetChargeAnswers()
{
    gStatHoliday.clear();
    gPSIReading = 0;
    gPrintTableCleared = false;
}
