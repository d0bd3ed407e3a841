/*
 * Answers whether a revenue department is a doctors' fee department by looking for a matching
 * revenue code with DRCR 'P' on the shared connection.
 */
#include "billing/assessment/AssessmentEntryData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

bool IsProfessionalFeeDepartment(const QString &departmentCode)
{
    return !SharedConnection()
                .Query(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = ? AND DRCR = 'P'"),
                       {departmentCode.trimmed()})
                .IsEOF();
}
