#pragma once
// The chart's orders not yet sent and what was typed on its pages and not saved, among the
// windows the program asks before it ends: the nurse sends or saves them, drops them, naming
// the baby, or stays.
#include "foundation/UnsavedWork.h"

class ChartOrdersAtExit : public UnsavedWork {
public:
    AtExit settleAtExit() override;
};
