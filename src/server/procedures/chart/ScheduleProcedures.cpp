/*
 * Serves the scheduling procedures: the room list, a day's confirmed bookings, the server time,
 * and saving, listing and revoking booking requests. Date-time arguments go through dateTimeArg,
 * which accepts date values or month-first text and otherwise raises a conversion DbError built by
 * notA. The save draws a fresh request number from a counter before inserting the pending row. The
 * revoke only moves requests not yet confirmed or revoked. Handlers given a lock write the lock's
 * admission and hospital number, not the ones passed as arguments.
 */
#include "server/procedures/chart/ScheduleProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

#include <QLocale>

namespace server {

namespace {

db::DbError notA(const char *what, const QString &text)
{
    // Example: notA("a date and time", "abc") gives a Conversion error whose message reads "abc"
    // is not a date and time.
    return db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not %2.").arg(text, QLatin1String(what)));
}

// A date-time argument: a date value, or the month-first text the workstations send.
QDateTime dateTimeArg(const QVariantList &a, int i)
{
    // A date-time value passes through unchanged; a QDate converts to midnight of that day.
    if (i < a.size() && (a[i].metaType().id() == QMetaType::QDateTime || a[i].metaType().id() == QMetaType::QDate))
        return a[i].toDateTime();
    const QString text = textArg(a, i).trimmed();
    // Formats are tried longest first under the C locale, so AP matches English AM/PM whatever the
    // server's locale; text with seconds, without seconds, or a bare date (giving midnight) is
    // accepted, and one-digit months, days and hours are allowed.
    for (const char *format : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy"}) {
        const QDateTime dt = QLocale::c().toDateTime(text, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    // The message quotes the argument as passed, before trimming.
    throw notA("a date and time", textArg(a, i));
}

db::Recordset listRooms(db::Connection &c, const QVariantList &)
{
    // Only rooms with RecordStatus 1 are listed; the name breaks ties in SortOrder.
    return c.Query(QStringLiteral("SELECT RoomName AS \"Room Name\" FROM SCHEDULE.tbORRooms WHERE RecordStatus = 1 "
                                  "ORDER BY SortOrder, RoomName"));
}

db::Recordset daySchedule(db::Connection &c, const QVariantList &a)
{
    const QDate day = dateTimeArg(a, 0).date();
    // Only the date part of the argument counts; the half-open range from that midnight to the
    // next keeps a booking that starts exactly at the next midnight out of this day. Status
    // matches regardless of case and surrounding blanks.
    return c.Query(QStringLiteral("SELECT RoomName, StartTime, Length, Description, CategoryName FROM SCHEDULE.tbORSchedule "
                                  "WHERE StartTime >= ? AND StartTime < ? AND RoomName IS NOT NULL "
                                  "AND UPPER(TRIM(Status)) = 'CONFIRMED' ORDER BY RoomName, StartTime"),
                   {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
}

db::Recordset transactionDate(db::Connection &c, const QVariantList &)
{
    // Reads the clock of the database server, not of this process.
    return c.Query(QStringLiteral("SELECT GETDATE() AS Tdate"));
}

db::Recordset saveScheduleRequest(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QDateTime start = dateTimeArg(a, 0);
    const QDateTime requested = dateTimeArg(a, 2);
    // The number is drawn before the insert so it can be both stored and answered; the admission
    // and hospital number arguments (3 and 8) are not read, because the lock supplies both.
    const qint64 number = db::take(c, db::counters::ScheduleRequest);
    c.Execute(QStringLiteral("INSERT INTO SCHEDULE.tbORSchedule (RequestNum, IDNum, HospNum, StationCode, StartTime, RequestedStart, "
                             "Description, ProcedureCode, SurgeonCode, AnesthesiologistCode, Remarks, RequestedBy, RequestDate, "
                             "Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE(), 'Pending')"),
              {number, lock.idNum(), lock.hospNum(), trimmedArg(a, 9), start, requested, textArg(a, 1), trimmedArg(a, 5),
               trimmedArg(a, 6), trimmedArg(a, 7), textArg(a, 10), trimmedArg(a, 4)});
    // Answers the new number in a single RequestNum row.
    return db::Recordset({QStringLiteral("RequestNum")}, {{number}});
}

db::Recordset listRequests(db::Connection &c, const QVariantList &a)
{
    // The LEFT JOINs keep requests whose procedure, surgeon or requester has no match; those
    // columns arrive null.
    db::Recordset rs = c.Query(
        QStringLiteral("SELECT s.StartTime, s.RoomName, r.OtherRevenue, d.LastName, d.FirstName, u.LastName AS ULast, "
                       "u.FirstName AS UFirst, s.RequestedBy, s.IDNum, s.HospNum, s.Status, s.RequestNum "
                       "FROM SCHEDULE.tbORSchedule s "
                       "LEFT JOIN BUILD_FILE.tbCoOtherRevenue r ON r.OtherRevenueID = s.ProcedureCode "
                       "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = s.SurgeonCode "
                       "LEFT JOIN STATION.tbNurseUsers u ON u.EmployeeID = s.RequestedBy "
                       "WHERE s.StationCode = ? ORDER BY s.StartTime DESC, s.RequestNum DESC"),
        {trimmedArg(a, 0)});
    const auto name = [](const QVariant &last, const QVariant &first) {
        // Gives "Last, First" with both parts trimmed, or an empty string when the last name is
        // null, that is, when the join found nothing.
        return last.isNull() ? QString() : last.toString().trimmed() + QStringLiteral(", ") + first.toString().trimmed();
    };
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    // The start is reformatted with two-digit month, day and hour plus AM/PM; when the requester
    // is not a nursing user, the raw RequestedBy code is shown instead of a name.
    for (const QVariantList &r : rs.rows())
        rows.push_back({QLocale::c().toString(db::parseStoredDateTime(r[0]), QStringLiteral("MM/dd/yyyy hh:mm AP")), r[1], r[2],
                        name(r[3], r[4]), r[5].isNull() ? r[7] : QVariant(name(r[5], r[6])), r[8], r[9], r[10], r[11]});
    return db::Recordset({QStringLiteral("Operation Date/Time"), QStringLiteral("Room"), QStringLiteral("Procedure"),
                          QStringLiteral("Surgeon"), QStringLiteral("Requested By"), QStringLiteral("Admission No."),
                          QStringLiteral("Hospital No."), QStringLiteral("Status"), QStringLiteral("Request No.")},
                         std::move(rows));
}

// The request (argument 4) of the lock's admission, while neither confirmed nor revoked, by
// the user of argument 3; the admission of argument 1 is the lock's, and its number alone
// names the baby's requests (argument 2, her hospital number, adds nothing).
db::Recordset revokeScheduleRequest(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    bool ok = false;
    // The text is trimmed before parsing, so " 42 " is accepted, while "42a" or an empty argument
    // throws.
    const qint64 number = textArg(a, 3).trimmed().toLongLong(&ok);
    if (!ok)
        throw notA("a request number", textArg(a, 3));
    // Matching IDNum as well as RequestNum leaves another admission's request untouched, and the
    // status guard makes a second revoke change nothing.
    const int changed = c.Execute(QStringLiteral("UPDATE SCHEDULE.tbORSchedule SET Status = 'Revoked', StatusBy = ?, StatusDate = GETDATE() "
                                                 "WHERE RequestNum = ? AND IDNum = ? "
                                                 "AND UPPER(TRIM(Status)) NOT IN ('CONFIRMED', 'REVOKED')"),
                                  {trimmedArg(a, 2), number, lock.idNum()});
    // Any positive count is reported as 1.
    return db::Recordset({QStringLiteral("Revoked")}, {{changed > 0 ? 1 : 0}});
}

} // namespace

void registerScheduleProcedures()
{
    db::Procedures::add(QStringLiteral("SCHEDULE.sp_List_ORRooms"), 0, listRooms);
    db::Procedures::add(QStringLiteral("SCHEDULE.sp_Get_ORSCHEDULE"), 1, daySchedule);
    db::Procedures::add(QStringLiteral("SCHEDULE.sp_Get_TransactionDate"), 0, transactionDate);
    db::Procedures::add(QStringLiteral("SCHEDULE.sp_Save_RequestORSchedule"), 11, saveScheduleRequest);
    db::Procedures::add(QStringLiteral("SCHEDULE.sp_ListORSchedule_Request"), 1, listRequests);
    db::Procedures::add(QStringLiteral("SCHEDULE.sp_Revoke_ORSchedule_Request"), 4, db::AdmissionProcedure(revokeScheduleRequest));
}

} // namespace server
