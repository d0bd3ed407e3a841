#include "server/procedures/requests/RequestProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/values/Money.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// The clinical departments and the admission's flag that frees each from cash basis.
struct ClinicalDepartment {
    const char *revenueId;
    const char *flag;
};
const ClinicalDepartment kClinicalDepartments[] = {
    {"LB", "OkeyLab"}, {"XR", "OkeyXray"}, {"US", "OkeyUltra"}, {"CT", "OkeyCT"},
    {"PT", "OkeyPT"},  {"HS", "OkeyHS"},   {"RT", "OkeyRTS"},   {"NU", "OkeyNU"},
};

// The admission's clinical assessment lines in the assessment form's twelve columns: the
// number to revoke, item, department, quantity, the line as the revoke question names it,
// number, amount, department name, date and time, user, status ("Given" once paid,
// "REVOKED"), remarks.
db::Recordset nursingAssessments(db::Connection &c, const QString &idNum)
{
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT A.RefNum, A.ItemID, A.RevenueID, A.Quantity, A.Amount, COALESCE(R.ItemName, A.RevenueID) AS Department, "
                       "A.AssessDate, A.UserID, A.ORNumber, A.RecordStatus, A.Remarks FROM BILLING.tbCashAssessment A "
                       "LEFT JOIN BUILD_FILE.tbCoRevenueCode R ON R.RevenueID = A.RevenueID "
                       "WHERE A.IDNum = ? AND A.AssessType = 'NU' ORDER BY A.AssessDate, A.RefNum, A.RevenueID, A.ItemID"),
        {idNum});
    std::vector<QVariantList> rows;
    for (const QVariantList &r : rs.rows()) {
        const QString status = r[9].toString() == QLatin1String("R")    ? QStringLiteral("REVOKED")
                               : !r[8].toString().trimmed().isEmpty() ? QStringLiteral("Given")
                                                                      : QString();
        const QString amount = db::Money::fromVariant(r[4]).toString();
        rows.push_back({r[0], r[1], r[2], db::Money::fromVariant(r[3]).toString(),
                        r[2].toString().trimmed() + u' ' + r[1].toString().trimmed() + QStringLiteral(" (") + amount + u')', r[0], amount,
                        r[5], db::parseStoredDateTime(r[6]).toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), r[7], status, r[10]});
    }
    return db::Recordset({QStringLiteral("RefNum"), QStringLiteral("ItemID"), QStringLiteral("Dept"), QStringLiteral("Qty"),
                          QStringLiteral("Assessment"), QStringLiteral("AssessNum"), QStringLiteral("Amount"),
                          QStringLiteral("Department"), QStringLiteral("Date"), QStringLiteral("UserID"), QStringLiteral("Status"),
                          QStringLiteral("Remarks")},
                         std::move(rows));
}

// Revokes an admission's assessment while none of its lines is paid or revoked; the key is
// its number or a cash list line's key ("number/department/item"). Its lines are read again
// under a lock first, so the cash desk or another station cannot take them in between. One
// row: Revoked, the number of lines revoked, and Status, what refused it when none was:
// "REVOKED" when a line was revoked before, "GIVEN" when the cashier processed it, "GONE"
// when the admission has no such assessment.
db::Recordset revokeAssessment(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QString idNum = lock.idNum(), number = trimmedArg(a, 1).section(u'/', 0, 0).trimmed();
    const db::Recordset lines = c.Query(QStringLiteral("SELECT RecordStatus, ORNumber FROM BILLING.tbCashAssessment "
                                                       "WHERE IDNum = ? AND RefNum = ? AND AssessType = 'NU'")
                                            + c.dialect().lockRows(),
                                        {idNum, number});
    QString status = lines.rows().empty() ? QStringLiteral("GONE") : QString();
    for (const QVariantList &r : lines.rows()) {
        if (r[0].toString().trimmed() == QLatin1String("R"))
            status = QStringLiteral("REVOKED");
        else if (status.isEmpty() && !r[1].toString().trimmed().isEmpty())
            status = QStringLiteral("GIVEN");
    }
    int n = 0;
    if (status.isEmpty())
        n = c.Execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET RecordStatus = 'R', RevokedBy = ?, RevokeReason = ?, "
                                     "RevokeDate = ? WHERE IDNum = ? AND RefNum = ? AND AssessType = 'NU'"),
                      {trimmedArg(a, 2), a.value(3).toString(), db::parseStoredDateTime(c.Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].value()),
                       idNum, number});
    std::vector<QVariantList> rows{{n, status}};
    return db::Recordset({QStringLiteral("Revoked"), QStringLiteral("Status")}, std::move(rows));
}

// The admission's cash assessments, eleven fields; the list shows DATE, AMOUNT,
// DEPARTMENT, STATUS and OR NUMBER. With the type "NU" its clinical assessment lines instead
// (nursingAssessments).
db::Recordset assessmentStatus(db::Connection &c, const QVariantList &a)
{
    if (trimmedArg(a, 1) == QLatin1String("NU"))
        return nursingAssessments(c, trimmedArg(a, 0));
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT A.RefNum, A.IDNum, A.AssessDate, A.RevenueID, A.Amount, A.ItemID, A.AssessType, "
                       "COALESCE(R.ItemName, A.RevenueID) AS Department, A.RecordStatus, A.UserID, A.ORNumber "
                       "FROM BILLING.tbCashAssessment A LEFT JOIN BUILD_FILE.tbCoRevenueCode R ON R.RevenueID = A.RevenueID "
                       "WHERE A.IDNum = ? AND A.AssessType <> 'NU' ORDER BY A.AssessDate, A.RefNum"),
        {trimmedArg(a, 0)});
    std::vector<QVariantList> rows;
    for (const QVariantList &r : rs.rows()) {
        const QString orNumber = r[10].toString().trimmed();
        const QString status = r[8].toString() == QLatin1String("R") ? QStringLiteral("REVOKED")
                               : orNumber.isEmpty()                  ? QStringLiteral("UNPAID")
                                                                     : QStringLiteral("PAID");
        rows.push_back({r[0], r[1], db::parseStoredDateTime(r[2]).toString(QStringLiteral("MM/dd/yyyy")), r[3],
                        r[4].isNull() ? QString() : db::Money::fromVariant(r[4]).toString(), r[5], r[6], r[7], status, r[9],
                        orNumber});
    }
    return db::Recordset({QStringLiteral("RefNum"), QStringLiteral("IDNum"), QStringLiteral("DATE"), QStringLiteral("RevenueID"),
                          QStringLiteral("AMOUNT"), QStringLiteral("ItemID"), QStringLiteral("AssessType"), QStringLiteral("DEPARTMENT"),
                          QStringLiteral("STATUS"), QStringLiteral("UserID"), QStringLiteral("OR NUMBER")},
                         std::move(rows));
}

// Revokes the items of a request of the lock's admission that are still pending; a request
// processed or revoked meanwhile, or another baby's, stays as it is. One row: Revoked, the number of items revoked.
db::Recordset revokeRequest(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QVariant now = c.Query(QStringLiteral("SELECT GETDATE() AS Now"))["Now"].value();
    const int n = c.Execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R', RevokeBy = ?, "
                                           "RevokeDate = ?, RevokeRemarks = ? WHERE RequestNum = ? AND IDNum = ? "
                                           "AND COALESCE(RecordStatus, '') = ''"),
                            {trimmedArg(a, 1), db::parseStoredDateTime(now), a.value(2).toString(), trimmedArg(a, 0), lock.idNum()});
    std::vector<QVariantList> rows{{n}};
    return db::Recordset({QStringLiteral("Revoked")}, std::move(rows));
}

// The remote controls not yet credited back: one row with their Amount, none when there are none.
db::Recordset remoteControlCharges(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT IDNum, SUM(Amount) AS Amount FROM STATION.tbNurseRemoteControl "
                                  "WHERE IDNum = ? AND CreditDate IS NULL GROUP BY IDNum"),
                   {trimmedArg(a, 0)});
}

// The departments an assessment may be entered for: those marked for it, the eight clinical
// ones among them only under cash basis for the admission unless the second argument is "1".
db::Recordset assessClinicalDepartments(db::Connection &c, const QVariantList &a)
{
    const bool all = trimmedArg(a, 1) == QLatin1String("1");
    QStringList flags;
    for (const ClinicalDepartment &d : kClinicalDepartments)
        flags << QStringLiteral("ISNULL(%1, 0) AS %1").arg(QLatin1String(d.flag));
    const db::Recordset admission =
        c.Query(QStringLiteral("SELECT ") + flags.join(QStringLiteral(", ")) + QStringLiteral(" FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?"),
                {trimmedArg(a, 0)});
    // the departments marked for the assessment; the eight clinical ones only while the
    // admission pays them in cash (or with every department allowed)
    const db::Recordset names = c.Query(
        QStringLiteral("SELECT RevenueID, ItemName FROM BUILD_FILE.tbCoRevenueCode WHERE ClinicalAssessment = 1 ORDER BY RevenueID"));
    std::vector<QVariantList> rows;
    for (const QVariantList &n : names.rows()) {
        bool listed = true;
        for (const ClinicalDepartment &d : kClinicalDepartments)
            if (n[0].toString() == QLatin1String(d.revenueId))
                listed = all || admission.IsEOF() || !admission[QLatin1String(d.flag)].toBool();
        if (listed)
            rows.push_back(n);
    }
    return db::Recordset({QStringLiteral("RevenueID"), QStringLiteral("ItemName")}, std::move(rows));
}

// The departments the ward posts charges to: the debit ones and the doctors' fees ('P').
db::Recordset chargingCodes(db::Connection &c, const QVariantList &)
{
    return c.Query(QStringLiteral("SELECT RevenueID, ItemName FROM BUILD_FILE.tbCoRevenueCode "
                                  "WHERE RecordStatus = 'A' AND COALESCE(DRCR, 'D') IN ('D', 'P') ORDER BY RevenueID"));
}

} // namespace

void registerRequestProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Clinical_AssessmentStatus"), 2, assessmentStatus);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Revoke_Assessment"), 4, db::AdmissionProcedure(revokeAssessment));
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Revoke_Request"), 3, revokeRequest);
    db::Procedures::add(QStringLiteral("STATION.sp_Check_RemoteControl_Charges"), 1, remoteControlCharges);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_Assess_ClinicalDeparment"), 2, assessClinicalDepartments);
    db::Procedures::add(QStringLiteral("STATION.sp_NUR_ChargingCodes"), 0, chargingCodes);
}

} // namespace server
