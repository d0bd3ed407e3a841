/*
 * Implements and registers the receivable search over inpatients and outpatients not yet invoiced,
 * and the check whether an admission is on cash basis.
 */
#include "server/ReceivableProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace server {

namespace {

// Argument i as text, or an empty string when fewer arguments were passed.
QString arg(const QVariantList &a, int i)
{
    return i < a.size() ? a[i].toString() : QString();
}

db::Recordset receivablePatients(db::Connection &c, const QVariantList &a)
{
    // Last name, hospital number and admission come from arguments 1 to 3; argument 0 is not read.
    const QString last = arg(a, 1).trimmed();
    const QString hosp = arg(a, 2).trimmed();
    const QString id = arg(a, 3).trimmed();
    const db::Dialect &d = c.dialect();
    // each box searches only when it holds something
    const QString where = QStringLiteral(" WHERE X.InvoiceDate IS NULL AND ((? <> '' AND M.LastName LIKE ?") + d.likeEscape()
                          + QStringLiteral(") OR (? <> '' AND X.HospNum = ?) OR (? <> '' AND X.IDNum = ?))");
    // COALESCE keeps a missing first or middle name from blanking the whole name.
    const QString name = QStringLiteral("M.LastName || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '')");
    // Both branches carry the same WHERE. ORDER BY 4 DESC, 2 DESC puts the newest admission date
    // first, then the highest admission number.
    const QString sql =
        QStringLiteral("SELECT X.HospNum AS \"Hospital #\", X.IDNum AS \"Admission #\", %1 AS \"Patient Name\", "
                       "X.AdmDate AS \"Admission Date\", X.DcrDate AS \"Discharged Date\", X.BillingDate AS \"Billing Date\" "
                       "FROM PATIENT_DATA.tbPatient X JOIN PATIENT_DATA.tbMaster M ON M.HospNum = X.HospNum%2 "
                       "UNION ALL "
                       "SELECT X.HospNum, X.IDNum, %1, X.AdmDate, X.DcrDate, X.BillingDate "
                       "FROM PATIENT_DATA.tbOutPatient X JOIN PATIENT_DATA.tbMaster M ON M.HospNum = X.HospNum%2 "
                       "ORDER BY 4 DESC, 2 DESC")
            .arg(name, where);
    // Six values per branch, in the order of the WHERE's placeholders, sent twice for the two
    // branches. An empty box fails its `? <> ''` guard, so three empty boxes return nothing, and
    // with only the last name filled the name alone decides.
    const QVariantList one{last, d.prefixPattern(last), hosp, hosp, id, id};
    return c.Query(sql, one + one);
}

db::Recordset cashBasis(db::Connection &c, const QVariantList &a)
{
    // A row comes back only when OkeyNICU is null or 0; only argument 0 is read.
    return c.Query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ? AND COALESCE(OkeyNICU, 0) = 0"),
                   {arg(a, 0).trimmed()});
}

} // namespace

void registerReceivableProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Get_Recievable_NUPatient"), 4, receivablePatients);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Check_Patient_If_CashBasis"), 2, cashBasis);
}

} // namespace server
