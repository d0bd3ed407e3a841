/*
 * Reads the package picker's data through the shared connection and works out a package line's
 * unit price. Package reads pass the ward type kNurseryPackages so only nursery and NICU packages
 * and their items come back. GetOnHand turns the inventory row into a whole count.
 * PackageUnitPrice divides in 128-bit integers rather than doubles so the quotient is exact before
 * rounding.
 */
#include "billing/packages/PackageData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/WholeNumbers.h"
#include "platform/db/values/Numeric.h"
#include "platform/db/values/Quantity.h"

#include <algorithm>

namespace {

// The ward type the picker's packages are offered to: the nursery and NICU.
constexpr int kNurseryPackages = 5;

} // namespace

db::Recordset ReadAdmPackages()
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_AdmPackages"), {kNurseryPackages});
}

db::Recordset ReadPackageItems(const QString &packageCode)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_ADMPackage_Items"), {packageCode.trimmed(), kNurseryPackages});
}

qint32 GetOnHand(const QString &locationId, const QString &itemCode)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("INVENTORY.Drug_Invent"), {locationId, itemCode});
    // No row means the location does not stock the item, so its stock is 0.
    if (rs.IsEOF())
        return 0;
    const QVariant onHand = rs["OnHand"].value();
    bool ok = false;
    const double value = onHand.toDouble(&ok);
    // Null is tested on its own so it throws whatever the conversion reports, rather than reading
    // as no stock.
    if (onHand.isNull() || !ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("The stock of %1 at %2 is not known.").arg(itemCode.trimmed(), locationId.trimmed()));
    return db::toInt32(value);
}

QString PackageUnitPrice(const QString &amount, const QString &quantity)
{
    using Wide = unsigned __int128;
    const qint64 a = db::Quantity::read(amount).hundredths(), q = db::Quantity::read(quantity).hundredths();
    // A zero quantity would divide by zero.
    if (q == 0)
        return {};
    // Worked out exactly: the quotient to 15 significant digits, the last rounded half to
    // even, as the grids have always shown it.
    const Wide num = Wide(a < 0 ? -a : a), den = Wide(q < 0 ? -q : q);
    auto pow10 = [](int n) {
        Wide p = 1;
        while (n-- > 0)
            p *= 10;
        return p;
    };
    int wholeDigits = 0;
    for (Wide w = num / den; w != 0; w /= 10)
        ++wholeDigits;
    // With a whole part, 15 significant digits leave 15 minus its digit count for decimals: 100
    // over 3 reads 10000/300, quotient 33, two whole digits, 13 decimals, giving
    // "33.3333333333333".
    int decimals = std::max(0, 15 - wholeDigits);
    // Below one, the decimals run 14 past the first digit that is not 0: 1 over 2 reads 100/200,
    // zeros stays 1, decimals 15, and the digits "5" and fourteen zeros become ".5" below.
    if (wholeDigits == 0 && num != 0) {
        int zeros = 1; // the first digit that is not 0 lies `zeros` places past the point
        while (num * pow10(zeros) < den)
            ++zeros;
        decimals = zeros + 14;
    }
    const Wide scaled = num * pow10(decimals);
    Wide n = scaled / den;
    // Rounds half to even: a remainder over half the divisor rounds up, and exactly half rounds up
    // only when the last kept digit is odd.
    const Wide twiceRest = (scaled % den) * 2;
    if (twiceRest > den || (twiceRest == den && n % 2 == 1))
        ++n;
    QString digits;
    for (; n != 0; n /= 10)
        digits.prepend(QChar(u'0' + int(n % 10)));
    // Pads with zeros so at least one digit stands before the point; a zero amount ends as "0".
    if (digits.size() <= decimals)
        digits.prepend(QString(decimals - digits.size() + 1, u'0'));
    QString text = digits.left(digits.size() - decimals);
    QString fraction = digits.right(decimals);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (text == QLatin1String("0") && !fraction.isEmpty())
        text.clear(); // ".5", as the grids write a part of one
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    // The sign combines the two operands' signs, and a result of "0" takes none.
    if ((a < 0) != (q < 0) && text != QLatin1String("0"))
        text.prepend(u'-');
    return text;
}
