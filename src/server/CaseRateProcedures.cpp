/*
 * Registers the handler that lists an admission's posted procedures by RVS code, with description,
 * points, fees and case rate.
 */
#include "server/CaseRateProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// Bill lines are joined to revenue items with a non-blank RVS code and grouped by that code. A
// code whose quantities sum to zero or less is dropped. Hospital Fee sums the amounts and
// Professional Fee is always 0. The description prefers the RVS table's text over the revenue
// item's, and the rows run by earliest transaction date.
db::Recordset currentPostedProcedures(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral(
                       "SELECT R.RVSCode AS \"RVS Code\", COALESCE(MAX(V.description), MAX(R.OtherRevenue)) AS \"Description\", "
                       "MAX(V.Unit) AS \"RUV Points\", MAX(B.TransDate) AS \"Operation Date\", SUM(B.Amount) AS \"Hospital Fee\", "
                       "0 AS \"Professional Fee\", MAX(P.Package) AS \"Case Rate\" "
                       "FROM BILLING.tbBillDailyBill B "
                       "JOIN BUILD_FILE.tbCoOtherRevenue R ON R.OtherRevenueID = B.ItemID "
                       "LEFT JOIN MEDICARE.tbmedrvs V ON V.node_key = R.RVSCode "
                       "LEFT JOIN MEDICARE.tbMed_Procedures M ON M.rvscode = R.RVSCode "
                       "LEFT JOIN MEDICARE.tbMedPackage P ON P.PackageID = M.PackageID "
                       "WHERE B.IDNum = ? AND R.RVSCode IS NOT NULL AND R.RVSCode <> '' "
                       "GROUP BY R.RVSCode HAVING SUM(B.Quantity) > 0 ORDER BY MIN(B.TransDate), R.RVSCode"),
                   {trimmedArg(a, 0)});
}

} // namespace

void registerCaseRateProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Get_Patient_CurrentPostedProcedure"), 1, currentPostedProcedures);
}

} // namespace server
