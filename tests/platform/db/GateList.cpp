/*
 * Lists two things a rule check reads from: tables exempt as a whole, and every write statement
 * found in the source, one entry per file and function. A write entry gives the file, the
 * function, the tables it writes, a space-separated list of names in its fourth field, a Mark of
 * Pending, Gated or Exempt, and a reason text that only Exempt entries fill in. Both lists are
 * function-local statics built once and handed out by const reference, like those in
 * EditedTables.cpp.
 */
#include "GateList.h"

namespace gate {

// The station's log is the only table exempt as a whole, so no function needs its own entry for
// writing it; a log kept elsewhere is exempted function by function instead, as saveUserLog is in
// listedWrites.
const std::vector<ExemptTable> &exemptTables()
{
    // Built once on the first call; C++ makes that first build safe when several threads call at
    // the same time, and the vector lives until the program ends.
    static const std::vector<ExemptTable> t{
        {"STATION.tbStationLogs", "the station's log: a line for every act, written with the act's own rows"},
    };
    // Returned by reference, so no copy of the vector is made per call and the reference stays
    // valid for the program's life.
    return t;
}

// Entries stand in byte order of file, then function, so upper case sorts before lower case:
// "discharge/DischargeData.cpp" precedes "discharge/caserate/...", and "server/Rows.cpp" precedes
// "server/procedures/...". A function name seen in two files gets two entries, as updateVitalSigns
// does in VitalSignsData.cpp and VitalSignsProcedures.cpp. Several Pending functions here also
// have a PlainWrite entry in EditedTables.cpp, such as updateNote and updatePatientDoctors.
const std::vector<ListedWrite> &listedWrites()
{
    using enum Mark;
    // A function that writes several tables has one entry whose third field joins them with single
    // spaces, as openTank's four do; "(run time)" stands where the table is picked only when the
    // statement runs, as for the counters' statements and insertRow. Exempt entries leave the
    // fourth field empty and give their reason in the last; Pending and Gated entries fill the
    // fourth field and leave the reason empty. The three Gated entries are all vital-signs writes.
    static const std::vector<ListedWrite> l{
        {"billing/charges/posted/ChargeRevokeData.cpp", "creditLine", "STATION.tbOpenClosetank", "RevokeCharges", Pending, ""},
        {"billing/charges/posted/PostedChargesData.cpp", "CloseTank", "STATION.tbOpenClosetank", "PostCharges", Pending, ""},
        {"billing/charges/posting/ChargePostingData.cpp", "clearLateCharges", "PATIENT_DATA.tbOutPatient PATIENT_DATA.tbPatient", "Receivable", Pending, ""},
        {"billing/charges/posting/ChargePostingData.cpp", "openTank", "STATION.tbOpenClosetank STATION.tbNurseLogBook BILLING.tbBillOPDailyOut BILLING.tbBillDailyBill", "PostCharges", Pending, ""},
        {"billing/slips/ClaimSlipData.cpp", "MarkClaimSlipsPrinted", "BILLING.tbBillClaimSlip", "Reprint", Pending, ""},
        {"chart/orders/ExamOrderData.cpp", "WriteExamOrders", "STATION.tbNurse_DepartmentCharging", "ExamRequest", Pending, ""},
        {"chart/profile/PatientProfileData.cpp", "SavePatientProfile", "PATIENT_DATA.tbPatientHistory", "Profile", Pending, ""},
        {"chart/vitals/VitalSignsData.cpp", "DeleteVitalSigns", "STATION.tbNurseVitalSigns", "VitalSigns", Pending, ""},
        {"chart/vitals/VitalSignsData.cpp", "updateVitalSigns", "STATION.tbNurseVitalSigns", "VitalSigns", Gated, ""},
        {"components/drugs/Drug.cpp", "DrugItem::appendStockLine", "INVENTORY.tbInvStockcard", "PostCharges RevokeCharges MedicineReturn", Pending, ""},
        {"components/drugs/DrugReturn.cpp", "DrugItem::AppendStockCard", "STATION.tbNurseLogBook STATION.tbNurseCommunicationFile", "MedicineReturn", Pending, ""},
        {"components/search/PatientSearch.cpp", "AdmissionRecord::DischargePatient", "PATIENT_DATA.tbPatient", "DeskDischarge", Pending, ""},
        {"discharge/DischargeData.cpp", "saveHamaReason", "PATIENT_DATA.tbPatientHistory", "DeskDischarge", Pending, ""},
        {"discharge/DischargeData.cpp", "saveTransferDetails", "PATIENT_DATA.tbPatient", "DeskDischarge", Pending, ""},
        {"discharge/caserate/CaseRateOrderData.cpp", "RevokeCaseRateOrder", "STATION.TBNURSEPROFFEES PATIENT_DATA.TBPATIENTDIAGNOSIS STATION.tbPxICDRVS", "CaseRateOrder", Pending, ""},
        {"discharge/desk/DischargeDeskData.cpp", "SaveDeskDischarge", "PATIENT_DATA.tbPatient PATIENT_DATA.tbPatientHistory", "DeskDischarge", Pending, ""},
        {"discharge/order/CaseRateOrderSend.cpp", "writeCheckList", "STATION.tbNurse_BillingCheckList", "CaseRateOrder", Pending, ""},
        {"discharge/order/CaseRateOrderSend.cpp", "writeDiagnoses", "PATIENT_DATA.TBPATIENTDIAGNOSIS STATION.tbPxICDRVS", "CaseRateOrder", Pending, ""},
        {"discharge/order/CaseRateOrderSend.cpp", "writeFees", "STATION.TBNURSEPROFFEES", "CaseRateOrder", Pending, ""},
        {"platform/db/Dialect.cpp", "Dialect::raiseCounter", "(run time)", "", Exempt, "the counters' own statement: it moves a number on, on a counter table"},
        {"platform/db/Dialect.cpp", "Dialect::takeCounter", "(run time)", "", Exempt, "the counters' own statement: it moves a number on, on a counter table"},
        {"platform/db/postgres/ServerFunctions.cpp", "advanceCounterFunction", "(run time)", "", Exempt, "the counters' server function: it moves a number on, on a counter table"},
        {"records/fluid/FluidData.cpp", "SaveFluidShift", "STATION.tbNurseFluid", "IntakeOutput", Pending, ""},
        {"records/measures/MeasuresData.cpp", "SavePrecautions", "PATIENT_DATA.tbOutpatientHistory PATIENT_DATA.tbPatientHistory", "Precautions", Pending, ""},
        {"records/meds/AdministeredMedsData.cpp", "SaveAdministration", "STATION.tbAdvMedicineQty", "Dose", Pending, ""},
        {"records/meds/AdministeredMedsData.cpp", "SaveUnusedMedicine", "INVENTORY.tbInvStockcard", "Dose", Pending, ""},
        {"records/returns/PendingReturnsData.cpp", "RevokeReturnRequest", "INVENTORY.TBPHARMACOMMUNICATION", "MedicineReturn", Pending, ""},
        {"records/returns/ReturnsPostData.cpp", "write", "STATION.tbNurseLogBook INVENTORY.tbInvStockcard", "MedicineReturn", Pending, ""},
        {"records/sheetnew/NewerSheetData.cpp", "SaveNewerSheet", "STATION.tbNurseDischargeMedications", "DischargeSheet", Pending, ""},
        {"requests/exams/LabFormData.cpp", "SaveLabFormLines", "STATION.tbNurseCommunicationFile", "ExamRequest Reprint", Pending, ""},
        {"requests/pharmacy/PharmacySaveData.cpp", "storeDosage", "STATION.tbNurseCommunicationFile STATION.tbNurseLogBook", "PharmacyRequest", Pending, ""},
        {"server/Rows.cpp", "insertRow", "(run time)", "", Exempt, "the statement of insertRow itself: the table is its caller's, and each caller is read for it"},
        {"server/procedures/ReportPreparations.cpp", "clearWork", "STATION.tbNurseDischargeListWork PATIENT_DATA.tbNursePatientDataWork", "", Exempt, "a report's work rows for this workstation, not a write for an admission"},
        {"server/procedures/ReportPreparations.cpp", "dischargeList", "STATION.tbNurseDischargeListWork", "", Exempt, "a report's work rows for this workstation, not a write for an admission"},
        {"server/procedures/ReportPreparations.cpp", "patientData", "PATIENT_DATA.tbNursePatientDataWork", "", Exempt, "a report's work rows for this workstation, not a write for an admission"},
        {"server/procedures/billing/AssessmentProcedures.cpp", "assessmentEntry", "BILLING.tbCashAssessment", "CashAssessment ClinicalAssessment", Pending, ""},
        {"server/procedures/billing/CaseRateChecklistProcedures.cpp", "saveChecklistItem", "STATION.tbNurse_BillingCheckList", "CaseRateChecklist", Pending, ""},
        {"server/procedures/billing/ChargePostingProcedures.cpp", "appendCharging", "STATION.tbNurseLogBook BILLING.tbBillOPDailyOut BILLING.tbBillDailyBill", "PostCharges Receivable", Pending, ""},
        {"server/procedures/billing/ChargePostingProcedures.cpp", "saveOxygenMonitoring", "STATION.tbOxygenMonitoring", "PostCharges CashAssessment", Pending, ""},
        {"server/procedures/billing/ChargePostingProcedures.cpp", "saveSupervisorTransaction", "STATION.tbSupervisorTransaction", "PostCharges Receivable", Pending, ""},
        {"server/procedures/billing/ChargeProcedures.cpp", "appendCreditMemo", "INVENTORY.tbInvCMPrint", "MedicineReturn", Pending, ""},
        {"server/procedures/billing/ChargeProcedures.cpp", "eraseCreditMemo", "INVENTORY.tbInvCMPrint", "MedicineReturn", Pending, ""},
        {"server/procedures/billing/OxygenProcedures.cpp", "openCloseTank", "STATION.tbOpenClosetank", "PostCharges", Pending, ""},
        {"server/procedures/billing/PackageProcedures.cpp", "saveUnusedPackageItem", "STATION.tbNurseUnusedPackageItems", "PostCharges Receivable", Pending, ""},
        {"server/procedures/billing/RevokeProcedures.cpp", "updateCharging", "BILLING.tbBillOPDailyOut BILLING.tbBillDailyBill STATION.tbNurseLogBook", "RevokeCharges", Pending, ""},
        {"server/procedures/chart/DoctorProcedures.cpp", "updatePatientDoctors", "PATIENT_DATA.tbPatient STATION.TBUPDATEDRLOGS", "Doctors", Pending, ""},
        {"server/procedures/chart/NotesProcedures.cpp", "saveNote", "STATION.tbNurseNotes", "NurseNotes", Pending, ""},
        {"server/procedures/chart/NotesProcedures.cpp", "updateNote", "STATION.tbNurseNotes", "NurseNotes", Pending, ""},
        {"server/procedures/chart/ProfileProcedures.cpp", "upsert", "STATION.tbNurseProfile", "Profile", Pending, ""},
        {"server/procedures/chart/ScheduleProcedures.cpp", "revokeScheduleRequest", "SCHEDULE.tbORSchedule", "ScheduleRequest", Pending, ""},
        {"server/procedures/chart/ScheduleProcedures.cpp", "saveScheduleRequest", "SCHEDULE.tbORSchedule", "ScheduleRequest", Pending, ""},
        {"server/procedures/chart/VitalSignsProcedures.cpp", "updateMarker", "STATION.tbNurseMonitorMarker", "VitalSigns", Gated, ""},
        {"server/procedures/chart/VitalSignsProcedures.cpp", "updateVitalSigns", "STATION.tbNurseVitalSigns", "VitalSigns", Gated, ""},
        {"server/procedures/discharge/DischargeDeskProcedures.cpp", "clearPatient", "STATION.tbNurseClearance", "DeskDischarge", Pending, ""},
        {"server/procedures/discharge/DischargeOrderProcedures.cpp", "revokeNotice", "STATION.tbNurseDischargeNotice STATION.tbNurseDischargeNoticeRevoke", "DischargeOrder", Pending, ""},
        {"server/procedures/discharge/DischargeOrderProcedures.cpp", "sendNotice", "STATION.tbNurseDischargeNotice", "DischargeOrder", Pending, ""},
        {"server/procedures/discharge/DischargeProcedures.cpp", "changeMaintainedRoom", "STATION.tbNurseMaintainedRoom", "RoomTransfer", Pending, ""},
        {"server/procedures/discharge/DischargeProcedures.cpp", "recordTransfer", "STATION.tbRoomTransferRequest", "RoomTransfer", Pending, ""},
        {"server/procedures/discharge/DischargeProcedures.cpp", "roomTransfer", "PATIENT_DATA.tbPatient", "RoomTransfer", Pending, ""},
        {"server/procedures/discharge/DischargeProcedures.cpp", "updateMaintainedRoom", "STATION.tbNurseMaintainedRoom", "RoomTransfer DeskDischarge", Pending, ""},
        {"server/procedures/discharge/DischargeSheetProcedures.cpp", "savePlan", "STATION.tbNurseHomeCarePlan", "DischargeSheet", Pending, ""},
        {"server/procedures/discharge/DischargeSheetProcedures.cpp", "updateSheet", "STATION.tbNurseDischargeSheet", "DischargeSheet", Pending, ""},
        {"server/procedures/records/AdministeredMedsProcedures.cpp", "saveAdministration", "STATION.tbNurse_AdministeredMedicines", "Dose", Pending, ""},
        {"server/procedures/records/AdministeredMedsProcedures.cpp", "updatePatientMedicine", "STATION.tbNursePatientMedicines", "Dose", Pending, ""},
        {"server/procedures/records/FluidProcedures.cpp", "appendDiet", "PATIENT_DATA.tbPatient2 STATION.tbNurseDietChange", "Diet", Pending, ""},
        {"server/procedures/records/FluidProcedures.cpp", "saveHeightWeight", "PATIENT_DATA.tbPatientHistory", "HeightWeight", Pending, ""},
        {"server/procedures/records/TranscriptionProcedures.cpp", "revokeNotes", "STATION.tbNurseTranscriptionNotes", "Transcription", Pending, ""},
        {"server/procedures/records/TranscriptionProcedures.cpp", "saveTranscriptionNote", "STATION.tbNurseTranscriptionNotes", "Transcription", Pending, ""},
        {"server/procedures/requests/ExamProcedures.cpp", "updateOtherInfo", "PATIENT_DATA.tbPatient2", "ExamRequest", Pending, ""},
        {"server/procedures/requests/ExamSaveProcedures.cpp", "chargeDepartment", "BILLING.tbBillDailyBill STATION.tbNurseCommunicationFile STATION.tbNurseLogBook", "ExamRequest", Pending, ""},
        {"server/procedures/requests/HemodialysisProcedures.cpp", "revokeHemodialysisRequest", "HEMODIALYSIS.tbHemo_Communication", "HemodialysisRequest", Pending, ""},
        {"server/procedures/requests/HemodialysisProcedures.cpp", "saveHemodialysisRequest", "HEMODIALYSIS.tbHemo_Communication", "HemodialysisRequest", Pending, ""},
        {"server/procedures/requests/LogBookProcedures.cpp", "appendBillAdjustInfo", "STATION.tbBillAdjustInfo", "PharmacyRequest SupplyRequest ExamRequest", Pending, ""},
        {"server/procedures/requests/LogBookProcedures.cpp", "appendNurseLogBook", "STATION.tbNurseCommunicationFile STATION.tbNurseLogBook STATION.tbNurse_DepartmentCharging", "PharmacyRequest SupplyRequest ExamRequest", Pending, ""},
        {"server/procedures/requests/PharmacyProcedures.cpp", "refreshPatientMedicines", "STATION.tbNursePatientMedicines", "PharmacyRequest Dose", Pending, ""},
        {"server/procedures/requests/RequestProcedures.cpp", "revokeAssessment", "BILLING.tbCashAssessment", "CashAssessment ClinicalAssessment", Pending, ""},
        {"server/procedures/requests/RequestProcedures.cpp", "revokeRequest", "STATION.tbNurseCommunicationFile", "ExamCancel", Pending, ""},
        {"server/procedures/requests/ReturnsProcedures.cpp", "saveCreditMemoRequest", "INVENTORY.TBPHARMACOMMUNICATION", "MedicineReturn", Pending, ""},
        {"server/procedures/results/AutoPrintProcedures.cpp", "markPrinted", "STATION.tbNurseResultsAutoPrint", "Results", Pending, ""},
        {"server/procedures/results/HeartResultsProcedures.cpp", "storeAsSent", "STATION.tbECGReport STATION.tbPulmoReport", "Results", Pending, ""},
        {"server/procedures/users/RightsProcedures.cpp", "saveUserLog", "STATION.tbNurseUserLogs", "", Exempt, "the nurse's own log of her transactions, kept as the station log is"},
        {"server/procedures/ward/NewBornProcedures.cpp", "saveNewBornBaby", "STATION.tbNewBornRegistration", "", Exempt, "the newborn's registration, which comes before any admission to lock"},
        {"shell/newborn/NewBornData.cpp", "RevokeNewBornRequest", "STATION.tbNewBornRegistration", "", Exempt, "a newborn's registration request, revoked before any admission to lock"},
    };
    // The Exempt reasons fall into a few kinds: the counters' own statements, insertRow's
    // statement, a report's work rows for one workstation, the nurse's own log, and newborn
    // registration that comes before any admission exists to lock.
    return l;
}

} // namespace gate
