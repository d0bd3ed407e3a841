#pragma once
// The bill claim slips a station prints. UI-free; the shared connection; DbError reaches
// the caller.
#include "platform/db/Recordset.h"

#include <QString>

// The station's claim slips not yet printed: admission, claim slip number, patient, room.
db::Recordset ListClaimSlips(const QString &stationCode);

// Marks every claim slip of the admission printed ('P') by the nurse, in one transaction.
void MarkClaimSlipsPrinted(const QString &idNum, const QString &nurseId);
