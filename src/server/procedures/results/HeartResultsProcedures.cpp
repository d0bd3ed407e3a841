/*
 * Serves the result windows of the heart station and of the departments kept in
 * STATION.tbDepartmentResult. It reads an admission's heart results outside packages, a package's
 * exams and one request's readings. It also gives the rehabilitation ("PT"), nuclear ("NU"),
 * pulmonary ("PA") and neurology ("NE") lists and inserts ECG and pulmonary reports. The readers
 * select by position, rebuild each row with dateText and doctorName, and give it their window's
 * column headers. storeAsSent builds the two insert procedures; both run under an admission lock
 * and write the lock's admission over the one sent.
 */
#include "server/procedures/results/HeartResultsProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

#include <QLocale>

namespace server {

namespace {

QVariant dateText(const QVariant &v)
{
    // Null dates stay Null rather than being formatted.
    if (v.isNull())
        return {};
    // The C locale fixes the AM/PM marker and the digits, whatever the machine's locale is.
    return QLocale::c().toString(db::parseStoredDateTime(v), QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

// "LAST, FIRST MIDDLE" of a doctor row's three names; Null without a doctor.
QVariant doctorName(const QVariant &last, const QVariant &first, const QVariant &middle)
{
    if (last.isNull())
        return {};
    // Trimming removes the space left by an empty or null middle name: "CRUZ", "ANA" and "" give
    // "CRUZ, ANA".
    return (last.toString() + QStringLiteral(", ") + first.toString() + u' ' + middle.toString()).trimmed();
}

// %1 is the doctor alias and %2 the column it joins on; heartResults uses it for both the
// attending doctor and the cardiologist.
const char *const kDoctorJoin = "LEFT JOIN BUILD_FILE.tbCoDoctor %1 ON %1.DoctorID = %2 ";

db::Recordset heartResults(db::Connection &c, const QVariantList &a)
{
    // Rows that belong to a package are left out; packageExams lists those by package request.
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT H.RequestNum, COALESCE(E.OtherRevenue, H.ExamID), H.TransDate, H.ResultDate, H.FormType, "
                       "A.LastName, A.FirstName, A.MiddleName, C.LastName, C.FirstName, C.MiddleName "
                       "FROM STATION.tbHeartResult H "
                       "LEFT JOIN BUILD_FILE.tbCoOtherRevenue E ON E.OtherRevenueID = H.ExamID ")
            + QLatin1String(kDoctorJoin).arg(QStringLiteral("A"), QStringLiteral("H.AttendingDoctor"))
            + QLatin1String(kDoctorJoin).arg(QStringLiteral("C"), QStringLiteral("H.Cardiologist"))
            + QStringLiteral("WHERE H.IDNum = ? AND H.PackageRequest IS NULL ORDER BY H.TransDate, H.RequestNum"),
        {trimmedArg(a, 0)});
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    // Positions 5 to 7 hold the attending doctor's names and 8 to 10 the cardiologist's; a name is
    // Null when its doctor row is missing.
    for (const QVariantList &r : rs.rows())
        rows.push_back({r[0], r[1], dateText(r[2]), dateText(r[3]), r[4], doctorName(r[5], r[6], r[7]), doctorName(r[8], r[9], r[10])});
    return db::Recordset({QStringLiteral("Request No."), QStringLiteral("EXAMINATION NAME"), QStringLiteral("TRANS. DATE"),
                          QStringLiteral("RESULT DATE"), QStringLiteral("Form"), QStringLiteral("ATTN. DOCTOR"),
                          QStringLiteral("CARDIOLOGIST")},
                         std::move(rows));
}

db::Recordset packageExams(db::Connection &c, const QVariantList &a)
{
    // Arguments: admission first, then package request.
    return c.Query(QStringLiteral("SELECT FormType, RequestNum FROM STATION.tbHeartResult WHERE IDNum = ? AND PackageRequest = ? "
                                  "ORDER BY RequestNum"),
                   {trimmedArg(a, 0), trimmedArg(a, 1)});
}

db::Recordset heartReadings(db::Connection &c, const QVariantList &a)
{
    // Arguments: kind first, then request number; the readings come back as stored.
    return c.Query(QStringLiteral("SELECT rhythm, atrial, ventric, pwave, pr_inter, qrs, st_seg, twave, qt_inter, interpret, "
                                  "ExamTime, ResidentID, bp, WT, Transtime, Height, result FROM STATION.tbHeartReading "
                                  "WHERE Kind = ? AND RequestNum = ?"),
                   {trimmedArg(a, 0), trimmedArg(a, 1)});
}

// Stores the values as sent, one row, but for the admission at `admissionAt`: the lock's.
db::AdmissionProcedure storeAsSent(const char *table, const char *columns, int count, int admissionAt)
{
    // Captures by value; table and columns point at string literals, which outlive the procedure.
    return [=](db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a) {
        QVariantList values;
        // Missing arguments become NULL and any beyond count are dropped, so the insert always
        // binds count values.
        for (int i = 0; i < count; ++i)
            values << (i < a.size() ? a[i] : QVariant());
        // admissionAt must be below count. For both ECG and pulmonary, index 11 is the IDNum
        // column of their column list.
        values[admissionAt] = lock.idNum();
        QStringList marks;
        // There is one placeholder per value, so count must equal the number of names in columns.
        for (int i = 0; i < count; ++i)
            marks << QStringLiteral("?");
        c.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(table), QLatin1String(columns), marks.join(u',')),
                  values);
        // Reports one row; the value Execute returns is not read.
        return updatedCount(1);
    };
}

db::Recordset departmentRows(db::Connection &c, const char *department, const QString &idNum, const char *columns)
{
    // R, E and D are the aliases the column lists use; the department is bound as a parameter, not
    // spliced.
    return c.Query(QStringLiteral("SELECT %1 FROM STATION.tbDepartmentResult R "
                                  "LEFT JOIN BUILD_FILE.tbCoOtherRevenue E ON E.OtherRevenueID = R.ExamID "
                                  "LEFT JOIN BUILD_FILE.tbCoDoctor D ON D.DoctorID = R.Doctor "
                                  "WHERE R.Department = ? AND R.IDNum = ? ORDER BY R.TransDate, R.RequestNum")
                       .arg(QLatin1String(columns)),
                   {QLatin1String(department), idNum});
}

db::Recordset rehabilitation(db::Connection &c, const QVariantList &a)
{
    // Column 3, the result date, is the only one reformatted.
    const db::Recordset rs = departmentRows(c, "PT", trimmedArg(a, 0),
                                            "R.RefNum, R.RequestNum, COALESCE(E.OtherRevenue, R.ExamID), R.ResultDate, R.Result, "
                                            "R.InitialEvaluation, R.Endorsement");
    std::vector<QVariantList> rows;
    for (const QVariantList &r : rs.rows())
        rows.push_back({r[0], r[1], r[2], dateText(r[3]), r[4], r[5], r[6]});
    return db::Recordset({QStringLiteral("REF. NO"), QStringLiteral("REQ. NO"), QStringLiteral("EXAM. NAME"), QStringLiteral("RESULT DATE"),
                          QStringLiteral("result"), QStringLiteral("INITIALEVALUATION"), QStringLiteral("Endorsement")},
                         std::move(rows));
}

// Nuclear and pulmonary share their fields; the pulmonary list adds the form type.
db::Recordset interpreted(db::Connection &c, const QVariantList &a, const char *department, bool formType)
{
    // FormType is always selected but is kept only for the pulmonary list; the Interpretation
    // header stands over R.Result.
    const db::Recordset rs = departmentRows(c, department, trimmedArg(a, 0),
                                            "R.RequestNum, COALESCE(E.OtherRevenue, R.ExamID), R.TransDate, R.ResultDate, "
                                            "D.LastName, D.FirstName, D.MiddleName, R.Result, R.FormType");
    std::vector<QVariantList> rows;
    for (const QVariantList &r : rs.rows()) {
        // Nuclear rows have eight columns and pulmonary rows nine with the form type; the header
        // list below grows in step.
        QVariantList row{r[0], r[1], dateText(r[2]), dateText(r[3]), r[4], r[5], r[6], r[7]};
        if (formType)
            row << r[8];
        rows.push_back(row);
    }
    QStringList names{QStringLiteral("TRANS. NO."), QStringLiteral("EXAM. NAME"), QStringLiteral("TRANS. DATE"), QStringLiteral("RESULT DATE"),
                      QStringLiteral("DR. LASTNAME"), QStringLiteral("DR. FIRSTNAME"), QStringLiteral("Dr. MiddleName"),
                      QStringLiteral("Interpretation")};
    if (formType)
        names << QStringLiteral("FormType");
    return db::Recordset(names, std::move(rows));
}

db::Recordset neurology(db::Connection &c, const QVariantList &a)
{
    // Code is the raw ExamID, and the description falls back to it when the catalogue has no name.
    const db::Recordset rs = departmentRows(c, "NE", trimmedArg(a, 0),
                                            "R.ExamID, COALESCE(E.OtherRevenue, R.ExamID), R.TransDate, R.ChargeSlip, R.RequestNum, "
                                            "R.Section, R.FileNumber");
    std::vector<QVariantList> rows;
    for (const QVariantList &r : rs.rows())
        rows.push_back({r[0], r[1], dateText(r[2]), r[3], r[4], r[5], r[6]});
    return db::Recordset({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Request Date/Time"),
                          QStringLiteral("Charge Slip"), QStringLiteral("Request No."), QStringLiteral("Section"),
                          QStringLiteral("File Number")},
                         std::move(rows));
}

} // namespace

void registerHeartResultsProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.Nurse_GetHrt"), 1, heartResults);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_HS_Result_PackageExams"), 2, packageExams);
    db::Procedures::add(QStringLiteral("sp_hrtsearchresult"), 2, heartReadings);
    // Twenty-one values, with the admission at index 11.
    db::Procedures::add(QStringLiteral("Nurse_addecg_rep"), 21,
                        storeAsSent("STATION.tbECGReport",
                                    "Rhythm, Atrial, Ventric, PWave, PRInterval, QRS, STSegment, TWave, QTInterval, Interpretation, "
                                    "PatientName, IDNum, Age, ResultDate, ExamTime, RoomID, AttendingDoctor, Cardiologist, "
                                    "ResidentID, BP, WT",
                                    21, 11));
    // Twelve values, with the admission last, at index 11.
    db::Procedures::add(QStringLiteral("Nurse_addpulmo_rep"), 12,
                        storeAsSent("STATION.tbPulmoReport",
                                    "PatientName, Age, Spare, RoomID, Sex, AttendingDoctor, TransTime, Height, ResultDate, Result, "
                                    "Cardiologist, IDNum",
                                    12, 11));
    db::Procedures::add(QStringLiteral("STATION.Nurse_GetPT"), 1, rehabilitation);
    // Nuclear's list leaves out the form type; pulmonary's keeps it.
    db::Procedures::add(QStringLiteral("STATION.Nurse_GetNuclear"), 1,
                        [](db::Connection &c, const QVariantList &a) { return interpreted(c, a, "NU", false); });
    db::Procedures::add(QStringLiteral("STATION.Nurse_GetPulmo"), 1,
                        [](db::Connection &c, const QVariantList &a) { return interpreted(c, a, "PA", true); });
    db::Procedures::add(QStringLiteral("STATION.Nurse_GetNeuro"), 1, neurology);
}

} // namespace server
