#pragma once
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class Dialect;
class Recordset;
} // namespace db

namespace server {

// Runs `sql`, a list in a total order (so that parts read one after another hold every row
// once), with its values `bound`, for a part of it: at most `maxRows` rows (0: every row)
// after the first `skipRows` (below 0: 0). DbError reaches the caller.
db::Recordset queryListPart(db::Connection &c, QString sql, QVariantList bound, int maxRows, int skipRows);

// True when the stays `stays` names (a FROM clause with its WHERE, values `bound`) are so
// many beside the patients on file that a walk through the names meets `firstRows` of them
// within a few hundred names: the first rows of a list of them sorted by name are then read
// that way (visitsOfPatients), at once, where sorting every stay first would take long.
// Counted here, counts that stop early, so the choice never rests on the planner's figures,
// which lag behind a busy day. `patients`: the patients on file, counted when below 0 and
// kept for the next call. DbError reaches the caller.
bool walkNamesFirst(db::Connection &c, const QString &stays, const QVariantList &bound, int firstRows, qint64 &patients);

// A FROM clause of the stays of table `visits`, as `alias`, joined to their patients
// (PATIENT_DATA.tbMaster M) on their hospital numbers and `patientsKept`, a condition on M if
// any; `walkNames`: the patients read first, in the order of their names, and `namesFrom`
// (a condition on M.LastName, if any) where that walk starts.
QString visitsOfPatients(const db::Dialect &d, const QString &visits, const QString &alias, bool walkNames,
                         const QString &patientsKept = {}, const QString &namesFrom = {});

} // namespace server
