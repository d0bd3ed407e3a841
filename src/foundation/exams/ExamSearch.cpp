/*
 * Maps a department code to one listing of the shared code search component, and to a reader that
 * turns the record the component filled into a FoundExam. SearchExam picks the department's own
 * line and falls back to the catch-all last line; SearchService always uses the catch-all. For the
 * catch-all, the department code is written into the component's OtherSectionID before the search
 * runs. The component must be started before any search, or the search throws.
 */
#include "foundation/exams/ExamSearch.h"
#include "foundation/state/Components.h"

#include <stdexcept>

namespace exams {

namespace {

// One line of the department table: its listing and where its record is read from.
struct Department {
    // A nullptr code marks the catch-all line. departmentOf matches it for any code, so it must
    // stay last in the table.
    const char *code; // nullptr: every other department
    int listing;
    FoundExam (*read)(const components::clsCodeSearch &);
};

// fixRate starts empty; only the HS and catch-all readers fill it.
template <class Entry>
FoundExam found(const Entry &e, const QString &name, const QString &section = {})
{
    return {e.ResultCode, name, section, e, std::nullopt};
}

const Department kDepartments[] = {
    {"XR", 29, [](const components::clsCodeSearch &s) { return found(s.XrayExamRecord, s.XrayExamRecord.XrayExam); }},
    {"LB", 18,
     [](const components::clsCodeSearch &s) { return found(s.LabExamRecord, s.LabExamRecord.LabExam, s.LabExamRecord.LabSectionID); }},
    {"US", 27, [](const components::clsCodeSearch &s) { return found(s.UltrasoundRecord, s.UltrasoundRecord.UltraExam); }},
    {"HS", 17,
     [](const components::clsCodeSearch &s) {
         FoundExam e = found(s.HSExamRecord, s.HSExamRecord.HSExam);
         e.fixRate = s.HSExamRecord.FixRate;
         return e;
     }},
    {"PT", 23, [](const components::clsCodeSearch &s) { return found(s.PTExamRecord, s.PTExamRecord.PTExam); }},
    {"PA", 25, [](const components::clsCodeSearch &s) { return found(s.RTSExamRecord, s.RTSExamRecord.RTSExam); }},
    {"NU", 20, [](const components::clsCodeSearch &s) { return found(s.NuclearExamRecord, s.NuclearExamRecord.NuclearExam); }},
    {"CT", 14, [](const components::clsCodeSearch &s) { return found(s.CTExamRecord, s.CTExamRecord.CTExam); }},
    {nullptr, 21,
     [](const components::clsCodeSearch &s) {
         FoundExam e = found(s.OtherRevenueRecord, s.OtherRevenueRecord.OtherRevenue);
         e.fixRate = s.OtherRevenueRecord.FixRate;
         return e;
     }},
};

const Department &departmentOf(const QString &code)
{
    // The first line whose code equals the department wins. The catch-all stops the scan, so a
    // named line placed after it could never match.
    for (const Department &d : kDepartments)
        if (!d.code || code == QLatin1String(d.code))
            return d;
    return kDepartments[std::size(kDepartments) - 1];
}

std::optional<FoundExam> search(const Department &d, const QString &department, const QString &text)
{
    components::clsCodeSearch *s = CodeSearch();
    // With no component running, the search throws rather than returning nothing.
    if (!s)
        throw std::runtime_error("The code search component is not started.");
    // Only the catch-all listing is told which department to search, through the shared
    // component's OtherSectionID.
    if (!d.code)
        s->OtherSectionID = department;
    // When the search fails, nothing is returned. The reader runs only after a hit, on the record
    // the component has just filled.
    if (!s->SearchListing(text, d.listing))
        return std::nullopt;
    return d.read(*s);
}

} // namespace

std::optional<FoundExam> SearchExam(const QString &department, const QString &text)
{
    return search(departmentOf(department), department, text);
}

std::optional<FoundExam> SearchService(const QString &department, const QString &text)
{
    // Always the catch-all listing, even for a department with its own line; "LB", for example, is
    // searched here as a service.
    return search(kDepartments[std::size(kDepartments) - 1], department, text);
}

bool HasExamListing(const QString &department)
{
    // True for the eight named departments, and false for any other code.
    return departmentOf(department).code != nullptr;
}

} // namespace exams
