/*
 * Registers three read-only lookups used at a station for billing checks: a search of admissions
 * and visits that have not been invoiced, a cash-basis flag check, and the list of an admission's
 * nurse cash assessments. Each handler trims its text arguments and queries the tables directly.
 * The search builds its filter and name expression once and places both in the two halves of a
 * UNION. The assessment list reshapes every row in C++, adding a composite key, a formatted amount
 * and date, and a status derived from two columns.
 */
#include "server/procedures/billing/ReceivableProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/values/Money.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// Reads arguments 1 to 3: last name, hospital number and admission number.
db::Recordset receivablePatients(db::Connection &c, const QVariantList &a)
{
    const QString last = textArg(a, 1).trimmed();
    const QString hosp = textArg(a, 2).trimmed();
    const QString id = textArg(a, 3).trimmed();
    const db::Dialect &d = c.dialect();
    // each box searches only when it holds something
    const QString where = QStringLiteral(" WHERE X.InvoiceDate IS NULL AND ((? <> '' AND M.LastName LIKE ?") + d.likeEscape()
                          + QStringLiteral(") OR (? <> '' AND X.HospNum = ?) OR (? <> '' AND X.IDNum = ?))");
    // COALESCE keeps a missing first or middle name from nulling the whole name. A Null LastName
    // still does.
    const QString name = QStringLiteral("M.LastName || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '')");
    // %1 and %2 appear in both halves, so admissions and out-patient visits share the same name
    // and filter. ORDER BY 4 DESC, 2 DESC sorts the union by Admission Date and then by Admission
    // #, newest first.
    const QString sql =
        QStringLiteral("SELECT X.HospNum AS \"Hospital #\", X.IDNum AS \"Admission #\", %1 AS \"Patient Name\", "
                       "X.AdmDate AS \"Admission Date\", X.DcrDate AS \"Discharged Date\", X.BillingDate AS \"Billing Date\" "
                       "FROM PATIENT_DATA.tbPatient X JOIN PATIENT_DATA.tbMaster M ON M.HospNum = X.HospNum%2 "
                       "UNION ALL "
                       "SELECT X.HospNum, X.IDNum, %1, X.AdmDate, X.DcrDate, X.BillingDate "
                       "FROM PATIENT_DATA.tbOutPatient X JOIN PATIENT_DATA.tbMaster M ON M.HospNum = X.HospNum%2 "
                       "ORDER BY 4 DESC, 2 DESC")
            .arg(name, where);
    // The six values follow the placeholders of the filter: the last name for its blank test, its
    // pattern, the hospital number twice and the admission number twice. one + one repeats them
    // for the second half. For example, with only "Cruz" typed, only the LIKE branch can match in
    // either table.
    const QVariantList one{last, d.prefixPattern(last), hosp, hosp, id, id};
    return c.Query(sql, one + one);
}

// Returns the IDNum only when tbPatient2 has a row for the admission and OkeyNICU is 0 or Null.
// Otherwise it returns no row.
db::Recordset cashBasis(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ? AND COALESCE(OkeyNICU, 0) = 0"),
                   {textArg(a, 0).trimmed()});
}

// Only nurse assessments (AssessType 'NU') are read. The sort by date, slip, revenue and item
// gives a stable order for lines of the same assessment.
db::Recordset cashAssessmentStatus(db::Connection &c, const QVariantList &a)
{
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT A.RefNum, COALESCE(R.ItemName, A.RevenueID), A.RevenueID, A.ItemID, A.Amount, A.AssessType, "
                       "A.UserID, A.AssessDate, A.ORNumber, A.RecordStatus "
                       "FROM BILLING.tbCashAssessment A LEFT JOIN BUILD_FILE.tbCoRevenueCode R ON R.RevenueID = A.RevenueID "
                       "WHERE A.IDNum = ? AND A.AssessType = 'NU' ORDER BY A.AssessDate, A.RefNum, A.RevenueID, A.ItemID"),
        {textArg(a, 0).trimmed()});
    std::vector<QVariantList> rows;
    for (const QVariantList &r : rs.rows()) {
        // RecordStatus "R" takes precedence over a receipt number, so a revoked line that also has
        // an OR number still shows REVOKED. Otherwise a blank or Null OR number gives "", and any
        // other value gives GIVEN.
        const QString refNum = r[0].toString(), orNumber = r[8].toString().trimmed();
        const QString status = r[9].toString() == QLatin1String("R") ? QStringLiteral("REVOKED")
                               : orNumber.isEmpty()                  ? QString()
                                                                     : QStringLiteral("GIVEN");
        // LineKey joins slip, revenue and item with '/', for example "A1/PH/7". The parts are not
        // trimmed.
        const QString key = refNum + u'/' + r[2].toString() + u'/' + r[3].toString();
        // A Null amount stays blank instead of showing 0. The date is parsed from its stored form
        // and shown as month/day/year with 12-hour time.
        rows.push_back({key, r[1], r[2], r[3], r[4].isNull() ? QString() : db::Money::fromVariant(r[4]).toString(), refNum, r[5], r[6],
                        db::parseStoredDateTime(r[7]).toString(QStringLiteral("MM/dd/yyyy hh:mm AP")), orNumber, status});
    }
    return db::Recordset({QStringLiteral("LineKey"), QStringLiteral("DEPARTMENT"), QStringLiteral("RevenueID"), QStringLiteral("ItemID"),
                          QStringLiteral("AMOUNT"), QStringLiteral("AssessNum"), QStringLiteral("AssessType"), QStringLiteral("UserID"),
                          QStringLiteral("DATE"), QStringLiteral("OR NUMBER"), QStringLiteral("STATUS")},
                         std::move(rows));
}

} // namespace

void registerReceivableProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Get_Recievable_NUPatient"), 4, receivablePatients);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Check_Patient_If_CashBasis"), 2, cashBasis);
    db::Procedures::add(QStringLiteral("STATION.sp_NUR_AssessmentStatus"), 1, cashAssessmentStatus);
}

} // namespace server
