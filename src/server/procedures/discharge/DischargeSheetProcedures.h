#pragma once

namespace server {

// The discharge instructions and medication sheet and the home care plan of an admission:
//   STATION.sp_Nurse_Get_DischargeInstructions_MedicationsSheet (IDNum): one row while the
//     admission exists: CivilStatus, Sex, Age, physician, FinalDiagnosis of the admission and
//     Instructions, Medications, CheckUpTo, CheckUpInOn, Diet, TransNum of its sheet (Null
//     before the first save).
//   STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet (IDNum, Instructions,
//     Medications, encoder, updater, CheckUpTo, CheckUpInOn, changed, TransNum[, Diet[, shown]]):
//     a new sheet when the admission has none; else its sheet takes the texts when `changed`.
//     Nine values, or a Null diet, leave the diet as it was. `shown` is the sheet as the window
//     read it (its instructions, medications, check-up doctor, check-up date and diet), Null when
//     it read none: a stored sheet that differs (the diet compared where one is given), or one
//     stored where none was shown, is refused (DbError Refused naming what it holds now),
//     nothing written. Under the gate's lock, whose admission it writes for whatever the first
//     value says.
//   STATION.NurseHomeCarePlan_Retrieve (IDNum): the admission's plan, no row when none, with
//     the template's Description.
//   STATION.Save_Nurse_HomeCarePlan (seventeen values[, shown]): the plan of the admission of the
//     gate's lock takes the values, in place where she has one. `shown` is the plan as the window
//     read it (its twelve texts and dates from the activity level to the discharge nurse, in the
//     table's order), Null when it read none; refused as the sheet is when the stored plan differs. DbError(Conversion) for a date that is none.
void registerDischargeSheetProcedures();

} // namespace server
