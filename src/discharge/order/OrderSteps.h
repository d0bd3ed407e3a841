#pragma once
// Steps both discharge order forms take when they send.
#include <QString>
#include <exception>

// Under the program settings DcrOrderValidateCF4 and ShowCF4: the admission and the user's
// code are set on the CF4 object, which then validates them and tells the user what is
// missing. True when not asked or complete. DbError when the CF4 object was not started or
// its read fails.
bool OrderCF4Complete(const QString &idNum);

// "Error While Saving Discharged Notice  " and the error's description, under "Warning".
void ShowOrderSaveFailure(const std::exception &e);
