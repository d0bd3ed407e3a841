/*
 * Defines the storage and start values of the shared module's state: component pointers, session
 * and workstation facts, the current patient, the chart's tab reload flags, validation answers and
 * hospital settings. Each starts empty, false, zero or null. setAllChartReloadFlags sets every
 * tab's reload flag at once. resetGlobals first returns the state defined here to these start
 * values, then calls the resets of the hospital settings, the parameters, the report state and the
 * current chart, in that order.
 */
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/CurrentChart.h"

// Each component pointer starts null; nothing in this file assigns one, and resetGlobals leaves
// them as they are.
components::clsCurrentuser *gCurrentUser = nullptr;
components::clsPatientSearch *gPatientSearch = nullptr;
components::Component *gDrugList = nullptr;
components::Component *gDrug = nullptr;
components::Component *gSupplyList = nullptr;
components::Component *gLabResultViewer = nullptr;
components::Component *gKeyPress = nullptr;
components::Component *gCodeSearch = nullptr;
components::Component *gICDSearch = nullptr;
components::clsNurseActivity *gNurseRequests = nullptr;
components::clsNurseActivity *gNurseResults = nullptr;
components::clsNurseActivity *gNurseConfinementResults = nullptr;
components::clsNurseActivity *gNurseConfinement = nullptr;
components::Component *gChargeSlipList = nullptr;
components::Component *gIssuedMedicines = nullptr;
components::Component *gPatientInfo = nullptr;
QObject *gCF4 = nullptr;

bool gLoggedIn = false;
QString gStationCode;
QString gStationName;
bool gOfferIncomeExport = false;
bool gGenieLoaded = false;
QDateTime gServerDate;

// The selected patient's identity, room and account, cleared by resetGlobals; the two row numbers
// start at 0.
QString gCurrentHospNum;
QString gCurrentIdNum;
int gSelectedRow = 0;
int gListRow = 0;
QString gPatientName;
QString gPatientAddress;
QString gRoomClass;
QString gRoomId;
QString gRoomRate;
QDateTime gAdmissionDate;
QDateTime gDischargeDate;
QString gAccountNumber;
QString gAccountCompany;
QString gPatientType;

QString gExamRateClass;
QString gAttendingDoctorCode;
QString gAttendingDoctor2Code;
QString gAdmittingDoctorCode;
QString gChartPatientAddress;
QString gPatientMembership;
QString gPatientAdmType;
QString gPatientPhilhealth;
bool gMessageYes = false;

// One reload flag per chart tab, twelve in all; every one of them must also appear in the list in
// setAllChartReloadFlags.
bool gLoadVitalSignsTab = false;
bool gLoadXrayTab = false;
bool gLoadUltrasoundTab = false;
bool gLoadCTTab = false;
bool gLoadClinicalSummaryTab = false;
bool gLoadLabTab = false;
bool gLoadHeartTab = false;
bool gLoadRehabTab = false;
bool gLoadNuclearTab = false;
bool gLoadPulmonaryTab = false;
bool gLoadScheduleTab = false;
bool gLoadNeurologyTab = false;

// Who last validated an action, their remarks, and the supervisor and employee last picked; all of
// these are cleared by resetGlobals.
QString gValidatedUserId;
QString gValidatedUserName;
QString gValidationRemarks;
QString gSupervisorId;
QString gPickedEmployeeId;
QString gPickedEmployeeName;

// A flag left out of this list would keep its old value both when all tabs are asked to reload and
// when resetGlobals clears them.
void setAllChartReloadFlags(bool on)
{
    for (bool *f : {&gLoadVitalSignsTab, &gLoadXrayTab, &gLoadUltrasoundTab, &gLoadCTTab, &gLoadClinicalSummaryTab,
                    &gLoadLabTab, &gLoadHeartTab, &gLoadRehabTab, &gLoadNuclearTab, &gLoadPulmonaryTab,
                    &gLoadScheduleTab, &gLoadNeurologyTab})
        *f = on;
}

// The hospital settings; resetGlobals does not clear them itself but calls resetHospitalSettings
// for them.
QString gCompany;
QString gAddress1;
bool gByGeneric = false;
QString gMTSServerName;
bool gIsNursePrint = false;
QString gPhoneNum;
QString gClientName;
bool gIsLBDirectCharging = false;
bool gIsXRDirectCharging = false;
bool gIsUSDirectCharging = false;
bool gIsCTDirectCharging = false;
bool gIsHSDirectCharging = false;
bool gIsShowAmount = false;
bool gIsPrintChargeSlip = false;
bool gIsCutoffClearance = false;
QDateTime gCutoffClearanceTime;
bool gIsValidateRoomTransfer = false;
bool gIsAllowRoomTransferWithPendingRequest = false;
bool gIsAllowNICUPostChargesIfCashBasis = false;
bool gIsAllowSupervisorCodeForCancellationOfCharges = false;
bool gIsAllowPostReturnMedicinesInNursery = false;
bool gIsAllowClinicalAssessmentWithoutValidation = false;
bool gIsAllowEntryOfReasonForCancellation = false;
bool gIsAllowByPassClinicalDepartmentCashBasis = false;
qint16 gPSIOxygenComputationType = 0;
bool gIsAllowOpenCloseTank = false;
bool gIsStat = false;
double gCashStatRate = 0;
double gChargeStatRate = 0;
bool gAllowZeroOnHand = false;
bool gIsListCost = false;
bool gIsCompanyPrice = false;
bool gIsAllowEditAmount = false;
bool gAllowViewLabVerifiedResult = false;
bool gIsClearFinalDiag = false;
bool gRequireRadioReason = false;
bool gUseICDNurseDischarge = false;
bool gRequireNurseMedicalFee = false;
bool gIsAllowBillingCheckListEntry = false;
bool gMultipleDxNurseCaseRate = false;
bool gRequireCaseRateTag = false;
bool gEnableSaveButtonDischargeOrder = false;
bool gHighAlert = false;
bool gIsAutoSavingOfDischargeOrderDateTime = false;
bool gIsAllowNurseToDischarge = false;

bool gNICUNoPreprinted = false;
bool gValidateUnusedMedClearance = false;
bool gIsAllowNewBornEntry = false;
bool gShowPrecautions = false;
bool gDOrderCaseRate = false;
bool gAdmMedsAdvQty = false;
bool gNoRoomTransfer = false;
bool gNoRequestingAfterFinalNotice = false;
bool gPrintPHCSRequest = false;
bool gAppendDrugDescCharge = false;
qint16 gAssessmentMaxItems = 0;
bool gNurseResultDispositionOnly = false;
bool gPHICOneDay = false;
bool gAutoBillingDate = false;
bool gEditVSByAuthor = false;
bool gVSAllowINC = false;
bool gAllowEditDeleteVitalSigns = false;

void resetHospitalSettings(); // HospitalSettings.cpp: every setting back to its start-up value

// Clears this file's own state first, then each other topic's state through that topic's own
// reset.
void resetGlobals()
{
    gLoggedIn = false;
    gStationCode.clear();
    gStationName.clear();
    gOfferIncomeExport = false;
    gGenieLoaded = false;
    gServerDate = QDateTime();
    // Every QString of patient, chart and validation state is listed here; the station strings are
    // cleared just above. A new string global that is missing from this list survives a reset.
    for (QString *t : {&gCurrentHospNum, &gCurrentIdNum, &gPatientName, &gPatientAddress, &gRoomClass, &gRoomId, &gRoomRate,
                       &gAccountNumber, &gAccountCompany, &gPatientType, &gValidatedUserId, &gValidatedUserName,
                       &gValidationRemarks, &gSupervisorId, &gPickedEmployeeId, &gPickedEmployeeName, &gExamRateClass,
                       &gAttendingDoctorCode, &gAttendingDoctor2Code, &gAdmittingDoctorCode, &gChartPatientAddress,
                       &gPatientMembership, &gPatientAdmType, &gPatientPhilhealth})
        t->clear();
    // The chained assignment sets both row numbers to 0.
    gSelectedRow = gListRow = 0;
    // A default QDateTime is null, so both admission dates read as unset.
    gAdmissionDate = gDischargeDate = QDateTime();
    setAllChartReloadFlags(false);
    gMessageYes = false;
    // The other topics are reset after this file's own fields; the parameters object is replaced
    // whole with a freshly constructed one.
    resetHospitalSettings();
    gParameters() = clsParameters();
    resetReportGlobals();
    resetCurrentChart();
}
