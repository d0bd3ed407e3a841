/*
 * Reads a station's waiting laboratory or radiology results through stored procedures on the
 * shared connection, and marks one result printed inside a transaction while holding the
 * admission's lock.
 */
#include "results/AutoPrintData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"

namespace results {

db::Recordset ReadLabAutoPrint(const QString &station)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_LabAutoPrint"), {station});
}

db::Recordset ReadRadiologyAutoPrint(const QString &station, int kind)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_RadiologyAutoPrint"), {station, kind});
}

void MarkResultPrinted(const QString &idNum, const QString &requestNum, const QString &department)
{
    Admission held; // the list row names only the number: the gate reads the rest
    held.idNum = idNum.trimmed();
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // The lock is taken before the update and the transaction commits only after it; a throw from
    // either step leaves t uncommitted.
    const db::AdmissionLock lock = AdmissionGate::take(c, held, Act::Results);
    c.Call(lock, QStringLiteral("STATION.sp_Comm_UpdateMasterFile"), {requestNum.trimmed(), department});
    t.commit();
}

} // namespace results
