/*
 * Posts five pharmacy issues for 126001 and 126002 through issueFromPharmacy, then writes four
 * administrations straight into the administered-medicines table. Each administration looks up the
 * request number of the medicine row that the issues left. The issues must therefore be posted
 * before the administrations, or the lookup finds no row.
 */
#include "server/demo/records/DemoAdministeredMeds.h"
#include "platform/db/Connection.h"
#include "server/demo/requests/DemoPharmacyIssues.h"
#include "server/Rows.h"

namespace server {

namespace {

// One administration of a single unit; hoursAgo is counted back from now.
struct Given {
    const char *idNum, *item, *nurse, *remarks;
    double quantity;
    int hoursAgo;
};

} // namespace

void seedDemoAdministeredMeds(db::Connection &c, const QDateTime &now)
{
    // Each issue has its own reference, S0601 to S0605. These entries give seven fields, and no
    // nurse ID follows the date.
    const PharmacyIssue issues[] = {
        {"126001", "H100001", "10003", "STAT", "S0601", 1, now.addSecs(-3600 * 40)},
        {"126001", "H100001", "10001", "Q12", "S0602", 4, now.addSecs(-3600 * 36)},
        {"126001", "H100001", "10005", "PRN", "S0603", 2, now.addSecs(-3600 * 10)},
        {"126002", "H100002", "10002", "OD", "S0604", 3, now.addSecs(-3600 * 30)},
        {"126002", "H100002", "10004", "Q8", "S0605", 2, now.addSecs(-3600 * 20)},
    };
    for (const PharmacyIssue &i : issues)
        issueFromPharmacy(c, i);

    // Each dose follows its issue: 10003 is issued 40 hours ago and given 39 hours ago. Item 10005
    // of 126001 and item 10004 of 126002 are issued but never given.
    const Given given[] = {
        {"126001", "10003", "N001", "Given at birth, left thigh.", 1, 39},
        {"126001", "10001", "N001", "First dose.", 1, 35},
        {"126001", "10001", "N002", "", 1, 23},
        {"126002", "10002", "N002", "Slow push.", 1, 29},
    };
    for (const Given &g : given) {
        // The request number found here is written both as RequestNum and as TransRequestNum.
        const db::Recordset row = c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines WHERE IDNum = ? AND ItemID = ?"),
                                          {QString::fromLatin1(g.idNum), QString::fromLatin1(g.item)});
        const QDateTime at = now.addSecs(-3600 * g.hoursAgo);
        // seeded as history: the save's procedure takes a nurse's admission gate
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurse_AdministeredMedicines (IDNum, DrugID, Quantity, RequestNum, "
                                 "AdministeredDate, NurseID, EncodedBy, TransRequestNum, Remarks, EntryDate) "
                                 "VALUES (?, ?, CAST(? AS NUMERIC(18,6)), ?, ?, ?, ?, ?, ?, GETDATE())"),
                  {g.idNum, g.item, QString::number(g.quantity), row["RequestNum"].text(), at, g.nurse, g.nurse, row["RequestNum"].text(),
                   g.remarks});
    }
}

} // namespace server
