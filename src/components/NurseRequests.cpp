/*
 * Lists one admission's nursing-station requests as a recordset ready for display. The kind picks
 * pending, processed or resulted requests, and each row's values are turned into display text:
 * dates formatted, quantities trimmed, nulls shown as empty. Only the pending list also carries
 * the request number. The component must be connected beforehand; the connection-string argument
 * is not used.
 */
#include "components/NurseRequests.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/Units.h"

#include <QLocale>

namespace components {

namespace {

// A null date shows as empty; any other value is parsed as a stored date-time and shown as
// month/day/year, hours:minutes and AM/PM.
QString dateText(const QVariant &v)
{
    if (v.isNull())
        return {};
    return ui::formatDate(db::parseStoredDateTime(v), QStringLiteral("mm/dd/yyyy hh:mm AM/PM"));
}

QString quantityText(const QVariant &v)
{
    if (v.isNull())
        return {};
    QString s = QLocale::c().toString(v.toDouble(), 'f', 2);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

db::Recordset clsRequest::GetRequests(const QString &connectionString, const QString &idNum, const QString &kind)
{
    Q_UNUSED(connectionString);
    if (!m_connection)
        throw db::DbError(db::DbError::General, QStringLiteral("The request component is not connected."));
    QString status;
    // "2" means pending (no status mark), "1" means marked X, and "3" means marked X with a result
    // date. Any other kind throws before a query runs.
    if (kind == QLatin1String("2"))
        status = QStringLiteral("COALESCE(RecordStatus, '') = ''");
    else if (kind == QLatin1String("1"))
        status = QStringLiteral("RecordStatus = 'X'");
    else if (kind == QLatin1String("3"))
        status = QStringLiteral("RecordStatus = 'X' AND ResultDate IS NOT NULL");
    else
        throw db::DbError(db::DbError::General, QStringLiteral("There is no request kind \"%1\".").arg(kind));
    const db::Recordset rs = m_connection->Query(
        QStringLiteral("SELECT ItemDescription, Quantity, RevenueID, RequestDate, ItemID, RequestBy, ProcessDate, ProcessBy, "
                       "ResultDate, ResultBy, Remarks, RequestNum FROM STATION.tbNurseCommunicationFile "
                       "WHERE IDNum = ? AND ") + status + QStringLiteral(" ORDER BY RequestDate, RequestNum, ItemID"),
        {idNum.trimmed()});
    // The caption and the value are both added under this same flag, so the twelfth column stays
    // aligned with its name.
    const bool pending = kind == QLatin1String("2");
    QStringList names = {QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("QTY"), QStringLiteral("DEPT"),
                         QStringLiteral("Request Date/Time"), QStringLiteral("Code"), QStringLiteral("REQUESTED BY"),
                         QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"), QStringLiteral("RESULT DATE/TIME"),
                         QStringLiteral("RESULT BY"), QStringLiteral("Remarks")};
    if (pending)
        names << QStringLiteral("RequestNum");
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    for (const QVariantList &r : rs.rows()) {
        QVariantList out{text(r[0]), quantityText(r[1]), text(r[2]), dateText(r[3]), text(r[4]), text(r[5]),
                         dateText(r[6]), text(r[7]), dateText(r[8]), text(r[9]), text(r[10])};
        if (pending)
            out << text(r[11]);
        rows.push_back(std::move(out));
    }
    // The columns carry display captions, not the table's column names.
    return db::Recordset(names, std::move(rows));
}

} // namespace components
