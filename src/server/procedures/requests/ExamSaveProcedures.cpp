/*
 * Registers the procedures an exam-order save runs: a room check, the stat-request log, request
 * and slip number lookups, a count for the ward printout, and five charging procedures. Each
 * charging procedure reads this workstation's work rows joined to the requests not yet charged.
 * When there are any, it takes one slip number from its department's counter inside a transaction.
 * It then bills each request under that slip and stamps the slip back onto the request and log
 * book rows.
 */
#include "server/procedures/requests/ExamSaveProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/values/Money.h"
#include "platform/db/Procedures.h"
#include "platform/db/values/Quantity.h"
#include "server/Rows.h"

namespace server {

namespace {

db::Recordset checkPatientRoom(db::Connection &c, const QVariantList &a)
{
    // A row comes back only when the admission's trimmed room, with Null counted as empty, differs
    // from argument 2. The LEFT JOIN keeps a room missing from tbCoRoom, with a Null StationID.
    return c.Query(QStringLiteral("SELECT P.RoomID, R.StationID FROM PATIENT_DATA.tbPatient P "
                                  "LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
                                  "WHERE P.IDNum = ? AND COALESCE(TRIM(P.RoomID), '') <> ?"),
                   {trimmedArg(a, 0), trimmedArg(a, 2)});
}

db::Recordset saveStatRequest(db::Connection &c, const QVariantList &a)
{
    // UserID is argument 3 even though it is the first column. The host name is filled by
    // HOST_NAME() rather than passed.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurse_StatRequest (UserID, HostName, ItemID, SpecimenID, SectionID, StatFlag, "
                             "StationID, RequestDate) VALUES (?, HOST_NAME(), ?, ?, ?, ?, ?, ?)"),
              {trimmedArg(a, 3), trimmedArg(a, 0), trimmedArg(a, 1), trimmedArg(a, 2), trimmedArg(a, 4), trimmedArg(a, 5),
               dateTimeArg(a, 6)});
    return {};
}

db::Recordset requestOrReferenceNum(db::Connection &c, const QVariantList &a)
{
    // A trimmed flag of "x" or "X" looks up the slip of request number argument 2. Any other flag
    // returns the user's earliest laboratory request number on this host.
    if (trimmedArg(a, 3).toUpper() == QLatin1String("X"))
        return c.Query(QStringLiteral("SELECT ReferenceNum FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ? AND IDNum = ?"),
                       {trimmedArg(a, 2), trimmedArg(a, 0)});
    // Numbers of one length sort as text; a longer one is a later one.
    return c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNurse_DepartmentCharging "
                                  "WHERE UserID = ? AND HostName = HOST_NAME() AND IDNum = ? AND RevenueID = 'LB' "
                                  "ORDER BY LENGTH(RequestNum), RequestNum LIMIT 1"),
                   {trimmedArg(a, 1), trimmedArg(a, 0)});
}

db::Recordset printToWard(db::Connection &c, const QVariantList &a)
{
    // The laboratory work rows are the saves' laboratory exams: a small table to count in.
    return c.Query(QStringLiteral("SELECT COUNT(*) AS Summary FROM STATION.tbNurse_StatRequest WHERE RequestDate = ? AND StationID = ?"),
                   {dateTimeArg(a, 0), trimmedArg(a, 1)});
}

// Pairs a department's revenue code with the counter its slip numbers come from. counter is a
// reference, so the counter it names must outlive every procedure built from it.
struct Department {
    const char *code;
    const db::Counter &counter;
};

// The requests of one department that this workstation's save just sent and nothing has
// charged yet, posted under one new charge slip. `user` empty: any user's work rows.
void chargeDepartment(db::Connection &c, const db::AdmissionLock &lock, const Department &dept, const QString &user)
{
    const QString &idNum = lock.idNum();
    const QString revenue = QLatin1String(dept.code);
    // The few work rows lead (SQLite keeps a CROSS JOIN's order): led by the admission's
    // requests, an admission with thousands of them would be read whole.
    QString sql = QStringLiteral("SELECT F.RequestNum, F.ItemID, F.Quantity, F.Amount FROM STATION.tbNurse_DepartmentCharging W "
                                 "CROSS JOIN STATION.tbNurseCommunicationFile F "
                                 "WHERE F.RequestNum = W.RequestNum AND F.IDNum = W.IDNum AND F.RevenueID = W.RevenueID "
                                 "AND W.HostName = HOST_NAME() AND W.IDNum = ? AND W.RevenueID = ? "
                                 "AND F.ReferenceNum IS NULL AND COALESCE(F.RecordStatus, '') = ''");
    QVariantList params{idNum, revenue};
    // An empty user leaves the work rows unfiltered by user, which is how the laboratory procedure
    // charges.
    if (!user.isEmpty()) {
        sql += QStringLiteral(" AND W.UserID = ?");
        params << user;
    }
    const db::Recordset rs = c.Query(sql + QStringLiteral(" ORDER BY LENGTH(F.RequestNum), F.RequestNum"), params);
    // Returns before opening the transaction, so no slip number is taken when there is nothing to
    // charge.
    if (rs.IsEOF())
        return;
    db::Transaction t(c);
    // The slip is the revenue code plus the counter's new value zero-padded to six digits: "XR"
    // and 42 give "XR000042".
    const QString slip = revenue + QStringLiteral("%1").arg(db::take(c, dept.counter), 6, 10, QLatin1Char('0'));
    for (const QVariantList &r : rs.rows()) {
        // A Null quantity counts as one, and the billed amount is the quantity times the request's
        // unit amount.
        const db::Quantity quantity = r[2].isNull() ? db::Quantity::whole(1) : db::Quantity::fromVariant(r[2]);
        c.Execute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate) "
                                 "VALUES (?, ?, ?, ?, ?, ?, GETDATE())"),
                  {idNum, slip, revenue, r[1], quantity.toString(), quantity.times(db::Money::fromVariant(r[3])).toString()});
        // Stamping the slip fills ReferenceNum, which drops the request from the query's
        // ReferenceNum IS NULL filter, so a second run cannot bill it again.
        for (const char *table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
            c.Execute(QStringLiteral("UPDATE %1 SET ReferenceNum = ? WHERE RequestNum = ? AND IDNum = ?").arg(QLatin1String(table)),
                      {slip, r[0], idNum});
    }
    t.commit();
}

db::AdmissionProcedure charging(const Department &dept, bool byUser)
{
    // Argument 0 is never read here because the lock supplies the admission. byUser decides
    // whether argument 1 narrows the work rows to one user.
    return [dept, byUser](db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a) {
        chargeDepartment(c, lock, dept, byUser ? trimmedArg(a, 1) : QString());
        return db::Recordset();
    };
}

} // namespace

void registerExamSaveProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.Nurse_CheckPatientRoom"), 3, checkPatientRoom);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_SaveStatRequest"), 7, saveStatRequest);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_RequestNum_ReferenceNum"), 4, requestOrReferenceNum);
    db::Procedures::add(QStringLiteral("STATION.spNurse_PrintToWard"), 2, printToWard);
    // The laboratory procedure takes one argument and charges any user's work rows. The other four
    // take two arguments and charge only the user named in argument 1.
    db::Procedures::add(QStringLiteral("LABORATORY.Lab_NurseCharging2"), 1, charging({"LB", db::counters::LabCharge}, false));
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Save_XRCharging"), 2, charging({"XR", db::counters::XrayCharge}, true));
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Save_USCharging"), 2, charging({"US", db::counters::UltrasoundCharge}, true));
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Save_CTCharging"), 2, charging({"CT", db::counters::CTCharge}, true));
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Save_HSCharging"), 2, charging({"HS", db::counters::HeartStationCharge}, true));
}

} // namespace server
