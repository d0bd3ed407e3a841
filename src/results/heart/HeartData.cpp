/*
 * Wraps the heart station's stored procedures on the shared connection. The three reads return
 * their recordsets exactly as the server sends them. The two hand-overs pass their values through
 * one helper, which calls the named procedure inside a transaction under what the admission gate
 * yields for results.
 */
#include "results/heart/HeartData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"

namespace results {

namespace {

// Copies the values into a variant list in their given order, then makes the call inside a
// transaction that commits only after the call returns; a throw from the gate or from the call
// skips the commit.
void handOver(const Admission &admission, const QString &procedure, const QStringList &values)
{
    QVariantList args;
    for (const QString &v : values)
        args << v;
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    c.Call(AdmissionGate::take(c, admission, Act::Results), procedure, args);
    t.commit();
}

} // namespace

db::Recordset ReadHeartResults(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.Nurse_GetHrt"), {idNum});
}

db::Recordset ReadHeartPackageExams(const QString &idNum, const QString &requestNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_HS_Result_PackageExams"), {idNum, requestNum});
}

db::Recordset ReadHeartReadings(const QString &kind, const QString &requestNum)
{
    return SharedConnection().Call(QStringLiteral("sp_hrtsearchresult"), {kind, requestNum});
}

void HandOverEcgResult(const Admission &admission, const QStringList &values)
{
    handOver(admission, QStringLiteral("Nurse_addecg_rep"), values);
}

void HandOverPulmonaryResult(const Admission &admission, const QStringList &values)
{
    handOver(admission, QStringLiteral("Nurse_addpulmo_rep"), values);
}

} // namespace results
