/*
 * Reads an admission's cash assessment lines by calling the station procedure on the shared
 * connection.
 */
#include "billing/cash/CashAssessmentData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

db::Recordset ListCashAssessments(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_NUR_AssessmentStatus"), {idNum});
}
