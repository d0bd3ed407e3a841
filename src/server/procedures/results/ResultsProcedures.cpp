#include "server/procedures/results/ResultsProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// Arguments: request number, kind (1 X-ray, 2 CT scan, 3 ultrasound). The result rows of the
// request in that section; an unknown kind is refused rather than read as another section.
db::Recordset radiologyResults(db::Connection &c, const QVariantList &a)
{
    const QString kind = trimmedArg(a, 1);
    const char *table = kind == QLatin1String("1") ? "RADIOLOGY.tbXRResult"
                        : kind == QLatin1String("2") ? "RADIOLOGY.tbCTResult"
                        : kind == QLatin1String("3") ? "RADIOLOGY.tbUlResult"
                                                     : nullptr;
    if (!table)
        throw db::DbError(db::DbError::General, QStringLiteral("There is no radiology result kind \"%1\".").arg(kind));
    return c.Query(QStringLiteral("SELECT RequestNum AS XrayNum, Interpretation, TelNum, ControlNum, Radiologist2, Remarks, "
                                  "RadCode, Radiologist3, Radiologist4 FROM %1 WHERE RequestNum = ? ORDER BY TransDate")
                       .arg(QLatin1String(table)),
                   {trimmedArg(a, 0)});
}

// Arguments: the 24 values of a radiology print, in the print record's order (position 18 is
// the nurse). One buffer row of this workstation; the values are kept as sent, but for the
// admission and the nurse, trimmed.
db::Recordset radiologyResultPrint(db::Connection &c, const QVariantList &a)
{
    QVariantList values;
    for (int i = 0; i < 24; ++i)
        values << (i < a.size() && !a[i].isNull() ? a[i].toString() : QString());
    // The admission and the nurse key the buffer: kept as the report asks for them.
    values[7] = trimmedArg(a, 7);
    values[17] = trimmedArg(a, 17);
    c.Execute(QStringLiteral("INSERT INTO RADIOLOGY.tbRadioResult (PatientName, HospNum, AttendingDoctor, ExamName, "
                             "CivilStatus, Age, Sex, AdmNum, XrayNum, RoomID, TransDate, Interpretation, ResultDoctor, "
                             "Address, TelNum, FilmNum, ControlNum, UserID, Radiologist2, Remarks, Spare, RadCode, "
                             "Radiologist3, Radiologist4, Workstation) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, HOST_NAME())"),
              values);
    return {};
}

// Argument: admission. One row when the admission has laboratory results: maxcol, the days
// from its first result day to its last, both counted, and StartDate, the first day; so
// every result has its day. No row without results.
db::Recordset labResultDays(db::Connection &c, const QVariantList &a)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT MIN(ResultDate) AS FirstDay, MAX(ResultDate) AS LastDay "
                                                    "FROM LABORATORY.tbLabResult WHERE IDNum = ? AND ResultDate IS NOT NULL"),
                                     {trimmedArg(a, 0)});
    if (rs.IsEOF() || rs["FirstDay"].isNull())
        return db::Recordset({QStringLiteral("maxcol"), QStringLiteral("StartDate")}, {});
    const QDate first = db::parseStoredDateTime(rs["FirstDay"].value()).date();
    const QDate last = db::parseStoredDateTime(rs["LastDay"].value()).date();
    return db::Recordset({QStringLiteral("maxcol"), QStringLiteral("StartDate")},
                         {{int(first.daysTo(last)) + 1, QDateTime(first, QTime(0, 0))}});
}

// Argument: admission. Its laboratory results by section name, exam name, then time: Section
// (empty for an exam without a known section), Exam, NormalValue, Resultdate, result,
// LabExamID.
db::Recordset labResultValues(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT COALESCE(S.Description, '') AS Section, COALESCE(E.Description, R.LabExamID) AS Exam, "
                                  "R.NormalValue, R.ResultDate AS Resultdate, R.Result AS result, R.LabExamID "
                                  "FROM LABORATORY.tbLabResult R "
                                  "LEFT JOIN BUILD_FILE.tbCoLabExam E ON E.LabExamID = R.LabExamID "
                                  "LEFT JOIN BUILD_FILE.tbCoLabSection S ON S.LabSectionID = E.LabSectionID "
                                  "WHERE R.IDNum = ? ORDER BY 1, 2, R.ResultDate, R.RequestNum"),
                   {trimmedArg(a, 0)});
}

} // namespace

void registerResultsProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_RadiologyResults"), 2, radiologyResults);
    db::Procedures::add(QStringLiteral("RADIOLOGY.SPRADIO_ResultPrint"), 24, radiologyResultPrint);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_GetPatient_LabResult_MaxCol"), 1, labResultDays);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_GetPatient_LabResult_NormalValues"), 1, labResultValues);
}

} // namespace server
