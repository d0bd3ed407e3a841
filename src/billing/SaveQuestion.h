#pragma once
// What a save question lists under its own words: the baby and each line's figures, so the
// nurse verifies what will be charged, not a grid.
#include "billing/charges/posting/ChargePostingData.h"

#include <QString>
#include <vector>

// "\n\nCharges of NAVARRO, BABY BOY (126005):" and a line "    NAME (CODE): 2 x 350.00 = 700.00"
// for each line, in grid order.
QString ChargesToVerify(const QString &baby, const std::vector<ChargeLine> &lines);
