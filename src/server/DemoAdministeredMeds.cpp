/*
 * Seeds demo data: stock card issues for two admissions, then the nurse medicine rows the server
 * procedure builds, then administrations saved through the registered save procedure.
 */
#include "server/DemoAdministeredMeds.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

namespace {

struct Issue {
    const char *idNum, *hospNum, *item, *dosage, *slip;
    double quantity;
    int hoursAgo;
};

struct Given {
    const char *idNum, *item, *nurse, *remarks;
    double quantity;
    int hoursAgo;
};

} // namespace

void seedDemoAdministeredMeds(db::Connection &c, const QDateTime &now)
{
    const Issue issues[] = {
        {"126001", "H100001", "10003", "STAT", "S0601", 1, 40},
        {"126001", "H100001", "10001", "Q12", "S0602", 4, 36},
        {"126001", "H100001", "10005", "PRN", "S0603", 2, 10},
        {"126002", "H100002", "10002", "OD", "S0604", 3, 30},
        {"126002", "H100002", "10004", "Q8", "S0605", 2, 20},
    };
    // Sequence numbers continue from the stock card counter, each issue taking the next one. A
    // counter at 500 gives 501 to 505, and the counter is then set to 505 so later postings start
    // after it.
    qint64 number = c.Query(QStringLiteral("SELECT SequenceNumber FROM INVENTORY.tbInvStockcardCounter"))["SequenceNumber"].value().toLongLong();
    for (const Issue &i : issues)
        insertRow(c, "INVENTORY.tbInvStockcard",
                  {{"SequenceNumber", ++number}, {"HospNum", i.hospNum}, {"IdNum", i.idNum}, {"LocationID", "PH01"}, {"ItemID", i.item},
                   {"RefNum", i.slip}, {"Quantity", i.quantity}, {"RevenueID", "PH"}, {"DosageID", i.dosage}, {"UserID", "N002"},
                   {"StationID", "NIC"}, {"TransDate", now.addSecs(-3600 * i.hoursAgo)}});
    c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcardCounter SET SequenceNumber = ?"), {number});
    // Must run after the stock card rows exist and before the administrations, which look up the
    // RequestNum this leaves for each admission and item.
    for (const char *id : {"126001", "126002"})
        c.Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {QString::fromLatin1(id)});

    const Given given[] = {
        {"126001", "10003", "N001", "Given at birth, left thigh.", 1, 39},
        {"126001", "10001", "N001", "First dose.", 1, 35},
        {"126001", "10001", "N002", "", 1, 23},
        {"126002", "10002", "N002", "Slow push.", 1, 29},
    };
    for (const Given &g : given) {
        // Takes the medicine row for the admission and item. Item 10001 of admission 126001 is
        // given twice against that same row, and its RequestNum is sent both as the request number
        // and as the trans request number.
        const db::Recordset row = c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines WHERE IDNum = ? AND ItemID = ?"),
                                          {QString::fromLatin1(g.idNum), QString::fromLatin1(g.item)});
        const QDateTime at = now.addSecs(-3600 * g.hoursAgo);
        c.Call(QStringLiteral("STATION.sp_Nurse_Save_Patient_AdministeredMedicines"),
               {g.idNum, g.item, g.quantity, row["RequestNum"].text(), at, g.nurse, g.nurse, row["RequestNum"].text(), g.remarks});
    }
}

} // namespace server
