#pragma once

namespace server {

// Both are called with the admission's lock and write for the lock's patient and admission,
// whatever the key arguments say.
// STATION.Nurse_Save_Allergy (hospital number, allergy code slots 1-5, other allergies):
// the patient's one allergy row takes the values, created when missing.
// STATION.Nurse_Save_Profile (hospital number, admission number, brief history, the nine
// examination regions skin to neurological, past history slots 1-4, personal and social
// history slots 1-3, family history slots 1-4, save time "mm/dd/yyyy hh:mm:ss AM/PM", user,
// other family history, other examination data): the admission's one profile row takes
// them, created when missing. DbError when the save time is not a date.
// Values are stored as passed (untrimmed), keys trimmed.
void registerProfileProcedures();

} // namespace server
