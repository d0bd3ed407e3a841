/*
 * Registers three server procedures for admission packages: the packages offered under a ward
 * type, the items of one package, and the recording of a package item a nurse left unused. The two
 * readers query the build-file tables, trim every text column and pass stored amounts and
 * quantities through plain(), so the client receives decimal text rather than each backend's
 * numeric type. Both readers run their type argument through typeArg, which refuses non-integer
 * text before any query runs. The saver writes under the lock's admission and checks its two
 * number arguments with numberArg before the insert.
 */
#include "server/procedures/billing/PackageProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Money.h"
#include "platform/db/Procedures.h"
#include "platform/db/values/Quantity.h"
#include "server/Rows.h"

namespace server {

namespace {

// Plain decimal text ("2.5", "120"), so the grids show and copy numbers alike on both backends.
QString plain(const QVariant &v)
{
    // The value goes through Money as a count of centavos and comes back out as a Quantity built
    // from the same count of hundredths, so precision is two decimals on either backend.
    return db::Quantity::fromHundredths(db::Money::fromVariant(v).centavos()).toString();
}

// Returns the package type as an int QVariant. Text that fails toInt, including an empty argument,
// raises DbError(Conversion) and quotes the trimmed text, so no query runs with a non-number type.
QVariant typeArg(const QVariantList &a, int i)
{
    bool ok = false;
    const int type = trimmedArg(a, i).toInt(&ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not a package type.").arg(trimmedArg(a, i)));
    return type;
}

// (type) → code, description, gross amount: the packages offered to that ward.
db::Recordset admPackages(db::Connection &c, const QVariantList &a)
{
    // An unknown type returns an empty recordset rather than an error, and ordering by PackageID
    // keeps the list in the same order on every call.
    db::Recordset rs = c.Query(QStringLiteral("SELECT PackageID, Package, GrossAmount FROM BUILD_FILE.tbCoAdmPackage "
                                              "WHERE PackageType = ? ORDER BY PackageID"),
                               {typeArg(a, 0)});
    std::vector<QVariantList> rows;
    rows.reserve(size_t(rs.RecordCount()));
    // Each row is rebuilt with trimmed code and description, and GrossAmount goes through plain().
    // The column names stay as in the query.
    for (const QVariantList &r : rs.rows())
        rows.push_back({r[0].toString().trimmed(), r[1].toString().trimmed(), plain(r[2])});
    return db::Recordset({QStringLiteral("PackageID"), QStringLiteral("Package"), QStringLiteral("GrossAmount")}, std::move(rows));
}

// (package, type) → by position: package, item, revenue, description, quantity, amount,
// inventory location of the revenue, mark ("1": to be charged), line number, dosage id and
// the initial mark last.
db::Recordset admPackageItems(db::Connection &c, const QVariantList &a)
{
    // Joining the package header ties the item list to the type, so a real PackageID asked for
    // under another type returns no rows. The LEFT JOIN keeps items whose revenue has no code row,
    // and their LocationID is ''.
    db::Recordset rs = c.Query(QStringLiteral("SELECT I.PackageID, I.ItemID, I.RevenueID, I.Description, I.Quantity, I.Amount, "
                                              "ISNULL(R.LocationID, '') AS LocationID, I.LineNum, ISNULL(I.DosageID, '') AS DosageID "
                                              "FROM BUILD_FILE.tbCoAdmPackageItem I "
                                              "JOIN BUILD_FILE.tbCoAdmPackage P ON P.PackageID = I.PackageID "
                                              "LEFT JOIN BUILD_FILE.tbCoRevenueCode R ON R.RevenueID = I.RevenueID "
                                              "WHERE I.PackageID = ? AND P.PackageType = ? ORDER BY I.LineNum"),
                               {trimmedArg(a, 0), typeArg(a, 1)});
    // Mark and InitialMark are both "1" on every row returned.
    const QString charged = QStringLiteral("1");
    std::vector<QVariantList> rows;
    rows.reserve(size_t(rs.RecordCount()));
    // Quantity and Amount go through plain(). LineNum is converted with toString and is not
    // trimmed, unlike the other text columns.
    for (const QVariantList &r : rs.rows())
        rows.push_back({r[0].toString().trimmed(), r[1].toString().trimmed(), r[2].toString().trimmed(), r[3].toString().trimmed(),
                        plain(r[4]), plain(r[5]), r[6].toString().trimmed(), charged, r[7].toString(), r[8].toString().trimmed(),
                        charged});
    return db::Recordset({QStringLiteral("PackageID"), QStringLiteral("ItemID"), QStringLiteral("RevenueID"), QStringLiteral("Description"),
                          QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("LocationID"), QStringLiteral("Mark"),
                          QStringLiteral("LineNum"), QStringLiteral("DosageID"), QStringLiteral("InitialMark")},
                         std::move(rows));
}

// A number argument as text the database casts; DbError(Conversion) naming `what` when the
// text is no number. Empty reads as 0.
QString numberArg(const QVariantList &a, int i, const char *what)
{
    const QString text = trimmedArg(a, i);
    if (text.isEmpty())
        return QStringLiteral("0");
    bool ok = false;
    text.toDouble(&ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not %2.").arg(text, QLatin1String(what)));
    return text;
}

// Nine arguments: admission, package, item, revenue, quantity, unit price, location, user,
// slip.
db::Recordset saveUnusedPackageItem(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // The package is the only argument checked for blank. The item, revenue, location, user and
    // slip are stored as trimmed text even when empty.
    if (trimmedArg(a, 1).isEmpty())
        throw db::DbError(db::DbError::Conversion, QStringLiteral("An unused package item without its package."));
    // The admission stored is the lock's, not argument 0. Quantity is cast to two decimals and
    // unit price to six, and TransDate comes from the server clock.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUnusedPackageItems (IDNum, PackageID, ItemID, RevenueID, Quantity, UnitPrice, "
                             "LocationID, UserID, RefNum, TransDate) VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(12,2)), "
                             "CAST(? AS NUMERIC(18,6)), ?, ?, ?, GETDATE())"),
              {lock.idNum().trimmed(), trimmedArg(a, 1), trimmedArg(a, 2), trimmedArg(a, 3), numberArg(a, 4, "a quantity"),
               numberArg(a, 5, "a unit price"), trimmedArg(a, 6), trimmedArg(a, 7), trimmedArg(a, 8)});
    // Changed is reported as 1 without reading the count returned by Execute.
    return db::Recordset({QStringLiteral("Changed")}, std::vector<QVariantList>{{1}});
}

} // namespace

// The argument counts registered here (1, 2 and 9) match the highest argument index each handler
// reads plus one.
void registerPackageProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Get_AdmPackages"), 1, admPackages);
    db::Procedures::add(QStringLiteral("STATION.sp_Get_ADMPackage_Items"), 2, admPackageItems);
    db::Procedures::add(QStringLiteral("STATION.sp_Save_PackageItems_Unused"), 9, saveUnusedPackageItem);
}

} // namespace server
