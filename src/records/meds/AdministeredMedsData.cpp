/*
 * Calls the station and inventory procedures behind the administered-medicines screens and writes
 * doses, medicine updates and unused quantities. Reads go straight to the shared connection; each
 * write opens a transaction, takes the admission gate for Act::Dose and commits only after its
 * last statement, so a throw skips the commit. SaveAdministration returns either the new
 * transaction number or, when the procedure reports a shortfall, the figures LeftRefusal turns
 * into words; a given advance entry is stored with that transaction number.
 */
#include "records/meds/AdministeredMedsData.h"
#include "foundation/BabyName.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

db::Recordset LoadPatientMedicines(const QString &idNum)
{
    db::Connection &c = SharedConnection();
    // The insert procedure runs before the read on every load; both get the trimmed number.
    c.Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {idNum.trimmed()});
    return c.Call(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), {idNum.trimmed()});
}

db::Recordset ListItemTransactions(const QString &idNum, const QString &drugId)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_Administered_Medicines_PerItem"),
                                   {idNum.trimmed(), drugId});
}

db::Recordset ListPostedDrugs(const QString &idNum, const QString &drugCode, const QString &requestNum)
{
    return SharedConnection().Call(QStringLiteral("INVENTORY.Drug_ListPostedDrugs"),
                                   {idNum.trimmed(), QStringLiteral("3"), drugCode.trimmed(), requestNum.trimmed()});
}

db::Recordset ListAdministrationDetails(const QString &idNum, const QString &drugId, const QString &requestNum)
{
    // The arguments are passed as given, untrimmed, unlike the other list calls.
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_AdministeredMeds_Details"), {idNum, drugId, requestNum});
}

std::optional<AdvanceEntry> LastAdvanceEntry(const QString &idNum, const QString &drugId)
{
    // Newest entry by Transdate, ties broken by the highest AdvID.
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT Unit, PostedAmount, CurrentAmount, AmountAdministered, DrugName FROM STATION.tbAdvMedicineQty "
                       "WHERE IDNum = ? AND DrugID = ? ORDER BY Transdate DESC, AdvID DESC LIMIT 1"),
        {idNum, drugId});
    if (rs.IsEOF())
        return std::nullopt;
    // The number and drug come from the arguments; the amounts are converted by Dose::fromVariant.
    return AdvanceEntry{idNum,
                        drugId,
                        rs["DrugName"].text(),
                        rs["Unit"].text(),
                        db::Dose::fromVariant(rs["PostedAmount"].value()),
                        db::Dose::fromVariant(rs["CurrentAmount"].value()),
                        db::Dose::fromVariant(rs["AmountAdministered"].value())};
}

QString LeftRefusal(const MedicineLeft &left, db::Dose quantity, const QString &patientName, const QString &idNum)
{
    // Any amount above a default Dose reads "Only 2 of", for example, and nothing or less reads
    // "Nothing of"; the sentence then names the description, the baby, the account and the
    // quantity not recorded.
    const QString what = left.left() > db::Dose() ? QStringLiteral("Only %1 of").arg(left.left().toString()) : QStringLiteral("Nothing of");
    return QStringLiteral("%1 %2 is left for %3: %4. %5 was not recorded.")
        .arg(what, left.description.trimmed(), NamedBaby(patientName, idNum), left.account(), quantity.toString());
}

AdministrationSaved SaveAdministration(const Administration &a)
{
    // Runs on the shared connection; the overload below takes any connection.
    return SaveAdministration(SharedConnection(), a);
}

namespace {

void insertAdvance(db::Connection &c, const db::AdmissionLock &lock, const AdvanceEntry &v, const QString &nurseId, qint64 transNum)
{
    // The amounts go as text and are cast to NUMERIC(18,6) by the server, which also supplies the
    // date and host name; TransNo ties the entry to the administration just saved.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbAdvMedicineQty (IDNum, DrugID, DrugName, Unit, PostedAmount, CurrentAmount, "
                             "AmountAdministered, NurseID, Transdate, Hostname, TransNo) "
                             "VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(18,6)), CAST(? AS NUMERIC(18,6)), CAST(? AS NUMERIC(18,6)), ?, "
                             "GETDATE(), HOST_NAME(), ?)"),
              {lock.idNum(), v.drugId, v.drugName, v.unit, v.postedAmount.toString(), v.currentAmount.toString(),
               v.amountAdministered.toString(), nurseId, transNum});
}

int updateUnused(db::Connection &c, const db::AdmissionLock &lock, const QString &sequenceNumber, const QString &refNum, db::Dose unused)
{
    // HomeMeds is 1 only when the unused amount is above a default Dose; a sequence number that is
    // not an integer converts to 0. The returned count is checked by the caller.
    return c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET QuantityRec = CAST(? AS NUMERIC(18,6)), HomeMeds = ? "
                                    "WHERE SequenceNumber = ? AND RefNum = ? AND IdNum = ?"),
                     {unused.toString(), unused > db::Dose() ? 1 : 0, sequenceNumber.trimmed().toLongLong(), refNum.trimmed(), lock.idNum()});
}

} // namespace

AdministrationSaved SaveAdministration(db::Connection &c, const Administration &a)
{
    AdministrationSaved out;
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, a.admission, Act::Dose);
    // the row's lock and the weighing are the save's own: a shortfall comes back as figures
    const db::Recordset saved = c.Call(lock, QStringLiteral("STATION.sp_Nurse_Save_Patient_AdministeredMedicines"),
                                       {lock.idNum(), a.drugId, a.quantity.toString(), a.requestNum, a.administeredAt, a.nurseId, a.nurseId,
                                        a.transRequestNum, a.remarks, true});
    // No row back means the medicine row is gone: throws before the commit.
    if (saved.IsEOF())
        throw db::DbError(db::DbError::General,
                          QStringLiteral("The medicine row %1 is no longer on the patient's list; nothing was recorded.").arg(a.requestNum.trimmed()));
    // A null TransNum is a shortfall: only the figures are returned, transNum is left unset and
    // the function returns without committing.
    if (saved["TransNum"].isNull()) {
        const auto dose = [&saved](const char *name) { return db::Dose::fromVariant(saved[QLatin1String(name)].value()); };
        out.left = {saved["Description"].text(), dose("Posted"), dose("Returned"), dose("FromPatient"), dose("Recorded")};
        return out;
    }
    const qint64 transNum = saved["TransNum"].value().toLongLong();
    // The advance entry is stored only for a recorded dose, inside the same transaction.
    if (a.advance)
        insertAdvance(c, lock, *a.advance, a.nurseId, transNum);
    t.commit();
    out.transNum = transNum;
    return out;
}

void UpdatePatientMedicine(const Admission &admission, const QString &requestNum, db::Dose fromPatient, const QDateTime &orderDate,
                           const QString &userId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::Dose);
    // An invalid order date is passed as a null value.
    c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_PatientMedicines"),
           {requestNum.trimmed(), fromPatient.toString(), orderDate.isValid() ? QVariant(orderDate) : QVariant(), userId});
    t.commit();
}

void SaveUnusedMedicine(const Admission &admission, const QString &sequenceNumber, const QString &refNum, db::Dose unused)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::Dose);
    // Exactly one stock-card line must change; zero or several throw before the commit.
    if (updateUnused(c, lock, sequenceNumber, refNum, unused) != 1)
        throw db::DbError(db::DbError::General, QStringLiteral("The stock-card line %1 of slip %2 was not found; nothing was saved.")
                                                    .arg(sequenceNumber.trimmed(), refNum.trimmed()));
    t.commit();
}
