#pragma once
#include <QString>

// The key both sign-in dialogs scramble passwords with.
inline const QString kScrambleKey = QStringLiteral("QWENTOLABRIMS");

// Mode "E" scrambles `text` into hexadecimal pairs (each value right-aligned in two
// characters, a value below 16 as a blank and one digit), chained so every pair depends
// on all characters before it; mode "D" undoes it. Any other mode (letter case counts)
// gives "". Character codes are those of Windows code page 1252, as the scrambled passwords
// other workstations stored expect ("€" is 0x80); a character outside it counts as "?".
QString ScrambleText(const QString &mode, const QString &key, const QString &text);
