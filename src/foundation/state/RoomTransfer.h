#pragma once
// The chart's room transfer in progress. Written by the transfer tab of the discharge dialog
// (discharge/RoomTransferTab).
#include "platform/db/values/Money.h"

extern db::Money gNewRoomRate;     // the rate of the room the last room check found
extern bool gDirectRoomTransfer;   // a direct transfer (not a request) has begun

void resetRoomTransfer();
