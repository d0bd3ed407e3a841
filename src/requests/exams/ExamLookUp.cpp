/*
 * Derives the pricing inputs of one exam from the chart's admission in gCurrentChart and from the
 * global parameters. RateLetter picks where the rate class comes from, HMOPrice decides whether an
 * HMO price replaces the normal one, and MaxQuantity caps one order's quantity by department.
 */
#include "requests/exams/ExamLookUp.h"
#include "foundation/Globals.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"

#include <stdexcept>

namespace exams {

namespace {

// The departments priced by the patient's rate class; the others by the room's class.
bool byPatientRateClass(const QString &department)
{
    // This is an exact, case-sensitive match. "CT" goes by the patient's class, while "ct" or "LB"
    // goes by the room's.
    for (const char *code : {"HS", "PT", "PA", "NU", "CT"})
        if (department == QLatin1String(code))
            return true;
    return false;
}

} // namespace

QString RateLetter(const QString &department)
{
    if (!byPatientRateClass(department))
        return gCurrentChart.rateClass.trimmed();
    return GetPatientRateClass(gCurrentChart.admission.idNum, gCurrentChart.patientType(), gCurrentChart.room);
}

std::optional<db::Money> HMOPrice(const QString &department, const QString &code, const components::ExamRates &rates)
{
    // Both the global switch and the patient's HMO status are required. If either is off the
    // result is empty, and the caller keeps its normal price.
    if (!gParameters().EnableHMORate() || !IsHMOPatient(gCurrentChart.admission.idNum))
        return std::nullopt;
    if (gParameters().HMORateByRoomClass())
        return GetHMORate(gCurrentChart.admission.idNum, gCurrentChart.room, department, code);
    return rates.RateH;
}

double MaxQuantity(const QString &department, const QString &code)
{
    const QString dept = department.trimmed();
    if (dept == QLatin1String("LB"))
        return GetLabExamMaxQty(code);
    if (dept == QLatin1String("XR"))
        return GetXrayExamMaxQty(code);
    if (dept == QLatin1String("US"))
        return GetUltrasoundExamMaxQty(code);
    // Any other department, CT for example, allows only one per order.
    return 1;
}

} // namespace exams
