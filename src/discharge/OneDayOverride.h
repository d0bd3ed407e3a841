#pragma once
#include <QString>
#include <functional>

class QWidget;

// F2 on a discharge form: when the PhilHealth 24-hour rule is in force, a nurse signs in to
// lift it for the next save, is warned, and answers whether to save now. Every attempt is
// logged as allowed or denied. True only when she signed in and answered Yes; a log row that
// cannot be written shows the error notice and answers False.
bool AskOneDayOverride(const QString &idNum);

// The keys of a discharge form: `overridden` cleared by every key, and F2 setting it by AskOneDayOverride for
// the admission `idNum` gives (none while empty) and then running `save`.
void installDischargeKeys(QWidget *form, bool &overridden, std::function<QString()> idNum, std::function<void()> save);
