#include "server/ListPart.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace server {

db::Recordset queryListPart(db::Connection &c, QString sql, QVariantList bound, int maxRows, int skipRows)
{
    skipRows = qMax(0, skipRows);
    if (maxRows > 0) {
        bound << qint64(maxRows) << qint64(skipRows);
        return c.Query(sql + QStringLiteral(" LIMIT ? OFFSET ?"), bound);
    }
    // The rest of a list is read whole and its first rows dropped here: under a LIMIT SQLite
    // sorts a long list through a table it writes to disk, several times slower.
    db::Recordset rs = c.Query(sql, bound);
    if (skipRows == 0)
        return rs;
    const std::vector<QVariantList> &rows = rs.rows();
    const size_t dropped = qMin(size_t(skipRows), rows.size());
    return db::Recordset(rs.fieldNames(), std::vector<QVariantList>(rows.begin() + qsizetype(dropped), rows.end()));
}

static qint64 countUpTo(db::Connection &c, const QString &stays, QVariantList bound, qint64 upTo)
{
    bound << upTo;
    return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT 1 AS x FROM %1 LIMIT ?) C").arg(stays), bound)["n"].value().toLongLong();
}

bool walkNamesFirst(db::Connection &c, const QString &stays, const QVariantList &bound, int firstRows, qint64 &patients)
{
    if (countUpTo(c, stays, bound, firstRows + 1) <= firstRows)
        return false; // a short list: read whole, whatever the number of patients
    if (patients < 0)
        patients = c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA.tbMaster"))["n"].value().toLongLong();
    const qint64 tenth = (patients + 9) / 10;
    return countUpTo(c, stays, bound, tenth) >= tenth;
}

QString visitsOfPatients(const db::Dialect &d, const QString &visits, const QString &alias, bool walkNames, const QString &patientsKept,
                         const QString &namesFrom)
{
    // A condition on the patients belongs in the join: in WHERE, PostgreSQL takes it for one
    // that keeps few patients, sorts those it keeps, and no longer walks the names.
    QString on = alias + QStringLiteral(".HospNum = M.HospNum") + (patientsKept.isEmpty() ? QString() : QStringLiteral(" AND ") + patientsKept);
    if (!walkNames)
        return QStringLiteral("%1 %2 JOIN PATIENT_DATA.tbMaster M ON %3").arg(visits, alias, on + (namesFrom.isEmpty() ? QString() : QStringLiteral(" AND ") + namesFrom));
    // the walk starts at the first name of the range, read from the name index
    const QString patients = namesFrom.isEmpty() ? QStringLiteral("PATIENT_DATA.tbMaster M")
                                                 : QStringLiteral("(SELECT * FROM PATIENT_DATA.tbMaster M WHERE %1) M").arg(namesFrom);
    return d.outerFirstJoin(patients, visits, alias, on);
}

} // namespace server
