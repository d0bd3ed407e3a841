#pragma once
// The doctor look-up of the exam request dialogs: a typed code (or the first letters of a
// name) through the code-search component's doctors listing.
#include <QString>
#include <optional>

struct FoundDoctor {
    QString code; // the listing's code, as it gives it
    QString name; // trimmed last name, ", ", trimmed first name
};

// The doctor the trimmed `typed` names, or the one the nurse picked among several; nothing
// when none was found or she picked none. Throws (std::runtime_error when the component is
// missing, db::DbError from the search) to the caller, who shows the error notice.
std::optional<FoundDoctor> FindDoctor(const QString &typed);
