#pragma once

namespace server {

// The server procedures behind the exam request helpers. Arguments are compared trimmed.
//
// STATION.Nurse_CheckExamStatus (admission, item, department): Requestdate of the item's
//   pending requests (neither processed nor revoked), the latest first.
// STATION.sp_Nurse_GetLabExam_Specimen (laboratory exam): Code, Description of each specimen
//   the exam may be taken from.
// STATION.sp_Nurse_Get_ProfileList (exam): ExamID, ExamName, ProfileID, ProfileName of each
//   member when the exam is a profile, in the profile's order; no row otherwise.
// STATION.sp_Nurse_Update_OtherInfo (admission, transplant code, dialysis code, patient
//   type): writes the codes into the in-patient flags ("I"); other types change nothing.
//   Run with the admission gate's lock: the lock's admission is the one written.
void registerExamProcedures();

} // namespace server
