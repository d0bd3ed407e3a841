#pragma once
// The save and send of the case-rate discharge order. UI-free; the shared connection, every
// value bound, database errors (db::DbError) to the caller.
#include "discharge/order/DischargeOrderData.h"
#include "platform/db/values/Money.h"

#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// A doctor's fee as its grid holds it; the order number is the grid row's.
struct CaseRateFee {
    QString doctorId, doctorName;
    std::optional<db::Money> amount; // none: the amount cell is empty
    int orderNumber = 0;
};

// A row of the diagnosis grid with an ICD or RVS code.
struct CaseRateCodeRow {
    QString caseType; // "1", "2" or ""
    QString rvs, icd, icdDescription, rvsDescription;
};

struct CaseRateOrder {
    DischargeOrderSend notice;
    // The case-rate layout: the three fee grids replace the admission's fees, by case type
    // "1", "2" and "" (the other doctors).
    bool writeFees = false;
    std::array<std::vector<CaseRateFee>, 3> fees;
    // The ICD grid in use: the coded diagnoses (the first one primary) and the ICD / RVS rows
    // replace the admission's.
    bool writeDiagnoses = false;
    QStringList diagnosisCodes;
    std::vector<CaseRateCodeRow> codeRows;
    bool checkTank = false; // an open oxygen tank refuses the order
    // The send's checklist: the done items replace the admission's; none when not worked.
    std::optional<std::vector<int>> doneItems;
    // The save ("S") stays offered once the order is sent (client WEP).
    bool saveAfterSend = false;
    // The order as the form read it, when it keeps one: an order another station sent or saved
    // since then is not written over.
    std::optional<DischargeOrderMark> loaded;
};

enum class CaseRateOrderResult { Saved, TankOpen, Processed, AlreadySent, SentElsewhere };

// Writes the fees, diagnoses, ICD / RVS rows, the notice and the checklist in one
// transaction, on `c` (else the shared connection). The admission is taken through the gate
// first and the order's status read under its lock, so of two stations at the same moment the
// second waits and then finds what the first left. AdmissionChangedSince (nothing written)
// when she was discharged, moved or re-accounted since the form read her, or the nurse lacks
// the order right now. Nothing is written when Processed (billing has processed
// the order), SentElsewhere (another station's order since `loaded`, told in `other`),
// AlreadySent (a final order stands: a send, and a save unless saveAfterSend) or TankOpen (an
// oxygen tank of the admission stands open and checkTank is set). DbError when any of it
// fails: nothing is written then.
CaseRateOrderResult SaveCaseRateOrder(const CaseRateOrder &o, DischargeOrderSentElsewhere *other = nullptr);
CaseRateOrderResult SaveCaseRateOrder(db::Connection &c, const CaseRateOrder &o, DischargeOrderSentElsewhere *other = nullptr);
