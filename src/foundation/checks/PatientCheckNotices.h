#pragma once
// The checks that tell the nurse their answer themselves (a warning, a question, the error
// notice): for the forms only. A data unit asks their twins in PatientChecks.h, which tell
// nothing and throw.
#include <QString>

// True (after its own "account has already been closed" warning) when the patient
// component's current admission, re-read first, has a billing date.
bool IsAccountClosed();
// The same for the admission `idNum` (an out-patient visit when it ends in "B"), read afresh,
// for a window that keeps its own admission while the chart moves on.
bool IsAccountClosed(const QString &idNum);

// Before a requested item or exam is cancelled from the chart: True (after its own
// notification) when the request belongs to another station and
// gIsAllowRoomTransferWithPendingRequest is off, or was revoked ('R') or processed ('X').
bool CheckRequestCancelBlocked(const QString &requestNum);

// True when the item is on the national formulary. A failure shows the error notice and
// answers False.
bool IsPNFItem(const QString &itemId);

// True once the patient has stayed 24 hours; otherwise shows PhilHealth's 24-hour rule and
// answers False.
bool HasStayedOneDay(const QString &idNum);
