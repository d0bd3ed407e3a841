#pragma once
// Hospital and ward settings, one line per key. Written by LoadHospitalSettings
// (settings/HospitalSettings) at start-up; the program settings' NoChargesAfterDOrder also
// turns gNoRequestingAfterFinalNotice on (settings/Parameters).
//
//   X(column, global, type, reset-on-load)
// A setting with reset-on-load falls back to False / 0 at the start of every load, so a
// Null column leaves it off; the others keep their last loaded value. A percentage that prices
// a line is exact, in Money's hundredths (30 % is 30.00). Every setting starts
// (and resets between tests) as the type's empty value.
#include "platform/db/values/Money.h"

#include <QDateTime>
#include <QString>

// PATIENT_DATA.tbHospitalInfo
#define NURSERY_HOSPITAL_INFO(X) \
    X("Company", gCompany, QString, false) \
    X("Address1", gAddress1, QString, false) \
    X("Bygeneric", gByGeneric, bool, false) \
    X("MTSServerName", gMTSServerName, QString, false) \
    X("IsNursePrint", gIsNursePrint, bool, true) \
    X("PhoneNum", gPhoneNum, QString, false) \
    X("ClientName", gClientName, QString, false) \
    X("IsLBDirectCharging", gIsLBDirectCharging, bool, true) \
    X("IsXRDirectCharging", gIsXRDirectCharging, bool, true) \
    X("IsUSDirectCharging", gIsUSDirectCharging, bool, true) \
    X("IsCTDirectCharging", gIsCTDirectCharging, bool, true) \
    X("IsHSDirectCharging", gIsHSDirectCharging, bool, true) \
    X("IsShowAmount", gIsShowAmount, bool, true) \
    X("IsPrintChargeSlip", gIsPrintChargeSlip, bool, true) \
    X("IsCutoffClearance", gIsCutoffClearance, bool, true) \
    X("CutoffClearanceTime", gCutoffClearanceTime, QDateTime, false) \
    X("IsValidateRoomTransfer", gIsValidateRoomTransfer, bool, true) \
    X("IsAllowRoomTransferWithPendingRequest", gIsAllowRoomTransferWithPendingRequest, bool, true) \
    X("ISAllowNICUPostChargesIfCashBasis", gIsAllowNICUPostChargesIfCashBasis, bool, true) \
    X("IsAllowSupervisorCodeForCancellationOfCharges", gIsAllowSupervisorCodeForCancellationOfCharges, bool, true) \
    X("IsAllowPostReturnMedicinesInNursery", gIsAllowPostReturnMedicinesInNursery, bool, true) \
    X("IsAllowClinicalAssessmentWithoutValidation", gIsAllowClinicalAssessmentWithoutValidation, bool, true) \
    X("IsAllowEntryOfReasonForCancellation", gIsAllowEntryOfReasonForCancellation, bool, true) \
    X("IsAllowByPassClinicalDepartmentCashBasis", gIsAllowByPassClinicalDepartmentCashBasis, bool, true) \
    X("PSIOxygenComputationType", gPSIOxygenComputationType, qint16, true) \
    X("isallowopenclosetank", gIsAllowOpenCloseTank, bool, true) \
    X("isstat", gIsStat, bool, true) \
    X("CashStatRate", gCashStatRate, db::Money, false) \
    X("chargeStatRate", gChargeStatRate, db::Money, false) \
    X("AllowZeroOnHand", gAllowZeroOnHand, bool, true) \
    X("islistcost", gIsListCost, bool, true) \
    X("isCompanyPrice", gIsCompanyPrice, bool, true) \
    X("isAllowEditAmount", gIsAllowEditAmount, bool, true) \
    X("AllowViewLabVerifiedResult", gAllowViewLabVerifiedResult, bool, true) \
    X("isClearFinalDiag", gIsClearFinalDiag, bool, true) \
    X("blnRequireRadioReason", gRequireRadioReason, bool, true) \
    X("UseICDNurseDischarge", gUseICDNurseDischarge, bool, true) \
    X("RequireNurseMedicalFee", gRequireNurseMedicalFee, bool, true) \
    X("IsAllowBillingCheckListEntry", gIsAllowBillingCheckListEntry, bool, true) \
    X("MultipleDxNurseCaseRate", gMultipleDxNurseCaseRate, bool, true) \
    X("RequireCaseRateTag", gRequireCaseRateTag, bool, true) \
    X("EnableSaveButtonDischargeOrder", gEnableSaveButtonDischargeOrder, bool, true) \
    X("HighAlert", gHighAlert, bool, true) \
    X("IsAutoSavingOfDischargeOrderDateTime", gIsAutoSavingOfDischargeOrderDateTime, bool, true) \
    X("IsAllowNurseToDischarge", gIsAllowNurseToDischarge, bool, true)

// STATION.tbNursing_Settings
#define NURSERY_NURSING_SETTINGS(X) \
    X("NICUNoPreprinted", gNICUNoPreprinted, bool, true) \
    X("ValidateUnusedMedClearance", gValidateUnusedMedClearance, bool, true) \
    X("isAllowNewBornEntry", gIsAllowNewBornEntry, bool, true) \
    X("ShowPrecautions", gShowPrecautions, bool, true) \
    X("DOrderCaseRate", gDOrderCaseRate, bool, true) \
    X("AdmMedsAdvQty", gAdmMedsAdvQty, bool, true) \
    X("NoRoomTransfer", gNoRoomTransfer, bool, true) \
    X("NoRequestingAfterFinalNotice", gNoRequestingAfterFinalNotice, bool, true) \
    X("PrintPHCSRequest", gPrintPHCSRequest, bool, true) \
    X("AppendDrugDescCharge", gAppendDrugDescCharge, bool, true) \
    X("AssessmentMaxItems", gAssessmentMaxItems, qint16, true) \
    X("NurseResultDispositionOnly", gNurseResultDispositionOnly, bool, true) \
    X("PHICOneDay", gPHICOneDay, bool, true) \
    X("AutoBillingDate", gAutoBillingDate, bool, true) \
    X("EditVSByAuthor", gEditVSByAuthor, bool, true) \
    X("VSAllowINC", gVSAllowINC, bool, true) \
    X("AllowEditDeleteVitalSigns", gAllowEditDeleteVitalSigns, bool, true)

#define NURSERY_SETTING_EXTERN(column, global, type, reset) extern type global;
NURSERY_HOSPITAL_INFO(NURSERY_SETTING_EXTERN)
NURSERY_NURSING_SETTINGS(NURSERY_SETTING_EXTERN)
#undef NURSERY_SETTING_EXTERN

// Every setting back to its start-up value.
void resetHospitalSettings();
// The reset-on-load settings back to False / 0, as each load begins.
void resetSettingsForLoad();
