#include "foundation/state/Results.h"

QString gInquiryDept;
bool gResultsPrintAllowed = false;
std::shared_ptr<clsLaboratoryTabularFormat> gLabTabularFormat;

void resetResultsState()
{
    gInquiryDept.clear();
    gResultsPrintAllowed = false;
    gLabTabularFormat.reset();
}
