#pragma once

namespace server {

// The take-home medicines of the newer discharge sheet:
//   STATION.LoadNurseMedications (IDNum): the admission's rows in the order entered: Drug,
//     Dose, Frequency, Duration, TimeA, TimeB, TimeC, Remarks.
void registerSheetMedicationProcedures();

} // namespace server
