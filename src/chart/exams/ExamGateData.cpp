/*
 * Calls the station procedure that reports whether an admission's department outside the chart's
 * lists is on cash basis, and turns its first row into an OtherDeptCashBasis.
 */
#include "chart/exams/ExamGateData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

std::optional<OtherDeptCashBasis> ReadOtherDeptCashBasis(const QString &idNum, const QString &department)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Check_OtherDept_If_CashBasis"),
                                                     {idNum.trimmed(), department.trimmed()});
    // Only the first row is read; an empty result is nothing rather than an error.
    if (rs.IsEOF())
        return std::nullopt;
    const db::Field flag = rs["CashBasis"];
    // A Null CashBasis stays an empty optional, distinct from False.
    return OtherDeptCashBasis{flag.isNull() ? std::nullopt : std::optional<bool>(flag.toBool()), rs["Department"].text().trimmed()};
}
