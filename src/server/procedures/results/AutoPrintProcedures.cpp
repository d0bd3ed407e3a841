/*
 * Lists the verified laboratory and radiology results a station has yet to print, marks one of
 * them printed, and serves the three radiology inquiry lists. waitingForPrint gives the shared
 * FROM and WHERE over the print queue. Both readers append their department filter and ordering to
 * it, and the PrintedDate that markPrinted sets takes a row out of it. kKinds ties each radiology
 * kind to its department code and to the result and catalogue tables and columns spliced into the
 * SQL, for both the auto-print query and the inquiries.
 */
#include "server/procedures/results/AutoPrintProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Procedures.h"
#include "platform/rules/AgeText.h"
#include "server/Rows.h"

namespace server {

QString waitingForPrint()
{
    // The inner joins drop queue rows that have no admission, room or patient row; only the
    // attending doctor may be missing. The text ends in a space with the WHERE still open, so
    // callers append "AND ..." and bind the station before any later parameter.
    return QStringLiteral("FROM STATION.tbNurseResultsAutoPrint q "
                          "JOIN PATIENT_DATA.tbPatient p ON p.IDNum = q.IDNum "
                          "JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID "
                          "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
                          "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.AttendingDr1 "
                          "WHERE q.PrintedDate IS NULL AND r.StationID = ? ");
}

namespace {

// The exam and the charge slip are the lowest values over the request's result rows, and NULL when
// it has none.
db::Recordset labAutoPrint(db::Connection &c, const QVariantList &a)
{
    // a request may hold several results: one row for it all the same
    return c.Query(QStringLiteral("SELECT m.LastName || ', ' || m.FirstName AS \"Patient Name\", "
                                  "(SELECT MIN(COALESCE(E.Description, R.LabExamID)) FROM LABORATORY.tbLabResult R "
                                  " LEFT JOIN BUILD_FILE.tbCoLabExam E ON E.LabExamID = R.LabExamID "
                                  " WHERE R.RequestNum = q.RequestNum) AS \"Exam\", "
                                  "q.VerifiedDate AS \"Date Verified\", "
                                  "(SELECT MIN(R.ChargeSlip) FROM LABORATORY.tbLabResult R WHERE R.RequestNum = q.RequestNum) "
                                  "AS \"Charge Slip\", q.RequestNum AS \"Request No.\", q.IDNum AS \"Adm. No.\" ") +
                       waitingForPrint() +
                       QStringLiteral("AND q.DepartmentCode = 'LB' ORDER BY q.VerifiedDate, q.RequestNum"),
                   {trimmedArg(a, 0)});
}

// kind is the argument text and department the queue's code; results and catalogue are tables, and
// key and name are the catalogue's columns.
struct RadiologyKind {
    const char *kind, *department, *results, *catalogue, *key, *name;
};

// Indexes 0, 1 and 2 are used for the X-ray, CT and ultrasound inquiries below, so the order
// matters.
const RadiologyKind kKinds[] = {
    {"1", "XR", "RADIOLOGY.tbXRResult", "BUILD_FILE.tbCoXrayExam", "XrayExamID", "Description"},
    {"2", "CT", "RADIOLOGY.tbCTResult", "BUILD_FILE.tbCoOtherRevenue", "OtherRevenueID", "OtherRevenue"},
    {"3", "US", "RADIOLOGY.tbUlResult", "BUILD_FILE.tbCoUltraExam", "UltraExamID", "Description"},
};

db::Recordset radiologyAutoPrint(db::Connection &c, const QVariantList &a)
{
    const QString kind = trimmedArg(a, 1);
    const RadiologyKind *k = nullptr;
    for (const RadiologyKind &each : kKinds)
        if (kind == QLatin1String(each.kind))
            k = &each;
    // No matching entry leaves k null, and the call throws before any SQL is built.
    if (!k)
        throw db::DbError(db::DbError::General, QStringLiteral("There is no radiology result kind \"%1\".").arg(kind));
    // Only kKinds' constants are spliced in: %1 results, %2 catalogue, %3 name, %4 key. The
    // station binds first and the department second, matching the order of the two placeholders.
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT m.LastName || ', ' || m.FirstName AS PatientName, "
                       "(SELECT MIN(COALESCE(E.%3, R.ItemCode)) FROM %1 R LEFT JOIN %2 E ON E.%4 = R.ItemCode "
                       " WHERE R.RequestNum = q.RequestNum) AS Exam, "
                       "q.VerifiedDate, (SELECT MIN(R.ItemCode) FROM %1 R WHERE R.RequestNum = q.RequestNum) AS ExamCode, "
                       "q.RequestNum, q.IDNum, p.HospNum, p.RoomID, m.Sex, m.BirthDate, "
                       "TRIM(COALESCE(m.HouseStreet, '') || ' ' || COALESCE(m.Barangay, '') || ' ' || COALESCE(m.Town, '') "
                       " || ' ' || COALESCE(m.Province, '')) AS Address, m.CivilStatusID, "
                       "TRIM(d.LastName || ', ' || d.FirstName || ' ' || COALESCE(d.MiddleName, '')) AS Attending, "
                       "(SELECT MIN(TRIM(x.LastName || ', ' || x.FirstName || ' ' || COALESCE(x.MiddleName, ''))) FROM %1 R "
                       " JOIN BUILD_FILE.tbCoDoctor x ON x.DoctorID = R.Radiologist WHERE R.RequestNum = q.RequestNum) "
                       "AS Reader ")
                .arg(QLatin1String(k->results), QLatin1String(k->catalogue), QLatin1String(k->name), QLatin1String(k->key)) +
            waitingForPrint() + QStringLiteral("AND q.DepartmentCode = ? ORDER BY q.VerifiedDate, q.RequestNum"),
        {trimmedArg(a, 0), QLatin1String(k->department)});
    // The age is counted against the database's date rather than the server's.
    const QDate today = c.Query(QStringLiteral("SELECT GETDATE()"))[0].toDate();
    std::vector<QVariantList> rows;
    for (const QVariantList &r : rs.rows()) {
        QVariantList row = r;
        // Column 9 is BirthDate in the SELECT and is replaced by the age text, so reordering the
        // selected columns would break this.
        row[9] = rules::ageText(db::parseStoredDateTime(r[9]).date(), today);
        rows.push_back(row);
    }
    // These fourteen names replace the SELECT's names, position for position.
    return db::Recordset({QStringLiteral("Patient Name"), QStringLiteral("Exam"), QStringLiteral("Date Verified"),
                          QStringLiteral("Exam Code"), QStringLiteral("Request No."), QStringLiteral("Adm. No."),
                          QStringLiteral("Hosp. No."), QStringLiteral("Room"), QStringLiteral("Sex"), QStringLiteral("Age"),
                          QStringLiteral("Address"), QStringLiteral("Civil Status"), QStringLiteral("Attending Doctor"),
                          QStringLiteral("Result Doctor")},
                         std::move(rows));
}

// Argument: hospital number. The section's results of all the patient's admissions, newest
// first; column 8 the interpretation.
db::Recordset inquiry(db::Connection &c, const QVariantList &a, const RadiologyKind &k)
{
    // Newest first by transaction date, with ties by request number; an exam missing from the
    // catalogue shows its code.
    return c.Query(QStringLiteral("SELECT R.RequestNum AS \"Request No.\", COALESCE(E.%3, R.ItemCode) AS \"Examination\", "
                                  "R.TransDate AS \"Trans. Date\", R.ResultDate AS \"Result Date\", "
                                  "TRIM(x.LastName || ', ' || x.FirstName) AS \"Radiologist\", R.IDNum AS \"Adm. No.\", "
                                  "R.ItemCode AS \"Code\", R.Interpretation AS \"Interpretation\" FROM %1 R "
                                  "LEFT JOIN %2 E ON E.%4 = R.ItemCode LEFT JOIN BUILD_FILE.tbCoDoctor x ON x.DoctorID = R.Radiologist "
                                  "WHERE R.HospNum = ? ORDER BY R.TransDate DESC, R.RequestNum")
                       .arg(QLatin1String(k.results), QLatin1String(k.catalogue), QLatin1String(k.name), QLatin1String(k.key)),
                   {trimmedArg(a, 0)});
}

db::Recordset markPrinted(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // Matching the lock's admission confines the mark to that admission. The PrintedDate test
    // keeps the first print time, so a repeated call changes nothing.
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseResultsAutoPrint SET PrintedDate = GETDATE() "
                             "WHERE RequestNum = ? AND DepartmentCode = ? AND IDNum = ? AND PrintedDate IS NULL"),
              {trimmedArg(a, 0), trimmedArg(a, 1), lock.idNum()});
    return {};
}

} // namespace

void registerAutoPrintProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_LabAutoPrint"), 1, labAutoPrint);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_RadiologyAutoPrint"), 2, radiologyAutoPrint);
    // db::AdmissionProcedure adapts markPrinted, which needs the admission lock, to the registry.
    db::Procedures::add(QStringLiteral("STATION.sp_Comm_UpdateMasterFile"), 2, db::AdmissionProcedure(markPrinted));
    // the inquiry window names them without a database
    db::Procedures::add(QStringLiteral("Nurse_GetXray"), 1, [](db::Connection &c, const QVariantList &a) { return inquiry(c, a, kKinds[0]); });
    db::Procedures::add(QStringLiteral("Nurse_GetCT"), 1, [](db::Connection &c, const QVariantList &a) { return inquiry(c, a, kKinds[1]); });
    db::Procedures::add(QStringLiteral("Nurse_GetUltra"), 1, [](db::Connection &c, const QVariantList &a) { return inquiry(c, a, kKinds[2]); });
}

} // namespace server
