#pragma once
// The return requests of an admission that still wait for the pharmacy or central supply,
// and their revoke.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"

#include <QString>

// STATION.LoadPendingReturnedItems for `idNum`: eight columns, Date/Time Requested, Ref. No.,
// Code, Description, Qty, Net Amount, Status, Credit Memo. DbError reaches the caller.
db::Recordset LoadPendingReturnedItems(const QString &idNum);

struct ReturnRequestKey {
    Admission admission; // as the window read it: the revoke takes it through the admission gate
    QString chargeSlip;
    QString itemId;
    QString creditMemo;
};

// Marks revoked ('R') every line of the request that is still pending (RecordStatus empty
// or Null) and writes the station log row "REVOKED POST RETURN REQUEST:slip:item:memo:reason",
// both in one transaction. Answers how many lines changed; 0 (and nothing written) when the
// request is no longer pending. AdmissionChangedSince when the baby was discharged or moved
// since the window read her, or the nurse's right was taken away; DbError when the update or
// the log row fails; nothing is written then.
int RevokeReturnRequest(const ReturnRequestKey &key, const QString &userId, const QString &reason, const QString &stationId);
