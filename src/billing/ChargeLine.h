#pragma once
#include "platform/db/values/Money.h"
#include "platform/db/values/Quantity.h"

#include <QString>

// One line to post, its numbers read once from the checked grid and never parsed again.
struct ChargeLine {
    QString dept, item, description;
    db::Quantity quantity;
    db::Money unitPrice, amount;
    QString location;       // stock location; blank for a line that is not stock
    QString arCode;
    db::Money lookUpPrice;  // the unit price the look-up found
    QString mark;           // an "OX" line's PSI flag; on another line the approving supervisor
    QString initialReading, lastReading, tankNum;
    QString package;
    QString dosageId;
};
