#pragma once
// The chart's orders not yet sent, among the windows the program asks before it ends: the
// nurse sends them or drops them, naming the baby (frmMessage), or stays.
#include "foundation/UnsavedWork.h"

class ChartOrdersAtExit : public UnsavedWork {
public:
    AtExit settleAtExit() override;
};
