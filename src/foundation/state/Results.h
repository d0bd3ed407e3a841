#pragma once
// Module-level state of the results windows.
#include <QString>
#include <memory>

class clsLaboratoryTabularFormat;

// "XR", "US" or "CT": the section the radiology inquiry window lists. Written by the main
// window before it opens that window.
extern QString gInquiryDept;
// Right "16" of the nurse as last checked on entering the chart's View Results tab: the
// print button of the result previews that do not check the right themselves. Written by
// the chart's tab switch only; no other viewer reads it.
extern bool gResultsPrintAllowed;

// The chart's day-by-day laboratory table, made at its first load; released when the main
// window closes (a later load makes a new one).
extern std::shared_ptr<clsLaboratoryTabularFormat> gLabTabularFormat;

void resetResultsState();
