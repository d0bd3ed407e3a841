#include "discharge/caserate/CaseRateOrderData.h"
#include "discharge/order/DischargeOrderData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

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
