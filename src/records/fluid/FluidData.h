#pragma once
// The fluid balance sheet of a patient key: per date, three shifts and a 24-hour column of
// seven typed figures. UI-free; the shared connection; DbError reaches the caller.
#include "foundation/admission/Admission.h"

#include <QDate>
#include <QString>
#include <array>

// The figures of one column in the sheet's order: oral, parenteral, intake total, urine,
// drainage, others, output total; exactly as typed.
using FluidColumn = std::array<QString, 7>;
// Columns 0-2 the shifts from the left, 3 the 24-hour column.
using FluidDay = std::array<FluidColumn, 4>;

// The figures stored for `key` on `day`; a column without a row is empty, and of two rows of
// one shift the later shows. A row whose shift is not 0-3 is a DbError.
FluidDay LoadFluidDay(const QString &key, const QDate &day);

// Replaces the row of `shift` (0-3) of the admission on `day` with `figures`, stamped with
// `nurseId`, in one transaction: when the write fails the previous row stays.
// AdmissionChangedSince (nothing written) when the baby was discharged since the window read
// her admission.
void SaveFluidShift(const Admission &admission, const QDate &day, int shift, const FluidColumn &figures, const QString &nurseId);
