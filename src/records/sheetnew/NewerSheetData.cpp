/*
 * Reads and writes the newer discharge sheet's take-home medicines on the shared connection.
 * LoadNurseMedications calls a stored procedure with the trimmed admission number, and drugsOf
 * turns the answer into DischargeDrug values by looking each column up by name. SaveNewerSheet
 * runs in one transaction. It takes the admission through the gate and writes the sheet through a
 * stored procedure. It then checks that the stored medicines still match the ones the grid showed,
 * deletes them all and inserts the typed ones. kDrugColumns fixes the single column order that
 * valuesOf, drugsOf and the shown-rows check all depend on.
 */
#include "records/sheetnew/NewerSheetData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/ShownRow.h"

namespace {

// This order must match DischargeDrug's fields and valuesOf, because drugsOf fills each drug by
// position from cells[0] to cells[7].
const char *const kDrugColumns[] = {"Drug", "Dose", "Frequency", "Duration", "TimeA", "TimeB", "TimeC", "Remarks"};

QVariantList valuesOf(const DischargeDrug &d)
{
    return {d.drug, d.dose, d.frequency, d.duration, d.timeA, d.timeB, d.timeC, d.remarks};
}

// The medicines as the grid showed them.
db::ShownRows shownMedicines(const db::AdmissionLock &lock, const std::vector<DischargeDrug> &shown)
{
    // Describes the shown medicines for db::requireAsShown: the table and IDNum filter select the
    // stored rows, ordered by MedID, and rows holds each shown drug's values in kDrugColumns
    // order.
    db::ShownRows rows;
    rows.what = QStringLiteral("The take-home medicine list of ") + lock.baby();
    rows.table = QStringLiteral("STATION.tbNurseDischargeMedications");
    rows.filter = {{QStringLiteral("IDNum"), lock.idNum()}};
    for (const char *column : kDrugColumns)
        rows.columns << QLatin1String(column);
    rows.labels = {QStringLiteral("drug"),  QStringLiteral("dose"),   QStringLiteral("frequency"), QStringLiteral("duration"),
                   QStringLiteral("time A"), QStringLiteral("time B"), QStringLiteral("time C"),    QStringLiteral("remarks")};
    rows.orderBy = QStringLiteral("MedID");
    rows.byColumn = QStringLiteral("UserID");
    rows.atColumn = QStringLiteral("Transdate");
    for (const DischargeDrug &d : shown)
        rows.rows << valuesOf(d);
    return rows;
}

} // namespace

db::Recordset LoadNurseMedications(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.LoadNurseMedications"), {idNum.trimmed()});
}

std::vector<DischargeDrug> drugsOf(const db::Recordset &rs)
{
    std::vector<DischargeDrug> drugs;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QVariantList &row = rs.rows()[size_t(r)];
        QStringList cells;
        for (const char *column : kDrugColumns) {
            // A column absent from the answer gives -1, and its cell becomes an empty string
            // instead of failing. For example, an answer with no Remarks column yields drugs whose
            // remarks are all empty.
            const int i = rs.fieldIndex(QLatin1String(column));
            cells << (i < 0 ? QString() : row.value(i).toString());
        }
        drugs.push_back({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], cells[7]});
    }
    return drugs;
}

namespace {

// The medicines are replaced only while they are the ones the grid showed.
void replaceMedicines(db::Connection &c, const db::AdmissionLock &lock, const NewerSheetSave &s, const QString &user)
{
    // The check runs before the DELETE, so a refusal leaves the table untouched and the
    // surrounding transaction is never committed.
    db::requireAsShown(c, shownMedicines(lock, s.shownDrugs));
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeMedications WHERE IDNum = ?"), {lock.idNum()});
    // Rows whose drug is empty or only spaces are skipped, so blank grid rows such as the trailing
    // one are never stored. Every other field is bound untrimmed.
    for (const DischargeDrug &d : s.drugs) {
        if (d.drug.trimmed().isEmpty())
            continue;
        // Remarks are bound only when the client keeps them; otherwise a null value is stored, and
        // any remark left in the grid is dropped.
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeMedications (Drug, Dose, Frequency, Duration, TimeA, TimeB, "
                                 "TimeC, Transdate, UserID, IDNum, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE(), ?, ?, ?)"),
                  {d.drug, d.dose, d.frequency, d.duration, d.timeA, d.timeB, d.timeC, user, lock.idNum(),
                   s.withRemarks ? QVariant(d.remarks) : QVariant()});
    }
}

} // namespace

void SaveNewerSheet(const NewerSheetSave &s)
{
    db::Connection &c = SharedConnection();
    const QString user = s.userId.trimmed();
    // The gate, the sheet write and the medicine replacement share one transaction, and commit is
    // reached only when all three return without throwing.
    db::Transaction::run(c, [&](db::Transaction &t) {
        // The lock is taken first, and its idNum is used for every later write so that all of them
        // target the admission that passed the gate.
        const db::AdmissionLock lock = AdmissionGate::take(c, s.admission, Act::DischargeSheet);
        // When followUpText is set, it is bound in place of the picker's date, so a follow-up kept
        // as text is stored exactly as typed.
        c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
               {lock.idNum(), s.instructions.trimmed(), QString(), user, user, s.checkUpTo.trimmed(),
                s.followUpText ? QVariant(*s.followUpText) : QVariant(s.followUp), s.changed, s.transNum,
                s.diet, shownSheetArgument(s.shownSheet)});
        // The medicines are replaced only after the sheet call has returned, under the same lock
        // and transaction.
        replaceMedicines(c, lock, s, user);
        t.commit();
    });
}
