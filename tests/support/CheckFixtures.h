#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db { class Connection; }

// Builders for the rows the patient checks and look-ups read.
namespace fixtures {

struct RequestRow {
    QString requestNum = QStringLiteral("R0001");
    QString idNum = QStringLiteral("126001");
    QString revenue = QStringLiteral("PH");
    QString item = QStringLiteral("MED1");
    double quantity = 1;
    QString station = QStringLiteral("NIC");
    QString status; // empty: pending
    QString by;     // who revoked or processed it
    QVariant at;    // when
    QString description;
    QVariant requestDate;
    QVariant resultDate; // a processed request with a released result
};
// One requested item; a revoked request ('R') gets RevokeBy/RevokeDate, any other status
// ProcessBy/ProcessDate.
void addRequest(db::Connection &c, const RequestRow &r = {});

// Makes every query that names `table` (DATABASE.table) fail, as a lost table would.
void breakTable(db::Connection &c, const QString &table);

} // namespace fixtures
