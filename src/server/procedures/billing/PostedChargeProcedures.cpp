#include "server/procedures/billing/PostedChargeProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// Hospital number, admission, station and, optionally, a charge slip. The admission's billed
// lines (an out-patient visit's on its own bill) and stock lines posted
// at the station, oldest first, in twelve columns: department, item, description, quantity,
// amount, charge slip, date posted, poster ID, inventory location (blank for a billed line),
// poster's name, package and dosage. With a slip, only that slip's lines: what a save or a
// revoke changed, read again without the rest of a long stay.
db::Recordset listAllCharges(db::Connection &c, const QVariantList &a)
{
    const QString idNum = trimmedArg(a, 1), station = trimmedArg(a, 2), slip = trimmedArg(a, 3);
    const auto onSlip = [&slip](const char *table) {
        return slip.isEmpty() ? QString() : QStringLiteral(" AND %1.RefNum = ?").arg(QLatin1String(table));
    };
    QVariantList params;
    for (int part = 0; part < 3; ++part) {
        params << idNum << station;
        if (!slip.isEmpty())
            params << slip;
    }
    return c.Query(
        QStringLiteral(
            "SELECT Dept, Item, Description, Quantity, Amount, ChargeSlip, TransDate, UserID, LocationID, UserName, PackageID, DosageID "
            "FROM ("
            " SELECT B.RevenueID AS Dept, B.ItemID AS Item, COALESCE(R.OtherRevenue, M.ItemName, '') AS Description,"
            "  B.Quantity, B.Amount, B.RefNum AS ChargeSlip, B.TransDate, COALESCE(B.UserID, '') AS UserID, '' AS LocationID,"
            "  COALESCE(U.LastName || ', ' || U.FirstName, '') AS UserName, COALESCE(B.PackageID, '') AS PackageID, '' AS DosageID"
            " FROM BILLING.tbBillDailyBill B"
            " LEFT JOIN BUILD_FILE.tbCoOtherRevenue R ON R.OtherRevenueID = B.ItemID"
            " LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = B.ItemID"
            " LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = B.UserID"
            " WHERE B.IDNum = ? AND B.StationID = ?%1"
            " UNION ALL"
            " SELECT O.RevenueID, O.ItemID, COALESCE(R.OtherRevenue, M.ItemName, ''), O.Quantity, O.Amount, O.RefNum, O.TransDate,"
            "  COALESCE(O.UserID, ''), '', COALESCE(U.LastName || ', ' || U.FirstName, ''), COALESCE(O.PackageID, ''), ''"
            " FROM BILLING.tbBillOPDailyOut O"
            " LEFT JOIN BUILD_FILE.tbCoOtherRevenue R ON R.OtherRevenueID = O.ItemID"
            " LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = O.ItemID"
            " LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = O.UserID"
            " WHERE O.IDNum = ? AND O.StationID = ?%2"
            " UNION ALL"
            " SELECT S.RevenueID, S.ItemID, COALESCE(M.ItemName, ''), S.Quantity, S.Amount, S.RefNum, S.TransDate,"
            "  COALESCE(S.UserID, ''), COALESCE(S.LocationID, ''), COALESCE(U.LastName || ', ' || U.FirstName, ''),"
            "  COALESCE(S.PackageID, ''), COALESCE(S.DosageID, '')"
            " FROM INVENTORY.tbInvStockcard S"
            " LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = S.ItemID"
            " LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = S.UserID"
            " WHERE S.IdNum = ? AND S.StationID = ?%3"
            ") L ORDER BY TransDate, ChargeSlip")
            .arg(onSlip("B"), onSlip("O"), onSlip("S")),
        params);
}

// The admission. The amount of a tank is posted with its line, so closing it has nothing
// to add on this server; the step stays so that a server that computes piped oxygen can.
db::Recordset computePipeOxygen(db::Connection &, const QVariantList &)
{
    return db::Recordset({QStringLiteral("Changed")}, std::vector<QVariantList>{{0}});
}

} // namespace

void registerPostedChargeProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.List_All_NURCharges"), 4, listAllCharges);
    db::Procedures::add(QStringLiteral("STATION.Nurse_ComputePipeOxygen"), 1, computePipeOxygen);
}

} // namespace server
