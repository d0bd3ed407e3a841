/*
 * Holds the three constant tables behind the workstation role's rights. In kWrites each entry
 * gives a qualified table, the INSERT and DELETE it may take, and the columns its UPDATEs may set.
 * An empty second field grants neither insert nor delete: PATIENT_DATA.tbPatient only has its
 * listed columns updated. An entry with two fields grants no UPDATE at all, so
 * STATION.tbNurseUserLogs and STATION.tbStationLogs can only grow. Tables whose rows the role only
 * changes through an owner function, such as the counters and the nurses, appear in kGuarded and
 * not in kWrites.
 */
#include "server/access/ApplicationGrants.h"

namespace server {

namespace {

// Each line: a table, what the program does to it (INSERT, DELETE) and the columns its UPDATEs
// set. Keep it to what the code issues: a write no code makes is one more thing a stolen
// workstation password could do, and a whole row's UPDATE would let it rewrite an amount or a
// discharge no window changes. A row lock (Dialect::lockRows) needs the UPDATE of one column:
// the server lets no one else lock rows.
constexpr db::TableGrant kWrites[] = {
    {"BILLING.tbBillClaimSlip", "", "NurseID, Status"},
    {"BILLING.tbBillDailyBill", "INSERT", "Amount"},
    {"BILLING.tbBillOPDailyOut", "INSERT", "Amount"},
    {"BILLING.tbCashAssessment", "INSERT", "RecordStatus, RevokeDate, RevokedBy, RevokeReason"},
    {"HEMODIALYSIS.tbHemo_Communication", "INSERT", "RecordStatus, RevokeDate"},
    {"INVENTORY.tbInvCMPrint", "INSERT, DELETE"},
    {"INVENTORY.tbInvOnHand", "INSERT", "OnHand"},
    {"INVENTORY.tbInvStockcard", "INSERT", "HomeMeds, QuantityRec, Remarks"},
    {"INVENTORY.tbPharmaCommunication", "INSERT", "RecordStatus"},
    {"LABORATORY.tbLabRequestForm", "INSERT, DELETE"},
    {"PATIENT_DATA.tbMasterAllergies", "INSERT", "AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others"},
    {"PATIENT_DATA.tbNurseCensusWork", "INSERT, DELETE"},
    {"PATIENT_DATA.tbNursePatientDataWork", "INSERT, DELETE"},
    {"PATIENT_DATA.tbOutPatient", "", "LateCharges"},
    {"PATIENT_DATA.tbOutpatientHistory", "", "Precautions"},
    {"PATIENT_DATA.tbPatient", "",
     "RoomID, RoomRate, LateCharges, DcrDate, DcrDoctorID, DcrRoomID, DcrUserID, BillingDate, DispositionID, ResultID, HospID, ReferredTo, "
     "ReasonReferredTo, AttendingDr1, AttendingDr2, AttendingDr3, AttendingDr4, AttendingDr5, AttendingDr6, AttendingDr7, "
     "AttendingDr8, AttendingDr9, AttendingDr10, AttendingDr11, AttendingDr12, AttendingDr13, AttendingDr14, AttendingDr15, "
     "AdmittingDr, ReferringDr"},
    {"PATIENT_DATA.tbPatient2", "", "DietID, DietRemarks, DialysisID, TransplantID"},
    {"PATIENT_DATA.tbPatientDiagnosis", "INSERT, DELETE"},
    {"PATIENT_DATA.tbPatientHistory", "INSERT",
     "AdmDiagnosis, BriefHistory, ChiefComplaint, FinalDiagnosis, HamaReason, Height, PhysicalExamination, Precautions, Weight"},
    {"RADIOLOGY.tbRadioResult", "INSERT, DELETE"},
    {"SCHEDULE.tbORSchedule", "INSERT", "Status, StatusBy, StatusDate"},
    {"STATION.tbAdvMedicineQty", "INSERT"},
    {"STATION.tbBillAdjustInfo", "INSERT"},
    {"STATION.tbECGReport", "INSERT"},
    {"STATION.tbNewBornRegistration", "INSERT", "Status"},
    {"STATION.tbNURAssessPrint", "INSERT, DELETE"},
    {"STATION.tbNURChargePrint", "INSERT, DELETE", "Amount"},
    {"STATION.tbNurseClearance", "INSERT"},
    {"STATION.tbNurseCommunicationFile", "INSERT, DELETE",
     "Frequency, PrintGroup, RecordStatus, ReferenceNum, RevokeBy, RevokeDate, RevokeRemarks"},
    {"STATION.tbNurseDietChange", "INSERT"},
    {"STATION.tbNurseDischargeListWork", "INSERT, DELETE"},
    {"STATION.tbNurseDischargeMedications", "INSERT, DELETE"},
    {"STATION.tbNurseDischargeNotice", "INSERT",
     "BillUpTo, FinalDiagnosis, IsAutoDate, MedicalFees, NoticeDate, OperationDate, OrderedDate, PatientName, PatientType, "
     "Procedures, RecordStatus, Remarks, RevokeDate, RevokedBy, RevokeReason, StationID, UserID"},
    {"STATION.tbNurseDischargeNoticeRevoke", "INSERT"},
    {"STATION.tbNurseDischargeSheet", "INSERT", "CheckUpInOn, CheckUpTo, Diet, Instructions, Medications, UpdateDate, UpdatedBy"},
    {"STATION.tbNurseFluid", "INSERT, DELETE"},
    {"STATION.tbNurseHomeCarePlan", "INSERT", "PatientName, Age, OrderDate, Activitylevel, dietinstruction, treatment, whattoobserve, consideration, descriptionid, docname, docdate, receivedby, receiveddate, guardianname, dischargenurse, UserID, EncodeDate"},
    {"STATION.tbNurseInventoryWork", "INSERT, DELETE"},
    {"STATION.tbNurseLogBook", "INSERT", "Amount, Frequency, ReferenceNum, StationID"},
    {"STATION.tbNurseMaintainedRoom", "", "OldRoomID, RecordStatus, RoomRate, UpdateDate, UpdatedBy"},
    {"STATION.tbNurseMonitorMarker", "INSERT", "BP, MarkDate, ProcItemID, Protocol, PulseRate, RespRate, Status, Temperature, UserID"},
    {"STATION.tbNurseNotes", "INSERT", "DayShift, Notes, TransDate"},
    {"STATION.tbNurseOccupancyWork", "INSERT, DELETE"},
    {"STATION.tbNursePatientMedicines", "INSERT", "OrderDate, QtyFromPatient, UpdatedBy"},
    {"STATION.tbNurseProfFees", "INSERT, DELETE"},
    {"STATION.tbNurseProfile", "INSERT",
     "BriefHistory, PEskin, PEheadneck, PEthorax, PEabdomen, PEextremeties, PElympnodes, PEgenitalia, PErectal, PEneurological, "
     "PH1, PH2, PH3, PH4, PSH1, PSH2, PSH3, FH1, FH2, FH3, FH4, SaveDate, UserID, Others, PEOthers"},
    {"STATION.tbNurseResultsAutoPrint", "", "PrintedDate"},
    {"STATION.tbNurseTranscriptionNotes", "INSERT", "Status"},
    {"STATION.tbNurseUnusedPackageItems", "INSERT"},
    {"STATION.tbNurseUserLogs", "INSERT"}, // an audit log: added to, never changed
    {"STATION.tbNurseVitalSigns", "INSERT, DELETE", "BP, NInitial, O2Sat, ProcItemID, Protocol, PulseRate, RespRate, Temperature, TransDate"},
    {"STATION.tbNurse_AdministeredMedicines", "INSERT"},
    {"STATION.tbNurse_BillingCheckList", "INSERT, DELETE"},
    {"STATION.tbNurse_DepartmentCharging", "INSERT, DELETE"},
    {"STATION.tbNurse_StatRequest", "INSERT, DELETE"},
    {"STATION.tbNursing_Settings", "INSERT", "IsAllowNewbornEntry, IsBdayServerDateTime"},
    {"STATION.tbOpenCloseTank", "INSERT", "Amount, CloseBy, ClosingTime, Quantity, RefNum, Status"},
    {"STATION.tbOxygenMonitoring", "INSERT"},
    {"STATION.tbPulmoReport", "INSERT"},
    {"STATION.tbPxICDRVS", "INSERT, DELETE"},
    {"STATION.tbRoomTransferRequest", "INSERT"},
    {"STATION.tbStationLogs", "INSERT"}, // an audit log
    {"STATION.tbSupervisorTransaction", "INSERT"},
    {"STATION.tbUpdatedRLogs", "INSERT", "DR2, DR3, DR4, DR5, DR6, DR7, DR8, DR9, DR10, DR11, DR12, DR13, DR14, DR15, DR16, DR17"},
};

// One hidden column: the stored password hash of each nurse. STATION.tbNurseUsers has no kWrites
// entry either, so its rows change only through the function kGuarded names for it.
constexpr db::HiddenColumn kHidden[] = {{"STATION.tbNurseUsers", "PasswordHash"}};

// Each entry pairs a table with the server function through which the role changes it, and several
// tables share one function. advance_counter serves all eleven counter tables, password_challenge
// the three sign-in tables in public, and save_user_rights both the rights and their history.
// Tables in public sit outside the hospital databases.
constexpr GuardedTable kGuarded[] = {
    {"STATION.tbNurseUsers", "change_nurse_password"},
    {"public.login_challenges", "password_challenge"}, // the owner's alone: sign-in challenges,
    {"public.login_attempts", "password_challenge"},   // the wrong passwords counted,
    {"public.login_secret", "password_challenge"},     // what unknown codes' salts come from,
    {"public.backend_sessions", "begin_nurse_session"}, // and who is signed in on which server session
    {"public.workstation_groups", "registerWorkstationGroup"}, // and whose members are workstations
    {"STATION.tbNurseUserRights", "save_user_rights"},
    {"STATION.tbNurseUserRightsHistory", "save_user_rights"},
    {"STATION.tbNURChargeSlip", "advance_counter"},
    {"STATION.tbOpenCloseTankCounter", "advance_counter"},
    {"STATION.tbNewBornCounter", "advance_counter"},
    {"STATION.tbNurseRequestCounter", "advance_counter"},
    {"STATION.tbNurseDeptChargeCounter", "advance_counter"},
    {"HEMODIALYSIS.tbHemoCounter", "advance_counter"},
    {"SCHEDULE.tbORCounter", "advance_counter"},
    {"LABORATORY.tbLabChargeCounter", "advance_counter"},
    {"INVENTORY.tbInvCreditMemoCounter", "advance_counter"},
    {"INVENTORY.tbInvStockcardCounter", "advance_counter"},
    {"BILLING.tbAssessmentNum", "advance_counter"},
};

} // namespace

// Each span points into a constant array with static storage, so it stays valid for the whole run
// and needs no copy.
std::span<const db::TableGrant> applicationWrites()
{
    return kWrites;
}

std::span<const db::HiddenColumn> hiddenColumns()
{
    return kHidden;
}

// The check against src/ reads this list to match each table with its function.
std::span<const GuardedTable> guardedTables()
{
    return kGuarded;
}

} // namespace server
