/*
 * Fills the inventory tables with repeatable stock. It writes generics, then items with class and
 * company prices and stock at every existing location, then stock card lines that continue the
 * stock card counter. Locations are read before the transaction opens, and the inserts and counter
 * update share one transaction. Four items in five are medicines tied to a generic, and only
 * medicines appear on stock card lines.
 */
#include "server/generators/InventoryGenerator.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Money.h"
#include "server/Rows.h"

#include <QRandomGenerator>

namespace server {

void generateInventory(db::Connection &c, const QDateTime &now, const InventoryOptions &o)
{
    static const char *stems[] = {"AMO", "CEF", "GEN", "PARA", "META", "DOXY", "CLINDA", "LEVO", "AZI", "ERY",
                                  "FLU", "KETO", "NAPRO", "IBU", "OME", "PANTO", "RANI", "SALBU", "THEO", "VANCO"};
    static const char *ends[] = {"XICILLIN", "TAXIME", "TAMICIN", "CETAMOL", "MIZOLE", "CYCLINE", "MYCIN", "FLOXACIN",
                                 "THROMYCIN", "CONAZOLE", "ZOLAM", "PROFEN", "PRAZOLE", "TIDINE", "TAMOL", "PHYLLINE"};
    static const char *forms[] = {"VIAL", "AMPULE", "TABLET", "SYRUP", "DROPS", "SUSPENSION", "NEBULE", "CREAM"};
    static const char *routes[] = {"IV", "IM", "ORAL", "SC", "TOPICAL", "INHALATION", "RECTAL", "OPHTHALMIC"};
    static const char *classes[] = {"ANTI-INFECTIVES", "ANALGESICS", "RESPIRATORY", "CARDIOVASCULAR", "VITAMINS",
                                    "FLUIDS AND ELECTROLYTES", "HORMONES", "ANTICONVULSANTS"};
    static const char *supplies[] = {"SYRINGE", "CANNULA", "CATHETER", "TUBING", "GAUZE", "GLOVES", "DRESSING", "TAPE"};
    QRandomGenerator rng(o.seed);

    // Only LocationID is kept; each item gets one on-hand row per location.
    const db::Recordset locs = c.Query(QStringLiteral("SELECT LocationID, InventoryType FROM INVENTORY.tbInvLocation ORDER BY LocationID"));
    QStringList locations;
    for (const QVariantList &row : locs.rows())
        locations << row[0].toString();

    db::Transaction t(c);
    // Names pair stem g % 20 with end (g / 20) % 16, plus the index to keep them distinct.
    for (int g = 0; g < o.generics; ++g)
        insertRow(c, "INVENTORY.tbInvGeneric",
                  {{"GenericID", QStringLiteral("XG%1").arg(g, 5, 10, QLatin1Char('0'))},
                   {"GenericName", QStringLiteral("%1%2 %3").arg(QLatin1String(stems[g % 20]), QLatin1String(ends[(g / 20) % 16])).arg(g)},
                   {"Classification", classes[g % 8]}});
    QStringList medicines;
    for (int i = 0; i < o.items; ++i) {
        // Every fifth item is a supply with no generic or route and item class "21".
        const bool medicine = i % 5 != 4;
        const QString id = QStringLiteral("X%1").arg(i, 6, 10, QLatin1Char('0'));
        const int generic = i % o.generics;
        // Prices are centavos, 500 to 200499; derived prices use integer division.
        const qint64 centavos = 500 + rng.bounded(200000);
        // Example: item 7 with generic 7 gives "LEVOXICILLIN 40MG CREAM".
        const QString name = medicine ? QStringLiteral("%1%2 %3MG %4").arg(QLatin1String(stems[generic % 20]),
                                                                           QLatin1String(ends[(generic / 20) % 16]))
                                            .arg(5 * (1 + i % 100)).arg(QLatin1String(forms[i % 8]))
                                      : QStringLiteral("%1 SIZE %2").arg(QLatin1String(supplies[i % 8])).arg(i);
        insertRow(c, "INVENTORY.tbInvMaster",
                  {{"ItemID", id}, {"ItemName", name}, {"Inactive", rng.bounded(50) == 0 ? 1 : 0},
                   {"ItemClass", medicine ? "20" : "21"}, {"Route", medicine ? routes[i % 8] : ""},
                   {"Unrestricted", rng.bounded(10) ? 1 : 0},
                   {"GenericID", medicine ? QVariant(QStringLiteral("XG%1").arg(generic, 5, 10, QLatin1Char('0'))) : QVariant()},
                   {"HighAlert", rng.bounded(20) == 0 ? 1 : 0}, {"Refrigerated", rng.bounded(25) == 0 ? 1 : 0},
                   {"ListPrice", db::Money::fromCentavos(centavos).toString()},
                   {"AverageCost", db::Money::fromCentavos(centavos * 7 / 10).toString()}});
        // Price is centavos × (11 + offset from B) / 10: 10000 gives 11000 for B, 12000 for C,
        // 13000 for D.
        for (const char *cls : {"B", "C", "D"})
            insertRow(c, "INVENTORY.tbInvClassPrice",
                      {{"ItemID", id}, {"RoomClassID", cls}, {"Price", db::Money::fromCentavos(centavos * (11 + (*cls - 'B')) / 10).toString()}});
        if (i % 3 == 0)
            insertRow(c, "INVENTORY.tbInvCompanyPrice",
                      {{"ItemID", id}, {"CompanyClass", "H"}, {"CompanyPrice", db::Money::fromCentavos(centavos * 9 / 10).toString()}});
        for (const QString &l : locations)
            insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", l}, {"ItemID", id}, {"OnHand", QString::number(rng.bounded(2000))}});
        if (medicine)
            medicines << id;
    }
    // The counter row must exist; new lines are numbered just after its value.
    const qint64 start = c.Query(QStringLiteral("SELECT SequenceNumber FROM INVENTORY.tbInvStockcardCounter"))["SequenceNumber"].value().toLongLong();
    for (int k = 0; k < o.stockcardLines; ++k) {
        const int admission = int(rng.bounded(quint32(std::max(1, o.admissions))));
        const QString item = medicines.isEmpty() ? QStringLiteral("X000000") : medicines[int(rng.bounded(quint32(medicines.size())))];
        const int qty = 1 + int(rng.bounded(5));
        // Four lines share each reference (k 0 to 3 give 500000), and amounts are 4500 centavos
        // per unit whatever the item's price.
        insertRow(c, "INVENTORY.tbInvStockcard",
                  {{"SequenceNumber", start + k + 1}, {"HospNum", QStringLiteral("G%1").arg(admission, 7, 10, QLatin1Char('0'))},
                   {"IdNum", QStringLiteral("9%1").arg(admission, 7, 10, QLatin1Char('0'))}, {"ItemID", item},
                   {"RefNum", QString::number(500000 + k / 4)}, {"PackageID", ""}, {"Quantity", QString::number(qty)},
                   {"Amount", db::Money::fromCentavos(qint64(qty) * 4500).toString()},
                   {"LocationID", locations.isEmpty() ? QStringLiteral("PH01") : locations.first()}, {"RevenueID", "PH"},
                   {"UserID", "N001"}, {"TransDate", now.addSecs(-qint64(rng.bounded(5u * 365 * 86400)))}, {"ReturnMark", ""}});
    }
    // Moves the counter to the last number written, inside the transaction.
    c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcardCounter SET SequenceNumber = ?"), {start + o.stockcardLines});
    t.commit();
    c.Execute(QStringLiteral("ANALYZE"));
}

} // namespace server
