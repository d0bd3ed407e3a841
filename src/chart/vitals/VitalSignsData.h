#pragma once
// The reads and writes of the chart's vital-signs page. UI-free; every call uses the shared
// connection, and a database error (db::DbError) reaches the caller after the call's
// transaction, if any, was rolled back.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>

// One set of vital signs as the nurse entered it; every value as typed.
struct VitalSignsEntry {
    Admission admission; // as the chart read it: the save takes it through the admission gate
    QDateTime taken; // whole seconds
    QString bloodPressure; // "120/80"; "/" when neither number was taken
    QString temperature;
    QString pulseRate;
    QString respiratoryRate;
    QString o2Sat;
    QString protocolName;
    QString protocolCode; // "1" to "8"
};

// The text a record's date and time travel as: "mm/dd/yyyy hh:mm:ss AM/PM".
QString VitalSignsDateText(const QDateTime &taken);

// The admission's records, newest first, as the request component gives them (kind "4").
db::Recordset ReadVitalSigns(const QString &idNum);

// Creates one record attributed to `userId` and puts it on the monitoring board, in one
// transaction. Writes no station log row. AdmissionChangedSince (nothing written) when the
// baby was discharged since the chart read her.
void SaveNewVitalSigns(const VitalSignsEntry &entry, const QString &userId);

// What a change or a delete of a stored record came to: done, or refused by the rule that
// only its author may touch it (nothing written).
enum class VitalSignsWrite { Done, NotAuthor };

// Overwrites record `transNum` of the admission, shown as `shown` (its values, the protocol
// and, when valid, the time taken), with `entry`, makes `userId` its author and writes the
// "UPDATE VITAL SIGNS: " log row, in one transaction. AdmissionChangedSince as a new
// record's; DbError(Refused) naming the baby when another station deleted or changed the
// record since it was shown, what it holds now and who stored it; then, with `authorOnly`,
// NotAuthor when `userId` did not write it. Nothing is written unless Done.
VitalSignsWrite SaveVitalSignsChange(const QString &transNum, const VitalSignsEntry &shown, const VitalSignsEntry &entry,
                                     const QString &userId, const QString &stationId, bool authorOnly);

// Deletes record `transNum` of `shown.admission`, shown as `shown`, with its "DELETE VITAL
// SIGNS: " log row, in one transaction: when the log row cannot be written the record stays.
// Refused and NotAuthor as a change.
VitalSignsWrite DeleteVitalSigns(const QString &transNum, const VitalSignsEntry &shown, const QString &userId, const QString &stationId,
                                 bool authorOnly);
