#include "server/procedures/ward/WardListProcedures.h"
#include "server/ListPart.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

#include <algorithm>
#include <vector>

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
// have no room), with the sort keys beside them. `from` names the visit `V` and its patient
// master `M`.
static QString listRows(const QString &from, const QString &room, const QString &where)
{
    // A billed account is never shown as cash basis.
    return QStringLiteral(
        "SELECT V.HospNum, V.IDNum, "
        "  TRIM(M.LastName) || ', ' || TRIM(ISNULL(M.FirstName, '')) || ' ' || TRIM(ISNULL(M.MiddleName, '')) AS PatientName, "
        "  V.AdmDate, V.DcrDate, V.BillingDate, "
        "  CASE WHEN V.BillingDate IS NULL AND ISNULL(P2.OkeyNICU, 1) = 0 THEN '1' ELSE '0' END AS CashBasis, "
        "  ISNULL(P2.CashBasisRemarks, '') AS CashBasisRemarks, %2 AS RoomID, M.BirthDate, "
        "  M.LastName AS SortLast, M.FirstName AS SortFirst "
        "FROM %1 "
        "LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IDNum = V.IDNum "
        "LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = %2 "
        "WHERE %3").arg(from, room, where);
}

namespace {

const QString kInHouse = QStringLiteral("V.DcrDate IS NULL");
const QString kWardRooms = QStringLiteral(" AND R.StationID IN ('NIC', 'NICU')");

// The kinds of visit a list reads: the table and what stands in its room column.
struct Visits {
    QString table;
    QString room;
};
const Visits kAdmissions{QStringLiteral("PATIENT_DATA.tbPatient"), QStringLiteral("V.RoomID")};
const Visits kOutPatients{QStringLiteral("PATIENT_DATA.tbOutPatient"), QStringLiteral("CAST(NULL AS VARCHAR(20))")};

// For each kind of visit, true when its first rows in the in-house list (of the ward's rooms
// only, or of the whole hospital; from the patient named by `fromName` on, a condition on M
// with its value `from`, if any) are read walking the names.
std::vector<bool> longInHouseLists(db::Connection &c, const std::vector<Visits> &kinds, bool ward, int firstRows,
                                   const QString &fromName, const QString &from)
{
    std::vector<bool> walk(kinds.size(), false);
    qint64 patients = -1;
    const QString names = fromName.isEmpty() ? QString() : QStringLiteral("JOIN PATIENT_DATA.tbMaster M ON M.HospNum = V.HospNum AND %1 ").arg(fromName);
    const QVariantList bound = fromName.isEmpty() ? QVariantList() : QVariantList{from};
    for (size_t k = 0; k < kinds.size(); ++k) {
        const QString rooms = ward ? QStringLiteral("JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = %1 ").arg(kinds[k].room) : QString();
        const QString kept = QStringLiteral("WHERE %1%2").arg(kInHouse, ward ? kWardRooms : QString());
        // A part from a patient's name on holds no more visits than the whole house: when the
        // house's (counted on the visits alone) call for no walk, neither do the part's, and
        // the join with the patients is not counted.
        if (!fromName.isEmpty() && !walkNamesFirst(c, QStringLiteral("%1 V %2%3").arg(kinds[k].table, rooms, kept), {}, firstRows, patients))
            continue;
        walk[k] = walkNamesFirst(c, QStringLiteral("%1 V %2%3%4").arg(kinds[k].table, names, rooms, kept), bound, firstRows, patients);
    }
    return walk;
}

} // namespace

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
        where = kInHouse;
    }
    QVariantList params;
    if (param.isValid())
        params << param;
    if (ward)
        where += kWardRooms;

    const int maxRows = qMax(0, a.value(4).toInt()); // 0: every row
    const int skip = qMax(0, a.value(5).toInt());
    // A part that goes on from the row of this patient: from her last name on, the rows of
    // that name read before (`skip` of them) left out.
    const QString after = a.value(6).toString();
    const QString fromName = after.isEmpty() ? QString()
                                             : QStringLiteral("M.LastName >= (SELECT A.LastName FROM PATIENT_DATA.tbMaster A "
                                                              "WHERE A.HospNum = ?)");
    static const QString order = QStringLiteral(" ORDER BY SortLast, SortFirst, AdmDate DESC, IDNum");
    static const QString visitOrder = QStringLiteral(" ORDER BY SortLast, SortFirst, V.AdmDate DESC, V.IDNum");

    // The whole hospital takes in the out-patient ("B") visits too.
    const std::vector<Visits> kinds = ward ? std::vector<Visits>{kAdmissions} : std::vector<Visits>{kAdmissions, kOutPatients};
    const std::vector<bool> walkNames = maxRows > 0 && (skip == 0 || !after.isEmpty()) && where.startsWith(kInHouse)
                                            ? longInHouseLists(c, kinds, ward, maxRows, fromName, after)
                                            : std::vector<bool>(kinds.size(), false);
    // A part that goes on where no kind is walked is short beside the patients on file: it is
    // read to the end at once, sorted without a row limit (see queryListPart).
    const int partRows = !after.isEmpty() && std::none_of(walkNames.begin(), walkNames.end(), [](bool w) { return w; }) ? 0 : maxRows;
    // A part of the list: each kind of visit gives its first rows in order, and only those
    // are sorted together.
    QVariantList bound;
    QString rows;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const Visits &v = kinds[k];
        QString visitRows = listRows(visitsOfPatients(c.dialect(), v.table, QStringLiteral("V"), walkNames[k], {}, fromName),
                                     v.room, where);
        if (!after.isEmpty())
            bound << after;
        bound += params;
        if (partRows > 0) {
            visitRows = QStringLiteral("SELECT * FROM (") + visitRows + visitOrder + QStringLiteral(" LIMIT ?) P");
            bound << qint64(skip) + partRows;
        }
        rows += (rows.isEmpty() ? QString() : QStringLiteral(" UNION ALL ")) + visitRows;
    }
    QString sql = QStringLiteral("SELECT HospNum, IDNum, PatientName, AdmDate, DcrDate, BillingDate, CashBasis, "
                                 "CashBasisRemarks, RoomID, BirthDate FROM (") +
                  rows + QStringLiteral(") L") + order;
    return queryListPart(c, sql, bound, partRows, skip);
}

void registerWardListProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Get_NUR_PatientList"), 7, patientList);
}

} // namespace server
