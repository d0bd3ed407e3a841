#pragma once
// The tank questions of the post-charges window, which tell the nurse what stops her. The
// admission number is the window's box as it stands (untrimmed), the slip number column 6
// of a posted line.
#include <QString>

// Whether the admission has an open tank (Status 1). A database error shows the error
// notice and answers false.
bool HasOpenTank(const QString &idNum);
// Whether a tank row of the admission and slip exists, whatever its status. A database error
// answers false without a message.
bool IsTankLine(const QString &slipNum, const QString &idNum);
// Whether no tank row of the admission and slip is open; then, unless `silent`, tells the
// nurse "Sorry, this tank is already closed.". A database error shows the error notice and
// answers false.
bool IsTankClosed(const QString &slipNum, const QString &idNum, bool silent);
