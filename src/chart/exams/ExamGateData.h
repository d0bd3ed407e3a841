#pragma once
// What the request gate reads of an admission for the departments outside the chart's lists.
// UI-free; a failing read throws db::DbError.
#include <QString>
#include <optional>

struct OtherDeptCashBasis {
    std::optional<bool> cashBasis; // Null kept
    QString department;            // the department's name
};
// STATION.sp_Nurse_Check_OtherDept_If_CashBasis; nothing when it returns no row.
std::optional<OtherDeptCashBasis> ReadOtherDeptCashBasis(const QString &idNum, const QString &department);
