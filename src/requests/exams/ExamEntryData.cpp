/*
 * Reads single exam and patient flags for the exam request entry, each as one parameterized query
 * on the shared connection. Both functions trim their inputs, turn a Null column into 0 with
 * ISNULL and return an empty optional when no row matches, so a caller can tell a missing record
 * from a zero flag.
 */
#include "requests/exams/ExamEntryData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace exams {

std::optional<int> ReadUnrestricted(const QString &department, const QString &code)
{
    const QString dept = department.trimmed();
    // fixed table names chosen by the department, never typed text
    QString sql;
    QVariantList args{code.trimmed()};
    // The trimmed department only picks the master table and key column. "XR " still picks the
    // X-ray master, while "CT" or an empty department falls through to the other-revenue master.
    if (dept == QLatin1String("LB"))
        sql = QStringLiteral("SELECT ISNULL(Unrestricted, 0) AS Value FROM BUILD_FILE.tbCoLabExam WHERE LabExamID = ?");
    else if (dept == QLatin1String("XR"))
        sql = QStringLiteral("SELECT ISNULL(Unrestricted, 0) AS Value FROM BUILD_FILE.tbCoXrayExam WHERE XrayExamID = ?");
    else if (dept == QLatin1String("US"))
        sql = QStringLiteral("SELECT ISNULL(Unrestricted, 0) AS Value FROM BUILD_FILE.tbCoUltraExam WHERE UltraExamID = ?");
    else
        sql = QStringLiteral("SELECT ISNULL(Unrestricted, 0) AS Value FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = ?");
    const db::Recordset rs = SharedConnection().Query(sql, args);
    if (rs.IsEOF())
        return std::nullopt;
    return rs["Value"].toInt32();
}

std::optional<bool> ReadOkeyFlag(const QString &idNum, OkeyFlag flag)
{
    const QString sql = flag == OkeyFlag::MRI
                            ? QStringLiteral("SELECT ISNULL(OkeyMRI, 0) AS Okey FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?")
                            : QStringLiteral("SELECT ISNULL(OkeyMammo, 0) AS Okey FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?");
    const db::Recordset rs = SharedConnection().Query(sql, {idNum.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    // Any nonzero value counts as true.
    return rs["Okey"].toInt32() != 0;
}

} // namespace exams
