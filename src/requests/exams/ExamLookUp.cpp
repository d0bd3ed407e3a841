#include "requests/exams/ExamLookUp.h"
#include "foundation/Globals.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/CurrentChart.h"

#include <stdexcept>

namespace exams {

namespace {

enum class RateSource { RoomClass, PatientRateClass };

// One line of the department table: its listing and where its record is read from.
struct Department {
    const char *code; // nullptr: every other department
    int listing;
    RateSource rate;
    FoundExam (*read)(const components::clsCodeSearch &);
};

template <class Entry>
FoundExam found(const Entry &e, const QString &name, const QString &section = {})
{
    return {e.ResultCode, name, section, e};
}

const Department kDepartments[] = {
    {"XR", 29, RateSource::RoomClass, [](const components::clsCodeSearch &s) { return found(s.XrayExamRecord, s.XrayExamRecord.XrayExam); }},
    {"LB", 18, RateSource::RoomClass,
     [](const components::clsCodeSearch &s) { return found(s.LabExamRecord, s.LabExamRecord.LabExam, s.LabExamRecord.LabSectionID); }},
    {"US", 27, RateSource::RoomClass, [](const components::clsCodeSearch &s) { return found(s.UltrasoundRecord, s.UltrasoundRecord.UltraExam); }},
    {"HS", 17, RateSource::PatientRateClass, [](const components::clsCodeSearch &s) { return found(s.HSExamRecord, s.HSExamRecord.HSExam); }},
    {"PT", 23, RateSource::PatientRateClass, [](const components::clsCodeSearch &s) { return found(s.PTExamRecord, s.PTExamRecord.PTExam); }},
    {"PA", 25, RateSource::PatientRateClass, [](const components::clsCodeSearch &s) { return found(s.RTSExamRecord, s.RTSExamRecord.RTSExam); }},
    {"NU", 20, RateSource::PatientRateClass,
     [](const components::clsCodeSearch &s) { return found(s.NuclearExamRecord, s.NuclearExamRecord.NuclearExam); }},
    {"CT", 14, RateSource::PatientRateClass, [](const components::clsCodeSearch &s) { return found(s.CTExamRecord, s.CTExamRecord.CTExam); }},
    {nullptr, 21, RateSource::RoomClass,
     [](const components::clsCodeSearch &s) { return found(s.OtherRevenueRecord, s.OtherRevenueRecord.OtherRevenue); }},
};

const Department &departmentOf(const QString &code)
{
    for (const Department &d : kDepartments)
        if (!d.code || code == QLatin1String(d.code))
            return d;
    return kDepartments[std::size(kDepartments) - 1];
}

} // namespace

std::optional<FoundExam> SearchExam(const QString &department, const QString &text)
{
    components::clsCodeSearch *search = CodeSearch();
    if (!search)
        throw std::runtime_error("The code search component is not started.");
    const Department &d = departmentOf(department);
    if (!d.code)
        search->OtherSectionID = department;
    if (!search->SearchListing(text, d.listing))
        return std::nullopt;
    return d.read(*search);
}

QString RateLetter(const QString &department)
{
    if (departmentOf(department).rate == RateSource::RoomClass)
        return gRoomClass.trimmed();
    return GetPatientRateClass(gCurrentChart.idNum, gPatientType, gCurrentChart.room);
}

std::optional<db::Money> HMOPrice(const QString &department, const QString &code, const components::ExamRates &rates)
{
    if (!gParameters().EnableHMORate() || !IsHMOPatient(gCurrentChart.idNum))
        return std::nullopt;
    if (gParameters().HMORateByRoomClass())
        return db::Money::fromDouble(GetHMORate(gCurrentChart.idNum, gCurrentChart.room, department, code));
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
    return 1;
}

} // namespace exams
