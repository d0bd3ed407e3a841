#pragma once
// The height, weight and precautions of an admission, each save with its station log row.
// UI-free; the shared connection; DbError reaches the caller.
#include <QString>

struct HeightWeight {
    QString height, weight; // as typed
};

// Stores `now` through STATION.sp_Nurse_Save_Patient_HTWT and the log row
// "OLDH:.. OLDW:.. NEWH:.. NEWW:.." through STATION.sp_Save_Station_Logs in one transaction:
// when either fails, DbError and neither is stored.
void SaveHeightWeight(const QString &idNum, const HeightWeight &old, const HeightWeight &now, const QString &userId,
                      const QString &stationId);

// Replaces the precautions of the admission's history row (the out-patient one for a number
// ending in "B") and logs "UPDATE PRECAUTIONS: " with the text, in one transaction. False, and
// nothing written, when the admission has no history row; DbError, and nothing written, when
// the update or the log row fails.
bool SavePrecautions(const QString &idNum, const QString &text, const QString &userId, const QString &stationId);
