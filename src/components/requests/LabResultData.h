#pragma once
#include "platform/db/Recordset.h"

#include <QString>

namespace db { class Connection; }

namespace components {

// The patient of an admission or out-patient visit: HospNum, RoomID ("ER/OPD" for a visit),
// LastName, FirstName, MiddleName; no row when the number is unknown. DbError when the read fails.
db::Recordset labResultPatient(db::Connection &c, const QString &idNum);

// The admission's laboratory results of one request (or, `request` empty, of one charge slip):
// RequestNum, Exam, Result, NormalValue, ResultDate, by date. DbError when the read fails.
db::Recordset labResults(db::Connection &c, const QString &idNum, const QString &request, const QString &slip);

} // namespace components
