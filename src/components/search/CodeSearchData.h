#pragma once
// The code search's listing query (CodeSearch.h), apart from its pick window.
#include "platform/db/Recordset.h"

#include <QString>

namespace db {
class Connection;
}

namespace components {

// The entries of listing `listing` (the numbers of clsCodeSearch) whose code is `text` (one
// exact match answers alone), else whose name starts with it, by name then code; listing 21
// takes the items of section `otherSectionId`. An empty recordset for a listing without a
// master. DbError when the read fails.
db::Recordset ReadCodeListing(db::Connection &c, const QString &text, int listing, const QString &otherSectionId);

} // namespace components
