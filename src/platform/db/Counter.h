#pragma once
#include <QString>
#include <QVariantList>

namespace db {

class Connection;

// A number that must never repeat: one column of a one-row counter table.
struct Counter {
    const char *table;  // DATABASE.table
    const char *column;
};

// The system's counters; a new one is one line here.
namespace counters {
inline constexpr Counter ChargeSlip{"STATION.tbNURChargeSlip", "ChargeSlip"};
inline constexpr Counter OutPatientChargeSlip{"STATION.tbNURChargeSlip", "OChargeSlip"};
inline constexpr Counter InPatientChargeSlip{"STATION.tbNURChargeSlip", "IChargeSlip"};
inline constexpr Counter OxygenTank{"STATION.tbOpenCloseTankCounter", "TankKey"};
inline constexpr Counter AssessmentNum{"STATION.tbNURChargeSlip", "AssessmentNum"};
inline constexpr Counter VitalSignsNum{"STATION.tbNURChargeSlip", "VitalSignsNum"};
inline constexpr Counter NurseNotesNum{"STATION.tbNURChargeSlip", "NurseNotesNum"};
inline constexpr Counter NewBornRequest{"STATION.tbNewBornCounter", "IDNum"};
inline constexpr Counter HemodialysisRequest{"HEMODIALYSIS.tbHemoCounter", "RequestNum"};
inline constexpr Counter ScheduleRequest{"SCHEDULE.tbORCounter", "RequestNum"};
inline constexpr Counter NurseRequest{"STATION.tbNurseRequestCounter", "RequestNum"};
inline constexpr Counter LabCharge{"LABORATORY.tbLabChargeCounter", "RefNum"};
inline constexpr Counter XrayCharge{"STATION.tbNurseDeptChargeCounter", "XRRefNum"};
inline constexpr Counter UltrasoundCharge{"STATION.tbNurseDeptChargeCounter", "USRefNum"};
inline constexpr Counter CTCharge{"STATION.tbNurseDeptChargeCounter", "CTRefNum"};
inline constexpr Counter HeartStationCharge{"STATION.tbNurseDeptChargeCounter", "HSRefNum"};
inline constexpr Counter CreditMemo{"INVENTORY.tbInvCreditMemoCounter", "CreditMemoNum"};
inline constexpr Counter AdjustmentSlip{"INVENTORY.tbInvCreditMemoCounter", "AdjustmentNum"};
inline constexpr Counter TranscriptionNum{"BILLING.tbAssessmentNum", "AssessmentNum"};
inline constexpr Counter StockcardSequence{"INVENTORY.tbInvStockcardCounter", "SequenceNumber"};
// The counters a nurse's action may move forward to a number (the slip number she sets, the
// request numbers found in use), not only by one: the database's counter function jumps no
// other.
inline constexpr Counter raisable[] = {ChargeSlip, NurseRequest};
// Every counter above: the only columns the database's counter function moves.
inline constexpr Counter all[] = {ChargeSlip,   OutPatientChargeSlip, InPatientChargeSlip, OxygenTank,      AssessmentNum,
                                  VitalSignsNum, NurseNotesNum,       NewBornRequest,      HemodialysisRequest, ScheduleRequest,
                                  NurseRequest,  LabCharge,           XrayCharge,          UltrasoundCharge, CTCharge,
                                  HeartStationCharge, CreditMemo,     AdjustmentSlip,      TranscriptionNum, StockcardSequence};
} // namespace counters

// Bumps `counter` inside the caller's open transaction and returns the new number. The
// counter row stays locked until that transaction ends, so two workstations never get the
// same number, and a rolled-back save gives its number back.
// DbError(Transaction) when no transaction is open; DbError(General) when the counter table
// has no row or more than one (never created silently: a counter that restarted would
// repeat numbers already handed out).
qint64 take(Connection &c, const Counter &counter);

// Takes `counter`'s next number in the statement that writes it: `insert` holds %1 where the
// number goes, before every "?" of `params`, and returns that number as its one column (an
// INSERT ... RETURNING). On PostgreSQL the number is taken inside the statement, which saves
// the round trip of a take of its own; SQLite takes it first. The same errors as take, or
// the statement's own.
qint64 takeInto(Connection &c, const Counter &counter, const QString &insert, QVariantList params);

// Takes `counter`'s next number as take does, and reads `about` of it: an SQL expression (no
// parameters of its own) in which %1 stands for the number as text. On PostgreSQL both come in
// one round trip; SQLite reads `about` after the take. The expression's value goes to `*answer`.
qint64 takeAndRead(Connection &c, const Counter &counter, const QString &about, QVariant *answer);

// Takes `counter`'s next number and reads `about` of it as takeAndRead does. Where a statement
// may write in its WITH (PostgreSQL), that one statement also makes each of `inserts` (an
// "INSERT INTO table (columns)" whose last column takes the number as text, `values` the ones
// before it), but only when `keep` holds: an SQL condition in which %1 stands for the number
// and %2 for `about`'s value. *written says whether they were made; elsewhere never, and the
// caller writes them itself once it has settled the number.
qint64 takeAndInsert(Connection &c, const Counter &counter, const QString &about, const QString &keep, const QStringList &inserts,
                     const QVariantList &values, QVariant *answer, bool *written);

// Locks `counter`'s row inside the caller's open transaction without taking a number, for a
// save that must check something before the one number it takes (a second taker waits here
// until that transaction ends). Nothing is sent when the transaction holds the row already
// (a take or hold before it). The same errors as take.
void hold(Connection &c, const Counter &counter);

// The highest number a counter may be moved forward to: the counters are 32-bit columns, so a
// counter raised near their end would soon refuse every save with "integer out of range",
// and nothing the workstations may do moves one back.
inline constexpr qint64 kCounterRaiseCeiling = 999'999'999;

// Moves `counter` forward to `atLeast` inside the caller's open transaction, never back, and
// returns what it then holds (more than `atLeast` when it already stood further on). A
// counter only ever rises: a lower number would hand out again numbers already used. The
// same errors as take, and DbError(General) when `atLeast` is past kCounterRaiseCeiling or
// `counter` is none of counters::raisable (PostgreSQL's advance_counter refuses the first and
// only locks the second, whoever asks).
qint64 raise(Connection &c, const Counter &counter, qint64 atLeast);

} // namespace db
