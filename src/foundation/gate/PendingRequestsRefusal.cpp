/*
 * Reads an admission's pending requests from STATION.List_PendingRequest into one text line per
 * record. It then appends those lines, under a heading naming the baby, to a refusal's words. The
 * one-argument read runs on the shared connection.
 */
#include "foundation/gate/PendingRequestsRefusal.h"
#include "foundation/BabyName.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

namespace gate {

QStringList PendingRequestLines(const QString &idNum)
{
    return PendingRequestLines(SharedConnection(), idNum);
}

QStringList PendingRequestLines(db::Connection &c, const QString &idNum)
{
    QStringList lines;
    for (db::Recordset rs = c.Call(QStringLiteral("STATION.List_PendingRequest"), {idNum.trimmed()}); !rs.IsEOF(); rs.MoveNext()) {
        const QString department = rs["Department"].text().trimmed();
        // Every field is trimmed and the three are joined with two spaces. A blank Department
        // falls back to RevenueID, giving e.g. "RQ1  R05  X-RAY".
        lines << rs["RequestNum"].text().trimmed() + QStringLiteral("  ") + (department.isEmpty() ? rs["RevenueID"].text().trimmed() : department)
                     + QStringLiteral("  ") + rs["ItemDescription"].text().trimmed();
    }
    return lines;
}

QString PendingRequestsRefusal(const QString &refusal, const QStringList &lines, const QString &patientName,
                               const QString &idNum)
{
    // With no lines, the refusal comes back unchanged and no heading is added.
    if (lines.isEmpty())
        return refusal;
    // A blank line separates the refusal from the heading. Each request line is indented four
    // spaces, with CRLF between lines.
    return refusal + QStringLiteral("\r\n\r\nPending request(s) for ") + WholeNamedBaby(patientName, idNum)
           + QStringLiteral(":\r\n    ") + lines.join(QStringLiteral("\r\n    "));
}

} // namespace gate
