/*
 * Serves the medicines-administered screens: listing an admission's pharmacy-issued medicine rows,
 * their stock-card and return history, and each recorded administration. It also records new
 * administrations and updates a row's patient-supplied quantity and order date. Quantity columns
 * pass through plainDoses on the way out, so they leave as exact text. The two writers take an
 * admission lock and use the lock's IDNum. The save weighs the requested quantity against what
 * lockedMedicineLeft reports inside one transaction, before inserting.
 */
#include "server/procedures/records/AdministeredMedsProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Dose.h"
#include "platform/db/Procedures.h"
#include "platform/rules/MedicineLeft.h"
#include "server/Rows.h"

namespace server {

namespace {

// RequestNum of an administration is text; the medicine row's is its number.
const char *const kAdministered =
    "ISNULL((SELECT SUM(A.Quantity) FROM STATION.tbNurse_AdministeredMedicines A "
    "WHERE A.IDNum = M.IDNum AND A.RequestNum = CAST(M.RequestNum AS VARCHAR(20))), 0)";

// Quantities go out as exact plain text, so the grids show "2" and "0.083333", never
// "2.000000" or the binary noise of a sum of SQLite's REALs.
db::Recordset plainDoses(const db::Recordset &rs, std::initializer_list<const char *> columns)
{
    // The rows are copied so that the input recordset is left untouched.
    std::vector<QVariantList> rows = rs.rows();
    for (const char *name : columns) {
        // A column that is not in the result has index -1 and is skipped, and Null cells stay
        // Null.
        const int i = rs.fieldIndex(QLatin1String(name));
        for (QVariantList &r : rows)
            if (i >= 0 && !r[i].isNull())
                r[i] = db::Dose::fromVariant(r[i]).toString();
    }
    return db::Recordset(rs.fieldNames(), std::move(rows));
}

qint64 numberArg(const QVariantList &a, int i)
{
    bool ok = false;
    // Surrounding blanks are trimmed first, so " 42 " reads as 42. Text such as "4a" or an empty
    // argument raises a Conversion error that quotes the text.
    const qint64 n = trimmedArg(a, i).toLongLong(&ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not a medicine row number.").arg(trimmedArg(a, i)));
    return n;
}

db::Recordset patientMedicines(db::Connection &c, const QVariantList &a)
{
    // Rows are ordered by Description, then RequestNum. Administered is 0 when a row has no
    // administrations, and Unused is 0 when no stock-card line matches its SequenceNumber.
    const db::Recordset rs = plainDoses(c.Query(QStringLiteral("SELECT M.ItemID AS Code, ISNULL(I.ItemName, M.ItemID) AS Description, "
                                                               "M.Frequency, M.Requested AS Qty, %1 AS Administered, M.RequestNum, "
                                                               "M.QtyFromPatient, M.OrderDate, ISNULL(S.QuantityRec, 0) AS Unused, "
                                                               "M.SequenceNumber, M.RefNum "
                                                               "FROM STATION.tbNursePatientMedicines M "
                                                               "LEFT JOIN INVENTORY.tbInvMaster I ON I.ItemID = M.ItemID "
                                                               "LEFT JOIN INVENTORY.tbInvStockcard S ON S.SequenceNumber = M.SequenceNumber "
                                                               "WHERE M.IDNum = ? ORDER BY 2, M.RequestNum")
                                                    .arg(QLatin1String(kAdministered)),
                                                {trimmedArg(a, 0)}),
                                        {"Qty", "Administered", "QtyFromPatient", "Unused"});
    // Returns are keyed by RequestNum as a number. A row with no entry gets the text of a
    // default-constructed Dose.
    const QHash<qint64, db::Dose> returned = returnedByRow(c, trimmedArg(a, 0));
    QStringList names = rs.fieldNames();
    names << QStringLiteral("Returned");
    std::vector<QVariantList> rows = rs.rows();
    // Returned is appended as the last column, after the conversion to plain text, because its
    // values are already text.
    const int request = rs.fieldIndex(QStringLiteral("RequestNum"));
    for (QVariantList &r : rows)
        r << returned.value(r[request].toLongLong()).toString();
    return db::Recordset(names, std::move(rows));
}

db::Recordset itemTransactions(db::Connection &c, const QVariantList &a)
{
    return plainDoses(c.Query(QStringLiteral("SELECT M.IssueDate AS TransDate, ISNULL(I.ItemName, M.ItemID) AS DrugName, "
                                             "M.ItemID AS DrugCode, M.Requested AS Qty, %1 AS Administered, M.RequestNum "
                                             "FROM STATION.tbNursePatientMedicines M "
                                             "LEFT JOIN INVENTORY.tbInvMaster I ON I.ItemID = M.ItemID "
                                             "WHERE M.IDNum = ? AND M.ItemID = ? ORDER BY M.IssueDate, M.RequestNum")
                                  .arg(QLatin1String(kAdministered)),
                              {trimmedArg(a, 0), trimmedArg(a, 1)}),
                      {"Qty", "Administered"});
}

// The issue behind the row, then what of its slip's item went back to the pharmacy, each on a
// line of its own with its date, quantity (less) and who returned it.
db::Recordset postedDrugs(db::Connection &c, const QVariantList &a)
{
    // Used twice in the query below, so its three placeholders are bound twice.
    const QString row = QStringLiteral("M.IDNum = ? AND M.ItemID = ? AND M.RequestNum = ?");
    const QVariantList key{trimmedArg(a, 0), trimmedArg(a, 2), numberArg(a, 3)};
    // Issues come first (Kind 0), then returns (Kind 1), each group by date. A stock-card line
    // with a negative quantity is labelled RETURN. Rows from the returns subquery have their
    // Quantity and Amount negated so that they show below zero. Without a matching user the raw
    // UserID is shown.
    return plainDoses(
        c.Query(QStringLiteral("SELECT X.TransDate, X.ItemID, ISNULL(U.LastName || ', ' || U.FirstName, X.UserID) AS IssuedBy, X.RefNum, "
                               "X.LocationID, X.TransactionType, X.Qty, X.Amount, X.SequenceNumber, X.CreditMemoNum, X.DosageID, "
                               "X.RevenueID, X.IdNum FROM ("
                               "SELECT S.TransDate, S.ItemID, S.UserID, S.RefNum, S.LocationID, "
                               "CASE WHEN S.Quantity < 0 THEN 'RETURN' ELSE 'ISSUE' END AS TransactionType, S.Quantity AS Qty, S.Amount, "
                               "S.SequenceNumber, S.CreditMemoNum, S.DosageID, S.RevenueID, S.IdNum, 0 AS Kind "
                               "FROM STATION.tbNursePatientMedicines M JOIN INVENTORY.tbInvStockcard S ON S.SequenceNumber = M.SequenceNumber "
                               "WHERE %1 "
                               "UNION ALL "
                               "SELECT R.TransDate, R.ItemID, R.UserID, R.RefNum, R.LocationID, 'RETURN', -R.Quantity, -R.Amount, NULL, "
                               "R.CreditMemo, NULL, R.RevenueID, M.IDNum, 1 FROM (%2) R "
                               "JOIN STATION.tbNursePatientMedicines M ON M.RefNum = R.RefNum AND M.ItemID = R.ItemID WHERE %1"
                               ") X LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = X.UserID ORDER BY X.Kind, X.TransDate")
                    .arg(row, returnsToPharmacy()),
                key + QVariantList{key[0], key[0]} + key),
        {"Qty"});
}

db::Recordset administrationDetails(db::Connection &c, const QVariantList &a)
{
    // The request number is matched as trimmed text, as administrations store it.
    return plainDoses(c.Query(QStringLiteral("SELECT A.EntryDate, A.AdministeredDate, "
                                             "ISNULL(U.LastName || ', ' || U.FirstName, A.NurseID) AS AdministeredBy, A.Quantity, A.Remarks "
                                             "FROM STATION.tbNurse_AdministeredMedicines A "
                                             "LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = A.NurseID "
                                             "WHERE A.IDNum = ? AND A.DrugID = ? AND A.RequestNum = ? "
                                             "ORDER BY A.AdministeredDate, A.TransNum"),
                              {trimmedArg(a, 0), trimmedArg(a, 1), trimmedArg(a, 2)}),
                      {"Quantity"});
}

// What is left of a row as one row of exact plain text; no row for no medicine row. `first`
// leads it (a save's TransNum), when named.
db::Recordset leftRow(const std::optional<MedicineLeft> &left, const QString &first = {})
{
    QStringList names{QStringLiteral("Description"), QStringLiteral("Posted"),   QStringLiteral("Returned"),
                      QStringLiteral("FromPatient"), QStringLiteral("Recorded"), QStringLiteral("Remaining")};
    // When `first` is named, its column is present even on the empty result, so the caller always
    // sees the same columns.
    if (!first.isEmpty())
        names.prepend(first);
    if (!left)
        return db::Recordset(names, {});
    QVariantList row{left->description, left->posted.toString(), left->returned.toString(),
                     left->fromPatient.toString(), left->recorded.toString(), left->left().toString()};
    if (!first.isEmpty())
        row.prepend(QVariant());
    return db::Recordset(names, std::vector<QVariantList>{row});
}

db::Recordset medicineLeft(db::Connection &c, const QVariantList &a)
{
    // The admission comes from the first argument, because this procedure runs without the gate's
    // lock.
    return leftRow(lockedMedicineLeft(c, trimmedArg(a, 0), numberArg(a, 1)));
}

db::Recordset saveAdministration(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // A quantity that does not parse, or is zero or less, is refused before any transaction
    // starts.
    const std::optional<db::Dose> quantity = db::Dose::parse(trimmedArg(a, 2));
    if (!quantity || *quantity <= db::Dose())
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not a quantity to administer.").arg(trimmedArg(a, 2)));
    // Reading what is left and inserting happen in one transaction, under the row's lock taken by
    // lockedMedicineLeft. Two saves therefore cannot both spend the same remaining quantity.
    db::Transaction t(c);
    const std::optional<MedicineLeft> left = lockedMedicineLeft(c, lock.idNum(), numberArg(a, 3));
    // asked to tell a shortfall (or a row gone) rather than refuse it: the caller words it
    const bool tellShort = a.value(9).toBool();
    // For example, with 2 left and 3 asked, the caller gets the left row with a Null TransNum and
    // Remaining "2". Without the flag, the save fails with "Only 2 of … is left".
    if (tellShort && (!left || *quantity > left->left())) {
        t.commit(); // nothing written: the caller's transaction goes on
        return leftRow(left, QStringLiteral("TransNum"));
    }
    if (!left)
        throw db::DbError(db::DbError::General,
                          QStringLiteral("The medicine row %1 is not on the patient's list; nothing was recorded.").arg(trimmedArg(a, 3)));
    if (*quantity > left->left())
        throw db::DbError(db::DbError::General, QStringLiteral("Only %1 of %2 is left to administer (%3); %4 was not recorded.")
                                                    .arg(left->left().toString(), left->description, left->account(), quantity->toString()));
    // The quantity is sent as text and cast to NUMERIC(18,6), so it is stored to the millionth
    // without passing through a binary float. RequestNum is stored as text, which is the form
    // kAdministered matches against.
    db::Recordset saved = c.Query(QStringLiteral("INSERT INTO STATION.tbNurse_AdministeredMedicines (IDNum, DrugID, Quantity, RequestNum, "
                                                 "AdministeredDate, NurseID, EncodedBy, TransRequestNum, Remarks, EntryDate) "
                                                 "VALUES (?, ?, CAST(? AS NUMERIC(18,6)), ?, ?, ?, ?, ?, ?, GETDATE()) RETURNING TransNum"),
                                  {lock.idNum(), trimmedArg(a, 1), quantity->toString(), trimmedArg(a, 3), dateTimeArg(a, 4),
                                   trimmedArg(a, 5), trimmedArg(a, 6), trimmedArg(a, 7), a.value(8).toString()});
    t.commit();
    return saved;
}

db::Recordset updatePatientMedicine(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // A Null order date stays Null, and any other value goes through dateTimeArg.
    const QVariant orderDate = a.value(2).isNull() ? QVariant() : QVariant(dateTimeArg(a, 2));
    // Here the first argument is the request number, not the admission, which comes from the lock.
    // Anything other than exactly one row updated means the row does not belong to this admission,
    // and the procedure fails.
    if (c.Execute(QStringLiteral("UPDATE STATION.tbNursePatientMedicines SET QtyFromPatient = CAST(? AS NUMERIC(18,6)), "
                                 "OrderDate = ?, UpdatedBy = ? WHERE RequestNum = ? AND IDNum = ?"),
                  {db::Dose::read(trimmedArg(a, 1)).toString(), orderDate, trimmedArg(a, 3), numberArg(a, 0), lock.idNum()})
        != 1)
        throw db::DbError(db::DbError::General,
                          QStringLiteral("The medicine row %1 is no longer on the patient's list.").arg(trimmedArg(a, 0)));
    return {};
}

} // namespace

void registerAdministeredMedsProcedures()
{
    using db::Procedures;
    // Each count is the number of arguments its function reads. saveAdministration's tenth
    // argument is the flag that reports a shortfall instead of refusing it.
    Procedures::add(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), 1, patientMedicines);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_Patient_Administered_Medicines_PerItem"), 2, itemTransactions);
    Procedures::add(QStringLiteral("INVENTORY.Drug_ListPostedDrugs"), 4, postedDrugs);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_AdministeredMeds_Details"), 3, administrationDetails);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Save_Patient_AdministeredMedicines"), 10, saveAdministration);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Lock_MedicineLeft"), 2, medicineLeft);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Update_PatientMedicines"), 4, updatePatientMedicine);
}

} // namespace server
