/*
 * Registers one two-argument query telling whether an admission's charges to one of the other
 * departments are cash basis. The admission and the department must both exist for any row to
 * return.
 */
#include "server/procedures/requests/ExamGateProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

db::Recordset otherDeptCashBasis(db::Connection &c, const QVariantList &a)
{
    // The department (argument 1) is bound first because its placeholder comes first in the SQL.
    // The LEFT JOIN turns a missing cash-basis row into 0.
    return c.Query(QStringLiteral("SELECT CASE WHEN C.IDNum IS NULL THEN 0 ELSE C.CashBasis END AS CashBasis, D.ItemName AS Department "
                                  "FROM PATIENT_DATA.tbPatient P "
                                  "JOIN BUILD_FILE.tbCoOtherExamDepartment D ON D.RevenueID = ? "
                                  "LEFT JOIN STATION.tbNurseOtherDeptCashBasis C ON C.IDNum = P.IDNum AND C.RevenueID = D.RevenueID "
                                  "WHERE P.IDNum = ?"),
                   {trimmedArg(a, 1), trimmedArg(a, 0)});
}

} // namespace

void registerExamGateProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Check_OtherDept_If_CashBasis"), 2, otherDeptCashBasis);
}

} // namespace server
