#pragma once
#include "platform/db/Recordset.h"

#include <QString>

namespace db { class Connection; }

namespace components {

// True when `code` is a code of the diagnosis catalogue, exactly. DbError when the read fails.
bool isICDCatalogueCode(db::Connection &c, const QString &code);

// The catalogue's codes whose code or description begins with `text`, letter case ignored:
// Code, Name, Rank; with `caseRatesFirst`, those with a PhilHealth case rate come first.
// DbError when the read fails.
db::Recordset icdCodesBeginningWith(db::Connection &c, const QString &text, bool caseRatesFirst);

} // namespace components
