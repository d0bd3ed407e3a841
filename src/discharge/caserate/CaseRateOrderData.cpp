#include "discharge/caserate/CaseRateOrderData.h"
#include "discharge/order/DischargeOrderData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

db::Recordset ReadPostedProcedures(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_Patient_CurrentPostedProcedure"), {idNum.trimmed()});
}

namespace {

std::optional<SavedCaseRateRow> savedRow(const QString &idNum, const char *codeColumn, const QString &code)
{
    // the column is one of the two constants below
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT RVS, CASETYPE FROM STATION.tbPxICDRVS WHERE IDNUM = ? AND %1 = ? LIMIT 1").arg(QLatin1String(codeColumn)),
        {idNum, code});
    if (rs.IsEOF())
        return std::nullopt;
    return SavedCaseRateRow{rs["RVS"].text(), rs["CASETYPE"].text()};
}

} // namespace

std::optional<SavedCaseRateRow> ReadSavedDiagnosisRow(const QString &idNum, const QString &icdCode)
{
    return savedRow(idNum, "ICD", icdCode);
}

std::optional<SavedCaseRateRow> ReadSavedProcedureRow(const QString &idNum, const QString &rvsCode)
{
    return savedRow(idNum, "RVS", rvsCode);
}

bool RevokeCaseRateOrder(const CaseRateRevoke &r)
{
    db::Connection &c = SharedConnection();
    bool revoked = false;
    db::Transaction::run(c, [&](db::Transaction &t) {
        revoked = RevokeDischargeOrder(r.idNum, r.user, r.reason);
        if (!revoked)
            return; // the guard rolls back: an order billing holds keeps its rows
        if (r.fees)
            c.Execute(QStringLiteral("DELETE FROM STATION.TBNURSEPROFFEES WHERE IDNUM = ?"), {r.idNum});
        if (r.diagnoses) {
            c.Execute(QStringLiteral("DELETE FROM PATIENT_DATA.TBPATIENTDIAGNOSIS WHERE IDNUM = ?"), {r.idNum});
            c.Execute(QStringLiteral("DELETE FROM STATION.tbPxICDRVS WHERE IDNUM = ?"), {r.idNum});
        }
        t.commit();
    });
    return revoked;
}
