#include "billing/assessment/AssessmentListData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

db::Recordset ReadAssessmentList(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Clinical_AssessmentStatus"), {idNum.trimmed(), QStringLiteral("NU")});
}

int RevokeClinicalAssessment(const QString &idNum, const QString &number, const QString &userId, const QString &reason)
{
    db::Connection &c = SharedConnection();
    int revoked = 0;
    db::Transaction::run(c, [&](db::Transaction &t) {
        revoked = c.Call(QStringLiteral("STATION.sp_Nurse_Revoke_Assessment"), {idNum.trimmed(), number.trimmed(), userId, reason})["Revoked"]
                      .toInt32();
        t.commit();
    });
    return revoked;
}

QString RevokeAssessment(const QString &idNum, const QString &key, const QString &userId, const QString &reason)
{
    db::Connection &c = SharedConnection();
    QString refused;
    db::Transaction::run(c, [&](db::Transaction &t) {
        const db::Recordset rs = c.Call(QStringLiteral("STATION.sp_Nurse_Revoke_Assessment"), {idNum, key, userId, reason});
        refused = rs["Revoked"].toInt32() > 0 ? QString() : rs["Status"].text().trimmed();
        if (rs["Revoked"].toInt32() == 0 && refused.isEmpty())
            throw std::runtime_error("The assessment " + key.trimmed().toStdString() + " was not found; nothing was revoked.");
        if (refused.isEmpty())
            t.commit(); // a refusal leaves the guard to roll back
    });
    return refused;
}
