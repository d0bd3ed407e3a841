#pragma once
// The number every line of one charge save is posted under, and the counter it comes from.
#include "platform/db/Counter.h"

#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// `n` laid out by a numeric mask: a 0 is a digit place padded with a zero, a # a digit place
// without padding, anything else stands as written. Digits beyond the mask's places go
// before its first place; an empty mask gives n unchanged.
QString FormatSlipMask(qint64 n, const QString &mask);

// The fifteen format: NewCSlipFormat set and FifteenCSlipFormat on.
bool IsFifteenSlipFormat();

// Which counter a save for admission `idNum` draws from, by the slip number settings: the "C"
// counter unless the fifteen format is on with a "C" mask, then the out-patient counter for
// an admission ending in "B", else the in-patient one.
const db::Counter &ChargeSlipCounter(const QString &idNum);

// The number formed from counter value `n` for the admission, by the same settings: "C" + n
// (plain or masked) + "Ñ", or "NU1"/"NU2" + n masked by BirCSlipFormat.
QString ChargeSlipNumber(qint64 n, const QString &idNum);

// Takes the save's number inside the caller's open transaction on `c`: advances the counter,
// passes over numbers that already stand on a bill or stock line (each one tried stays
// consumed), and answers the first free one. A rolled-back save gives the counter back.
// DbError(Transaction) outside a transaction; DbError(General) when the counter table has
// no row, and then nothing is written.
// With `cCounterOnly` the "C" counter and its number whatever the fifteen format says.
QString TakeChargeSlipNumber(db::Connection &c, const QString &idNum, bool cCounterOnly = false);

// The slip counter table holds no row, so no number can be taken. Database errors reach the
// caller.
bool SlipCounterMissing(db::Connection &c);
