#pragma once
// The height, weight and precautions of an admission, each save with its station log row,
// through the admission gate. UI-free; the shared connection; DbError reaches the caller.
#include "foundation/admission/Admission.h"

#include <QString>

struct HeightWeight {
    QString height, weight; // as typed
};

// The admission's height and weight as stored; blank when she has no history row.
HeightWeight ReadHeightWeight(const QString &idNum);

// Stores `now` on the admission's history row (made when she has none) and the log row
// "OLDH:.. OLDW:.. NEWH:.. NEWW:.." (the old values as stored) in one transaction. Refused,
// nothing stored: AdmissionChangedSince when the baby was discharged since the chart read
// her; DbError(Refused) naming the baby and what they are now when another station changed
// them, or removed her history row, since `read` (compared trimmed). DbError, nothing
// stored, when a write fails.
void SaveHeightWeight(const Admission &admission, const HeightWeight &read, const HeightWeight &now, const QString &userId,
                      const QString &stationId);

// Replaces the precautions of the admission's history row (the out-patient one for a number
// ending in "B") and logs "UPDATE PRECAUTIONS: " with the text, in one transaction. False, and
// nothing written, when the admission has no history row. Refused as the height and weight
// are when the stored precautions are no longer `read` (compared trimmed); DbError, and
// nothing written, when the update or the log row fails.
bool SavePrecautions(const Admission &admission, const QString &read, const QString &text, const QString &userId,
                     const QString &stationId);
