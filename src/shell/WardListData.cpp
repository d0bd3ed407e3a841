#include "shell/WardListData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

#include <QSet>

#include <utility>

db::Recordset ReadWardList(const WardListFilter &filter, const WardListPart &part)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_NUR_PatientList"),
                                   {filter.wardOnly ? QStringLiteral("C") : QStringLiteral("A"), filter.lastName,
                                    filter.hospNum, filter.idNum, part.maxRows, part.skipRows, part.afterHospNum});
}

WardListReader::WardListReader(WardListFilter filter, int pageRows) : m_filter(std::move(filter)), m_pageRows(qMax(1, pageRows))
{
}

db::Recordset WardListReader::operator()(int maxRows, int skipRows)
{
    Position &at = *m_at;
    if (skipRows == 0)
        at = {};
    if (skipRows != at.read) // not where the last part ended: by position
        return ReadWardList(m_filter, {maxRows, skipRows});
    QStringList names;
    std::vector<QVariantList> rows;
    for (;;) {
        const int wanted = maxRows > 0 ? qMin(m_pageRows, maxRows - int(rows.size())) : m_pageRows;
        if (wanted <= 0)
            break;
        settle();
        db::Recordset page = ReadWardList(m_filter, {wanted, at.lastHospNum.isEmpty() ? 0 : at.sameName, at.lastHospNum});
        names = page.fieldNames();
        if (maxRows > 0 && page.RecordCount() > wanted) // the whole rest came: only the rows asked for
            page = db::Recordset(names, std::vector<QVariantList>(page.rows().begin(), page.rows().begin() + wanted));
        const int got = page.RecordCount();
        if (got > 0)
            passed(page);
        rows.insert(rows.end(), page.rows().begin(), page.rows().end()); // shared, not copied
        if (got != wanted) // the end, or the whole rest at once
            break;
    }
    return db::Recordset(names, std::move(rows));
}

// Where the page ended, weighed only when a part goes on from it: most lists are read in one
// part, and the first part of a long one is often all the nurse looks at.
void WardListReader::passed(const db::Recordset &page)
{
    Position &at = *m_at;
    const int hospNum = page.fieldIndex(QStringLiteral("HospNum"));
    at.pending.clear();
    at.pending.reserve(page.RecordCount());
    for (const QVariantList &r : page.rows())
        at.pending << r.value(hospNum).toString();
    at.read += page.RecordCount();
}

// The list is sorted by last name first: the rows read of the last row's last name are the
// last ones read, on this page and, when the whole page has that name, the pages before.
void WardListReader::settle()
{
    Position &at = *m_at;
    if (at.pending.isEmpty())
        return;
    const QStringList page = std::exchange(at.pending, {});
    const QString last = page.back();
    const QSet<QString> sameName = patientsNamedAs(last);
    int trailing = 0;
    for (auto r = page.rbegin(); r != page.rend() && sameName.contains(*r); ++r)
        ++trailing;
    const bool wholePage = trailing == int(page.size());
    at.sameName = wholePage && sameName.contains(at.lastHospNum) ? at.sameName + trailing : trailing;
    at.lastHospNum = last;
}

// The patients of the list who bear the last name of `hospNum`: of the babies in the house
// when the list is theirs, where a common name has few beside the patients on file.
QSet<QString> WardListReader::patientsNamedAs(const QString &hospNum) const
{
    static const QString named = QStringLiteral("M.LastName = (SELECT A.LastName FROM PATIENT_DATA.tbMaster A WHERE A.HospNum = ?)");
    const bool inHouse = m_filter.lastName.trimmed().isEmpty() && m_filter.hospNum.trimmed().isEmpty() && m_filter.idNum.trimmed().isEmpty();
    const db::Recordset rs =
        inHouse ? SharedConnection().Query(QStringLiteral("SELECT V.HospNum FROM PATIENT_DATA.tbPatient V JOIN PATIENT_DATA.tbMaster M "
                                                          "ON M.HospNum = V.HospNum WHERE V.DcrDate IS NULL AND %1 UNION "
                                                          "SELECT V.HospNum FROM PATIENT_DATA.tbOutPatient V JOIN PATIENT_DATA.tbMaster M "
                                                          "ON M.HospNum = V.HospNum WHERE V.DcrDate IS NULL AND %1")
                                               .arg(named),
                                           {hospNum, hospNum})
                : SharedConnection().Query(QStringLiteral("SELECT M.HospNum FROM PATIENT_DATA.tbMaster M WHERE ") + named, {hospNum});
    QSet<QString> out;
    for (const db::NamedRow r : rs.named())
        out.insert(r["HospNum"].toString());
    return out;
}
