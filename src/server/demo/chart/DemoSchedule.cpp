/*
 * Builds the operating room scheduler's data: application settings, four rooms, four OR procedures
 * priced by rate class, and nine requests numbered in table order. Each request's description is
 * assembled from patient, procedure and surgeon names looked up at run time. A request whose
 * patient is missing from the master table is skipped without taking a number. The last number
 * used is written to the schedule counter.
 */
#include "server/demo/chart/DemoSchedule.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoSchedule(db::Connection &c, const QDateTime &now)
{
    // StartTime is 7:00 on a fixed date; a DayLength of 720 in steps of 30 gives 24 steps, or 7:00
    // to 19:00 if both are minutes.
    insertRow(c, "SCHEDULE.tbORApplication",
              {{"StartTime", QDateTime(QDate(2000, 1, 1), QTime(7, 0))}, {"DayLength", 720}, {"ScheduleIncrement", 30}});
    const char *rooms[] = {"OR 1 - MAJOR", "OR 2 - MAJOR", "OR 3 - MINOR", "OR 4 - NEONATAL"};
    // Room ids OR1 to OR4 match the names by index, and the sort order follows the same index.
    for (int i = 0; i < 4; ++i)
        insertRow(c, "SCHEDULE.tbORRooms",
                  {{"RoomID", QStringLiteral("OR%1").arg(i + 1)}, {"RoomName", rooms[i]}, {"SortOrder", i + 1}});
    const std::pair<const char *, const char *> procedures[] = {{"ORP01", "CIRCUMCISION"},
                                                                {"ORP02", "INGUINAL HERNIA REPAIR"},
                                                                {"ORP03", "PATENT DUCTUS ARTERIOSUS LIGATION"},
                                                                {"ORP04", "VENTRICULOPERITONEAL SHUNT"}};
    // Every procedure gets the same rates: RateF is the lowest at 12000 and RateE the highest at
    // 19500.
    for (const auto &[id, name] : procedures)
        insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                  {{"OtherRevenueID", id}, {"OtherSectionID", "OR"}, {"SectionID", "OR"}, {"OtherRevenue", name},
                   {"RateA", 15000.0}, {"RateB", 15000.0}, {"RateC", 16500.0}, {"RateD", 18000.0}, {"RateE", 19500.0},
                   {"RateF", 12000.0}, {"RateG", 15000.0}, {"RateH", 15000.0}});

    // day is an offset from today's date and hour is the start hour. A length of 0 and a null room
    // or category are written as empty QVariants.
    struct Request {
        int day, hour, length;
        const char *room, *procedure, *surgeon, *station, *idNum, *hospNum, *patient, *status, *category;
    };
    // Bookings of other wards fill the week; the NIC station's own requests come last.
    const Request requests[] = {
        {0, 8, 90, rooms[0], "ORP02", "D002", "MED", "125901", "H099001", "RAMOS, JUAN", "Confirmed", "Elective"},
        {0, 10, 60, rooms[2], "ORP01", "D005", "PED", "125902", "H099002", "CRUZ, PEDRO", "Confirmed", "Elective"},
        {0, 13, 180, rooms[1], "ORP04", "D004", "PED", "125903", "H099003", "LIM, ANNA", "Confirmed", "Emergency"},
        {1, 7, 120, rooms[0], "ORP02", "D006", "MED", "125904", "H099004", "TAN, ROSA", "Confirmed", "Elective"},
        {1, 9, 60, rooms[3], "ORP01", "D002", "PED", "125905", "H099005", "GO, MARK", "Confirmed", ""},
        {2, 15, 120, rooms[1], "ORP04", "D004", "MED", "125906", "H099006", "SY, LEA", "Confirmed", "Elective"},
        {1, 11, 150, rooms[3], "ORP03", "D004", "NIC", "126001", "H100001", nullptr, "Confirmed", "Elective"},
        {2, 10, 0, nullptr, "ORP02", "D002", "NIC", "126002", "H100002", nullptr, "Pending", nullptr},
        {3, 14, 0, nullptr, "ORP01", "D005", "NIC", "126003", "H100003", nullptr, "Revoked", nullptr},
    };
    int number = 0;
    for (const Request &r : requests) {
        // A null patient name means the name is read from tbMaster by HospNum; the three NIC
        // requests take this path.
        QString patient = QString::fromLatin1(r.patient ? r.patient : "");
        if (!r.patient) {
            const db::Recordset m = c.Query(QStringLiteral("SELECT LastName, FirstName FROM PATIENT_DATA.tbMaster WHERE HospNum = ?"),
                                            {QString::fromLatin1(r.hospNum)});
            // A missing master row skips the request before ++number, so numbers stay consecutive
            // over the rows inserted.
            if (m.IsEOF())
                continue;
            patient = m["LastName"].text() + QStringLiteral(", ") + m["FirstName"].text();
        }
        // Every procedure named in the requests is inserted above, so this finds its name.
        const db::Recordset p = c.Query(QStringLiteral("SELECT OtherRevenue FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = ?"),
                                        {QString::fromLatin1(r.procedure)});
        const db::Recordset d = c.Query(QStringLiteral("SELECT LastName, FirstName FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"),
                                        {QString::fromLatin1(r.surgeon)});
        // An unknown surgeon leaves the surgeon part blank instead of skipping the request.
        const QString surgeon = d.IsEOF() ? QString() : d["LastName"].text() + QStringLiteral(", ") + d["FirstName"].text();
        // E.g. "Patient Name :RAMOS, JUAN Procedure :INGUINAL HERNIA REPAIR Surgeon:" then D002's
        // name, closed by the anesthesiologist label with no name after it.
        const QString details = QStringLiteral("Patient Name :") + patient + QStringLiteral(" Procedure :") + p["OtherRevenue"].text() +
                                QStringLiteral(" Surgeon:") + surgeon + QStringLiteral(" Anesthesiologist : ");
        // Starts fall on a whole hour of today plus day, e.g. day 1 and hour 11 give tomorrow at
        // 11:00; the same time is also written as the requested start.
        const QDateTime start(now.date().addDays(r.day), QTime(r.hour, 0));
        insertRow(c, "SCHEDULE.tbORSchedule",
                  {{"RequestNum", ++number}, {"IDNum", r.idNum}, {"HospNum", r.hospNum}, {"StationCode", r.station},
                   {"StartTime", start}, {"RequestedStart", start}, {"Description", details}, {"ProcedureCode", r.procedure},
                   {"SurgeonCode", r.surgeon}, {"AnesthesiologistCode", "D001"}, {"Remarks", ""}, {"RequestedBy", "N001"},
                   {"RequestDate", now.addDays(-1)}, {"RoomName", r.room ? QVariant(QString::fromLatin1(r.room)) : QVariant()},
                   {"Length", r.length ? QVariant(r.length) : QVariant()},
                   {"CategoryName", r.category ? QVariant(QString::fromLatin1(r.category)) : QVariant()}, {"Status", r.status}});
    }
    // No WHERE clause, so every counter row gets the last number, 9 when no request was skipped.
    c.Execute(QStringLiteral("UPDATE SCHEDULE.tbORCounter SET RequestNum = ?"), {number});
}

} // namespace server
