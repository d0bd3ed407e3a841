#include "server/procedures/requests/ExamCatalogueProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// Every row, unfiltered and unordered: the client keeps the active (and common) ones.
db::Procedure masterExams(const char *table, const char *key, const char *section)
{
    const QString sql = QStringLiteral("SELECT %1 AS Code, Description, Status, Common%2 FROM BUILD_FILE.%3")
                            .arg(QLatin1String(key), *section ? QStringLiteral(", %1 AS sectioncode").arg(QLatin1String(section)) : QString(),
                                 QLatin1String(table));
    return [sql](db::Connection &c, const QVariantList &) { return c.Query(sql); };
}

db::Procedure otherExams(const char *department)
{
    return [department](db::Connection &c, const QVariantList &) {
        return c.Query(QStringLiteral("SELECT OtherRevenueID AS Code, OtherRevenue AS Description, Status, Common FROM BUILD_FILE.tbCoOtherRevenue "
                                      "WHERE OtherSectionID = ?"),
                       {QLatin1String(department)});
    };
}

db::Recordset otherDepartments(db::Connection &c, const QVariantList &)
{
    return c.Query(QStringLiteral("SELECT ItemName, RevenueID FROM BUILD_FILE.tbCoOtherExamDepartment"));
}

// The master table and key of a department's exams; the other departments share one table.
struct Master {
    const char *table, *key;
    bool other;
};

Master masterOf(const QString &department)
{
    if (department == QLatin1String("LB"))
        return {"tbCoLabExam", "LabExamID", false};
    if (department == QLatin1String("XR"))
        return {"tbCoXrayExam", "XrayExamID", false};
    if (department == QLatin1String("US"))
        return {"tbCoUltraExam", "UltraExamID", false};
    return {"tbCoOtherRevenue", "OtherRevenueID", true};
}

// Arguments: department, rate class, exam code. Classes A to E, F and H read the exam's own
// rate; "S" and a room class the HMO rate of that room class. No row when there is no price.
db::Recordset examAmount(db::Connection &c, const QVariantList &a)
{
    const QString department = trimmedArg(a, 0), rateClass = trimmedArg(a, 1).toUpper(), code = trimmedArg(a, 2);
    if (rateClass.size() == 2 && rateClass.startsWith(u'S'))
        return c.Query(QStringLiteral("SELECT HMORate AS Amount FROM BUILD_FILE.tbCoHMORate "
                                      "WHERE RevenueID = ? AND ItemID = ? AND RoomClassID = ? AND HMORate IS NOT NULL"),
                       {department, code, rateClass.mid(1)});
    static const QStringList classes = {"A", "B", "C", "D", "E", "F", "H"};
    if (!classes.contains(rateClass))
        return {};
    // The column is one of seven fixed names, never typed text.
    const QString column = rateClass == QLatin1String("F") ? QStringLiteral("rateF") : QStringLiteral("Rate") + rateClass;
    const Master m = masterOf(department);
    QString sql = QStringLiteral("SELECT %1 AS Amount FROM BUILD_FILE.%2 WHERE %3 = ? AND %1 IS NOT NULL")
                      .arg(column, QLatin1String(m.table), QLatin1String(m.key));
    if (m.other)
        return c.Query(sql + QStringLiteral(" AND OtherSectionID = ?"), {code, department});
    return c.Query(sql, {code});
}

} // namespace

void registerExamCatalogueProcedures()
{
    using db::Procedures;
    Procedures::add(QStringLiteral("STATION.LaboratoryExams"), 0, masterExams("tbCoLabExam", "LabExamID", "LabSectionID"));
    Procedures::add(QStringLiteral("STATION.XrayExams"), 0, masterExams("tbCoXrayExam", "XrayExamID", ""));
    Procedures::add(QStringLiteral("STATION.UltraExams"), 0, masterExams("tbCoUltraExam", "UltraExamID", ""));
    Procedures::add(QStringLiteral("STATION.OtherExams"), 0, otherDepartments);
    const std::pair<const char *, const char *> pickers[] = {{"PTExams", "PT"}, {"CTExams", "CT"}, {"RTSExams", "PA"},
                                                            {"AudioExams", "AU"}, {"HSExams", "HS"}, {"NuclearExams", "NU"},
                                                            {"NeuroExams", "NE"}};
    for (const auto &[name, department] : pickers)
        Procedures::add(QStringLiteral("STATION.") + QLatin1String(name), 0, otherExams(department));
    Procedures::add(QStringLiteral("STATION.Nurse_GetExamAmount"), 3, examAmount);
}

} // namespace server
