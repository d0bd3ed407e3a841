/*
 * Registers server-side handlers for six nurse medication procedures, each one SQL statement with
 * its arguments read by position. The reads return a patient's medicines, one item's issues, the
 * stock card postings behind a medicine row and a row's administrations. The medicine reads carry
 * the administered total summed from the administration table. The writes add an administration
 * and update a medicine row's patient quantity and order date.
 */
#include "server/AdministeredMedsProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// RequestNum of an administration is text; the medicine row's is its number.
// Quantities go out as plain numbers, so the grids show "2", never "2.00".
const char *const kAdministered =
    "CAST(ISNULL((SELECT SUM(A.Quantity) FROM STATION.tbNurse_AdministeredMedicines A "
    "WHERE A.IDNum = M.IDNum AND A.RequestNum = CAST(M.RequestNum AS VARCHAR(20))), 0) AS DOUBLE PRECISION)";

// Parses argument i, trimmed, as a whole number, to match the medicine row's numeric RequestNum.
// Text that does not parse, such as "12a" or a blank, throws a conversion DbError naming the text
// instead of querying with zero.
qint64 numberArg(const QVariantList &a, int i)
{
    bool ok = false;
    const qint64 n = trimmedArg(a, i).toLongLong(&ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not a medicine row number.").arg(trimmedArg(a, i)));
    return n;
}

// Returns one row per medicine of the admission, sorted by description and then request number. A
// missing inventory name falls back to the item code, and a missing stock card row gives Unused 0.
// Administered is 0 when the row has no administrations.
db::Recordset patientMedicines(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT M.ItemID AS Code, ISNULL(I.ItemName, M.ItemID) AS Description, M.Frequency, "
                                  "CAST(M.Requested AS DOUBLE PRECISION) AS Qty, %1 AS Administered, M.RequestNum, "
                                  "CAST(M.QtyFromPatient AS DOUBLE PRECISION) AS QtyFromPatient, M.OrderDate, "
                                  "CAST(ISNULL(S.QuantityRec, 0) AS DOUBLE PRECISION) AS Unused, M.SequenceNumber, M.RefNum "
                                  "FROM STATION.tbNursePatientMedicines M "
                                  "LEFT JOIN INVENTORY.tbInvMaster I ON I.ItemID = M.ItemID "
                                  "LEFT JOIN INVENTORY.tbInvStockcard S ON S.SequenceNumber = M.SequenceNumber "
                                  "WHERE M.IDNum = ? ORDER BY 2, M.RequestNum")
                       .arg(QLatin1String(kAdministered)),
                   {trimmedArg(a, 0)});
}

// Argument 0 is the admission and 1 the item; the rows come oldest issue first, ties broken by
// request number.
db::Recordset itemTransactions(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT M.IssueDate AS TransDate, ISNULL(I.ItemName, M.ItemID) AS DrugName, M.ItemID AS DrugCode, "
                                  "CAST(M.Requested AS DOUBLE PRECISION) AS Qty, %1 AS Administered, M.RequestNum "
                                  "FROM STATION.tbNursePatientMedicines M "
                                  "LEFT JOIN INVENTORY.tbInvMaster I ON I.ItemID = M.ItemID "
                                  "WHERE M.IDNum = ? AND M.ItemID = ? ORDER BY M.IssueDate, M.RequestNum")
                       .arg(QLatin1String(kAdministered)),
                   {trimmedArg(a, 0), trimmedArg(a, 1)});
}

// Returns only the stock card rows reached through the medicine row's sequence number. Arguments
// 0, 2 and 3 are read: the admission, the item and the medicine row number. A negative quantity is
// labelled RETURN and any other ISSUE, so zero counts as an issue.
db::Recordset postedDrugs(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral(
                       "SELECT S.TransDate, S.ItemID, "
                       "ISNULL(U.LastName || ', ' || U.FirstName, S.UserID) AS IssuedBy, S.RefNum, S.LocationID, "
                       "CASE WHEN S.Quantity < 0 THEN 'RETURN' ELSE 'ISSUE' END AS TransactionType, CAST(S.Quantity AS DOUBLE PRECISION) AS Qty, S.Amount, "
                       "S.SequenceNumber, S.CreditMemoNum, S.DosageID, S.RevenueID, S.IdNum "
                       "FROM STATION.tbNursePatientMedicines M "
                       "JOIN INVENTORY.tbInvStockcard S ON S.SequenceNumber = M.SequenceNumber "
                       "LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = S.UserID "
                       "WHERE M.IDNum = ? AND M.ItemID = ? AND M.RequestNum = ? ORDER BY S.TransDate, S.SequenceNumber"),
                   {trimmedArg(a, 0), trimmedArg(a, 2), numberArg(a, 3)});
}

// Administrations are matched on the request number as text, in the order they were given, with
// TransNum breaking ties. A nurse missing from the users table shows by ID.
db::Recordset administrationDetails(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT A.EntryDate, A.AdministeredDate, "
                                  "ISNULL(U.LastName || ', ' || U.FirstName, A.NurseID) AS AdministeredBy, CAST(A.Quantity AS DOUBLE PRECISION) AS Quantity, A.Remarks "
                                  "FROM STATION.tbNurse_AdministeredMedicines A "
                                  "LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = A.NurseID "
                                  "WHERE A.IDNum = ? AND A.DrugID = ? AND A.RequestNum = ? ORDER BY A.AdministeredDate, A.TransNum"),
                   {trimmedArg(a, 0), trimmedArg(a, 1), trimmedArg(a, 2)});
}

// Nine arguments in column order. The quantity is cast to two decimals, argument 4 goes through
// dateTimeArg, remarks are sent untrimmed, and EntryDate is the server's time. Returns the new
// TransNum.
db::Recordset saveAdministration(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("INSERT INTO STATION.tbNurse_AdministeredMedicines (IDNum, DrugID, Quantity, RequestNum, "
                                  "AdministeredDate, NurseID, EncodedBy, TransRequestNum, Remarks, EntryDate) "
                                  "VALUES (?, ?, CAST(? AS NUMERIC(12,2)), ?, ?, ?, ?, ?, ?, GETDATE()) RETURNING TransNum"),
                   {trimmedArg(a, 0), trimmedArg(a, 1), trimmedArg(a, 2), trimmedArg(a, 3), dateTimeArg(a, 4), trimmedArg(a, 5),
                    trimmedArg(a, 6), trimmedArg(a, 7), a.value(8).toString()});
}

db::Recordset updatePatientMedicine(db::Connection &c, const QVariantList &a)
{
    // A null order date is written as NULL, and any other value goes through dateTimeArg.
    const QVariant orderDate = a.value(2).isNull() ? QVariant() : QVariant(dateTimeArg(a, 2));
    // The row number, argument 0, is bound last for the WHERE. Any count other than exactly one
    // updated row throws, for example a number no longer on the list.
    if (c.Execute(QStringLiteral("UPDATE STATION.tbNursePatientMedicines SET QtyFromPatient = CAST(? AS NUMERIC(12,2)), "
                                 "OrderDate = ?, UpdatedBy = ? WHERE RequestNum = ?"),
                  {trimmedArg(a, 1), orderDate, trimmedArg(a, 3), numberArg(a, 0)})
        != 1)
        throw db::DbError(db::DbError::General,
                          QStringLiteral("The medicine row %1 is no longer on the patient's list.").arg(trimmedArg(a, 0)));
    return {};
}

} // namespace

// Each count equals one more than the highest argument index its handler reads.
void registerAdministeredMedsProcedures()
{
    using db::Procedures;
    Procedures::add(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), 1, patientMedicines);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_Patient_Administered_Medicines_PerItem"), 2, itemTransactions);
    Procedures::add(QStringLiteral("INVENTORY.Drug_ListPostedDrugs"), 4, postedDrugs);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_AdministeredMeds_Details"), 3, administrationDetails);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Save_Patient_AdministeredMedicines"), 9, saveAdministration);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Update_PatientMedicines"), 4, updatePatientMedicine);
}

} // namespace server
