#include "foundation/settings/HospitalSettings.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <variant>

namespace {

using Target = std::variant<bool *, qint16 *, double *, QDateTime *, QString *>;

struct Setting {
    const char *column;
    Target target;
    bool reset; // set to False / 0 at the start of every load
};

const Setting kHospitalInfo[] = {
    {"Company", &gCompany, false},
    {"Address1", &gAddress1, false},
    {"Bygeneric", &gByGeneric, false},
    {"MTSServerName", &gMTSServerName, false},
    {"IsNursePrint", &gIsNursePrint, true},
    {"PhoneNum", &gPhoneNum, false},
    {"ClientName", &gClientName, false},
    {"IsLBDirectCharging", &gIsLBDirectCharging, true},
    {"IsXRDirectCharging", &gIsXRDirectCharging, true},
    {"IsUSDirectCharging", &gIsUSDirectCharging, true},
    {"IsCTDirectCharging", &gIsCTDirectCharging, true},
    {"IsHSDirectCharging", &gIsHSDirectCharging, true},
    {"IsShowAmount", &gIsShowAmount, true},
    {"IsPrintChargeSlip", &gIsPrintChargeSlip, true},
    {"IsCutoffClearance", &gIsCutoffClearance, true},
    {"CutoffClearanceTime", &gCutoffClearanceTime, false},
    {"IsValidateRoomTransfer", &gIsValidateRoomTransfer, true},
    {"IsAllowRoomTransferWithPendingRequest", &gIsAllowRoomTransferWithPendingRequest, true},
    {"ISAllowNICUPostChargesIfCashBasis", &gIsAllowNICUPostChargesIfCashBasis, true},
    {"IsAllowSupervisorCodeForCancellationOfCharges", &gIsAllowSupervisorCodeForCancellationOfCharges, true},
    {"IsAllowPostReturnMedicinesInNursery", &gIsAllowPostReturnMedicinesInNursery, true},
    {"IsAllowClinicalAssessmentWithoutValidation", &gIsAllowClinicalAssessmentWithoutValidation, true},
    {"IsAllowEntryOfReasonForCancellation", &gIsAllowEntryOfReasonForCancellation, true},
    {"IsAllowByPassClinicalDepartmentCashBasis", &gIsAllowByPassClinicalDepartmentCashBasis, true},
    {"PSIOxygenComputationType", &gPSIOxygenComputationType, true},
    {"isallowopenclosetank", &gIsAllowOpenCloseTank, true},
    {"isstat", &gIsStat, true},
    {"CashStatRate", &gCashStatRate, false},
    {"chargeStatRate", &gChargeStatRate, false},
    {"AllowZeroOnHand", &gAllowZeroOnHand, true},
    {"islistcost", &gIsListCost, true},
    {"isCompanyPrice", &gIsCompanyPrice, true},
    {"isAllowEditAmount", &gIsAllowEditAmount, true},
    {"AllowViewLabVerifiedResult", &gAllowViewLabVerifiedResult, true},
    {"isClearFinalDiag", &gIsClearFinalDiag, true},
    {"blnRequireRadioReason", &gRequireRadioReason, true},
    {"UseICDNurseDischarge", &gUseICDNurseDischarge, true},
    {"RequireNurseMedicalFee", &gRequireNurseMedicalFee, true},
    {"IsAllowBillingCheckListEntry", &gIsAllowBillingCheckListEntry, true},
    {"MultipleDxNurseCaseRate", &gMultipleDxNurseCaseRate, true},
    {"RequireCaseRateTag", &gRequireCaseRateTag, true},
    {"EnableSaveButtonDischargeOrder", &gEnableSaveButtonDischargeOrder, true},
    {"HighAlert", &gHighAlert, true},
    {"IsAutoSavingOfDischargeOrderDateTime", &gIsAutoSavingOfDischargeOrderDateTime, true},
    {"IsAllowNurseToDischarge", &gIsAllowNurseToDischarge, true},
};

const Setting kNursingSettings[] = {
    {"NICUNoPreprinted", &gNICUNoPreprinted, true},
    {"ValidateUnusedMedClearance", &gValidateUnusedMedClearance, true},
    {"isAllowNewBornEntry", &gIsAllowNewBornEntry, true},
    {"ShowPrecautions", &gShowPrecautions, true},
    {"DOrderCaseRate", &gDOrderCaseRate, true},
    {"AdmMedsAdvQty", &gAdmMedsAdvQty, true},
    {"NoRoomTransfer", &gNoRoomTransfer, true},
    {"NoRequestingAfterFinalNotice", &gNoRequestingAfterFinalNotice, true},
    {"PrintPHCSRequest", &gPrintPHCSRequest, true},
    {"AppendDrugDescCharge", &gAppendDrugDescCharge, true},
    {"AssessmentMaxItems", &gAssessmentMaxItems, true},
    {"NurseResultDispositionOnly", &gNurseResultDispositionOnly, true},
    {"PHICOneDay", &gPHICOneDay, true},
    {"AutoBillingDate", &gAutoBillingDate, true},
    {"EditVSByAuthor", &gEditVSByAuthor, true},
    {"VSAllowINC", &gVSAllowINC, true},
    {"AllowEditDeleteVitalSigns", &gAllowEditDeleteVitalSigns, true},
};

template <size_t N> void resetFlags(const Setting (&table)[N])
{
    for (const Setting &s : table) {
        if (!s.reset)
            continue;
        std::visit([](auto *p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qint16>) *p = T{};
        }, s.target);
    }
}

// One column into its setting; a Null or an unconvertible value leaves the setting alone.
void apply(const db::Recordset &rs, const Setting &s)
{
    if (!rs.hasField(QLatin1String(s.column)))
        return;
    const db::Field f = rs[QLatin1String(s.column)];
    if (f.isNull())
        return;
    try {
        std::visit([&f](auto *p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, bool>) *p = f.toBool();
            else if constexpr (std::is_same_v<T, qint16>) *p = f.toInt16();
            else if constexpr (std::is_same_v<T, double>) *p = f.toDouble();
            else if constexpr (std::is_same_v<T, QDateTime>) *p = f.toDateTime();
            else *p = f.text();
        }, s.target);
    } catch (const db::DbError &) {
    }
}

template <size_t N> void loadFirstRow(db::Recordset &rs, const Setting (&table)[N])
{
    if (rs.IsEOF())
        return;
    for (const Setting &s : table)
        apply(rs, s);
}

} // namespace

void resetHospitalSettings()
{
    resetFlags(kHospitalInfo);
    resetFlags(kNursingSettings);
    gCompany.clear();
    gAddress1.clear();
    gByGeneric = false;
    gMTSServerName.clear();
    gPhoneNum.clear();
    gClientName.clear();
    gCutoffClearanceTime = QDateTime();
    gCashStatRate = 0;
    gChargeStatRate = 0;
}

bool LoadHospitalSettings(db::Connection &c, QString *error)
{
    db::Recordset info, ward;
    try {
        info = c.Query(QStringLiteral("SELECT * FROM PATIENT_DATA.tbHospitalInfo ORDER BY HospitalInfoID LIMIT 1"));
        ward = c.Query(QStringLiteral("SELECT * FROM STATION.tbNursing_Settings ORDER BY SettingsID LIMIT 1"));
    } catch (const db::DbError &e) {
        if (error)
            *error = e.description();
        return false;
    }
    resetFlags(kHospitalInfo);
    resetFlags(kNursingSettings);
    loadFirstRow(info, kHospitalInfo);
    loadFirstRow(ward, kNursingSettings);
    try {
        gParameters().LoadParameters(c);
    } catch (const db::DbError &e) {
        if (error)
            *error = e.description();
        return false;
    }
    return true;
}
