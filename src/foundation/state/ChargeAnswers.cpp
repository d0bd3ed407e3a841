#include "foundation/state/ChargeAnswers.h"

qint32 gPSIReading = 0;

void resetChargeAnswers()
{
    gPSIReading = 0;
}
