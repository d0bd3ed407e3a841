/*
 * Defines the radiology inquiry section and the shared laboratory table, both emptied by
 * resetResultsState.
 */
#include "foundation/state/Results.h"

QString gInquiryDept;
std::shared_ptr<clsLaboratoryTabularFormat> gLabTabularFormat;

void resetResultsState()
{
    gInquiryDept.clear();
    gLabTabularFormat.reset();
}
