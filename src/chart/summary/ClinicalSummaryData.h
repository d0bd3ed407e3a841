#pragma once
// The reads of the chart's clinical summary page, through the running confinement
// components (gNurseConfinement, gNurseConfinementResults) on the shared connection. UI-free;
// a database error (db::DbError) reaches the caller, and so does a component start-up did not
// create.
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>

// The result kinds of a confinement's summary.
namespace ConfinementResultKind {
inline const QString Medications = QStringLiteral("1");
inline const QString Xray = QStringLiteral("2");
inline const QString Ultrasound = QStringLiteral("3");
inline const QString CTScan = QStringLiteral("4");
} // namespace ConfinementResultKind

// The patient's confinement periods up to the admission that began at `admissionDate`.
db::Recordset ReadConfinementPeriods(const QString &hospNum, const QDateTime &admissionDate);

// One confinement's results of one kind.
db::Recordset ReadConfinementResults(const QString &idNum, const QString &kind);
