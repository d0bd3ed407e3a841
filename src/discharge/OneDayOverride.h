#pragma once
#include <QString>

// F2 on a discharge form: when the PhilHealth 24-hour rule is in force, a nurse signs in to
// lift it for the next save, is warned, and answers whether to save now. Every attempt is
// logged as allowed or denied. True only when she signed in and answered Yes; a log row that
// cannot be written shows the error notice and answers False.
bool AskOneDayOverride(const QString &idNum);
