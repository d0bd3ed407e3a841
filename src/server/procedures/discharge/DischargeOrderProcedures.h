#pragma once

namespace server {

// The discharge order notice of an admission: its read, the ward's send and the revoke. The
// send and the revoke run under the admission's lock and write for the lock's admission.
//   STATION.Nurse_CheckDcrNotice (admission): the notice as the order forms read it, no row
//     when none was sent.
//   STATION.Nurse_SendDcrNotice (admission, user, sent, ordered, bill up to, operation,
//     diagnosis, procedure, fees, remarks, status "S" or "F", patient, patient type, station
//     [, automatic-date flag]): creates or replaces the admission's notice. Refuses (DbError)
//     to replace one that billing has processed ("P").
//   BILLING.sp_Billing_RevokeHBPS (admission, user, reason): sets "R" while the notice is
//     neither processed nor revoked, and adds who, when and why to the admission's revokes
//     (STATION.tbNurseDischargeNoticeRevoke); answers Revoked, the number of notices changed.
void registerDischargeOrderProcedures();

} // namespace server
