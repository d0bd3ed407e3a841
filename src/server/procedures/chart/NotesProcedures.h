#pragma once

namespace server {

// STATION.Nurse_GetNotes (admission): the admission's notes, newest first, as Date / Time
// (the note's date and time), Dayshift, Author (the author's name, "" for an unknown user),
// UserID and TransNum.
// STATION.Nurse_SaveNursingNotes (admission, date and time "mm/dd/yyyy hh:mm:ss AM/PM",
// text, shift, user, station), called with the admission's lock: creates one note for the
// lock's admission under a new TransNum, taken from the counter
// in the caller's transaction, and answers it as TransNum. DbError when no transaction is
// open or the date is not one.
// STATION.sp_Nurse_Update_NurseNotes_New (shift, date and time, text, note number): changes
// the shift, date and text of that note of the lock's admission; answers the rows changed as
// RowsAffected (0 when the note is gone, or is another admission's). DbError when the date is not one.
void registerNotesProcedures();

} // namespace server
