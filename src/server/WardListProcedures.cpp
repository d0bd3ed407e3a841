#include "server/WardListProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

#include <limits>

namespace server {

// Typed text with nothing left to look for once LIKE's wildcards are taken out: no search.
static QString searchedName(const QString &typed)
{
    QString text = typed.trimmed();
    if (QString(text).remove(u'%').remove(u'_').trimmed().isEmpty())
        return {};
    return text;
}

// One kind of visit as list rows (the in-patient admissions, or the out-patient visits, which
// have no room), with the sort keys beside them. `V` is the visit, `M` its patient master.
static QString listRows(const QString &visits, const QString &room, const QString &where)
{
    // A billed account is never shown as cash basis.
    return QStringLiteral(
        "SELECT V.HospNum, V.IDNum, "
        "  TRIM(M.LastName) || ', ' || TRIM(ISNULL(M.FirstName, '')) || ' ' || TRIM(ISNULL(M.MiddleName, '')) AS PatientName, "
        "  V.AdmDate, V.DcrDate, V.BillingDate, "
        "  CASE WHEN V.BillingDate IS NULL AND ISNULL(P2.OkeyNICU, 1) = 0 THEN '1' ELSE '0' END AS CashBasis, "
        "  ISNULL(P2.CashBasisRemarks, '') AS CashBasisRemarks, %2 AS RoomID, M.BirthDate, "
        "  M.LastName AS SortLast, M.FirstName AS SortFirst "
        "FROM %1 V "
        "JOIN PATIENT_DATA.tbMaster M ON M.HospNum = V.HospNum "
        "LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IDNum = V.IDNum "
        "LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = %2 "
        "WHERE %3").arg(visits, room, where);
}

static db::Recordset patientList(db::Connection &c, const QVariantList &a)
{
    const bool ward = a[0].toString().trimmed().toUpper() == QLatin1String("C");
    const QString last = searchedName(a[1].toString());
    const QString hospNum = a[2].toString().trimmed();
    const QString idNum = a[3].toString().trimmed();

    QString where;
    QVariant param;
    if (!last.isEmpty()) {
        where = c.dialect().caselessPrefix(QStringLiteral("M.LastName"));
        param = c.dialect().caselessPrefixPattern(last);
    } else if (!hospNum.isEmpty()) {
        where = QStringLiteral("V.HospNum = ?");
        param = hospNum;
    } else if (!idNum.isEmpty()) {
        where = QStringLiteral("V.IDNum = ?");
        param = idNum;
    } else {
        where = QStringLiteral("V.DcrDate IS NULL");
    }
    QVariantList params;
    if (param.isValid())
        params << param;

    const int maxRows = qMax(0, a.value(4).toInt()); // 0: every row
    const int skip = qMax(0, a.value(5).toInt());
    static const QString order = QStringLiteral(" ORDER BY SortLast, SortFirst, AdmDate DESC, IDNum");
    static const QString visitOrder = QStringLiteral(" ORDER BY SortLast, SortFirst, V.AdmDate DESC, V.IDNum");

    // A part of the list: each kind of visit gives its first rows in order (read through
    // the name index), and only those are sorted together.
    QVariantList bound;
    auto part = [&](const QString &visitRows) {
        bound += params;
        if (maxRows == 0)
            return visitRows;
        bound << qint64(skip) + maxRows;
        return QStringLiteral("SELECT * FROM (") + visitRows + visitOrder + QStringLiteral(" LIMIT ?) P");
    };
    QString rows;
    if (ward) {
        rows = part(listRows(QStringLiteral("PATIENT_DATA.tbPatient"), QStringLiteral("V.RoomID"),
                             where + QStringLiteral(" AND R.StationID IN ('NIC', 'NICU')")));
    } else {
        // The whole hospital takes in the out-patient ("B") visits too.
        rows = part(listRows(QStringLiteral("PATIENT_DATA.tbPatient"), QStringLiteral("V.RoomID"), where)) +
               QStringLiteral(" UNION ALL ") +
               part(listRows(QStringLiteral("PATIENT_DATA.tbOutPatient"), QStringLiteral("CAST(NULL AS VARCHAR(20))"), where));
    }
    QString sql = QStringLiteral("SELECT HospNum, IDNum, PatientName, AdmDate, DcrDate, BillingDate, CashBasis, "
                                 "CashBasisRemarks, RoomID, BirthDate FROM (") +
                  rows + QStringLiteral(") L") + order;
    if (maxRows > 0 || skip > 0) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        bound << (maxRows > 0 ? qint64(maxRows) : qint64(std::numeric_limits<int>::max())) << qint64(skip);
    }
    return c.Query(sql, bound);
}

void registerWardListProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Get_NUR_PatientList"), 6, patientList);
}

} // namespace server
