#pragma once
// The reads of the charge entry grid's row checks. UI-free; every call uses the shared
// connection; database errors (db::DbError) reach the caller.
#include <QString>
#include <optional>

// The inventory location of the department (trimmed code): "" for a department without
// stock; no value when the department is not a revenue code.
std::optional<QString> ReadDepartmentLocation(const QString &departmentCode);

// Whether the item (trimmed code) is refused to cash-basis patients: a stock item
// (`stockItem`) by the item master, any other by the other-revenue table. An item in
// neither is not restricted.
bool IsCashBasisRestricted(const QString &itemCode, bool stockItem);

// The admission type of the admission (trimmed number); no value when it has no row.
std::optional<QString> ReadAdmissionType(const QString &idNum);

// The markup percentage of an admission type, as stored text; no value when none.
std::optional<QString> ReadMarkupPercent(const QString &admissionType);
