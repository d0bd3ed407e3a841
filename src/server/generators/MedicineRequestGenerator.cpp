/*
 * Fills the generated admissions with medicine requests and administered doses, drawing everything
 * from one seeded random generator, so the same options give the same rows.
 * generateMedicineRequests walks every admission number in order inside one transaction and writes
 * a request row and an administered row for each medicine. It then hands the same generator to
 * generateLongStay for each long stay, so the long stays' draws depend on everything drawn before
 * them. A long stay's lines go onto the stock card first, the station procedure makes medicine
 * rows from them, and those rows are read back to record the doses. ANALYZE runs only after the
 * commit.
 */
#include "server/generators/MedicineRequestGenerator.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

#include <QRandomGenerator>

namespace server {

namespace {

constexpr int kStayDays = 180, kLines = 400, kDosesPerLine = 50;

void generateLongStay(db::Connection &c, const QString &id, const QDateTime &now, const MedicineRequestOptions &o, QRandomGenerator &rng)
{
    // Starts from the stock-card counter's current number and writes the last number used back
    // after the loop, so these lines take consecutive numbers after any already issued.
    qint64 sequence = c.Query(QStringLiteral("SELECT SequenceNumber FROM INVENTORY.tbInvStockcardCounter"))["SequenceNumber"].value().toLongLong();
    for (int l = 0; l < kLines; ++l) {
        // Integer division rounds the drawn index down to a multiple of five, so i % 5 is 0 and
        // never the supply slot 4 that generateMedicineRequests steps away from; a draw of 12347,
        // for example, becomes X012345.
        const QString item = QStringLiteral("X%1").arg(int(rng.bounded(quint32(o.items))) / 5 * 5, 6, 10, QLatin1Char('0'));
        const QDateTime at = now.addSecs(-qint64(kStayDays - l * kStayDays / kLines) * 86400);
        insertRow(c, "INVENTORY.tbInvStockcard",
                  {{"SequenceNumber", ++sequence}, {"IdNum", id}, {"ItemID", item}, {"RefNum", QStringLiteral("L%1").arg(sequence)},
                   {"Quantity", kDosesPerLine}, {"RevenueID", "PH"}, {"LocationID", "PH01"}, {"DosageID", "Q12"}, {"UserID", "P001"},
                   {"TransDate", at}});
    }
    c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcardCounter SET SequenceNumber = ?"), {sequence});
    // Runs after the stock-card lines are written, because the medicine rows read back below come
    // from this procedure.
    c.Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {id});
    for (db::Recordset rs = c.Query(QStringLiteral("SELECT RequestNum, ItemID, IssueDate FROM STATION.tbNursePatientMedicines WHERE IDNum = ?"), {id});
         !rs.IsEOF(); rs.MoveNext()) {
        const QString line = rs["RequestNum"].text();
        const QDateTime issued = rs["IssueDate"].toDateTime();
        // Gives each medicine row 50 doses one hour apart from its issue date; the nurse
        // alternates by parity, with even d giving N002.
        for (int d = 0; d < kDosesPerLine; ++d) {
            const QDateTime given = issued.addSecs(3600 * (d + 1));
            insertRow(c, "STATION.tbNurse_AdministeredMedicines",
                      {{"IDNum", id}, {"DrugID", rs["ItemID"].text()}, {"Quantity", 1}, {"RequestNum", line}, {"TransRequestNum", line},
                       {"AdministeredDate", given}, {"EntryDate", given}, {"NurseID", d % 2 ? "N001" : "N002"}, {"EncodedBy", "N001"},
                       {"Remarks", "Given as ordered."}});
        }
    }
}

} // namespace

QString longStayAdmission(const MedicineRequestOptions &o, int k)
{
    // Spaces the long stays evenly through the admission numbers: with 100000 admissions and 4
    // long stays, k = 0..3 gives 90020000, 90040000, 90060000 and 90080000. These match the
    // ordinary IDs built below, so each long stay also gets ordinary requests.
    return QStringLiteral("9%1").arg((k + 1) * o.admissions / (o.longStays + 1), 7, 10, QLatin1Char('0'));
}

void generateMedicineRequests(db::Connection &c, const QDateTime &now, const MedicineRequestOptions &o)
{
    QRandomGenerator rng(o.seed);
    db::Transaction t(c);
    qint64 number = 0;
    for (int a = 0; a < o.admissions; ++a) {
        const QString id = QStringLiteral("9%1").arg(a, 7, 10, QLatin1Char('0'));
        const int count = 1 + int(rng.bounded(4));
        for (int k = 0; k < count; ++k) {
            int i = int(rng.bounded(quint32(o.items)));
            // An index of 4 modulo 5 is a supply, and stepping back one lands on a medicine; 19
            // becomes 18, for example.
            if (i % 5 == 4) // a supply: take the medicine before it
                --i;
            const QString item = QStringLiteral("X%1").arg(i, 6, 10, QLatin1Char('0'));
            // The number counts across all admissions, so every request gets its own PH number.
            const QString request = QStringLiteral("PH%1").arg(++number, 8, 10, QLatin1Char('0'));
            const int qty = 1 + int(rng.bounded(6));
            const QDateTime at = now.addSecs(-qint64(rng.bounded(5u * 365 * 86400)));
            insertRow(c, "STATION.tbNurseCommunicationFile",
                      {{"RequestNum", request}, {"IDNum", id}, {"RevenueID", "PH"}, {"ItemID", item}, {"Quantity", qty},
                       {"StationID", "NIC"}, {"RequestDate", at}, {"RecordStatus", "X"}, {"ProcessBy", "P001"},
                       {"ProcessDate", at.addSecs(1800)}});
            // The administered quantity is qty or one less, since bounded(2) is 0 or 1; with qty 1
            // it can therefore be 0.
            insertRow(c, "STATION.tbNurse_AdministeredMedicines",
                      {{"IDNum", id}, {"DrugID", item}, {"Quantity", qty - int(rng.bounded(2))}, {"RequestNum", request},
                       {"AdministeredDate", at.addSecs(3600)}});
        }
    }
    for (int k = 0; k < o.longStays; ++k)
        generateLongStay(c, longStayAdmission(o, k), now, o, rng);
    t.commit();
    c.Execute(QStringLiteral("ANALYZE"));
}

} // namespace server
