#pragma once
// Steps both discharge order forms take when they send.
#include "foundation/admission/Admission.h"

#include <QString>
#include <exception>

struct DischargeOrderSentElsewhere;

// Under the program settings DcrOrderValidateCF4 and ShowCF4: the admission and the user's
// code are set on the CF4 object, which then validates them and tells the user what is
// missing. True when not asked or complete. DbError when the CF4 object was not started or
// its read fails.
bool OrderCF4Complete(const QString &idNum);

// "Error While Saving Discharged Notice  " and the error's description, under "Warning"; the
// gate's refusal in its own words, a move or another account followed (`held` takes the gate's
// reading, RefusedSave.h): true then, and the form sends again for her as she is now.
bool ShowOrderSaveFailure(const std::exception &e, Admission &held);

// The revoke of the chart's discharge order asked and signed for, both naming the baby's order:
// `question` with the baby under it ("No" the default, Esc answers it), then the sign-in (a
// reason asked) until a nurse is accepted, or `retry` is answered No. True once accepted
// (gValidatedUserId, gValidationRemarks).
bool ConfirmOrderRevoke(const QString &question, const QString &retry, const QString &title);

// Why a revoke that changed nothing was refused, in the words of the order's status now:
// revoked, or processed by billing, naming the baby. DbError reaches the caller.
QString OrderRevokeRefusal(const Admission &baby);

// What a send refused over another station's order tells: the baby, who sent it and when.
QString OrderSentElsewhereText(const DischargeOrderSentElsewhere &o, const QString &patientName, const QString &idNum);
