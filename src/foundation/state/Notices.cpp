/*
 * Defines the lost-server flag; clearing it lets the next lost server be told again.
 */
#include "foundation/state/Notices.h"

bool gServerLossTold = false;

void resetNotices()
{
    gServerLossTold = false;
}
