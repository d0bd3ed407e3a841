#include "foundation/state/Results.h"

QString gInquiryDept;
bool gResultsPrintAllowed = false;

void resetResultsState()
{
    gInquiryDept.clear();
    gResultsPrintAllowed = false;
}
