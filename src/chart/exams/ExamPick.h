#pragma once
// The chart's one pick routine of an exam tick list, run on every click of the list: the
// request gate, then for a new tick the pending, restriction (client "ZOR" under cash
// basis), processed-today, duplicate and profile checks, the remarks dialog, the price and
// one order row; for a removed tick the exam's row leaves the orders.
//
// Every refusal shows its message and leaves the orders as they were, the item un-ticked
// (the closed account alone leaves the tick as the click set it). A failing statement
// shows the error notice and ends the click the same way: no row, the item un-ticked.
#include "foundation/exams/ExamPickRules.h"

class SendRequestsTab;
namespace ui {
class FlexGrid;
class TickList;
} // namespace ui

void PickExam(SendRequestsTab &tab, ui::FlexGrid &profiles, const QString &idNum, ui::TickList &list, const ExamPickRules &rules);

// The rules of the chart's own lists: lstListLaboratory, lstListXray or lstListUltra, each
// behind its gate for the admission in `idNum`.
ExamPickRules ChartListRules(const ui::TickList &list, const QString &idNum, const QString &patientName);
