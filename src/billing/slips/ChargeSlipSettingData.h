#pragma once
// The counter of the plain charge slip numbers, as the slip number setting reads and sets it.
// UI-free; the shared connection; DbError reaches the caller.
#include <QString>
#include <QtGlobal>
#include <optional>

// The next plain slip number the counter holds; nothing when the counter table has no row.
std::optional<qint64> ReadPlainSlipCounter();

// Stores the first number from `typed` up whose plain slip ("C", the number, "Ñ") stands on
// no bill or stock line, in one transaction that holds the counter row, so a posting on
// another workstation cannot take a number in between. Answers the number stored; nothing,
// with nothing written, when the counter table has no row. DbError(General), with nothing
// written, when that number lies below the counter: it never goes back.
std::optional<qint64> SetPlainSlipCounter(qint64 typed);
