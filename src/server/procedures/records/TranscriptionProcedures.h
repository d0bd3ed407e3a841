#pragma once

namespace server {

// The server procedures of the transcription notes.
//
// STATION.sp_Nurse_SaveTranscriptionNote (20 texts: hospital number, admission, patient type,
//   item, amount, quantity, dosage, section, "MM/dd/yyyy hh:mm:ss AP", revenue, doctor,
//   referring doctor, user, remarks, description, station, pharmacy flag, generic flag,
//   transcription number, room): adds one note, pending, for the admission of the gate's lock
//   (its hospital and admission numbers, whatever the first two say). The amount and quantity
//   count by the number they start with; the texts are kept as sent.
// STATION.sp_Nurse_TranscriptionStatus (admission): the admission's notes, newest number first:
//   TRANSNUM, PATIENT NAME, CODE, DESCRIPTION, ASSESS #, AMOUNT, STATUS ("PENDING", "REVOKED"
//   or the pharmacy's own text, which begins with "OR").
// STATION.sp_Nurse_RevokeTranscriptionNotes (admission, item, transcription number, shown), under
//   the gate's lock, whose admission it is: marks the note revoked while it is neither revoked nor
//   processed; answers Changed, the notes marked. `shown` lists the item's notes under the number
//   as the window showed them (note number, amount, stored status each): when they differ from
//   what is stored, DbError(Refused) naming what they hold now, or that they were deleted, and
//   nothing marked.
void registerTranscriptionProcedures();

} // namespace server
