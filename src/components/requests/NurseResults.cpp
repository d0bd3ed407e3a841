#include "components/requests/NurseResults.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/Units.h"

namespace components {

namespace {

// The radiology section of a kind: its result table, and its exam catalogue and key.
struct ResultSection {
    const char *kind, *results, *catalogue, *key, *name;
};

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
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT R.RequestNum, R.ResultDate, R.LabExamID, COALESCE(E.Description, R.LabExamID), S.Description, "
                       "R.ChargeSlip FROM LABORATORY.tbLabResult R "
                       "LEFT JOIN BUILD_FILE.tbCoLabExam E ON E.LabExamID = R.LabExamID "
                       "LEFT JOIN BUILD_FILE.tbCoLabSection S ON S.LabSectionID = E.LabSectionID "
                       "WHERE R.IDNum = ? ORDER BY R.ResultDate, R.RequestNum, R.LabExamID"),
        {idNum.trimmed()});
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    for (const QVariantList &r : rs.rows())
        rows.push_back({resultText(r[0]), resultDateText(r[1]), resultText(r[2]), resultText(r[3]), resultText(r[4]), resultText(r[5])});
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
    for (const ResultSection &s : kResultSections)
        if (kind == QLatin1String(s.kind))
            section = &s;
    if (!section)
        throw db::DbError(db::DbError::General, QStringLiteral("There is no result kind \"%1\".").arg(kind));
    const db::Recordset rs = m_connection->Query(
        QStringLiteral("SELECT R.RequestNum, COALESCE(E.%4, R.ItemCode), R.TransDate, R.ResultDate, D.LastName, D.FirstName, "
                       "D.MiddleName, R.Interpretation FROM %1 R "
                       "LEFT JOIN %2 E ON E.%3 = R.ItemCode "
                       "LEFT JOIN BUILD_FILE.tbCoDoctor D ON D.DoctorID = R.Radiologist "
                       "WHERE R.IDNum = ? ORDER BY R.TransDate, R.RequestNum")
            .arg(QLatin1String(section->results), QLatin1String(section->catalogue), QLatin1String(section->key),
                 QLatin1String(section->name)),
        {idNum.trimmed()});
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    for (const QVariantList &r : rs.rows())
        rows.push_back({resultText(r[0]), resultText(r[1]), resultDateText(r[2]), resultDateText(r[3]), resultText(r[4]), resultText(r[5]), resultText(r[6]), resultText(r[7])});
    return db::Recordset({QStringLiteral("TRANS. NO"), QStringLiteral("EXAM. NAME"), QStringLiteral("TRANS. DATE"),
                          QStringLiteral("RESULT DATE"), QStringLiteral("DR. LASTNAME"), QStringLiteral("DR. FIRSTNAME"),
                          QStringLiteral("Dr. MiddleName"), QStringLiteral("Interpretation")},
                         std::move(rows));
}

} // namespace components
