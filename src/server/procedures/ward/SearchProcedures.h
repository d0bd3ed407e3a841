#pragma once

namespace server {

// The server procedures of the code look-ups:
//   PATIENT_DATA.sp_Adm_SearchAdmissionType (text): the admission type whose code is the
//     text (trimmed), or else every type whose description starts with it, letter case
//     ignored, by description; columns Description, Code.
void registerSearchProcedures();

} // namespace server
