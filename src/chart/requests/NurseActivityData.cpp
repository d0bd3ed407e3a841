/*
 * Database reads and the revoke behind the chart's nurse requests, all over the shared connection.
 * A revoke runs in one transaction under the admission's gate lock. It commits only when the
 * request's pending lines are exactly the named items and the procedure reports revoking that
 * many.
 */
#include "chart/requests/NurseActivityData.h"
#include "components/requests/NurseRequests.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/TextBoxLimit.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

db::Recordset ReadNurseRequests(const QString &idNum, const QString &kind)
{
    // Without a running request component the read fails as a database error, so callers handle it
    // like any other read failure.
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

bool RevokeNurseRequest(const Admission &admission, const QString &requestNum, const QStringList &items, const QString &userId,
                        const QString &remarks)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // The gate lock comes before the row read, and lock.idNum() selects the lines.
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::ExamCancel);
    // held until the commit, so the department cannot process a line between this look and the revoke
    const db::Recordset lines = c.Query(QStringLiteral("SELECT ItemID, COALESCE(RecordStatus, '') AS RecordStatus "
                                                       "FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ? AND IDNum = ?")
                                            + c.dialect().lockRows(),
                                        {requestNum.trimmed(), lock.idNum()});
    // A line is pending when its status is blank or null; COALESCE turns null into blank.
    QStringList pending;
    for (const db::NamedRow r : lines.named()) {
        if (r["RecordStatus"].toString().trimmed().isEmpty())
            pending << r["ItemID"].toString().trimmed();
    }
    QStringList named;
    for (const QString &item : items)
        named << item.trimmed();
    // Sorting makes the order irrelevant, but duplicates still count: named A, A against a single
    // pending A refuses.
    pending.sort();
    named.sort();
    // An empty request, or any named item already processed or absent, refuses the whole revoke.
    if (pending.isEmpty() || pending != named)
        return false;
    const db::Recordset rs = c.Call(lock, QStringLiteral("STATION.sp_Nurse_Revoke_Request"), {requestNum.trimmed(), userId, remarks});
    // The procedure must report exactly the pending count: with 3 pending and 2 revoked, the
    // function returns false without committing.
    if (rs.IsEOF() || rs[QStringLiteral("Revoked")].toInt32() != pending.size())
        return false;
    t.commit();
    return true;
}
