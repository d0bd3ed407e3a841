#pragma once
// The bill claim slips a station prints. UI-free; the shared connection; DbError reaches
// the caller.
#include "platform/db/Recordset.h"

#include <QString>

// The station's claim slips not yet printed: admission, claim slip number, patient, room.
db::Recordset ListClaimSlips(const QString &stationCode);

// Marks the admission's claim slips not yet printed as printed ('P') by the nurse, in one
// transaction. Answers how many it marked: 0 when another station printed them first.
int MarkClaimSlipsPrinted(const QString &idNum, const QString &nurseId);
