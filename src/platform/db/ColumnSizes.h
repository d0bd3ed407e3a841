#pragma once
#include <QString>

namespace db {

class Connection;

// The most characters text column `column` of `table` ("STATION.tbNurseNotes") takes, as the
// hospital database declares it (VARCHAR(n)): the one source of a text box's length limit.
// 0 when the column takes text of any length. DbError(UnknownField) when the table has no
// such column; DbError as Connection::Query fails otherwise. Read once per database and column
// (a declared size changes only with the administrator's schema command).
int textColumnSize(Connection &c, const QString &table, const QString &column);

} // namespace db
