#pragma once

namespace server {

// STATION.sp_Nurse_Check_OtherDept_If_CashBasis (admission, department): one row for an
// in-patient admission and a department of the "Other Departments" list: CashBasis (its
// row's flag, Null kept; 0 without a row) and Department (the department's name). No row
// otherwise. Arguments are compared trimmed.
void registerExamGateProcedures();

} // namespace server
