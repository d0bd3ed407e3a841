#pragma once
// The words of a refusal that pending requests cause: a discharge, a transfer or an order
// held back names the requests that hold it, so the nurse knows whom to call.
#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace gate {

// The admission's requests still waiting for their departments, oldest first, one line each:
// "RQ000104  LABORATORY  BLOOD CULTURE AND SENSITIVITY" (the revenue code when its department
// is unknown). DbError when the read fails.
QStringList PendingRequestLines(const QString &idNum);
QStringList PendingRequestLines(db::Connection &c, const QString &idNum);

// `refusal`, then the pending requests one a line, headed with the baby they hold back
// ("Pending request(s) for FLORES, BABY GIRL (126008):"): twins share a nurse.
QString PendingRequestsRefusal(const QString &refusal, const QStringList &lines, const QString &patientName,
                               const QString &idNum);

} // namespace gate
