#pragma once
// The receivable update window's patient, as the charge slip prints it. Written by the
// receivable window (billing/receivable): emptied when it opens, filled by its patient pick
// and header load; the ward list's current patient is never touched by it.
#include <QString>

extern QString gReceivableHospNum;
extern QString gReceivableIdNum;
extern QString gReceivableMembership;
extern QString gReceivableCompany; // "PERSONAL" for the patient's own account
extern QString gReceivableAdmType;

void resetReceivable();
