#include "server/WardListProcedures.h"
#include "server/ListPart.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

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

// How many stays of `kinds` the in-house list (of the ward's rooms only, or of the whole
// hospital) holds, counting no further than `upTo`: a count that stops early costs little
// however long the list is.
qint64 inHouseVisits(db::Connection &c, const Visits &kind, bool ward, qint64 upTo)
{
    const QString rooms = ward ? QStringLiteral("JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = %1 ").arg(kind.room) : QString();
    return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT 1 AS x FROM %1 V %2WHERE %3%4 LIMIT ?) C")
                       .arg(kind.table, rooms, kInHouse, ward ? kWardRooms : QString()),
                   {upTo})["n"]
        .value()
        .toLongLong();
}

// For each kind of visit, true when its stays still in the house are so many beside the
// patients on file that a walk through the names meets a screen of them within a few
// hundred names: its first rows are then read that way, at once, where sorting every stay
// first would take long. Counted here, so the choice never rests on the planner's figures,
// which lag behind a busy day.
std::vector<bool> longInHouseLists(db::Connection &c, const std::vector<Visits> &kinds, bool ward, int firstRows)
{
    std::vector<bool> walk(kinds.size(), false);
    qint64 patients = -1;
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (inHouseVisits(c, kinds[k], ward, firstRows + 1) <= firstRows)
            continue; // a short list: read whole, whatever the number of patients
        if (patients < 0)
            patients = c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA.tbMaster"))["n"].value().toLongLong();
        const qint64 tenth = (patients + 9) / 10;
        walk[k] = inHouseVisits(c, kinds[k], ward, tenth) >= tenth;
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
    static const QString order = QStringLiteral(" ORDER BY SortLast, SortFirst, AdmDate DESC, IDNum");
    static const QString visitOrder = QStringLiteral(" ORDER BY SortLast, SortFirst, V.AdmDate DESC, V.IDNum");

    // The whole hospital takes in the out-patient ("B") visits too.
    const std::vector<Visits> kinds = ward ? std::vector<Visits>{kAdmissions} : std::vector<Visits>{kAdmissions, kOutPatients};
    const std::vector<bool> walkNames = maxRows > 0 && skip == 0 && where.startsWith(kInHouse)
                                            ? longInHouseLists(c, kinds, ward, maxRows)
                                            : std::vector<bool>(kinds.size(), false);
    // A part of the list: each kind of visit gives its first rows in order, and only those
    // are sorted together.
    QVariantList bound;
    QString rows;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const Visits &v = kinds[k];
        const QString from = walkNames[k] ? c.dialect().outerFirstJoin(QStringLiteral("PATIENT_DATA.tbMaster M"), v.table,
                                                                    QStringLiteral("V"), QStringLiteral("V.HospNum = M.HospNum"))
                                       : v.table + QStringLiteral(" V JOIN PATIENT_DATA.tbMaster M ON M.HospNum = V.HospNum");
        QString visitRows = listRows(from, v.room, where);
        bound += params;
        if (maxRows > 0) {
            visitRows = QStringLiteral("SELECT * FROM (") + visitRows + visitOrder + QStringLiteral(" LIMIT ?) P");
            bound << qint64(skip) + maxRows;
        }
        rows += (rows.isEmpty() ? QString() : QStringLiteral(" UNION ALL ")) + visitRows;
    }
    QString sql = QStringLiteral("SELECT HospNum, IDNum, PatientName, AdmDate, DcrDate, BillingDate, CashBasis, "
                                 "CashBasisRemarks, RoomID, BirthDate FROM (") +
                  rows + QStringLiteral(") L") + order;
    return queryListPart(c, sql, bound, maxRows, skip);
}

void registerWardListProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Get_NUR_PatientList"), 6, patientList);
}

} // namespace server
