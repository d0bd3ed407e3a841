#include "foundation/exams/DoctorLookUp.h"
#include "components/search/CodeSearch.h"
#include "foundation/state/Components.h"

#include <stdexcept>

std::optional<FoundDoctor> FindDoctor(const QString &typed)
{
    components::clsCodeSearch *search = CodeSearch();
    if (!search)
        throw std::runtime_error("The code search is not available.");
    // The listing fills this record in place: taken before the search, read after it.
    const components::DoctorEntry &record = search->DoctorRecord;
    if (!search->SearchListing(typed.trimmed(), 1))
        return std::nullopt;
    return FoundDoctor{record.ResultCode, record.Lastname.trimmed() + QStringLiteral(", ") + record.FirstName.trimmed()};
}
