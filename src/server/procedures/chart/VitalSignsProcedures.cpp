/*
 * Records vital signs for the locked admission and keeps that admission's entry on the monitoring
 * board current. updateVitalSigns parses the time taken, draws a TransNum from the vital-signs
 * counter and inserts one history row stamped with the server time. updateMarker overwrites the
 * admission's marker and inserts one when the update reaches no row, so the first call creates the
 * marker and later calls overwrite it. Both key on the lock's admission, not on argument 0.
 */
#include "server/procedures/chart/VitalSignsProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"


namespace server {

namespace {

db::Recordset updateVitalSigns(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // The time is parsed first, so a bad time throws before any number is drawn from the counter.
    const QDateTime taken = dateTimeArg(a, 1);
    // The number is stored and answered as text; for example, counter value 1207 becomes "1207".
    const QString transNum = QString::number(db::take(c, db::counters::VitalSignsNum));
    // Only argument 6, the user, is trimmed; the other texts go in as passed, and EncodeDate is
    // the server's time.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseVitalSigns (TransNum, IDNum, TRANSDATE, BP, TEMPERATURE, PULSERATE, "
                             "RESPRATE, NInitial, O2Sat, Protocol, ProcItemID, Status, Remarks, EncodeDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"),
              {transNum, lock.idNum(), taken, textArg(a, 2), textArg(a, 3), textArg(a, 4), textArg(a, 5), trimmedArg(a, 6), textArg(a, 7),
               textArg(a, 8), textArg(a, 9), textArg(a, 10), textArg(a, 11)});
    return db::Recordset({QStringLiteral("TransNum")}, {{transNum}});
}

db::Recordset updateMarker(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // The order matches both the SET list and the INSERT column list, with IDNum appended last in
    // each case.
    const QVariantList values{textArg(a, 1), textArg(a, 2), textArg(a, 3), textArg(a, 4), trimmedArg(a, 5), textArg(a, 6), textArg(a, 7), textArg(a, 8)};
    const int changed = c.Execute(QStringLiteral("UPDATE STATION.tbNurseMonitorMarker SET BP = ?, TEMPERATURE = ?, PULSERATE = ?, "
                                                 "RESPRATE = ?, UserID = ?, Protocol = ?, ProcItemID = ?, Status = ?, "
                                                 "MarkDate = GETDATE() WHERE IDNum = ?"),
                                  values + QVariantList{lock.idNum()});
    // When the admission has no marker yet, the same values become a new row.
    if (changed == 0)
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseMonitorMarker (BP, TEMPERATURE, PULSERATE, RESPRATE, UserID, Protocol, "
                                 "ProcItemID, Status, MarkDate, IDNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, GETDATE(), ?)"),
                  values + QVariantList{lock.idNum()});
    // Answers an empty recordset with no columns.
    return db::Recordset({}, {});
}

} // namespace

void registerVitalSignsProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.Nurse_UpdateVitalSigns"), 12, updateVitalSigns);
    db::Procedures::add(QStringLiteral("STATION.sp_Update_MarkerForMonitor"), 9, updateMarker);
}

} // namespace server
