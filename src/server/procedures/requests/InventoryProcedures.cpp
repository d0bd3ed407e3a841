#include "server/procedures/requests/InventoryProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// (location, item) → OnHand; no row when the location does not stock the item.
db::Recordset drugInvent(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT OnHand FROM INVENTORY.tbInvOnHand WHERE LocationID = ? AND ItemID = ?"),
                   {trimmedArg(a, 0), trimmedArg(a, 1)});
}

// (item, company class) → CompanyPrice; no row when the class has no price of its own.
// The entry windows pass the item's revenue ("20", "21") instead: the item's company price
// of the first class that has one.
db::Recordset companyPrice(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT CompanyPrice FROM INVENTORY.tbInvCompanyPrice WHERE ItemID = ? "
                                  "AND (CompanyClass = ? OR ? IN ('20', '21')) ORDER BY CompanyClass LIMIT 1"),
                   {trimmedArg(a, 0), trimmedArg(a, 1), trimmedArg(a, 1)});
}

// item → HighAlert, Refrigerated (1 or 0).
db::Recordset highAlertRefrigerated(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT HighAlert, Refrigerated FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {trimmedArg(a, 0)});
}

} // namespace

void registerInventoryProcedures()
{
    using db::Procedures;
    Procedures::add(QStringLiteral("INVENTORY.Drug_Invent"), 2, drugInvent);
    Procedures::add(QStringLiteral("INVENTORY.sp_Get_CompanyPrice"), 2, companyPrice);
    Procedures::add(QStringLiteral("INVENTORY.CheckHAlertRefrigerated"), 1, highAlertRefrigerated);
}

} // namespace server
