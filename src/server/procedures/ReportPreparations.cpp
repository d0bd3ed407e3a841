/*
 * Implements five report-preparation procedures that fill per-workstation work tables for reports
 * to read afterwards. Each one deletes this workstation's earlier rows, matched by HOST_NAME(),
 * inserts fresh rows in one transaction, and returns an empty recordset. Dates may arrive as
 * QDate, QDateTime or text, and dateOf reads all three. An invalid date leaves the work table
 * empty instead of failing. registerReportPreparations binds each function to its procedure name
 * and argument count.
 */
#include "server/procedures/ReportPreparations.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace server {

namespace {

QDate dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Text keeps only its first ten characters, so a 'YYYY-MM-DD hh:mm' value reads as its date;
    // anything else that is not ISO gives an invalid QDate.
    return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

// The rooms of a station as a condition on R.StationID, with its bound values.
QString stationRooms(const QString &station, QVariantList &params)
{
    const QString code = station.trimmed().toUpper();
    // NIC and NICU share rooms. Either code, in any case, selects both through a literal condition
    // and binds nothing; any other station is bound trimmed but with its case as typed.
    if (code == QLatin1String("NIC") || code == QLatin1String("NICU"))
        return QStringLiteral("R.StationID IN ('NIC', 'NICU')");
    params << station.trimmed();
    return QStringLiteral("R.StationID = ?");
}

const char *kReportPatientName =
    "TRIM(M.LastName) || ', ' || TRIM(ISNULL(M.FirstName, '')) || ' ' || TRIM(ISNULL(M.MiddleName, ''))";
const char *kDoctorName =
    "TRIM(ISNULL(D.LastName, '') || ', ' || ISNULL(D.FirstName, '') || ' ' || ISNULL(D.MiddleName, ''))";

void clearWork(db::Connection &c, const char *table)
{
    // Deletes only this workstation's rows, so reports run at the same time on different
    // workstations keep their own work.
    c.Execute(QStringLiteral("DELETE FROM %1 WHERE Workstation = HOST_NAME()").arg(QLatin1String(table)));
}

db::Recordset census(db::Connection &c, const QVariantList &a)
{
    const QDate date = dateOf(a.value(0));
    const QString station = a.value(1).toString().trimmed();
    db::Transaction t(c);
    clearWork(c, "PATIENT_DATA.tbNurseCensusWork");
    if (date.isValid()) {
        // Covers the month of the given date, from its first day to its last or to today,
        // whichever is earlier; a month entirely in the future writes no rows.
        const QDate first(date.year(), date.month(), 1);
        const QDate today = c.Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].toDate();
        const QDate last = std::min(first.addMonths(1).addDays(-1), today);
        QVariantList params;
        const QString rooms = stationRooms(station, params);
        // The parameter order follows the placeholders: any bound station, then the month's end as
        // the AdmDate bound, then its start as the DcrDate bound, selecting every stay that
        // overlaps the month.
        params << first.addMonths(1) << first;
        const db::Recordset rs = c.Query(
            QStringLiteral("SELECT P.AdmDate, P.DcrDate FROM PATIENT_DATA.tbPatient P "
                           "JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
                           "WHERE %1 AND P.AdmDate < ? AND (P.DcrDate IS NULL OR P.DcrDate >= ?)").arg(rooms),
            params);
        struct Stay { QDate in, out; };
        std::vector<Stay> stays;
        for (const QVariantList &row : rs.rows())
            stays.push_back({row[0].toDateTime().date(), row[1].isNull() ? QDate() : row[1].toDateTime().date()});
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            int remaining = 0, admitted = 0, discharged = 0;
            for (const Stay &s : stays) {
                // A stay admitted on day 3 and discharged on day 5 counts as admitted on day 3,
                // remaining on days 4 and 5, and discharged on day 5, so it is in house on days 3
                // and 4 but not on day 5.
                if (s.in < d && (!s.out.isValid() || s.out >= d))
                    ++remaining;
                if (s.in == d)
                    ++admitted;
                if (s.out == d)
                    ++discharged;
            }
            c.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbNurseCensusWork (Workstation, StationID, CensusDate, "
                                     "Remaining, Admitted, Discharged, InHouse) VALUES (HOST_NAME(), ?, ?, ?, ?, ?, ?)"),
                      {station, QDateTime(d, QTime(0, 0)), remaining, admitted, discharged, remaining + admitted - discharged});
        }
    }
    t.commit();
    return {};
}

db::Recordset dischargeList(db::Connection &c, const QVariantList &a)
{
    const QString station = a.value(0).toString().trimmed();
    const QDate date = dateOf(a.value(1));
    db::Transaction t(c);
    clearWork(c, "STATION.tbNurseDischargeListWork");
    if (date.isValid()) {
        // Station and list date fill the SELECT list's placeholders, so they must come before any
        // station that stationRooms appends for the condition; the day's start and end follow.
        QVariantList params{station, QDateTime(date, QTime(0, 0))};
        const QString rooms = stationRooms(station, params);
        params << QDateTime(date, QTime(0, 0)) << QDateTime(date.addDays(1), QTime(0, 0));
        // A single multi-argument arg call fills %1, %2 and %3 in one pass, so text inside the
        // inserted expressions is never substituted again.
        c.Execute(QStringLiteral(
                      "INSERT INTO STATION.tbNurseDischargeListWork (Workstation, StationID, ListDate, IDNum, HospNum, "
                      "PatientName, RoomID, AdmDate, DcrDate, Doctor) "
                      "SELECT HOST_NAME(), ?, ?, P.IDNum, P.HospNum, %2, P.RoomID, P.AdmDate, P.DcrDate, %3 "
                      "FROM PATIENT_DATA.tbPatient P "
                      "JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
                      "JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
                      "LEFT JOIN BUILD_FILE.tbCoDoctor D ON D.DoctorID = P.AttendingDr1 "
                      "WHERE %1 AND P.DcrDate >= ? AND P.DcrDate < ?")
                      .arg(rooms, QLatin1String(kReportPatientName), QLatin1String(kDoctorName)),
                  params);
    }
    t.commit();
    return {};
}

db::Recordset roomOccupancy(db::Connection &c, const QVariantList &a)
{
    const QDate date = dateOf(a.value(0));
    db::Transaction t(c);
    clearWork(c, "STATION.tbNurseOccupancyWork");
    if (date.isValid()) {
        const QDate first(date.year(), date.month(), 1);
        const QDate next = first.addMonths(1);
        // Every room gets a row, even an empty one. The room class falls back to the room's class
        // ID when no class row supplies an accommodation.
        const db::Recordset rooms = c.Query(QStringLiteral(
            "SELECT R.RoomID, R.StationID, ISNULL(C.Accomodation, R.RoomClassID) AS RoomClass FROM BUILD_FILE.tbCoRoom R "
            "LEFT JOIN BUILD_FILE.tbCoRoomClass C ON C.RoomClassID = R.RoomClassID ORDER BY R.RoomID"));
        const db::Recordset stays = c.Query(QStringLiteral("SELECT RoomID, AdmDate, DcrDate FROM PATIENT_DATA.tbPatient "
                                                           "WHERE AdmDate < ? AND (DcrDate IS NULL OR DcrDate >= ?)"),
                                            {QDateTime(next, QTime(0, 0)), QDateTime(first, QTime(0, 0))});
        // The current month counts up to today, today included: the days to come are no patient
        // days yet, and would make a full room look emptier and a shared one over full.
        const QDate today = c.Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].toDate();
        // end is exclusive: tomorrow when today falls in the month, otherwise the next month's
        // first day. A month viewed on its 12th therefore has days = 12, while past and future
        // months count all their days.
        const QDate end = today >= first && today < next ? today.addDays(1) : next;
        const int days = int(first.daysTo(end));
        for (const QVariantList &room : rooms.rows()) {
            int patientDays = 0, admissions = 0;
            for (const QVariantList &s : stays.rows()) {
                if (s[0].toString() != room[0].toString())
                    continue;
                const QDate in = s[1].toDateTime().date();
                // the day of discharge is no patient day; a patient still in counts to the end
                const QDate out = s[2].isNull() ? end : s[2].toDateTime().date();
                // Patient days are the overlap of the stay with [first, end): a patient admitted
                // on the 28th of a 30-day month and still in gets 3. A stay outside the range
                // gives a negative span, which max clips to 0.
                const QDate from = std::max(in, first), to = std::min(out, end);
                patientDays += std::max<qint64>(0, from.daysTo(to));
                // Counts stays that began anywhere in the calendar month, even after end.
                if (in >= first && in < next)
                    ++admissions;
            }
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseOccupancyWork (Workstation, OccupancyMonth, StationID, "
                                     "RoomClass, RoomID, DaysInMonth, PatientDays, Admissions) "
                                     "VALUES (HOST_NAME(), ?, ?, ?, ?, ?, ?, ?)"),
                      {QDateTime(first, QTime(0, 0)), room[1], room[2], room[0], days, patientDays, admissions});
        }
    }
    t.commit();
    return {};
}

db::Recordset inventoryMonitoring(db::Connection &c, const QVariantList &a)
{
    const QString location = a.value(0).toString().trimmed();
    const QDate from = dateOf(a.value(1)), to = dateOf(a.value(2));
    db::Transaction t(c);
    clearWork(c, "STATION.tbNurseInventoryWork");
    if (from.isValid() && to.isValid()) {
        // The to date is inclusive, because end is midnight after it.
        const QDateTime start(from, QTime(0, 0)), end(to.addDays(1), QTime(0, 0));
        // Lists every item ever requested through a revenue code of this location, at any date, so
        // items with no activity in the range still appear with zeros. Requested sums this
        // location's requests in the range, leaving out status 'R'. Administered sums doses in the
        // range from every location.
        c.Execute(QStringLiteral(
                      "INSERT INTO STATION.tbNurseInventoryWork (Workstation, LocationID, ItemID, ItemName, Requested, Administered) "
                      "SELECT HOST_NAME(), ?, I.ItemID, I.ItemName, "
                      "  ISNULL((SELECT SUM(F.Quantity) FROM STATION.tbNurseCommunicationFile F "
                      "          JOIN BUILD_FILE.tbCoRevenueCode V ON V.RevenueID = F.RevenueID "
                      "          WHERE F.ItemID = I.ItemID AND V.LocationID = ? AND ISNULL(F.RecordStatus, '') <> 'R' "
                      "            AND F.RequestDate >= ? AND F.RequestDate < ?), 0), "
                      "  ISNULL((SELECT SUM(A.Quantity) FROM STATION.tbNurse_AdministeredMedicines A "
                      "          WHERE A.DrugID = I.ItemID AND A.AdministeredDate >= ? AND A.AdministeredDate < ?), 0) "
                      "FROM INVENTORY.tbInvMaster I "
                      "WHERE EXISTS (SELECT 1 FROM STATION.tbNurseCommunicationFile F "
                      "              JOIN BUILD_FILE.tbCoRevenueCode V ON V.RevenueID = F.RevenueID "
                      "              WHERE F.ItemID = I.ItemID AND V.LocationID = ?)"),
                  {location, location, start, end, start, end, location});
    }
    t.commit();
    return {};
}

db::Recordset patientData(db::Connection &c, const QVariantList &a)
{
    const QString idNum = a.value(0).toString().trimmed();
    db::Transaction t(c);
    clearWork(c, "PATIENT_DATA.tbNursePatientDataWork");
    // Writes one row when the admission exists and none otherwise. The company defaults to
    // PERSONAL when there is no account, and the left joins leave history and diet null when they
    // are missing.
    c.Execute(QStringLiteral(
                  "INSERT INTO PATIENT_DATA.tbNursePatientDataWork (Workstation, IDNum, HospNum, PatientName, Sex, BirthDate, "
                  "Address, MotherName, AdmDate, RoomID, Doctor, Diagnosis, ChiefComplaint, Height, Weight, Account, Diet) "
                  "SELECT HOST_NAME(), P.IDNum, P.HospNum, %1, M.Sex, M.BirthDate, "
                  "  TRIM(ISNULL(M.HouseStreet, '') || ' ' || ISNULL(M.Barangay, '') || ' ' || ISNULL(M.Town, '') || ' ' || ISNULL(M.Province, '')), "
                  "  M.MotherName, P.AdmDate, P.RoomID, %2, H.ADMDiagnosis, H.ChiefComplaint, H.Height, H.Weight, "
                  "  ISNULL(C.Company, 'PERSONAL'), DT.Diet "
                  "FROM PATIENT_DATA.tbPatient P "
                  "JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
                  "LEFT JOIN PATIENT_DATA.tbPatientHistory H ON H.IDNum = P.IDNum "
                  "LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                  "LEFT JOIN BUILD_FILE.tbCoDiet DT ON DT.DietID = P2.DietID "
                  "LEFT JOIN BUILD_FILE.tbCoDoctor D ON D.DoctorID = P.AttendingDr1 "
                  "LEFT JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = P.AccountNum "
                  "WHERE P.IDNum = ?")
                  .arg(QLatin1String(kReportPatientName), QLatin1String(kDoctorName)),
              {idNum});
    t.commit();
    return {};
}

} // namespace

void registerReportPreparations()
{
    // Each count must match the values its function reads from a: census takes date then station,
    // while dischargeList takes station then date.
    db::Procedures::add(QStringLiteral("PATIENT_DATA.sp_Adm_CensusByStation"), 2, census);
    db::Procedures::add(QStringLiteral("STATION.Nurse_dischargeList"), 2, dischargeList);
    db::Procedures::add(QStringLiteral("STATION.sp_Save_RoomOccupancy"), 1, roomOccupancy);
    db::Procedures::add(QStringLiteral("STATION.InventoryMonitoring"), 3, inventoryMonitoring);
    db::Procedures::add(QStringLiteral("PATIENT_DATA.sp_Adm_PatientData"), 1, patientData);
}

} // namespace server
