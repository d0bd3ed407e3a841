#include "server/access/ApplicationGrants.h"

namespace server {

namespace {

// Each line: a table and what the program does to it. Keep it to what the code issues: a
// write no code makes is one more thing a stolen workstation password could do. A row lock
// (Dialect::lockRows) counts as an UPDATE: the server lets no one else lock rows.
constexpr db::TableGrant kWrites[] = {
    {"BILLING.tbBillClaimSlip", "UPDATE"},
    {"BILLING.tbBillDailyBill", "INSERT, UPDATE"},
    {"BILLING.tbBillOPDailyOut", "INSERT, UPDATE"},
    {"BILLING.tbCashAssessment", "INSERT, UPDATE"},
    {"HEMODIALYSIS.tbHemo_Communication", "INSERT, UPDATE"},
    {"INVENTORY.tbInvCMPrint", "INSERT, DELETE"},
    {"INVENTORY.tbInvOnHand", "INSERT, UPDATE"},
    {"INVENTORY.tbInvStockcard", "INSERT, UPDATE"},
    {"INVENTORY.tbPharmaCommunication", "INSERT, UPDATE"},
    {"LABORATORY.tbLabRequestForm", "INSERT, DELETE"},
    {"PATIENT_DATA.tbMasterAllergies", "INSERT, UPDATE"},
    {"PATIENT_DATA.tbNurseCensusWork", "INSERT, DELETE"},
    {"PATIENT_DATA.tbNursePatientDataWork", "INSERT, DELETE"},
    {"PATIENT_DATA.tbOutPatient", "UPDATE"}, // never changed: a save locks the out-patient's row, which needs it
    {"PATIENT_DATA.tbOutpatientHistory", "UPDATE"},
    {"PATIENT_DATA.tbPatient", "UPDATE"},
    {"PATIENT_DATA.tbPatient2", "UPDATE"},
    {"PATIENT_DATA.tbPatientDiagnosis", "INSERT, DELETE"},
    {"PATIENT_DATA.tbPatientHistory", "INSERT, UPDATE"},
    {"RADIOLOGY.tbRadioResult", "INSERT, DELETE"},
    {"SCHEDULE.tbORSchedule", "INSERT, UPDATE"},
    {"STATION.tbAdvMedicineQty", "INSERT"},
    {"STATION.tbBillAdjustInfo", "INSERT"},
    {"STATION.tbECGReport", "INSERT"},
    {"STATION.tbNewBornRegistration", "INSERT, UPDATE"},
    {"STATION.tbNURAssessPrint", "INSERT, DELETE"},
    {"STATION.tbNURChargePrint", "INSERT, UPDATE, DELETE"},
    {"STATION.tbNurseClearance", "INSERT"},
    {"STATION.tbNurseCommunicationFile", "INSERT, UPDATE, DELETE"},
    {"STATION.tbNurseDietChange", "INSERT"},
    {"STATION.tbNurseDischargeListWork", "INSERT, DELETE"},
    {"STATION.tbNurseDischargeMedications", "INSERT, DELETE"},
    {"STATION.tbNurseDischargeNotice", "INSERT, UPDATE"},
    {"STATION.tbNurseDischargeNoticeRevoke", "INSERT"},
    {"STATION.tbNurseDischargeSheet", "INSERT, UPDATE"},
    {"STATION.tbNurseFluid", "INSERT, DELETE"},
    {"STATION.tbNurseHomeCarePlan", "INSERT, UPDATE"},
    {"STATION.tbNurseInventoryWork", "INSERT, DELETE"},
    {"STATION.tbNurseLogBook", "INSERT, UPDATE"},
    {"STATION.tbNurseMaintainedRoom", "UPDATE"},
    {"STATION.tbNurseMonitorMarker", "INSERT, UPDATE"},
    {"STATION.tbNurseNotes", "INSERT, UPDATE"},
    {"STATION.tbNurseOccupancyWork", "INSERT, DELETE"},
    {"STATION.tbNursePatientMedicines", "INSERT, UPDATE"},
    {"STATION.tbNurseProfFees", "INSERT, DELETE"},
    {"STATION.tbNurseProfile", "INSERT, UPDATE"},
    {"STATION.tbNurseResultsAutoPrint", "UPDATE"},
    {"STATION.tbNurseTranscriptionNotes", "INSERT, UPDATE"},
    {"STATION.tbNurseUnusedPackageItems", "INSERT"},
    {"STATION.tbNurseUserLogs", "INSERT"}, // an audit log: added to, never changed
    {"STATION.tbNurseVitalSigns", "INSERT, UPDATE, DELETE"},
    {"STATION.tbNurse_AdministeredMedicines", "INSERT"},
    {"STATION.tbNurse_BillingCheckList", "INSERT, DELETE"},
    {"STATION.tbNurse_DepartmentCharging", "INSERT, DELETE"},
    {"STATION.tbNurse_StatRequest", "INSERT, DELETE"},
    {"STATION.tbNursing_Settings", "INSERT, UPDATE"},
    {"STATION.tbOpenCloseTank", "INSERT, UPDATE"},
    {"STATION.tbOxygenMonitoring", "INSERT"},
    {"STATION.tbPulmoReport", "INSERT"},
    {"STATION.tbPxICDRVS", "INSERT, DELETE"},
    {"STATION.tbRoomTransferRequest", "INSERT"},
    {"STATION.tbStationLogs", "INSERT"}, // an audit log
    {"STATION.tbSupervisorTransaction", "INSERT"},
    {"STATION.tbUpdatedRLogs", "INSERT, UPDATE"},
};

constexpr db::HiddenColumn kHidden[] = {{"STATION.tbNurseUsers", "PasswordHash"}};

constexpr GuardedTable kGuarded[] = {
    {"STATION.tbNurseUsers", "change_nurse_password"},
    {"public.nurse_challenges", "password_challenge"}, // the owner's alone: sign-in challenges
    {"public.nurse_sessions", "begin_nurse_session"},  // and sessions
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

std::span<const db::TableGrant> applicationWrites()
{
    return kWrites;
}

std::span<const db::HiddenColumn> hiddenColumns()
{
    return kHidden;
}

std::span<const GuardedTable> guardedTables()
{
    return kGuarded;
}

} // namespace server
