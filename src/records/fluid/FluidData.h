#pragma once
// The fluid balance sheet of a patient key: per date, three shifts and a 24-hour column of
// seven typed figures. UI-free; the shared connection; DbError reaches the caller.
#include "foundation/admission/Admission.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

// The figures of one column in the sheet's order: oral, parenteral, intake total, urine,
// drainage, others, output total; exactly as typed.
using FluidColumn = std::array<QString, 7>;
// Columns 0-2 the shifts from the left, 3 the 24-hour column.
using FluidDay = std::array<FluidColumn, 4>;

// The rows stored for one shift, each in the column's order: what a save of the shift compares.
using FluidRows = QList<FluidColumn>;

struct FluidSheet {
    FluidDay day;
    std::array<FluidRows, 4> rows; // per column, every row its save replaces
};

// The figures stored for `key` on `day`; a column without a row is empty, and of two rows of
// one shift the later shows. A row whose shift is not 0-3 is a DbError.
FluidSheet ReadFluidSheet(const QString &key, const QDate &day);
FluidDay LoadFluidDay(const QString &key, const QDate &day);

// Replaces the rows of `shift` (0-3) of the admission on `day` with one of `figures`, stamped
// with `nurseId`, in one transaction, while they are still the `shown` ones: when the write
// fails the previous rows stay. Refused, nothing written: AdmissionChangedSince when the baby
// was discharged since the window read her admission; DbError(Refused) naming what the shift
// holds now when another station saved or removed its figures since they were shown.
void SaveFluidShift(const Admission &admission, const QDate &day, int shift, const FluidRows &shown, const FluidColumn &figures,
                    const QString &nurseId);
