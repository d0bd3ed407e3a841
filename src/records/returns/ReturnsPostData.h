#pragma once
// The post of the returns window: every complete line under one credit memo, returned at once
// or sent to the store as return requests.
#include "foundation/admission/Admission.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Money.h"
#include "platform/db/values/Quantity.h"

#include <QDateTime>
#include <QString>
#include <stdexcept>
#include <vector>

struct ReturnLine {
    int line = 0; // the entry grid's line, for the refusal
    QString chargeSlip, code;
    db::Quantity issued, returned;
    db::Money amount;
};

struct ReturnPost {
    bool supplies = false; // central supply ("CC", "21"), else the pharmacy ("PC", "20")
    bool request = false;  // NoDirectReturnSupplies: return requests only
    Admission admission; // as the window read it: the post takes it through the admission gate
    QString doctor;
    QString userId, supervisorId, reason, stationId;
    QDateTime when;
};

// A line would give back more than its slip issued, counting what earlier credit memos and
// pending requests of that slip and item already hold.
struct OverReturn : std::runtime_error {
    explicit OverReturn(int line) : std::runtime_error("over return"), line(line) {}
    int line;
};

// A line would give back more of a medicine than is left of it once the doses recorded are
// counted (MedicineLeft): nothing was written. A DbError(Refused) whose words name the baby,
// the medicine and how many are left, so the window tells it as it stands.
struct ReturnOverLeft : db::DbError {
    ReturnOverLeft(int line, const QString &text) : db::DbError(db::DbError::Refused, text), line(line) {}
    int line;
};

// The return's memo number as the header shows it next: the drug component's next one.
QString NextCreditMemo(bool adjustment = false);

// Posts `lines` in one transaction and answers the credit memo number used: the admission
// taken through the gate, then the memo number taken from the drug component's counter, then
// per line (direct mode) the stock card, the log book's station, the request row, the bill
// adjustment note and the reason on the stock card; in request mode the request rows only.
// Every row names the baby, and the room, as the gate read them. The lines' slip rows are
// locked first, so a revoke of one of them at another station either waits for this post or
// this post for it, and the lines are weighed against what that one left; a medicine's line
// also against what is left of it once the doses recorded are counted, under the lock a dose
// save takes. AdmissionChangedSince (the baby discharged or moved since the window read her,
// or the nurse's right taken away), ReturnOverLeft, OverReturn or DbError leave nothing
// written and the counter as it was.
QString PostReturnLines(const ReturnPost &post, const std::vector<ReturnLine> &lines);

// True when a return request of the item on the slip is still pending (the request rows of a
// direct return, whose memo is on the stock card, are not). DbError reaches the caller.
bool IsReturnRequestPending(const QString &idNum, const QString &chargeSlip, const QString &code);
// What one unit of the item cost on the slip ("0" when unknown). DbError reaches the caller.
db::Money GetActualAmount(const QString &chargeSlip, const QString &code);
