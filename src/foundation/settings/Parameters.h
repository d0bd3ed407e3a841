/*
 * Declares the program parameters from one X-macro list, NURSERY_PARAMETERS, whose rows give
 * property name, setup key, kind and default. The list is expanded into the Id enum, into
 * definitions() and into one typed getter per property. Because all three expansions walk the same
 * rows, a new row adds an Id, a definition and a getter at matching positions. ParameterKind picks
 * both the getter's return type, through ParameterType, and how LoadParameters reads the stored
 * text.
 */
#pragma once
#include <QString>
#include <QVariant>
#include <array>

namespace db { class Connection; }

// The site's program settings: key/value rows of STATION.tbNurseSetup (status '1').
// One table drives the keys, kinds, defaults and the read-only properties.
//   X(Property, "Key", Kind, default)
#define NURSERY_PARAMETERS(X) \
    X(ShowStocksMonitoring, "NICUShowStocksMonitoring", OnAt1, false) \
    X(UseBFileFixRate, "NICUseBFileFixRate", OnAt1, false) \
    X(BirCSlipFormat, "BirCSlipFormat", Text, "") \
    X(FifteenCSlipFormat, "FifteenCSlipFormat", OnAt1, false) \
    X(NewCSlipFormat, "CSlipFormat", Text, "") \
    X(DiastolicMin, "DiastolicMin", Int16, 0) \
    X(SystolicMax, "SystolicMax", Int16, 300) \
    X(AskForHAMADetails, "AskForHAMADetails", OnAt1, false) \
    X(RequireCF4Start, "CF4RequireStart", Text, "") \
    X(AskForReasonTransfer, "AskForReasonTransfer", OnAt1, false) \
    X(NoPNFByPass, "NoPNFByPass", OnAt1, false) \
    X(CheckPNF, "CheckPNF", OnAt1, false) \
    X(TestServer, "TestServerIP", Text, "") \
    X(LiveServer, "LiveServerIP", Text, "") \
    X(HideServerIP, "HideServerIP", OnAt1, false) \
    X(PipeOXNoInitialCharge, "PipeOXNoInitialCharge", OnAt1, false) \
    X(MaxRespiratoryRate, "MaxRespiratoryRate", Int16, 200) \
    X(HideExtraMeal, "NICUHideExtraMeal", OnAt1, false) \
    X(DcrOrderValidateCF4, "DcrOrderValidateCF4", OnAt1, false) \
    X(NursePrintCF4, "NICUPrintCF4", OnAt1, false) \
    X(Has3rd4thDxFields, "NurseHas3rd4thDxFields", OnAt1, false) \
    X(LabTabularSelection, "LabTabularSelection", OnAt1, false) \
    X(ShowCF4, "NICUShowCF4", OnAt1, false) \
    X(HistoricalUseLabFormat, "HistoricalUseLabFormat", OnAt1, false) \
    X(AssessmentRemarksPerColumn, "NICUAssessmentRemarksPerColumn", OnAt1, false) \
    X(ReqNewBornLength, "NICUReqNewBornLength", OffAt0, true) \
    X(ReqNewBornWeight, "NICUReqNewBornWeight", OffAt0, true) \
    X(ReqRoomNewBornEntry, "NICUReqRoomNewBornEntry", OnAt1, false) \
    X(ReqAbdCircum, "NICUReqAbdCircum", OffAt0, true) \
    X(ReqChestCircum, "NICUReqChestCircum", OffAt0, true) \
    X(ReqHeadCircum, "NICUReqHeadCircum", OffAt0, true) \
    X(PortableAmount, "RadioPortableAmount", Int32, 100) \
    X(OXTankItemCode, "NICUOXTankItemCode", Text, "") \
    X(HideCSPHRequestAmt, "NurseHideCSPHRequestAmt", OnAt1, false) \
    X(DontAllowINCPackage, "NICUDontAllowINCPackage", OnAt1, false) \
    X(HMORateByRoomClass, "NICUHMORateByRoomClass", OnAt1, false) \
    X(EnableHMORate, "EnableNICUHMORate", OnAt1, false) \
    X(NoChargesAfterDOrder, "NoChargesAfterDOrder", OnAt1, false) \
    X(ChkUnpaidAssessDOrder, "ChkUnpaidAssessDOrder", OnAt1, false) \
    X(ClinAssessRequireDx, "ClinAssessRequireDx", OnAt1, false) \
    X(DontRequireVSTemp, "NICUDontRequireVSTemp", OnAt1, false) \
    X(DontRequireVSBP, "NICUDontRequireVSBP", OnAt1, false) \
    X(HidePackageItemPrice, "HidePackageItemPrice", OnAt1, false) \
    X(DontMixPackages, "DontMixPackages", OnAt1, false) \
    X(OnlyShowPackageCSlip, "OnlyShowPackageCSlip", OnAt1, false) \
    X(NoDirectReturnSupplies, "NoDirectReturnSupplies", OnAt1, false) \
    X(DisableRoomTransferNotice, "DisableRoomTransferNotice", OnAt1, false) \
    X(NoPackageRevoke, "NoPackageRevoke", OnAt1, false) \
    X(NoPackageItemExclude, "NoPackageItemExclude", OnAt1, false) \
    X(GetMotherName, "NICUGetMotherName", OnAt1, false) \
    X(MultiCancel, "MultiCancel", OnAt1, false) \
    X(InventoryRoomClassRate, "InventoryRoomClassRate", OnAt1, false) \
    X(AllowPrintHCPDraft, "AllowPrintHCPDraft", OnAt1, false) \
    X(NewDischargeMedication, "NewDischargeMedication", OnAt1, false) \
    X(DisablePackageIfNotTagged, "DisablePackageIfNotTagged", OnAt1, false) \
    X(ShowNewFormatIncomeReport, "ShowNewFormatIncomeReport", OnAt1, false) \
    X(DisableAutoUCaseHBPS, "DisableAutoUCaseHBPS", OnAt1, false) \
    X(EnablePulmoResultPrint, "EnablePulmoResultPrint", OnAt1, false) \
    X(ShowReprintLab, "NICUShowReprintLab", OnAt1, false) \
    X(DisableLBCancellation, "DisableLBCancellation", OnAt1, false) \
    X(ClinicalAssessmentRateByAccomodation, "NICUClinicalAssessmentRateByAccomodation", OffAt0, true) \
    X(ClinicalAssessmentRate, "NICUClinicalAssessmentRate", Text, "A") \
    X(NRMealDoctors, "ShowNRMealDoctors", OnAt1, false) \
    X(EnableCashAssessmentForAll, "NICUEnableCashAssessmentForAll", OnAt1, false) \
    X(SupervisorEditAmountPostCharge, "NICUSupervisorEditAmountPostCharge", OnAt1, false) \
    X(ShowDosagePostMedicines, "NICUShowDosagePostMedicines", OnAt1, false) \
    X(HideNewEntryButton, "HideNewEntryButton", OnAt1, false) \
    X(NurseShowDosage, "NurseShowDosage", OnAt1, false) \
    X(NurseShowRoute, "NurseShowRoute", OnAt1, false) \
    X(NICUNewBornCondition, "NICUNewBornCondition", OnAt1, false) \
    X(ShowSchedExamReq, "ShowSchedExamReq", OnAt1, false)

// OnAt1 keys change only on an exact "1" and OffAt0 keys only on an exact "0"; both are read as
// bool. In the list, every OnAt1 default is false and every OffAt0 default is true.
enum class ParameterKind { OnAt1, OffAt0, Text, Int16, Int32 };
// The primary template serves both switch kinds as bool; the three specializations supply the
// other return types.
template <ParameterKind K> struct ParameterType { using type = bool; };
template <> struct ParameterType<ParameterKind::Text> { using type = QString; };
template <> struct ParameterType<ParameterKind::Int16> { using type = qint16; };
template <> struct ParameterType<ParameterKind::Int32> { using type = qint32; };

// Stores every parameter as a QVariant in m_values and hands each one out through its generated
// getter, typed by kind.
class clsParameters {
public:
    using Kind = ParameterKind;
    // Follows the order of the macro list, so each X_Id equals its row's index in definitions()
    // and in m_values, and Count is the number of rows.
    enum Id {
#define NURSERY_PARAM_ID(prop, key, kind, def) prop##_Id,
        NURSERY_PARAMETERS(NURSERY_PARAM_ID)
#undef NURSERY_PARAM_ID
        Count
    };
    // One row of the list: property is the stringized name and defaultValue is the fourth argument
    // wrapped in a QVariant; for example, SystolicMax holds the int 300.
    struct Definition {
        const char *property;
        const char *key;
        Kind kind;
        QVariant defaultValue;
    };
    // Built once, on first call; LoadParameters and keyIndex index it by position.
    static const std::array<Definition, Count> &definitions();

    // A fresh instance holds False, empty text and 0 until the first load.
    clsParameters();

    // Defaults, then every row of STATION.tbNurseSetup whose status is '1'. Keys are
    // compared exactly. A value that does not convert skips only its own key. When the
    // query fails nothing changes and the error reaches the caller.
    void LoadParameters(db::Connection &c);

// Expands, for example, to qint16 SystolicMax() const, which returns
// valueOf<ParameterKind::Int16>(SystolicMax_Id).
#define NURSERY_PARAM_GETTER(prop, key, kind, def) \
    ParameterType<ParameterKind::kind>::type prop() const { return valueOf<ParameterKind::kind>(prop##_Id); }
    NURSERY_PARAMETERS(NURSERY_PARAM_GETTER)
#undef NURSERY_PARAM_GETTER

    QVariant value(Id id) const { return m_values[size_t(id)]; }

private:
    // Int16 narrows through qint16, which holds every value the constructor, the defaults and
    // convertWhole store for that kind.
    template <Kind K> typename ParameterType<K>::type valueOf(Id id) const
    {
        if constexpr (K == Kind::OnAt1 || K == Kind::OffAt0) return m_values[size_t(id)].toBool();
        else if constexpr (K == Kind::Text) return m_values[size_t(id)].toString();
        else if constexpr (K == Kind::Int16) return qint16(m_values[size_t(id)].toInt());
        else return qint32(m_values[size_t(id)].toInt());
    }
    // One slot per Id, filled by the constructor, so each getter has a value from construction on.
    std::array<QVariant, Count> m_values;
};

// The one instance, read all over the system.
clsParameters &gParameters();
