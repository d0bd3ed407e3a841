#pragma once
// The radiology result reads and the print buffer, free of windows. Every failure is a
// db::DbError reaching the caller.
#include "platform/db/Recordset.h"

#include <QString>
#include <array>
#include <optional>

namespace results {

struct RadiologySection;

// The section's results of the admission `idNum`, through the results component.
// DbError also when the component is not running.
db::Recordset ReadRadiologyResults(const RadiologySection &section, const QString &idNum);

// The laboratory results of the admission `idNum` (kind "4"), through the results
// component. DbError also when the component is not running.
db::Recordset ReadLaboratoryResults(const QString &idNum);

// The interpretation of request `requestNum` of the admission `idNum` (both trimmed); none
// for an empty number, for a request of another admission and, for ultrasound, for an exam
// missing from the catalogue. Null reads as empty text.
std::optional<QString> ReadRadiologyInterpretation(const RadiologySection &section, const QString &requestNum,
                                                   const QString &idNum);

// The first row the result query gives for a request; Null fields read as empty text.
struct RadiologyResult {
    QString XrayNum, Interpretation, TelNum, ControlNum, Radiologist2, Remarks, RadCode, Radiologist3, Radiologist4;
};
std::optional<RadiologyResult> ReadRadiologyResult(const QString &requestNum, int printKind);

// The print procedure's 24 values, in its order.
using RadiologyPrintRecord = std::array<QString, 24>;
// The room's place among them.
constexpr size_t kPrintedRoom = 9;

// Replaces the print buffer rows of the nurse `userId` for the admission on this workstation
// with the one row of `record`, in one transaction: on failure the old rows stay. The room
// printed is the admission's as it stands then (a window's value only for an admission
// without a room row, an out-patient's).
void WriteRadiologyPrintBuffer(const QString &userId, const QString &admission, const RadiologyPrintRecord &record);

// The inquiry window's results of section `code` ("XR", "US" or "CT", exactly) of every
// admission of the hospital number, sent untrimmed; the interpretation in field 8. None for
// any other code: nothing is asked.
std::optional<db::Recordset> ReadRadiologyInquiry(const QString &code, const QString &hospNum);

} // namespace results
