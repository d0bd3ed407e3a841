#pragma once
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace server {

// Runs `sql`, a list in a total order (so that parts read one after another hold every row
// once), with its values `bound`, for a part of it: at most `maxRows` rows (0: every row)
// after the first `skipRows` (below 0: 0). DbError reaches the caller.
db::Recordset queryListPart(db::Connection &c, QString sql, QVariantList bound, int maxRows, int skipRows);

} // namespace server
