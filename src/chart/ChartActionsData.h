#pragma once
// The reads of the chart's action buttons and launchers. UI-free; each uses the shared
// connection and lets database errors (db::DbError) reach the caller.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

// The department list a charge or assessment window offers: (RevenueID, ItemName) of each
// row of the procedure, in its order.
QList<QPair<QString, QString>> ReadDepartmentList(const QString &procedure, const QVariantList &args = {});

// The amount of the first row of the admission's remote-control charges; 0 when there is
// no row (or its amount is Null).
double ReadRemoteControlAmount(const QString &idNum);
