#pragma once
// The diet of an admission and its changes. UI-free; the shared connection; DbError reaches
// the caller.
#include <QDateTime>
#include <QString>

struct PostedDiet {
    QString dietId, diet, remarks; // all empty when the admission has no diet row
};
PostedDiet ReadPostedDiet(const QString &idNum);

struct DietChange {
    QString idNum, hospNum, dietId, remarks, postedBy, extraMeal, counselling;
    QDateTime at;
    QString oldDiet, oldRemarks, newDiet; // for the log row
    QString userId, stationId;
};
// The remarks as the diet is stored and logged: an apostrophe becomes a back-quote.
QString DietRemarksText(const QString &remarks);
// Stores the change through STATION.Nurse_AppendDiet and its log row
// "OLDDIET:.. OLDREMARKS:.. NEWDIET:.. NEWREMARKS:.." through STATION.sp_Save_Station_Logs in
// one transaction: when either fails, DbError and neither is stored.
void SaveDietChange(const DietChange &d);
