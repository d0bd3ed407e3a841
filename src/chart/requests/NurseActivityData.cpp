#include "chart/requests/NurseActivityData.h"
#include "components/NurseRequests.h"
#include "foundation/SharedConnection.h"
#include "foundation/TextBoxLimit.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

db::Recordset ReadNurseRequests(const QString &idNum, const QString &kind)
{
    auto *requests = dynamic_cast<components::clsRequest *>(gNurseRequests);
    if (!requests)
        throw db::DbError(db::DbError::General, QStringLiteral("The request component is not running."));
    db::Connection &c = SharedConnection();
    c.setCursorLocation(3);
    return requests->GetRequests(c.ConnectionString(), idNum, kind);
}

db::Recordset ReadAssessmentStatus(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Clinical_AssessmentStatus"), {idNum});
}

int RevokeRemarksLength()
{
    return TextBoxLimit(QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("RevokeRemarks"));
}

int RevokeNurseRequest(const QString &requestNum, const QString &userId, const QString &remarks)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::Recordset rs = c.Call(QStringLiteral("STATION.sp_Nurse_Revoke_Request"), {requestNum.trimmed(), userId, remarks});
    t.commit();
    return rs.IsEOF() ? 0 : rs[QStringLiteral("Revoked")].toInt32();
}
