/*
 * Maps a client name to its ClientRules by looking the name up in kRows, a fixed table of the
 * clients that differ from the defaults. Each row uses designated initializers, so any field it
 * does not name keeps the default from ClientRules. clientRulesOf looks up the name as given, then
 * the trimmed name, and takes four fields from the trimmed lookup. clientRules applies this to
 * gClientName.
 */
#include "foundation/state/ClientRules.h"
#include "foundation/state/Settings.h"

#include <utility>

namespace {

// The defaults are station "NIC" and department "NICU", so QAV and ZOR swap the station with
// kNicu, while KY and OMRA swap the department with kNic.
const QString kNicu = QStringLiteral("NICU"), kNic = QStringLiteral("NIC");

// One row per client that differs from the defaults.
const std::pair<QLatin1String, ClientRules> kRows[] = {
    {QLatin1String("BREXO"), {.showsNewbornClinicalMenus = true}},
    {QLatin1String("DRUMEL"), {.obstetricianIsPediaResident = true, .doctorsShowDates = true, .doctorsWithReferringRows = true}},
    {QLatin1String("KORB"), {.examOrdersNeedAdmittingDiagnosis = true, .printsRenalHeartForm = true}},
    {QLatin1String("KY"), {.signInDepartment = kNic, .showsDrugConsumption = true}},
    {QLatin1String("LUF"), {.pollsCommunication = true, .offersIncomeExport = true, .previewsTaggedResults = true}},
    {QLatin1String("OMRA"), {.signInDepartment = kNic}},
    {QLatin1String("PARD"), {.doctorsShowDates = true, .doctorsAsReferrals = true, .showsCdfButton = true, .caseRateProcedureInRuv = true}},
    {QLatin1String("QAV"), {.stationCode = kNicu, .drugSheetRemarks = true}},
    {QLatin1String("RUDA"), {.chargesByMarvoleRateClass = true}},
    {QLatin1String("TELVI"), {.locksAdmissionDiagnosis = true}},
    {QLatin1String("TIB"), {.showsLogbookAndPackages = true, .remarksAskDoctorAndReader = true}},
    {QLatin1String("TOLV"), {.skipsListCostMarkup = true}},
    {QLatin1String("VANDRO"), {.pricesExamsByDepartment = true}},
    {QLatin1String("VOLTA"), {.showsPriceList = true, .pharmacyAtOutPatientPrice = true, .guardsPackageRevokes = true}},
    {QLatin1String("WEP"),
     {.opensHomeCarePlanAlways = true, .radiologyNeedsReason = true, .caseRateWithFees = true, .savesSentCaseRateOrder = true,
      .caseRateSendSaves = true, .dischargesInNursery = true}},
    {QLatin1String("WEX"), {.readsTankOfAnyItem = true}},
    {QLatin1String("ZOR"),
     {.stationCode = kNicu, .watchesDischarges = true, .measuresInKilograms = true, .fluidShiftsFromSix = true,
      .restrictsItemsForCashBasis = true, .cashBasisWarnsOnly = true, .roomClassFromInventorySwitch = true,
      .womenCentreIsObUltrasound = true, .listsDischargeSheets = true}},
};

// Uses an exact, case-sensitive compare, and the first matching row wins; an unmatched name gets a
// reference to a static default set, so "zor" gets the defaults.
const ClientRules &rowOf(const QString &name)
{
    static const ClientRules defaults;
    for (const auto &[client, rules] : kRows)
        if (name == client)
            return rules;
    return defaults;
}

} // namespace

ClientRules clientRulesOf(const QString &clientName)
{
    // Worked example with "ZOR ": the lookup as given finds no row, so stationCode stays "NIC".
    // The trimmed lookup matches ZOR, so listsDischargeSheets comes out true.
    ClientRules r = rowOf(clientName);
    const ClientRules &trimmed = rowOf(clientName.trimmed());
    r.listsDischargeSheets = trimmed.listsDischargeSheets;
    r.drugSheetRemarks = trimmed.drugSheetRemarks;
    r.readsTankOfAnyItem = trimmed.readsTankOfAnyItem;
    r.dischargesInNursery = trimmed.dischargesInNursery;
    return r;
}

ClientRules clientRules()
{
    // Reads gClientName on every call, so a name loaded later is picked up; the result is a copy.
    return clientRulesOf(gClientName);
}
