#include "platform/rules/MedicineLeft.h"
#include "platform/db/Connection.h"

#include <QStringList>
#include <vector>

namespace server {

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

QString returnsToPharmacy()
{
    // A processed request counts as well as a pending one: the store took it back, whether or
    // not its own books have put the credit on the stock card under the same memo yet.
    return QStringLiteral(
        "SELECT S.TransDate, S.RefNum, S.ItemID, S.UserID, -S.Quantity AS Quantity, -S.Amount AS Amount, S.CreditMemoNum AS CreditMemo, "
        "S.LocationID, S.RevenueID FROM INVENTORY.tbInvStockcard S WHERE S.IdNum = ? AND COALESCE(S.CreditMemoNum, '') <> '' "
        "UNION ALL "
        "SELECT P.TransDate, P.ChargeSlip, P.ItemID, P.UserID, P.Quantity, P.Amount, P.CreditMemo, CAST(NULL AS VARCHAR(10)), P.RevenueID "
        "FROM INVENTORY.TBPHARMACOMMUNICATION P WHERE P.IDNum = ? AND COALESCE(P.RecordStatus, '') <> 'R' "
        "AND NOT EXISTS (SELECT 1 FROM INVENTORY.tbInvStockcard S WHERE S.CreditMemoNum = P.CreditMemo AND S.ItemID = P.ItemID "
        "AND S.RefNum = P.ChargeSlip)");
}

namespace {

struct Issue {
    qint64 requestNum;
    QString slip, item;
    db::Dose posted;
};

// Spreads each slip's item's returns over its issues, oldest first.
QHash<qint64, db::Dose> spread(const std::vector<Issue> &issues, QHash<QString, db::Dose> returned)
{
    QHash<qint64, db::Dose> out;
    QHash<QString, int> lastOf;
    for (int i = 0; i < int(issues.size()); ++i)
        lastOf[issues[size_t(i)].slip + u'\n' + issues[size_t(i)].item] = i;
    for (int i = 0; i < int(issues.size()); ++i) {
        const Issue &issue = issues[size_t(i)];
        const QString key = issue.slip + u'\n' + issue.item;
        db::Dose &rest = returned[key];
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
    if (issues.empty())
        return {};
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

} // namespace

QHash<qint64, db::Dose> returnedByRow(db::Connection &c, const QString &idNum)
{
    return returnedOf(c, idNum.trimmed());
}

std::optional<MedicineLeft> lockedMedicineLeft(db::Connection &c, const QString &idNum, qint64 requestNum)
{
    const db::Recordset row = c.Query(QStringLiteral("SELECT ItemID, RefNum, Requested, QtyFromPatient FROM STATION.tbNursePatientMedicines "
                                                     "WHERE IDNum = ? AND RequestNum = ?")
                                          + c.dialect().lockRows(),
                                      {idNum, requestNum});
    if (row.IsEOF())
        return std::nullopt;
    const QString slip = row["RefNum"].text().trimmed(), item = row["ItemID"].text().trimmed();
    c.Query(QStringLiteral("SELECT 1 AS locked FROM INVENTORY.tbInvStockcard WHERE IdNum = ? AND ItemID = ? AND RefNum = ?")
                + c.dialect().lockRows(),
            {idNum, item, slip});
    const db::Recordset given = c.Query(QStringLiteral("SELECT SUM(Quantity) AS Recorded FROM STATION.tbNurse_AdministeredMedicines "
                                                       "WHERE IDNum = ? AND RequestNum = ?"),
                                        {idNum, QString::number(requestNum)});
    const db::Recordset name = c.Query(QStringLiteral("SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {item});
    return MedicineLeft{name.IsEOF() ? item : name["ItemName"].text().trimmed(), db::Dose::fromVariant(row["Requested"].value()),
                        returnedOf(c, idNum, SlipItem{slip, item}).value(requestNum), db::Dose::fromVariant(row["QtyFromPatient"].value()),
                        db::Dose::fromVariant(given["Recorded"].value())};
}

std::optional<MedicineLeft> lockedSlipMedicineLeft(db::Connection &c, const QString &idNum, const QString &slip, const QString &item)
{
    const db::Recordset rows = c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines "
                                                      "WHERE IDNum = ? AND RefNum = ? AND ItemID = ? ORDER BY RequestNum"),
                                       {idNum.trimmed(), slip.trimmed(), item.trimmed()});
    std::optional<MedicineLeft> sum;
    for (const db::NamedRow r : rows.named()) {
        const std::optional<MedicineLeft> one = lockedMedicineLeft(c, idNum.trimmed(), r["RequestNum"].toLongLong());
        if (!one)
            continue;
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
