#pragma once
#include <QString>

namespace server {

// The verified results a station waits to print, and their printed mark:
//   STATION.sp_Nurse_Get_LabAutoPrint (station): the laboratory requests, columns patient,
//     exam, verified date, charge slip, request, admission.
//   STATION.sp_Nurse_Get_RadiologyAutoPrint (station, kind 1 X-ray, 2 CT scan, 3 ultrasound):
//     columns patient, exam, verified date, exam code, request, admission, hospital number,
//     room, sex, age, address, civil status, attending doctor, result doctor. A request
//     without a result row is listed with an empty exam. DbError(General) for another kind.
//   STATION.sp_Comm_UpdateMasterFile (request, department "LB", "XR", "CT" or "US"): the
//     request's waiting queue row printed now; nothing for one already printed.
//   Nurse_GetXray, Nurse_GetUltra, Nurse_GetCT (hospital number): the section's results of
//     the patient's admissions: request, exam, dates, radiologist, admission, code, and
//     the interpretation eighth.
void registerAutoPrintProcedures();

// The one meaning of "verified, not yet printed, for this station", shared with the ward's
// poll: FROM the queue `q` with its admission `p`, room `r`, patient `m` and attending
// doctor `d`, and a WHERE taking the station as its one parameter.
QString waitingForPrint();

} // namespace server
