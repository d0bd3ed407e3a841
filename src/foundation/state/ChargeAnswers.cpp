/*
 * Defines the charge answers; reset empties gStatHoliday and zeroes gPSIReading.
 */
#include "foundation/state/ChargeAnswers.h"

qint32 gPSIReading = 0;

QString gStatHoliday;

void resetChargeAnswers()
{
    gStatHoliday.clear();
    gPSIReading = 0;
}
