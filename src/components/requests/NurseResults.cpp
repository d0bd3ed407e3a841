/*
 * Builds the in-memory recordsets behind the chart's result lists for one admission. GetResults
 * sends kind "4" to laboratory. For kinds "1" to "3" it looks up a ResultSection and substitutes
 * its table and column names into one shared query template. Every fetched value becomes display
 * text, Null as "" and dates as "mm/dd/yyyy hh:mm AM/PM", under headings that differ from the
 * query's aliases.
 */
#include "components/requests/NurseResults.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/Units.h"

namespace components {

namespace {

// The radiology section of a kind: its result table, and its exam catalogue and key.
struct ResultSection {
    // In order: the kind string matched exactly, the result table, the exam catalogue, its key
    // column, and its name column. In the query they fill %1 to %4.
    const char *kind, *results, *catalogue, *key, *name;
};

// These strings are spliced into the SQL text rather than bound, so each must be a valid table or
// column name.
const ResultSection kResultSections[] = {
    {"1", "RADIOLOGY.tbXRResult", "BUILD_FILE.tbCoXrayExam", "XrayExamID", "Description"},
    {"2", "RADIOLOGY.tbUlResult", "BUILD_FILE.tbCoUltraExam", "UltraExamID", "Description"},
    {"3", "RADIOLOGY.tbCTResult", "BUILD_FILE.tbCoOtherRevenue", "OtherRevenueID", "OtherRevenue"},
};

QString resultText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString resultDateText(const QVariant &v)
{
    if (v.isNull())
        return {};
    return ui::formatDate(db::parseStoredDateTime(v), QStringLiteral("mm/dd/yyyy hh:mm AM/PM"));
}

// Kind "4": one row per laboratory result, by result time.
db::Recordset laboratory(db::Connection &c, const QString &idNum)
{
    // COALESCE shows the exam code when the catalogue has no entry for it. The section is joined
    // through the exam, so an unknown exam also leaves SectionName empty.
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT R.RequestNum AS RequestNum, R.ResultDate AS ResultDate, R.LabExamID AS LabExamID, "
                       "COALESCE(E.Description, R.LabExamID) AS LabExam, S.Description AS SectionName, R.ChargeSlip AS ChargeSlip FROM LABORATORY.tbLabResult R "
                       "LEFT JOIN BUILD_FILE.tbCoLabExam E ON E.LabExamID = R.LabExamID "
                       "LEFT JOIN BUILD_FILE.tbCoLabSection S ON S.LabSectionID = E.LabSectionID "
                       "WHERE R.IDNum = ? ORDER BY R.ResultDate, R.RequestNum, R.LabExamID"),
        {idNum.trimmed()});
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    for (const db::NamedRow r : rs.named())
        rows.push_back({resultText(r["RequestNum"]), resultDateText(r["ResultDate"]), resultText(r["LabExamID"]), resultText(r["LabExam"]),
                        resultText(r["SectionName"]), resultText(r["ChargeSlip"])});
    // The headings rename two fields: ResultDate becomes "Resultdate" and ChargeSlip becomes
    // "Reference".
    return db::Recordset({QStringLiteral("RequestNum"), QStringLiteral("Resultdate"), QStringLiteral("LabExamID"),
                          QStringLiteral("LabExam"), QStringLiteral("SectionName"), QStringLiteral("Reference")},
                         std::move(rows));
}

} // namespace

db::Recordset clsResults::GetResults(const QString &connectionString, const QString &idNum, const QString &kind)
{
    Q_UNUSED(connectionString);
    if (!m_connection)
        throw db::DbError(db::DbError::General, QStringLiteral("The results component is not connected."));
    if (kind == QLatin1String("4"))
        return laboratory(*m_connection, idNum);
    const ResultSection *section = nullptr;
    // The match is an exact string comparison, so " 1" or "01" finds no section and throws below.
    for (const ResultSection &s : kResultSections)
        if (kind == QLatin1String(s.kind))
            section = &s;
    if (!section)
        throw db::DbError(db::DbError::General, QStringLiteral("There is no result kind \"%1\".").arg(kind));
    // The multi-argument arg fills %1 to %4 in one pass. For kind "3" the join reads
    // tbCoOtherRevenue ON OtherRevenueID = ItemCode, and the exam name is COALESCE(E.OtherRevenue,
    // R.ItemCode).
    const db::Recordset rs = m_connection->Query(
        QStringLiteral("SELECT R.RequestNum AS RequestNum, COALESCE(E.%4, R.ItemCode) AS ExamName, R.TransDate AS TransDate, "
                       "R.ResultDate AS ResultDate, D.LastName AS LastName, D.FirstName AS FirstName, D.MiddleName AS MiddleName, "
                       "R.Interpretation AS Interpretation FROM %1 R "
                       "LEFT JOIN %2 E ON E.%3 = R.ItemCode "
                       "LEFT JOIN BUILD_FILE.tbCoDoctor D ON D.DoctorID = R.Radiologist "
                       "WHERE R.IDNum = ? ORDER BY R.TransDate, R.RequestNum")
            .arg(QLatin1String(section->results), QLatin1String(section->catalogue), QLatin1String(section->key),
                 QLatin1String(section->name)),
        {idNum.trimmed()});
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    // A radiologist missing from the doctor table leaves the three name fields empty, but the row
    // is kept.
    for (const db::NamedRow r : rs.named())
        rows.push_back({resultText(r["RequestNum"]), resultText(r["ExamName"]), resultDateText(r["TransDate"]), resultDateText(r["ResultDate"]),
                        resultText(r["LastName"]), resultText(r["FirstName"]), resultText(r["MiddleName"]), resultText(r["Interpretation"])});
    return db::Recordset({QStringLiteral("TRANS. NO"), QStringLiteral("EXAM. NAME"), QStringLiteral("TRANS. DATE"),
                          QStringLiteral("RESULT DATE"), QStringLiteral("DR. LASTNAME"), QStringLiteral("DR. FIRSTNAME"),
                          QStringLiteral("Dr. MiddleName"), QStringLiteral("Interpretation")},
                         std::move(rows));
}

} // namespace components
