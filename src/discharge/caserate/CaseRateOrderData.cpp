/*
 * Reads and clears the rows behind the case-rate discharge order. Stored procedures and plain
 * queries on the shared connection return recordsets for the form's grids, and the saved-row
 * helpers fetch one ICD/RVS row of an admission. RevokeCaseRateOrder is the only writer here:
 * inside one transaction it takes the admission's lock and asks RevokeDischargeOrder to revoke. It
 * deletes the fee and diagnosis rows only when that revoke succeeded, so the revoke and the
 * deletions commit together or not at all.
 */
#include "discharge/caserate/CaseRateOrderData.h"
#include "discharge/order/DischargeOrderData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

// The admission number is trimmed before binding, whereas HasSavedFees, ReadSavedFees,
// ReadDefaultDoctors and ReadAdditionalDoctors bind it as given.
db::Recordset ReadPostedProcedures(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_Patient_CurrentPostedProcedure"), {idNum.trimmed()});
}

db::Recordset ReadSavedDiagnoses(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.Nurse_GetICDDiagnosis"), {idNum.trimmed()});
}

db::Recordset ReadSpecificDiagnoses(const QString &code)
{
    return SharedConnection().Query(
        QStringLiteral("SELECT SubDesc AS \"Description\" FROM STATION.TBPHICSUBDESC WHERE CODE = ? ORDER BY DisplayOrder"), {code.trimmed()});
}

bool HasSavedFees(const QString &idNum)
{
    return !SharedConnection().Query(QStringLiteral("SELECT 1 FROM STATION.TBNURSEPROFFEES WHERE IDNUM = ? LIMIT 1"), {idNum}).IsEOF();
}

db::Recordset ReadSavedFees(const QString &idNum, const QString &caseType)
{
    // COALESCE makes an empty caseType match rows whose CASETYPE is null as well as empty. Rows
    // come back in ORDERNUMBER order.
    return SharedConnection().Query(QStringLiteral("SELECT DOCTORID AS \"Doctor's ID\", DOCTORNAME AS \"Doctor's Name\", PF AS \"Amount\" "
                                                   "FROM STATION.TBNURSEPROFFEES WHERE IDNUM = ? AND COALESCE(CASETYPE, '') = ? "
                                                   "ORDER BY ORDERNUMBER"),
                                    {idNum, caseType});
}

std::vector<DefaultDoctor> ReadDefaultDoctors(const QString &idNum)
{
    static const char *columns[] = {"AttendingDr1", "AttendingDr2", "AttendingDr5", "AttendingDr6",
                                    "AttendingDr7", "AdmittingDr",  "ReferringDr"};
    // One query covers all seven doctor columns: each gets a CodeN/NameN pair and its own LEFT
    // JOIN alias DN, so a code with no doctor record still comes back. Only the fixed column names
    // are spliced into the text; the admission number stays bound.
    QString select, joins;
    for (int i = 0; i < 7; ++i) {
        select += QStringLiteral(", P.%1 AS Code%2, TRIM(D%2.LastName || ', ' || COALESCE(D%2.FirstName, '') || ' ' || "
                                 "COALESCE(D%2.MiddleName, '')) AS Name%2")
                      .arg(QLatin1String(columns[i]))
                      .arg(i);
        joins += QStringLiteral(" LEFT JOIN BUILD_FILE.tbCoDoctor D%1 ON D%1.DoctorID = P.%2").arg(i).arg(QLatin1String(columns[i]));
    }
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT P.IDNum") + select + QStringLiteral(" FROM PATIENT_DATA.tbPatient P") + joins + QStringLiteral(" WHERE P.IDNum = ?"),
        {idNum});
    std::vector<DefaultDoctor> doctors;
    if (rs.IsEOF())
        return doctors;
    // Keeps the columns' order and skips empty codes. A patient with only an admitting doctor
    // gives one entry tagged "AdmittingDr", and no patient row gives an empty list.
    for (int i = 0; i < 7; ++i) {
        const QString code = rs[QStringLiteral("Code%1").arg(i)].text();
        if (!code.isEmpty())
            doctors.push_back({QLatin1String(columns[i]), code, rs[QStringLiteral("Name%1").arg(i)].text()});
    }
    return doctors;
}

db::Recordset ReadAdditionalDoctors(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_Patient_AdditionalDoctors"), {idNum});
}

namespace {

// Gives the RVS and case type of the first row with that code for the admission, or nullopt when
// there is none.
std::optional<SavedCaseRateRow> savedRow(const QString &idNum, const char *codeColumn, const QString &code)
{
    // the column is one of the two constants below
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT RVS, CASETYPE FROM STATION.tbPxICDRVS WHERE IDNUM = ? AND %1 = ? LIMIT 1").arg(QLatin1String(codeColumn)),
        {idNum, code});
    if (rs.IsEOF())
        return std::nullopt;
    return SavedCaseRateRow{rs["RVS"].text(), rs["CASETYPE"].text()};
}

} // namespace

std::optional<SavedCaseRateRow> ReadSavedDiagnosisRow(const QString &idNum, const QString &icdCode)
{
    return savedRow(idNum, "ICD", icdCode);
}

std::optional<SavedCaseRateRow> ReadSavedProcedureRow(const QString &idNum, const QString &rvsCode)
{
    return savedRow(idNum, "RVS", rvsCode);
}

namespace {

void deleteOrderRows(db::Connection &c, const db::AdmissionLock &lock, const CaseRateRevoke &r)
{
    // Each flag deletes on its own. The admission number comes from the lock, so only the locked
    // admission's rows are removed.
    if (r.fees)
        c.Execute(QStringLiteral("DELETE FROM STATION.TBNURSEPROFFEES WHERE IDNUM = ?"), {lock.idNum()});
    if (r.diagnoses) {
        c.Execute(QStringLiteral("DELETE FROM PATIENT_DATA.TBPATIENTDIAGNOSIS WHERE IDNUM = ?"), {lock.idNum()});
        c.Execute(QStringLiteral("DELETE FROM STATION.tbPxICDRVS WHERE IDNUM = ?"), {lock.idNum()});
    }
}

} // namespace

bool RevokeCaseRateOrder(const CaseRateRevoke &r)
{
    db::Connection &c = SharedConnection();
    bool revoked = false;
    // A throw from any step inside the lambda leaves commit unreached.
    db::Transaction::run(c, [&](db::Transaction &t) {
        // a save of the same moment waits on the admission's lock, then replaces all or nothing
        const db::AdmissionLock lock = AdmissionGate::take(c, r.admission, Act::CaseRateOrder);
        revoked = RevokeDischargeOrder(c, lock, r.user, r.reason);
        if (!revoked)
            return; // the guard rolls back: an order billing holds keeps its rows
        deleteOrderRows(c, lock, r);
        t.commit();
    });
    // False when RevokeDischargeOrder refused, in which case no row was deleted.
    return revoked;
}

db::Recordset ReadBillingCheckList(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_BillingCheckList"), {idNum.trimmed()});
}
