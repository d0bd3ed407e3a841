#pragma once
// The module-level state of the shared module: one place, named as the windows know it.
// Tests call resetGlobals() between cases.
#include "foundation/state/ReportState.h"

#include <QDateTime>
#include <QString>

class QObject;
namespace components {
class Component;
class clsCurrentuser;
class clsPatientSearch;
class clsNurseActivity;
} // namespace components

// ---- The hospital components, owned by the main window from start-up to exit
extern components::clsCurrentuser *gCurrentUser;
extern components::clsPatientSearch *gPatientSearch;
extern components::Component *gDrugList;
extern components::Component *gDrug;
extern components::Component *gSupplyList;
extern components::Component *gLabResultViewer;
extern components::Component *gKeyPress;
extern components::Component *gCodeSearch;
extern components::Component *gICDSearch;
extern components::clsNurseActivity *gNurseRequests;
extern components::clsNurseActivity *gNurseResults;
extern components::clsNurseActivity *gNurseConfinementResults;
extern components::clsNurseActivity *gNurseConfinement;
extern components::Component *gChargeSlipList;
extern components::Component *gIssuedMedicines;
extern components::Component *gPatientInfo;
extern QObject *gCF4;

// ---- Run and log-in
extern bool gLoggedIn;
extern QString gStationCode;  // "NICU" for clients QAV and ZOR, else "NIC"
extern QString gStationName;  // "NEONATAL ICU"
extern bool gOfferIncomeExport;
extern bool gGenieLoaded;

// ---- Current patient, as the ward list (and the chart loader) write it
extern QString gCurrentHospNum;
extern QString gCurrentIdNum;
extern int gSelectedRow;
extern int gListRow;
extern QString gPatientName;
extern QString gPatientAddress;
extern QString gRoomClass;
extern QString gRoomId;
extern QString gRoomRate;
extern QDateTime gAdmissionDate;
extern QDateTime gDischargeDate;
extern QString gAccountNumber;
extern QString gAccountCompany;
extern QString gPatientType; // "I" in-patient, "O" out-patient ("B" admission numbers)

// ---- The chart's admission, as its header loader leaves it
extern QString gExamRateClass;        // rate class of exam prices ("H", "S" + room class for HMO)
extern QString gAttendingDoctorCode;
extern QString gAttendingDoctor2Code;
extern QString gAdmittingDoctorCode;
extern QString gChartPatientAddress;
extern QString gPatientMembership;
extern QString gPatientAdmType;
extern QString gPatientPhilhealth;
extern bool gMessageYes;              // answer of the unsent-requests message

// ---- Chart pages to reload the next time they are shown
extern bool gLoadVitalSignsTab;
extern bool gLoadXrayTab;
extern bool gLoadUltrasoundTab;
extern bool gLoadCTTab;
extern bool gLoadClinicalSummaryTab;
extern bool gLoadLabTab;
extern bool gLoadHeartTab;
extern bool gLoadRehabTab;
extern bool gLoadNuclearTab;
extern bool gLoadPulmonaryTab;
extern bool gLoadScheduleTab;
extern bool gLoadNeurologyTab;
void setAllChartReloadFlags(bool on);

// ---- Answers of the sign-in dialogs and the employee picker
extern QString gValidatedUserId;   // the nurse the validation dialog accepted; "" when refused
extern QString gValidatedUserName;
extern QString gValidationRemarks; // the reason typed in cancellation mode
extern QString gSupervisorId;      // the supervisor who signed in; "" when refused
extern QString gPickedEmployeeId;
extern QString gPickedEmployeeName;

// ---- Server clock: the system's "now"
extern QDateTime gServerDate;

// ---- Hospital settings (PATIENT_DATA.tbHospitalInfo)
extern QString gCompany;
extern QString gAddress1;
extern bool gByGeneric;
extern QString gMTSServerName;
extern bool gIsNursePrint;
extern QString gPhoneNum;
extern QString gClientName;
extern bool gIsLBDirectCharging;
extern bool gIsXRDirectCharging;
extern bool gIsUSDirectCharging;
extern bool gIsCTDirectCharging;
extern bool gIsHSDirectCharging;
extern bool gIsShowAmount;
extern bool gIsPrintChargeSlip;
extern bool gIsCutoffClearance;
extern QDateTime gCutoffClearanceTime;
extern bool gIsValidateRoomTransfer;
extern bool gIsAllowRoomTransferWithPendingRequest;
extern bool gIsAllowNICUPostChargesIfCashBasis;
extern bool gIsAllowSupervisorCodeForCancellationOfCharges;
extern bool gIsAllowPostReturnMedicinesInNursery;
extern bool gIsAllowClinicalAssessmentWithoutValidation;
extern bool gIsAllowEntryOfReasonForCancellation;
extern bool gIsAllowByPassClinicalDepartmentCashBasis;
extern qint16 gPSIOxygenComputationType;
extern bool gIsAllowOpenCloseTank;
extern bool gIsStat;
extern double gCashStatRate;
extern double gChargeStatRate;
extern bool gAllowZeroOnHand;
extern bool gIsListCost;
extern bool gIsCompanyPrice;
extern bool gIsAllowEditAmount;
extern bool gAllowViewLabVerifiedResult;
extern bool gIsClearFinalDiag;
extern bool gRequireRadioReason;
extern bool gUseICDNurseDischarge;
extern bool gRequireNurseMedicalFee;
extern bool gIsAllowBillingCheckListEntry;
extern bool gMultipleDxNurseCaseRate;
extern bool gRequireCaseRateTag;
extern bool gEnableSaveButtonDischargeOrder;
extern bool gHighAlert;
extern bool gIsAutoSavingOfDischargeOrderDateTime;
extern bool gIsAllowNurseToDischarge;

// ---- Ward settings (STATION.tbNursing_Settings)
extern bool gNICUNoPreprinted;
extern bool gValidateUnusedMedClearance;
extern bool gIsAllowNewBornEntry;
extern bool gShowPrecautions;
extern bool gDOrderCaseRate;
extern bool gAdmMedsAdvQty;
extern bool gNoRoomTransfer;
extern bool gNoRequestingAfterFinalNotice;
extern bool gPrintPHCSRequest;
extern bool gAppendDrugDescCharge;
extern qint16 gAssessmentMaxItems;
extern bool gNurseResultDispositionOnly;
extern bool gPHICOneDay;
extern bool gAutoBillingDate;
extern bool gEditVSByAuthor;
extern bool gVSAllowINC;
extern bool gAllowEditDeleteVitalSigns;

void resetGlobals();
