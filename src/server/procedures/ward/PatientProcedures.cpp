/*
 * Registers the nurse station's check and look-up procedures, each a single query over the
 * patient, billing, station and build tables with trimmed arguments. Most return the query's rows
 * as they are. A few compute their answer and return it through oneRow or noRow, keeping the same
 * columns whether or not a row comes back. Checks that depend on time read the database clock
 * through serverNow, not the workstation's.
 */
#include "server/procedures/ward/PatientProcedures.h"
#include "platform/rules/AgeText.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// Builds a one-row result; the caller passes one value per name.
db::Recordset oneRow(const QStringList &names, const QVariantList &row)
{
    std::vector<QVariantList> rows;
    rows.push_back(row);
    return db::Recordset(names, std::move(rows));
}

// Keeps the column names with no rows, so "not found" has the same columns as a hit.
db::Recordset noRow(const QStringList &names)
{
    return db::Recordset(names, {});
}

// Reads the current time from the database server, so every station compares against one clock.
QDateTime serverNow(db::Connection &c)
{
    return db::parseStoredDateTime(c.Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].value());
}

// ---- checks

db::Recordset clearedDepartment(db::Connection &c, const QVariantList &a)
{
    // A cleared row wins over one still waiting for the department.
    return c.Query(QStringLiteral("SELECT ClearDate FROM STATION.tbNurseClearance WHERE IDNum = ? AND DepartmentCode = ? "
                                  "ORDER BY CASE WHEN ClearDate IS NULL THEN 1 ELSE 0 END, ClearDate DESC LIMIT 1"),
                   {trimmedArg(a, 0), trimmedArg(a, 1)});
}

// LEFT JOINs keep the maintained room when its room or station is not in the build files; Station
// then reads ''. Only rows with a null or empty RecordStatus count.
db::Recordset maintainedRoom(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT M.OldRoomID, ISNULL(S.Station, '') AS Station, M.RoomRate "
                                  "FROM STATION.tbNurseMaintainedRoom M "
                                  "LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = M.OldRoomID "
                                  "LEFT JOIN BUILD_FILE.tbCoStation S ON S.StationID = R.StationID "
                                  "WHERE M.IDNum = ? AND ISNULL(M.RecordStatus, '') = ''"),
                   {trimmedArg(a, 0)});
}

// Unpaid means no OR number yet; revoked ('R') assessments are left out.
db::Recordset unpaidAssessments(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT RefNum, Amount FROM BILLING.tbCashAssessment "
                                  "WHERE IDNum = ? AND AssessType = ? AND ISNULL(ORNumber, '') = '' "
                                  "AND ISNULL(RecordStatus, '') <> 'R' ORDER BY RefNum"),
                   {trimmedArg(a, 0), trimmedArg(a, 1)});
}

db::Recordset seniorCitizen(db::Connection &c, const QVariantList &a)
{
    const QString id = trimmedArg(a, 0);
    // The visit may be an admission or an out-patient visit; only the first row is read.
    db::Recordset rs = c.Query(QStringLiteral(
        "SELECT M.HospNum, M.BirthDate FROM PATIENT_DATA.tbPatient P JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
        "WHERE P.IDNum = ? "
        "UNION ALL SELECT M.HospNum, M.BirthDate FROM PATIENT_DATA.tbOutPatient O JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum "
        "WHERE O.IDNum = ?"), {id, id});
    const QStringList names = {QStringLiteral("HospNum")};
    // An unknown visit or a null birth date gives no row, the same as someone who is not a senior
    // citizen.
    if (rs.IsEOF() || rs["BirthDate"].isNull() || !rules::isSeniorCitizen(rs["BirthDate"].toDate(), serverNow(c).date()))
        return noRow(names);
    return oneRow(names, {rs["HospNum"].value()});
}

db::Recordset notAdministeredMeds(db::Connection &c, const QVariantList &a)
{
    const QString id = trimmedArg(a, 0), item = trimmedArg(a, 1);
    // Department "2" limits the requested lines to revenue PH; any other value counts every
    // revenue.
    const QString department = trimmedArg(a, 2) == QLatin1String("2") ? QStringLiteral(" AND RevenueID = 'PH'") : QString();
    db::Recordset requested = c.Query(QStringLiteral("SELECT COUNT(*) AS N, ISNULL(SUM(Quantity), 0) AS Qty "
                                                     "FROM STATION.tbNurseCommunicationFile "
                                                     "WHERE IDNum = ? AND ItemID = ? AND ISNULL(RecordStatus, '') <> 'R'")
                                          + department,
                                      {id, item});
    const QStringList names = {QStringLiteral("Unused")};
    // No requested lines gives no row, which keeps "never requested" apart from "all given".
    if (requested["N"].toInt32() == 0)
        return noRow(names);
    // Administered doses are summed by visit and drug only, with no revenue or status filter.
    db::Recordset given = c.Query(QStringLiteral("SELECT ISNULL(SUM(Quantity), 0) AS Qty FROM STATION.tbNurse_AdministeredMedicines "
                                                 "WHERE IDNum = ? AND DrugID = ?"),
                                  {id, item});
    // Requested minus given, not clamped: 10 requested and 4 given gives 6; 3 requested and 5
    // given gives -2.
    return oneRow(names, {requested["Qty"].toDouble() - given["Qty"].toDouble()});
}

db::Recordset pnfItem(db::Connection &c, const QVariantList &a)
{
    // A row comes back only when the item is on the PNF list.
    return c.Query(QStringLiteral("SELECT ItemID FROM STATION.tbPNFList WHERE ItemID = ?"), {trimmedArg(a, 0)});
}

db::Recordset validPhicPatient(db::Connection &c, const QVariantList &a)
{
    const QString id = trimmedArg(a, 0);
    // Only visits whose master record has a non-blank Philhealth value return a row.
    return c.Query(QStringLiteral(
        "SELECT P.IDNum, M.Philhealth FROM PATIENT_DATA.tbPatient P JOIN PATIENT_DATA.tbMaster2 M ON M.HospNum = P.HospNum "
        "WHERE P.IDNum = ? AND TRIM(ISNULL(M.Philhealth, '')) <> '' "
        "UNION ALL SELECT O.IDNum, M.Philhealth FROM PATIENT_DATA.tbOutPatient O JOIN PATIENT_DATA.tbMaster2 M ON M.HospNum = O.HospNum "
        "WHERE O.IDNum = ? AND TRIM(ISNULL(M.Philhealth, '')) <> ''"), {id, id});
}

db::Recordset stayedOneDay(db::Connection &c, const QVariantList &a)
{
    const QString id = trimmedArg(a, 0);
    db::Recordset rs = c.Query(QStringLiteral("SELECT IDNum, AdmDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ? "
                                              "UNION ALL SELECT IDNum, AdmDate FROM PATIENT_DATA.tbOutPatient WHERE IDNum = ?"),
                               {id, id});
    const QStringList names = {QStringLiteral("IDNum"), QStringLiteral("AdmDate")};
    // An unknown visit gives no row.
    if (rs.IsEOF())
        return noRow(names);
    const QDateTime admitted = rs["AdmDate"].toDateTime();
    // Exactly 24 hours counts as a stay: admitted 24 hours ago gives a row, 23 hours ago gives
    // none.
    if (admitted.addSecs(24 * 3600) > serverNow(c))
        return noRow(names);
    return oneRow(names, {rs["IDNum"].value(), admitted});
}

db::Recordset checkRequest(db::Connection &c, const QVariantList &a)
{
    // A request has one row per item; the lowest ItemID stands for the whole request.
    return c.Query(QStringLiteral("SELECT StationID, RecordStatus, RevokeBy, RevokeDate, ProcessBy, ProcessDate "
                                  "FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ? ORDER BY ItemID LIMIT 1"),
                   {trimmedArg(a, 0)});
}

db::Recordset examPostedToday(db::Connection &c, const QVariantList &a)
{
    // A half-open range over the server's day, midnight up to the next midnight; only processed
    // ('X') lines match.
    const QDateTime dayStart = serverNow(c).date().startOfDay();
    return c.Query(QStringLiteral("SELECT ProcessDate FROM STATION.tbNurseCommunicationFile "
                                  "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND RecordStatus = 'X' "
                                  "AND ProcessDate >= ? AND ProcessDate < ? ORDER BY ProcessDate DESC"),
                   {trimmedArg(a, 0), trimmedArg(a, 1), trimmedArg(a, 2), dayStart, dayStart.addDays(1)});
}

db::Recordset receivableUpdate(db::Connection &c, const QVariantList &a)
{
    // A visit found in both tables yields a row for each, 1 while it has no InvoiceDate.
    const QString id = trimmedArg(a, 0);
    // Open until billing invoices the account; LateCharges is cleared by every late posting.
    return c.Query(QStringLiteral(
        "SELECT CASE WHEN InvoiceDate IS NULL THEN 1 ELSE 0 END AS IsReceivableUpdate FROM PATIENT_DATA.tbPatient WHERE IDNum = ? "
        "UNION ALL SELECT CASE WHEN InvoiceDate IS NULL THEN 1 ELSE 0 END FROM PATIENT_DATA.tbOutPatient WHERE IDNum = ?"),
        {id, id});
}

// ---- look-ups

db::Recordset roomClassification(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT RoomClassID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"), {trimmedArg(a, 0)});
}

db::Recordset arCodes(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT ARCode FROM BUILD_FILE.tbCoARCode WHERE RevenueID = ? AND StationID = ? AND Mode = ?"),
                   {trimmedArg(a, 0), trimmedArg(a, 1), trimmedArg(a, 2)});
}

db::Recordset marvoleType(db::Connection &c, const QVariantList &a)
{
    // The second registered argument is not read.
    return c.Query(QStringLiteral("SELECT Marvole AS marvole FROM PATIENT_DATA.tbPatientMarvole WHERE IDNum = ?"), {trimmedArg(a, 0)});
}

db::Recordset hmoRateByClass(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT HMORate FROM BUILD_FILE.tbCoHMORate WHERE RevenueID = ? AND ItemID = ? AND RoomClassID = ?"),
                   {trimmedArg(a, 0), trimmedArg(a, 1), trimmedArg(a, 2)});
}

db::Recordset checkIfHmo(db::Connection &c, const QVariantList &a)
{
    const QString id = trimmedArg(a, 0);
    // The LEFT JOIN still returns the visit when its account has no company row; Class is then
    // null.
    return c.Query(QStringLiteral(
        "SELECT C.Class FROM PATIENT_DATA.tbPatient P LEFT JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = P.AccountNum "
        "WHERE P.IDNum = ? "
        "UNION ALL SELECT C.Class FROM PATIENT_DATA.tbOutPatient O LEFT JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = O.AccountNum "
        "WHERE O.IDNum = ?"), {id, id});
}

} // namespace

// The numbers are the argument counts each handler is registered with.
void registerPatientProcedures()
{
    using db::Procedures;
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Check_ClearedDepartment"), 2, clearedDepartment);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Check_Maintained_Room"), 1, maintainedRoom);
    Procedures::add(QStringLiteral("STATION.Check_UnpaidAssessments"), 2, unpaidAssessments);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Check_Patient_IsSeniorCitizen"), 1, seniorCitizen);
    Procedures::add(QStringLiteral("STATION.Check_NotAdministeredMeds"), 3, notAdministeredMeds);
    Procedures::add(QStringLiteral("STATION.CheckIfPNF"), 1, pnfItem);
    Procedures::add(QStringLiteral("STATION.CheckIfValidPHICPatient"), 1, validPhicPatient);
    Procedures::add(QStringLiteral("STATION.CheckIfStayedOneDay"), 1, stayedOneDay);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Check_Request"), 1, checkRequest);
    Procedures::add(QStringLiteral("STATION.Nurse_CheckExam_Posted"), 3, examPostedToday);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_RoomClassification"), 1, roomClassification);
    Procedures::add(QStringLiteral("STATION.sp_Get_ARCodes"), 3, arCodes);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_MarvoleType"), 2, marvoleType);
    Procedures::add(QStringLiteral("STATION.Nurse_GetHMORateByClass"), 3, hmoRateByClass);
    Procedures::add(QStringLiteral("PATIENT_DATA.sp_Check_Patient_For_ReceivableUpdate"), 1, receivableUpdate);
    Procedures::add(QStringLiteral("RADIOLOGY.Radiology_CheckIfHMO"), 1, checkIfHmo);
}

} // namespace server
