#pragma once

namespace server {

// The reads of the laboratory request form: the laboratory rows of a save
// (STATION.sp_Nurse__GetLabStatRequest_RequestNumber) and the posted laboratory exams of a
// charge slip (STATION.sp_Nurse_Get_LaboratoryExamPosted).
void registerLabRequestFormProcedures();

} // namespace server
