/*
 * Defines the unsent-requests answer and the exam schedule, reset to false and "".
 */
#include "foundation/state/OrderAnswers.h"

bool gMessageYes = false;
QString gOrderSchedule;

void resetOrderAnswers()
{
    gMessageYes = false;
    gOrderSchedule.clear();
}
