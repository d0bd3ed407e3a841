/*
 * Builds the in-memory recordsets behind the chart's request grids for one admission. GetRequests
 * checks the component's connection, sends kind "4" to vitalSigns, and otherwise turns the kind
 * into a status condition on the nurse communication file. Every fetched value is then converted
 * to display text through the small helpers, so Null always becomes "". The query's field names
 * are replaced by display headings in a new Recordset, whose heading list and row values are built
 * in the same order.
 */
#include "components/requests/NurseRequests.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/Units.h"
#include "platform/rules/PendingRequests.h"

#include <QLocale>

namespace components {

namespace {

QString requestDateText(const QVariant &v)
{
    // Null gives an empty cell rather than a formatted invalid date.
    if (v.isNull())
        return {};
    return ui::formatDate(db::parseStoredDateTime(v), QStringLiteral("mm/dd/yyyy hh:mm AM/PM"));
}

QString quantityText(const QVariant &v)
{
    if (v.isNull())
        return {};
    // The C locale guarantees a '.' separator whatever the system locale, which the trimming below
    // relies on. Trailing zeros and then a bare point are dropped: 2.5 gives "2.50" then "2.5"; 3
    // gives "3.00", "3." then "3"; 1.239 is rounded to "1.24".
    QString s = QLocale::c().toString(v.toDouble(), 'f', 2);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

QString requestText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Minutes between two sets of vital signs under each monitoring protocol code ("1" once a
// shift of eight hours ... "8" every ten minutes); 0 for a code outside the list.
int protocolMinutes(const QString &code)
{
    // Indexed by code minus one, so code "3" gives the third entry, 120. A non-numeric code reads
    // as 0 and also answers 0.
    static const int minutes[] = {480, 60, 120, 240, 15, 30, 5, 10};
    const int i = code.trimmed().toInt();
    return i >= 1 && i <= 8 ? minutes[i - 1] : 0;
}

// Kind "4": the vital signs, newest first. Encoder is the nurse's name (her user id when
// she is not on the user list); ScheduleTime is when the next set is due under the record's
// protocol, empty without one.
db::Recordset vitalSigns(db::Connection &c, const QString &idNum)
{
    // The LEFT JOIN keeps signs whose nurse is not on the user list. Rows with the same TRANSDATE
    // are ordered by the newer EncodeDate first.
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT V.TRANSDATE AS Taken, V.BP AS BP, V.TEMPERATURE AS Temperature, V.RESPRATE AS RespRate, "
                       "V.PULSERATE AS PulseRate, V.O2Sat AS O2Sat, V.NInitial AS NInitial, U.LastName AS LastName, "
                       "U.FirstName AS FirstName, V.ProcItemID AS ProcItemID, V.Protocol AS Protocol, V.Remarks AS Remarks, "
                       "V.Remarks2 AS Remarks2, V.TransNum AS TransNum "
                       "FROM STATION.tbNurseVitalSigns V LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = V.NInitial "
                       "WHERE V.IDNum = ? ORDER BY V.TRANSDATE DESC, V.EncodeDate DESC"),
        {idNum.trimmed()});
    // The order of these headings must match the order of the values pushed for each row below.
    const QStringList names = {QStringLiteral("Date / Time"), QStringLiteral("BLOOD PRESSURE"), QStringLiteral("Temperature"),
                               QStringLiteral("RESPIRATORY RATE"), QStringLiteral("Pulse RATE"), QStringLiteral("Oxygen Saturation"),
                               QStringLiteral("Encoder"), QStringLiteral("ItemID"), QStringLiteral("Protocol"),
                               QStringLiteral("Remarks"), QStringLiteral("Remarks2"), QStringLiteral("ScheduleTime"),
                               QStringLiteral("TransNum")};
    const QString picture = QStringLiteral("mm/dd/yyyy hh:mm AM/PM");
    const QString takenPicture = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    for (const db::NamedRow r : rs.named()) {
        // Wall-clock arithmetic in UTC: no time-zone look-up per row of a long list.
        QDate day;
        QTime time;
        const QVariant &at = r["Taken"];
        // Taken may come back as a date-time or as stored text. A Null leaves both parts invalid,
        // so taken is invalid and ScheduleTime stays empty.
        if (at.typeId() == QMetaType::QDateTime) {
            day = at.toDateTime().date();
            time = at.toDateTime().time();
        } else if (!at.isNull()) {
            db::parseStoredParts(at.toString(), &day, &time);
        }
        const QDateTime taken(day, time, Qt::UTC);
        // The interval is taken from the ProcItemID code. For example, a set taken at 08:00 with
        // code "2" is due again 60 minutes later, at 09:00.
        const int every = protocolMinutes(requestText(r["ProcItemID"]));
        const QString last = requestText(r["LastName"]).trimmed();
        // Without a matching user row the last name is empty, and the raw NInitial value is shown
        // instead.
        const QString encoder = last.isEmpty() ? requestText(r["NInitial"]) : last + QStringLiteral(", ") + requestText(r["FirstName"]).trimmed();
        rows.push_back({ui::formatDate(taken, takenPicture), requestText(r["BP"]), requestText(r["Temperature"]), requestText(r["RespRate"]),
                        requestText(r["PulseRate"]), requestText(r["O2Sat"]), encoder, requestText(r["ProcItemID"]), requestText(r["Protocol"]),
                        requestText(r["Remarks"]), requestText(r["Remarks2"]),
                        every && taken.isValid() ? ui::formatDate(taken.addSecs(60 * every), picture) : QString(), requestText(r["TransNum"])});
    }
    return db::Recordset(names, std::move(rows));
}

} // namespace

db::Recordset clsRequest::GetRequests(const QString &connectionString, const QString &idNum, const QString &kind)
{
    Q_UNUSED(connectionString);
    if (!m_connection)
        throw db::DbError(db::DbError::General, QStringLiteral("The request component is not connected."));
    // Kind "4" is handled before the status mapping because it reads a different table.
    if (kind == QLatin1String("4"))
        return vitalSigns(*m_connection, idNum);
    QString status;
    // Kind "1" means RecordStatus 'X', kind "3" adds a released ResultDate, and kind "2" takes its
    // condition from the shared pending rule. Any other kind throws before any query runs.
    if (kind == QLatin1String("2"))
        status = rules::pendingRequestCondition();
    else if (kind == QLatin1String("1"))
        status = QStringLiteral("RecordStatus = 'X'");
    else if (kind == QLatin1String("3"))
        status = QStringLiteral("RecordStatus = 'X' AND ResultDate IS NOT NULL");
    else
        throw db::DbError(db::DbError::General, QStringLiteral("There is no request kind \"%1\".").arg(kind));
    // The status condition is spliced into the SQL text after "AND"; only the admission number is
    // a bound parameter. Rows are ordered by request date, then number, then item.
    const db::Recordset rs = m_connection->Query(
        QStringLiteral("SELECT ItemDescription, Quantity, RevenueID, RequestDate, ItemID, RequestBy, ProcessDate, ProcessBy, "
                       "ResultDate, ResultBy, Remarks, RequestNum FROM STATION.tbNurseCommunicationFile "
                       "WHERE IDNum = ? AND ") + status + QStringLiteral(" ORDER BY RequestDate, RequestNum, ItemID"),
        {idNum.trimmed()});
    // Only the pending kind gets RequestNum as a twelfth column, added to the headings and to each
    // row together so their counts match.
    const bool pending = kind == QLatin1String("2");
    QStringList names = {QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("QTY"), QStringLiteral("DEPT"),
                         QStringLiteral("Request Date/Time"), QStringLiteral("Code"), QStringLiteral("REQUESTED BY"),
                         QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"), QStringLiteral("RESULT DATE/TIME"),
                         QStringLiteral("RESULT BY"), QStringLiteral("Remarks")};
    if (pending)
        names << QStringLiteral("RequestNum");
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    for (const db::NamedRow r : rs.named()) {
        QVariantList out{requestText(r["ItemDescription"]), quantityText(r["Quantity"]), requestText(r["RevenueID"]),
                         requestDateText(r["RequestDate"]), requestText(r["ItemID"]), requestText(r["RequestBy"]),
                         requestDateText(r["ProcessDate"]), requestText(r["ProcessBy"]), requestDateText(r["ResultDate"]),
                         requestText(r["ResultBy"]), requestText(r["Remarks"])};
        if (pending)
            out << requestText(r["RequestNum"]);
        rows.push_back(std::move(out));
    }
    return db::Recordset(names, std::move(rows));
}

} // namespace components
