#include "shell/WardListData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

#include <QSet>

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

// The list is sorted by last name first: the rows read of the last row's last name are the
// last ones read, on this page and, when the whole page has that name, the pages before.
void WardListReader::passed(const db::Recordset &page)
{
    Position &at = *m_at;
    const int hospNum = page.fieldIndex(QStringLiteral("HospNum"));
    const std::vector<QVariantList> &rows = page.rows();
    const QString last = rows.back().value(hospNum).toString();
    QSet<QString> sameName;
    const db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbMaster WHERE LastName = "
                                                                     "(SELECT LastName FROM PATIENT_DATA.tbMaster WHERE HospNum = ?)"),
                                                      {last});
    for (const db::NamedRow r : rs.named())
        sameName.insert(r["HospNum"].toString());
    int trailing = 0;
    for (auto r = rows.rbegin(); r != rows.rend() && sameName.contains(r->value(hospNum).toString()); ++r)
        ++trailing;
    const bool wholePage = trailing == int(rows.size());
    at.sameName = wholePage && sameName.contains(at.lastHospNum) ? at.sameName + trailing : trailing;
    at.lastHospNum = last;
    at.read += int(rows.size());
}
