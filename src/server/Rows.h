#pragma once
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace db { class Connection; }

namespace server {

using Column = std::pair<const char *, QVariant>;

// Inserts one row. Table and column names are the program's own constants; every value is
// bound. Used by the demo data, the generator and the test fixtures.
void insertRow(db::Connection &c, const QString &table, std::initializer_list<Column> columns);

// Argument i of a server procedure, trimmed as the hospital server compares text; "" when
// missing.
QString trimmedArg(const QVariantList &args, int i);
// Argument i as it was sent, untrimmed; "" when missing or null.
QString textArg(const QVariantList &args, int i);

// Argument i of a server procedure as a date and time: a date value, or the text the chart
// sends, "mm/dd/yyyy hh:mm:ss AM/PM". DbError(Conversion) when it is neither.
QDateTime dateTimeArg(const QVariantList &args, int i);

// The SQL of a specimen column as lists and forms show it: the exam dialogs store "0" when no
// specimen was chosen, which shows as nothing. `column` is the program's own column name.
QString shownSpecimen(const QString &column);

// The answer of a procedure that changes rows: one row, Updated, the rows it changed.
db::Recordset updatedCount(int n);

} // namespace server
