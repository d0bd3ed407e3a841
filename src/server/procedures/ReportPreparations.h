#pragma once

namespace server {

// The statements some reports run just before they open. Each rewrites the work rows of
// the calling workstation (HOST_NAME()) only, in one transaction, and returns no rows; the
// report then reads those rows. Dates arrive as date values (a text date is read as
// yyyy-MM-dd). A station code of NIC or NICU means the nursery's rooms of either code.
//
// PATIENT_DATA.sp_Adm_CensusByStation (date, station): a row a day of the date's month, up
//   to the server's today: patients remaining, admitted, discharged and in house.
// STATION.Nurse_dischargeList (station, date): the station's patients discharged that day.
// STATION.sp_Save_RoomOccupancy (date): patient days and admissions of every room in the
//   date's month.
// STATION.InventoryMonitoring (location, from, to): per item of the location's revenue
//   codes, what the station requested and what the nurses administered over the range.
// PATIENT_DATA.sp_Adm_PatientData (admission number): that admission's data sheet row.
void registerReportPreparations();

} // namespace server
