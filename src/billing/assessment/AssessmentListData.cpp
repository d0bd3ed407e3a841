#include "billing/assessment/AssessmentListData.h"
#include "foundation/SharedConnection.h"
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
        const db::Recordset rs = c.Call(QStringLiteral("STATION.sp_Nurse_Revoke_Assessment"), {idNum.trimmed(), key.trimmed(), userId, reason});
        const QString status = rs["Status"].text().trimmed();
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
