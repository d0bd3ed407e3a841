/*
 * Reads an admission's clinical assessment list, and runs the two locked writes on one listed
 * assessment: the revoke and the reprint preparation. Each write runs inside db::Transaction::run
 * on the shared connection. It commits only when the outcome is the success one. Returning without
 * a commit leaves the guard to roll back, so a refusal writes nothing.
 */
#include "billing/assessment/AssessmentListData.h"
#include "billing/assessment/AssessmentSave.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

db::Recordset ReadAssessmentList(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Clinical_AssessmentStatus"), {idNum.trimmed(), QStringLiteral("NU")});
}

AssessmentRevoke RevokeAssessment(const QString &idNum, const QString &key, int lines, const QString &userId, const QString &reason)
{
    db::Connection &c = SharedConnection();
    AssessmentRevoke outcome = AssessmentRevoke::Revoked;
    db::Transaction::run(c, [&](db::Transaction &t) {
        // The gate throws when it refuses, before the procedure runs. The lock also supplies the
        // admission number passed to the procedure.
        const db::AdmissionLock lock = AdmissionGate::takeListed(c, idNum, Act::AssessmentRevoke, userId);
        const db::Recordset rs = c.Call(lock, QStringLiteral("STATION.sp_Nurse_Revoke_Assessment"), {lock.idNum(), key.trimmed(), userId, reason});
        const QString status = rs["Status"].text().trimmed();
        // GIVEN, REVOKED and GONE win over the count. Otherwise the procedure's Revoked count must
        // equal `lines`: with 3 lines shown and 2 revoked the outcome is Changed, and the
        // transaction rolls back.
        outcome = status == QLatin1String("GIVEN")     ? AssessmentRevoke::Given
                  : status == QLatin1String("REVOKED") ? AssessmentRevoke::RevokedBefore
                  : status == QLatin1String("GONE")    ? AssessmentRevoke::Gone
                  : rs["Revoked"].toInt32() != lines   ? AssessmentRevoke::Changed
                                                       : AssessmentRevoke::Revoked;
        if (outcome == AssessmentRevoke::Revoked)
            t.commit(); // a refusal leaves the guard to roll back
    });
    return outcome;
}

AssessmentReprint PrepareAssessmentReprint(const QString &idNum, const QString &key)
{
    db::Connection &c = SharedConnection();
    // The key's first '/' piece: "NU57/LB/X1" gives "NU57", and a bare number stays as it is.
    const QString number = key.section(u'/', 0, 0).trimmed();
    AssessmentReprint outcome = AssessmentReprint::Prepared;
    db::Transaction::run(c, [&](db::Transaction &t) {
        // the lock the revoke takes: no station revokes it between this read and the print lines
        const db::Recordset lines = c.Query(QStringLiteral("SELECT RecordStatus FROM BILLING.tbCashAssessment "
                                                           "WHERE IDNum = ? AND RefNum = ? AND AssessType = 'NU'")
                                                + c.dialect().lockRows(),
                                            {idNum.trimmed(), number});
        outcome = lines.rows().empty() ? AssessmentReprint::Gone : AssessmentReprint::Prepared;
        // A single line with RecordStatus R refuses the reprint, whatever the other lines hold.
        for (const db::NamedRow r : lines.named())
            if (r["RecordStatus"].toString().trimmed() == QLatin1String("R"))
                outcome = AssessmentReprint::Revoked;
        if (outcome != AssessmentReprint::Prepared)
            return; // the guard rolls back
        PrepareAssessmentSlip(number);
        t.commit();
    });
    return outcome;
}
