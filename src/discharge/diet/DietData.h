#pragma once
// The diet of an admission and its changes. UI-free; the shared connection; DbError reaches
// the caller.
#include "foundation/admission/Admission.h"

#include <QDateTime>
#include <QString>

struct PostedDiet {
    QString dietId, diet, remarks; // all empty when the admission has no diet row; remarks as stored
};
PostedDiet ReadPostedDiet(const QString &idNum);

struct DietChange {
    Admission admission; // as the chart read it: the save takes it through the admission gate
    PostedDiet read;     // the diet the window showed: the change replaces only that one
    QString dietId, remarks, postedBy, extraMeal, counselling;
    QDateTime at;
    QString newDiet; // for the log row
    QString userId, stationId;
};
// Through the admission gate, stores the change on the admission's diet row, its change row
// and the log row "OLDDIET:.. OLDREMARKS:.. NEWDIET:.. NEWREMARKS:.." (the old diet as the
// database held it) in one transaction. Refused, nothing stored: AdmissionChangedSince when
// the baby was discharged or the nurse lost the diet right; DbError(Refused) naming the baby
// and the diet she has now (and who posted it, when) when another station changed it since
// `read`. DbError, nothing stored, when the admission has no diet row or a write fails.
void SaveDietChange(const DietChange &d);
