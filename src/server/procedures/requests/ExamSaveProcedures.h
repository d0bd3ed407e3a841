#pragma once

namespace server {

// What the chart's exam-order save runs beside the requests themselves. Dates are date values
// or "mm/dd/yyyy hh:mm:ss AM/PM" text; text is compared trimmed.
// STATION.Nurse_CheckPatientRoom (admission, hospital number, room): one row (RoomID,
//   StationID) when the admission is no longer in that room; none while it is.
// STATION.sp_Nurse_SaveStatRequest (exam, specimen, section, user, STAT flag, station, date):
//   one laboratory exam of the user's save on this workstation, for the request form.
// STATION.sp_Nurse_Get_RequestNum_ReferenceNum (admission, user, request number, flag):
//   flag "" answers RequestNum, the first laboratory request of the user's last save on this
//   workstation; flag "X" answers ReferenceNum, the charge slip of that request number. No
//   row when there is none.
// STATION.spNurse_PrintToWard (date, station): Summary, how many laboratory exams the
//   station's saves (their work rows) sent at that moment.
// LABORATORY.Lab_NurseCharging2 (admission), STATION.sp_Nurse_Save_XRCharging,
//   _USCharging, _CTCharging, _HSCharging (admission, user): post the requests of that
//   department that this workstation's save (of that user) just sent and no charge covers
//   yet to BILLING.tbBillDailyBill under one new charge slip of the department ("LB000001"),
//   and mark the requests with it. An earlier request of the admission is never charged.
//   Nothing when there is no such request. They post for an admission: run with the admission
//   gate's lock, whose admission they charge whatever the first argument names.
// They write inside the caller's transaction (or their own); a number is only taken there.
void registerExamSaveProcedures();

} // namespace server
