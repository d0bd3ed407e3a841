#include "foundation/state/OrderAnswers.h"

bool gMessageYes = false;

void resetOrderAnswers()
{
    gMessageYes = false;
}
