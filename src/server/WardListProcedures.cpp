#include "server/WardListProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace server {

static db::Recordset patientList(db::Connection &c, const QVariantList &a)
{
    const bool ward = a[0].toString().trimmed().toUpper() == QLatin1String("C");
    const QString last = a[1].toString().trimmed();
    const QString hospNum = a[2].toString().trimmed();
    const QString idNum = a[3].toString().trimmed();

    QString where;
    QVariantList params;
    if (!last.isEmpty()) {
        where = QStringLiteral("M.LastName LIKE ?") + c.dialect().likeEscape();
        params << c.dialect().prefixPattern(last.toUpper());
    } else if (!hospNum.isEmpty()) {
        where = QStringLiteral("P.HospNum = ?");
        params << hospNum;
    } else if (!idNum.isEmpty()) {
        where = QStringLiteral("P.IDNum = ?");
        params << idNum;
    } else {
        where = QStringLiteral("P.DcrDate IS NULL");
    }
    if (ward)
        where += QStringLiteral(" AND R.StationID IN ('NIC', 'NICU')");

    // A billed account is never shown as cash basis.
    return c.Query(QStringLiteral(
        "SELECT P.HospNum, P.IDNum, "
        "  TRIM(M.LastName) || ', ' || TRIM(ISNULL(M.FirstName, '')) || ' ' || TRIM(ISNULL(M.MiddleName, '')) AS PatientName, "
        "  P.AdmDate, P.DcrDate, P.BillingDate, "
        "  CASE WHEN P.BillingDate IS NULL AND ISNULL(P2.OkeyNICU, 1) = 0 THEN '1' ELSE '0' END AS CashBasis, "
        "  ISNULL(P2.CashBasisRemarks, '') AS CashBasisRemarks, P.RoomID, M.BirthDate "
        "FROM PATIENT_DATA.tbPatient P "
        "JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
        "LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IDNum = P.IDNum "
        "LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
        "WHERE ") + where + QStringLiteral(" ORDER BY M.LastName, M.FirstName, P.AdmDate DESC"), params);
}

void registerWardListProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Get_NUR_PatientList"), 4, patientList);
}

} // namespace server
