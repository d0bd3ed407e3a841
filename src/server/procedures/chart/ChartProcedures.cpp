/*
 * Registers one lookup that returns an admission's PhilHealth membership and admission type.
 */
#include "server/procedures/chart/ChartProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace server {

// An admission with a Null membership gives no row, and a Null AdmissionTypeID reads as ''.
static db::Recordset admTypeMembership(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT PHICMembership AS Membership, ISNULL(AdmissionTypeID, '') AS ADMType "
                                  "FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ? AND PHICMembership IS NOT NULL"),
                   {a[0].toString().trimmed()});
}

void registerChartProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Get_Patient_ADMTypeMembership"), 1, admTypeMembership);
}

} // namespace server
