#pragma once
#include <QString>

// The client's own diagnostic log: failures that must not disturb the nurse but must not
// vanish either. One line per entry, in the user's data folder and on stderr.
void logDiagnostic(const QString &text);
QString diagnosticLogPath();
