/*
 * Answers three read-only queries of the case-rate discharge order, each keyed by an admission
 * number from argument 0, trimmed. They return the posted procedures with fees and packages, the
 * extra attending doctors, and the saved coded diagnoses. Each returns its query's rows as they
 * come, and none writes.
 */
#include "server/procedures/billing/CaseRateProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

db::Recordset currentPostedProcedures(db::Connection &c, const QVariantList &a)
{
    // Bill lines are grouped by the service's RVS code. HAVING SUM(Quantity) > 0 drops a code
    // whose postings net to nothing; for example, a +1 and a -1 line sum to 0. MAX over the
    // left-joined description, units and package yields one value per code.
    return c.Query(QStringLiteral(
                       "SELECT R.RVSCode AS \"RVS Code\", COALESCE(MAX(V.description), MAX(R.OtherRevenue)) AS \"Description\", "
                       "MAX(V.Unit) AS \"RUV Points\", MAX(B.TransDate) AS \"Operation Date\", SUM(B.Amount) AS \"Hospital Fee\", "
                       "0 AS \"Professional Fee\", MAX(P.Package) AS \"Case Rate\" "
                       "FROM BILLING.tbBillDailyBill B "
                       "JOIN BUILD_FILE.tbCoOtherRevenue R ON R.OtherRevenueID = B.ItemID "
                       "LEFT JOIN MEDICARE.tbmedrvs V ON V.node_key = R.RVSCode "
                       "LEFT JOIN MEDICARE.tbMed_Procedures M ON M.rvscode = R.RVSCode "
                       "LEFT JOIN MEDICARE.tbMedPackage P ON P.PackageID = M.PackageID "
                       "WHERE B.IDNum = ? AND R.RVSCode IS NOT NULL AND R.RVSCode <> '' "
                       "GROUP BY R.RVSCode HAVING SUM(B.Quantity) > 0 ORDER BY MIN(B.TransDate), R.RVSCode"),
                   {trimmedArg(a, 0)});
}

// The attending doctors the patient's doctors window adds beyond the fee grids' own.
db::Recordset additionalDoctors(db::Connection &c, const QVariantList &a)
{
    QStringList parts;
    // Builds one SELECT per attending-doctor column. A slot left Null or empty contributes no row,
    // and a doctor missing from tbCoDoctor still gives a row with a Null name.
    for (int n : {3, 4, 8, 9, 10, 11, 12, 13, 14, 15})
        parts << QStringLiteral("SELECT %1 AS Slot, P.AttendingDr%1 AS ID, TRIM(D.LastName || ', ' || COALESCE(D.FirstName, '') || ' ' || "
                                "COALESCE(D.MiddleName, '')) AS Name FROM PATIENT_DATA.tbPatient P "
                                "LEFT JOIN BUILD_FILE.tbCoDoctor D ON D.DoctorID = P.AttendingDr%1 "
                                "WHERE P.IDNum = ? AND P.AttendingDr%1 IS NOT NULL AND P.AttendingDr%1 <> ''")
                     .arg(n);
    const QString idNum = trimmedArg(a, 0);
    QVariantList params;
    // Each UNION part has its own placeholder, so the same admission is bound once per part, ten
    // times in all.
    for (int i = 0; i < parts.size(); ++i)
        params << idNum;
    // The Slot column is selected only so the union can be sorted into slot order; the outer
    // SELECT returns ID and Name.
    return c.Query(QStringLiteral("SELECT ID, Name FROM (") + parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") X ORDER BY Slot"),
                   params);
}

// The admission's coded final diagnoses in their order, each with the description saved with
// it; the grid's positions 0 to 8, the procedure, package and amounts left to the form.
db::Recordset savedDiagnoses(db::Connection &c, const QVariantList &a)
{
    // With the left join, a diagnosis without a saved tbPxICDRVS row still appears, with a Null
    // copy and description.
    return c.Query(QStringLiteral("SELECT X.ICDDescription AS Copy, D.DIAGNOSISID AS ICD, '' AS RVS, X.ICDDescription AS Description, "
                                  "'' AS RUV, '' AS CaseRate, '' AS HospitalFee, '' AS ProfessionalFee, NULL AS OperationDate "
                                  "FROM PATIENT_DATA.TBPATIENTDIAGNOSIS D "
                                  "LEFT JOIN STATION.tbPxICDRVS X ON X.IDNUM = D.IDNUM AND X.ICD = D.DIAGNOSISID "
                                  "WHERE D.IDNUM = ? ORDER BY D.ORDERNUMBER"),
                   {trimmedArg(a, 0)});
}

} // namespace

void registerCaseRateProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.Nurse_GetICDDiagnosis"), 1, savedDiagnoses);
    db::Procedures::add(QStringLiteral("STATION.sp_Get_Patient_AdditionalDoctors"), 1, additionalDoctors);
    db::Procedures::add(QStringLiteral("STATION.sp_Get_Patient_CurrentPostedProcedure"), 1, currentPostedProcedures);
}

} // namespace server
