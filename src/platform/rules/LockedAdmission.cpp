#include "platform/rules/LockedAdmission.h"
#include "platform/db/Connection.h"

namespace server {

namespace {

const char *tableOf(bool visit)
{
    return visit ? "PATIENT_DATA.tbOutPatient" : "PATIENT_DATA.tbPatient";
}

const char *functionOf(bool visit)
{
    return visit ? "public.visit_for_write" : "public.admission_for_write";
}

// The read, `id`, `employee` and `signer` standing for the admission, the nurse and the one
// who signs (bound values on SQLite, the function's parameters on PostgreSQL). A visit has no
// room.
QString readSql(bool visit, const QString &id, const QString &employee, const QString &signer)
{
    return QStringLiteral(
               "SELECT X.IDNum, X.HospNum, M.LastName, M.FirstName, X.DcrDate, X.BillingDate, X.InvoiceDate, %3 AS RoomID, "
               "R.RoomClassID, X.AccountNum, C.Company, C.Class AS CompanyClass, P2.PHICMembership, P2.AdmissionTypeID, "
               "(SELECT N.RecordStatus FROM STATION.tbNurseDischargeNotice N WHERE N.IDNum = X.IDNum LIMIT 1) AS OrderStatus, "
               "(SELECT U.EmployeeRights FROM STATION.tbNurseUserRights U WHERE U.EmployeeID = %2) AS EmployeeRights, "
               "(SELECT U.EmployeeRights FROM STATION.tbNurseUserRights U WHERE U.EmployeeID = %5) AS SignerRights, "
               "GETDATE() AS ReadAt "
               "FROM %4 X LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = X.HospNum "
               "LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = %3 "
               "LEFT JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = X.AccountNum "
               "LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IDNum = X.IDNum "
               "WHERE X.IDNum = %1")
        .arg(id, employee, visit ? QStringLiteral("CAST(NULL AS VARCHAR(20))") : QStringLiteral("X.RoomID"),
             QLatin1String(tableOf(visit)), signer);
}

QString functionSql(bool visit)
{
    // VOLATILE: each statement of the body reads with a snapshot taken when it starts, so the
    // read sees what the save that held the row committed; PL/pgSQL keeps each statement's
    // plan for the session
    return QStringLiteral("CREATE OR REPLACE FUNCTION %1(p_id text, p_employee text, p_signer text) RETURNS TABLE(IDNum text, HospNum text, "
                          "LastName text, FirstName text, DcrDate timestamp, BillingDate timestamp, InvoiceDate timestamp, "
                          "RoomID text, RoomClassID text, AccountNum text, Company text, CompanyClass text, PHICMembership text, "
                          "AdmissionTypeID text, OrderStatus text, EmployeeRights text, SignerRights text, ReadAt timestamp) "
                          "LANGUAGE plpgsql VOLATILE AS $fn$ #variable_conflict use_column\n BEGIN "
                          "PERFORM 1 FROM %2 WHERE IDNum = p_id FOR NO KEY UPDATE; "
                          "RETURN QUERY SELECT R.IDNum::text, R.HospNum::text, R.LastName::text, R.FirstName::text, "
                          "R.DcrDate::timestamp, R.BillingDate::timestamp, R.InvoiceDate::timestamp, R.RoomID::text, "
                          "R.RoomClassID::text, R.AccountNum::text, R.Company::text, R.CompanyClass::text, R.PHICMembership::text, "
                          "R.AdmissionTypeID::text, R.OrderStatus::text, R.EmployeeRights::text, R.SignerRights::text, R.ReadAt::timestamp "
                          "FROM (%3) R; "
                          "END $fn$")
        .arg(QLatin1String(functionOf(visit)), QLatin1String(tableOf(visit)),
             readSql(visit, QStringLiteral("p_id"), QStringLiteral("p_employee"), QStringLiteral("p_signer")));
}

} // namespace

db::Recordset lockedAdmission(db::Connection &c, const QString &idNum, bool visit, const QString &employee, const QString &signer)
{
    if (!c.dialect().databasesAreSchemas())
        return c.Query(readSql(visit, QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")), {employee, signer, idNum});
    return c.Query(QStringLiteral("SELECT * FROM %1(?, ?, ?)").arg(QLatin1String(functionOf(visit))), {idNum, employee, signer});
}

void installLockedAdmissionFunctions(db::Connection &c)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    for (bool visit : {false, true}) {
        // an older hospital's function without the signer is another function: gone
        c.Execute(QStringLiteral("DROP FUNCTION IF EXISTS %1(text, text)").arg(QLatin1String(functionOf(visit))));
        c.Execute(functionSql(visit));
    }
}

} // namespace server
