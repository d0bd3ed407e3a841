#pragma once
// The package picker's reads and the record of the package items a slip left out.
// Reads throw db::DbError when their query fails.
#include <QString>
#include <vector>

namespace db {
class AdmissionLock;
class Connection;
class Recordset;
} // namespace db

// The packages of the nursery and NICU: code, description and gross amount first.
db::Recordset ReadAdmPackages();
// The items of one package, by position: package, item, revenue, description, quantity,
// amount, inventory location, mark ("1" charged, "2" left out), line, dosage id and the
// initial mark last.
db::Recordset ReadPackageItems(const QString &packageCode);

// The stock of `itemCode` at `locationId`, rounded half to even to a whole number; 0 when the
// location does not stock it. DbError when the query fails, OnHand is Null or out of range.
qint32 GetOnHand(const QString &locationId, const QString &itemCode);

// The price of one unit of a package line as the grids write it ("2.5", "33.3333333333333",
// ".5"): the leading number of `amount` over the leading number of `quantity`, each to the
// hundredth, divided exactly to 15 significant digits. Empty when the quantity reads 0: such a
// line has no unit price.
QString PackageUnitPrice(const QString &amount, const QString &quantity);

