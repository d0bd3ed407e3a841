#include "results/heart/HeartData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

namespace results {

namespace {

void handOver(const QString &procedure, const QStringList &values)
{
    QVariantList args;
    for (const QString &v : values)
        args << v;
    SharedConnection().Call(procedure, args);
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

void HandOverEcgResult(const QStringList &values)
{
    handOver(QStringLiteral("Nurse_addecg_rep"), values);
}

void HandOverPulmonaryResult(const QStringList &values)
{
    handOver(QStringLiteral("Nurse_addpulmo_rep"), values);
}

} // namespace results
