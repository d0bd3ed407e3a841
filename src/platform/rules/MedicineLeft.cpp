/*
 * Works out how much of a medicine row's pharmacy issue is still left to give. returnsToPharmacyOf
 * builds the SQL for everything handed back to the pharmacy, and spread divides a slip's item's
 * returned total among that item's rows in issue order; returnedOf and leftSql read the rows and
 * totals spread needs. lockedMedicineLeft reads one row, through a server function that locks
 * first when the dialect has schemas, and lockedSlipMedicineLeft sums that read over every row of
 * one slip's item.
 */
#include "platform/rules/MedicineLeft.h"
#include "platform/db/Connection.h"

#include <QStringList>
#include <vector>

namespace server {

// Each figure above the default Dose adds a clause, in the fixed order returned, from patient,
// recorded; only when none does is the posted quantity named instead.
QString MedicineLeft::account() const
{
    QStringList parts;
    if (returned > db::Dose())
        parts << QStringLiteral("%1 of %2 was returned to the pharmacy").arg(returned.toString(), posted.toString());
    if (fromPatient > db::Dose())
        parts << QStringLiteral("%1 was received back from the patient").arg(fromPatient.toString());
    if (recorded > db::Dose())
        parts << QStringLiteral("%1 was recorded as given").arg(recorded.toString());
    if (parts.isEmpty())
        parts << QStringLiteral("%1 was posted").arg(posted.toString());
    return parts.join(QStringLiteral(", "));
}

namespace {

// The returns of the admission `id` names (a bound value, or a server function's parameter).
QString returnsToPharmacyOf(const QString &id)
{
    // A processed request counts as well as a pending one: the store took it back, whether or
    // not its own books have put the credit on the stock card under the same memo yet.
    return QStringLiteral(
        "SELECT S.TransDate, S.RefNum, S.ItemID, S.UserID, -S.Quantity AS Quantity, -S.Amount AS Amount, S.CreditMemoNum AS CreditMemo, "
        "S.LocationID, S.RevenueID FROM INVENTORY.tbInvStockcard S WHERE S.IdNum = %1 AND COALESCE(S.CreditMemoNum, '') <> '' "
        "UNION ALL "
        "SELECT P.TransDate, P.ChargeSlip, P.ItemID, P.UserID, P.Quantity, P.Amount, P.CreditMemo, CAST(NULL AS VARCHAR(10)), P.RevenueID "
        "FROM INVENTORY.TBPHARMACOMMUNICATION P WHERE P.IDNum = %1 AND COALESCE(P.RecordStatus, '') <> 'R' "
        "AND NOT EXISTS (SELECT 1 FROM INVENTORY.tbInvStockcard S WHERE S.CreditMemoNum = P.CreditMemo AND S.ItemID = P.ItemID "
        "AND S.RefNum = P.ChargeSlip)").arg(id);
}

} // namespace

// Each half of the union names the admission, so a caller binds it twice.
QString returnsToPharmacy()
{
    return returnsToPharmacyOf(QStringLiteral("?"));
}

namespace {

// One medicine row as spread sees it: its RequestNum, trimmed slip and item, and the quantity it
// posted.
struct Issue {
    qint64 requestNum;
    QString slip, item;
    db::Dose posted;
};

// Spreads each slip's item's returns over its issues, oldest first.
QHash<qint64, db::Dose> spread(const std::vector<Issue> &issues, QHash<QString, db::Dose> returned)
{
    QHash<qint64, db::Dose> out;
    // Index of each slip-and-item key's last issue, so that issue can take whatever is still
    // unspread.
    QHash<QString, int> lastOf;
    for (int i = 0; i < int(issues.size()); ++i)
        lastOf[issues[size_t(i)].slip + u'\n' + issues[size_t(i)].item] = i;
    for (int i = 0; i < int(issues.size()); ++i) {
        const Issue &issue = issues[size_t(i)];
        const QString key = issue.slip + u'\n' + issue.item;
        // A key with no returns reads a default Dose; `returned` is a by-value parameter, so
        // drawing it down leaves the caller's totals alone.
        db::Dose &rest = returned[key];
        // Each issue takes the smaller of what is left and what it posted, and the key's last
        // issue takes all that is left: issues posting 2 and 3 with 6 returned get 2 and 4.
        const db::Dose mine = lastOf.value(key) == i || rest < issue.posted ? rest : issue.posted;
        out.insert(issue.requestNum, mine);
        rest = rest - mine;
    }
    return out;
}

struct SlipItem {
    QString slip, item;
};

// Of every row of the admission, or of the rows of one slip's item.
QHash<qint64, db::Dose> returnedOf(db::Connection &c, const QString &idNum, const std::optional<SlipItem> &only = std::nullopt)
{
    const bool one = only.has_value();
    QVariantList params{idNum};
    if (one)
        params << only->slip << only->item;
    // Ordering by SequenceNumber, then RequestNum, is the oldest-first order spread relies on.
    const db::Recordset rows = c.Query(QStringLiteral("SELECT RequestNum, RefNum, ItemID, Requested FROM STATION.tbNursePatientMedicines "
                                                      "WHERE IDNum = ?")
                                           + (one ? QStringLiteral(" AND RefNum = ? AND ItemID = ?") : QString())
                                           + QStringLiteral(" ORDER BY SequenceNumber, RequestNum"),
                                       params);
    std::vector<Issue> issues;
    issues.reserve(rows.rows().size());
    for (const db::NamedRow r : rows.named())
        issues.push_back({r["RequestNum"].toLongLong(), r["RefNum"].toString().trimmed(), r["ItemID"].toString().trimmed(),
                          db::Dose::fromVariant(r["Requested"])});
    // With no rows there is nothing to spread returns over, so the sums are not read.
    if (issues.empty())
        return {};
    // The returns union binds the admission twice, ahead of the optional slip and item filter.
    params = {idNum, idNum};
    if (one)
        params << only->slip << only->item;
    const db::Recordset sums = c.Query(QStringLiteral("SELECT R.RefNum, R.ItemID, SUM(R.Quantity) AS Returned FROM (%1) R")
                                               .arg(returnsToPharmacy())
                                           + (one ? QStringLiteral(" WHERE R.RefNum = ? AND R.ItemID = ?") : QString())
                                           + QStringLiteral(" GROUP BY R.RefNum, R.ItemID"),
                                       params);
    QHash<QString, db::Dose> returned;
    for (const db::NamedRow r : sums.named())
        returned[r["RefNum"].toString().trimmed() + u'\n' + r["ItemID"].toString().trimmed()] += db::Dose::fromVariant(r["Returned"]);
    return spread(issues, std::move(returned));
}

// The medicine row `request` of the admission `id` (bound values, or a server function's
// parameters) with every issue of its slip's item, oldest first: the row's own figures on each
// line, and what was returned of the slip's item. One line, its issue empty, when the row
// names no slip.
QString leftSql(const QString &id, const QString &request)
{
    // The self-join yields one line per issue of the row's slip and item; a row with no RefNum
    // joins nothing, as NULL never equals NULL, leaving one line with I's columns null. The
    // returns subquery sits before the WHERE, so with placeholders the admission binds three times
    // and the request last.
    return QStringLiteral(
               "SELECT I.RequestNum AS RequestNum, I.Requested AS IssueRequested, T.Requested, T.RefNum, T.ItemID, T.QtyFromPatient, "
               "(SELECT SUM(A.Quantity) FROM STATION.tbNurse_AdministeredMedicines A WHERE A.IDNum = T.IDNum "
               "AND A.RequestNum = CAST(T.RequestNum AS VARCHAR(20))) AS Recorded, "
               "(SELECT G.ItemName FROM INVENTORY.tbInvMaster G WHERE G.ItemID = T.ItemID) AS ItemName, "
               "(SELECT SUM(R.Quantity) FROM (%1) R WHERE R.RefNum = T.RefNum AND R.ItemID = T.ItemID) AS Returned "
               "FROM STATION.tbNursePatientMedicines T LEFT JOIN STATION.tbNursePatientMedicines I ON I.IDNum = T.IDNum "
               "AND I.RefNum = T.RefNum AND I.ItemID = T.ItemID "
               "WHERE T.IDNum = %2 AND T.RequestNum = %3 ORDER BY I.SequenceNumber, I.RequestNum")
        .arg(returnsToPharmacyOf(id), id, request);
}

} // namespace

QHash<qint64, db::Dose> returnedByRow(db::Connection &c, const QString &idNum)
{
    return returnedOf(c, idNum.trimmed());
}

std::optional<MedicineLeft> lockedMedicineLeft(db::Connection &c, const QString &idNum, qint64 requestNum)
{
    // On PostgreSQL the server function locks and then reads; otherwise the same SELECT runs
    // directly, binding the admission for both halves of the returns union, then for T.IDNum, then
    // the request.
    const db::Recordset rows = c.dialect().databasesAreSchemas()
                                   ? c.Query(QStringLiteral("SELECT * FROM public.medicine_left(?, ?)"), {idNum, requestNum})
                                   : c.Query(leftSql(QStringLiteral("?"), QStringLiteral("?")), {idNum, idNum, idNum, requestNum});
    if (rows.IsEOF())
        return std::nullopt;
    // Slip and item are T's and repeat on every line, so the first line's serve for every issue.
    const QString slip = rows["RefNum"].text().trimmed(), item = rows["ItemID"].text().trimmed();
    std::vector<Issue> issues;
    for (const db::NamedRow r : rows.named())
        if (!r["RequestNum"].isNull())
            issues.push_back({r["RequestNum"].toLongLong(), slip, item, db::Dose::fromVariant(r["IssueRequested"])});
    QHash<QString, db::Dose> returned;
    // Returned is the same per-item total on every line. With no issues nothing is spread, and
    // value() below gives a default Dose as the row's returned figure.
    if (!issues.empty())
        returned.insert(slip + u'\n' + item, db::Dose::fromVariant(rows["Returned"].value()));
    // Falls back to the item code when the master file has no name for it.
    const QString name = rows["ItemName"].isNull() ? item : rows["ItemName"].text().trimmed();
    return MedicineLeft{name, db::Dose::fromVariant(rows["Requested"].value()),
                        spread(issues, std::move(returned)).value(requestNum), db::Dose::fromVariant(rows["QtyFromPatient"].value()),
                        db::Dose::fromVariant(rows["Recorded"].value())};
}

void installMedicineLeftFunction(db::Connection &c)
{
    // Other dialects run leftSql directly, so there is nothing to install. CREATE OR REPLACE lets
    // this run again on each install; inside, the medicine row is locked, then its slip and item's
    // stock-card lines, and only then does RETURN QUERY read. use_column resolves output names
    // that equal table columns to the columns, and the casts match the declared result types.
    if (!c.dialect().databasesAreSchemas())
        return;
    // VOLATILE: each statement reads with its own snapshot, so the read after the locks sees
    // what the save that held them committed; PL/pgSQL keeps each statement's plan for the
    // session
    c.Execute(QStringLiteral("CREATE OR REPLACE FUNCTION public.medicine_left(p_id text, p_request bigint) RETURNS TABLE("
                             "RequestNum bigint, IssueRequested numeric, Requested numeric, RefNum text, ItemID text, "
                             "QtyFromPatient numeric, Recorded numeric, ItemName text, Returned numeric) "
                             "LANGUAGE plpgsql VOLATILE AS $fn$ #variable_conflict use_column\n BEGIN "
                             "PERFORM 1 FROM STATION.tbNursePatientMedicines WHERE IDNum = p_id AND RequestNum = p_request "
                             "FOR NO KEY UPDATE; "
                             "PERFORM 1 FROM INVENTORY.tbInvStockcard S JOIN STATION.tbNursePatientMedicines M ON S.IdNum = M.IDNum "
                             "AND S.ItemID = M.ItemID AND S.RefNum = M.RefNum WHERE M.IDNum = p_id AND M.RequestNum = p_request "
                             "FOR NO KEY UPDATE OF S; "
                             "RETURN QUERY SELECT R.RequestNum::bigint, R.IssueRequested::numeric, R.Requested::numeric, R.RefNum::text, "
                             "R.ItemID::text, R.QtyFromPatient::numeric, R.Recorded::numeric, R.ItemName::text, R.Returned::numeric "
                             "FROM (%1) R; END $fn$")
                  .arg(leftSql(QStringLiteral("p_id"), QStringLiteral("p_request"))));
}

std::optional<MedicineLeft> lockedSlipMedicineLeft(db::Connection &c, const QString &idNum, const QString &slip, const QString &item)
{
    // Rows are listed without locks; each is then read and locked on its own, in RequestNum order.
    const db::Recordset rows = c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines "
                                                      "WHERE IDNum = ? AND RefNum = ? AND ItemID = ? ORDER BY RequestNum"),
                                       {idNum.trimmed(), slip.trimmed(), item.trimmed()});
    std::optional<MedicineLeft> sum;
    for (const db::NamedRow r : rows.named()) {
        // Each call spreads the item's whole returns over all its issues, so the summed `returned`
        // is that total: posts of 2 and 3 with 4 returned give rows 2 and 2, summing to 4 of 5.
        const std::optional<MedicineLeft> one = lockedMedicineLeft(c, idNum.trimmed(), r["RequestNum"].toLongLong());
        // A row gone between the list and its locked read yields nothing and is skipped.
        if (!one)
            continue;
        // The first row read supplies the description; later rows only add their four figures.
        if (!sum) {
            sum = one;
            continue;
        }
        sum->posted += one->posted;
        sum->returned += one->returned;
        sum->fromPatient += one->fromPatient;
        sum->recorded += one->recorded;
    }
    return sum;
}

} // namespace server
