#pragma once

namespace server {

// The exam catalogues of the chart's lists and pickers (STATION.LaboratoryExams ...
// STATION.NeuroExams, STATION.OtherExams) and the price of an exam by rate class
// (STATION.Nurse_GetExamAmount).
void registerExamCatalogueProcedures();

} // namespace server
