#pragma once
// The writes of the case-rate discharge order. UI-free; every call uses the shared
// connection and lets database errors (db::DbError) reach the caller.
#include <QString>

// What a revoke deletes besides revoking the notice.
struct CaseRateRevoke {
    QString idNum; // as the chart holds it
    QString user, reason;
    bool fees = false;      // the order's professional fees
    bool diagnoses = false; // its diagnoses and ICD / RVS rows
};

// Revokes the admission's order and deletes its fees and diagnoses as asked, all in one
// transaction. False when billing processed or revoked the order meanwhile: nothing is
// changed then. A failure undoes all of it.
bool RevokeCaseRateOrder(const CaseRateRevoke &r);
