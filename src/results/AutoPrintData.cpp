#include "results/AutoPrintData.h"
#include "foundation/SharedConnection.h"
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

void MarkResultPrinted(const QString &requestNum, const QString &department)
{
    SharedConnection().Call(QStringLiteral("STATION.sp_Comm_UpdateMasterFile"), {requestNum.trimmed(), department});
}

} // namespace results
