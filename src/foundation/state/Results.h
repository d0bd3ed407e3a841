#pragma once
// Module-level state of the results windows.
#include <QString>
#include <memory>

class clsLaboratoryTabularFormat;

// "XR", "US" or "CT": the section the radiology inquiry window lists. Written by the main
// window before it opens that window.
extern QString gInquiryDept;

// The chart's day-by-day laboratory table, made at its first load; released when the main
// window closes (a later load makes a new one).
extern std::shared_ptr<clsLaboratoryTabularFormat> gLabTabularFormat;

void resetResultsState();
