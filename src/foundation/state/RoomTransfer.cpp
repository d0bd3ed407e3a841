/*
 * Defines the room transfer in progress; a reset gives a default Money rate and no direct
 * transfer.
 */
#include "foundation/state/RoomTransfer.h"

db::Money gNewRoomRate;
bool gDirectRoomTransfer = false;

void resetRoomTransfer()
{
    gNewRoomRate = db::Money();
    gDirectRoomTransfer = false;
}
