#pragma once
// The lines an assessment grid hands its save, for the clinical and the cash assessment.
#include "billing/assessment/AssessmentSave.h"

#include <functional>
#include <vector>

namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// The complete lines of `grid`, top to bottom, each `base` (patient, time, nurse, doctor) with
// its row's department, item and numbers (AssessmentRowOf); `own` adds what a window's rows
// carry beyond those (remarks, specimen).
std::vector<AssessmentRow> AssessmentRowsOf(const ui::FlexGrid &grid, const ui::ColumnTable &columns, const AssessmentLine &base,
                                            const std::function<void(AssessmentLine &line, int row)> &own = {});
