/*
 * Connects the chart's "Send Requests" tab to the exam search and pick. Each of the three search
 * buttons calls SearchExams with its own entry point. Each laboratory, x-ray and ultrasound list
 * calls PickExam with rules from ChartListRules. chartHooks().pickExam is filled so that other
 * callers reach the same PickExam with rules of their own, and department lines are wired between
 * these steps by ConnectDepartmentLines.
 */
#include "chart/ExamEntryPoints.h"
#include "chart/DepartmentLines.h"
#include "chart/exams/ExamPick.h"
#include "chart/exams/ExamRequestGate.h"
#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/ChartHooks.h"
#include "platform/ui/TickList.h"
#include "foundation/state/chart/CurrentChart.h"

#include <QLineEdit>
#include <QPushButton>

void ConnectExamEntryPoints(frmFinal &chart)
{
    SendRequestsTab &tab = *chart.sendRequests;
    frmFinal *c = &chart;
    const std::pair<QPushButton *, ExamEntryPoint> buttons[] = {
        {tab.cmdLabMore, ExamEntryPoint::LabButton}, {tab.cmdUltraMore, ExamEntryPoint::UltraButton}, {tab.cmdXrayMore, ExamEntryPoint::XrayButton}};
    for (const auto &[button, entry] : buttons) {
        // The admission number and patient come from gCurrentChart when the button is clicked, not
        // when it is connected, so a chart reloaded for another patient searches for that patient.
        QObject::connect(button, &QPushButton::clicked, &chart, [entry] { SearchExams(entry, gCurrentChart.admission.idNum, gCurrentChart.header.patient); });
    }
    // The hook holds the chart by pointer and reads its tab and profile grid again at each call.
    chartHooks().pickExam = [c](ui::TickList &list, const ExamPickRules &rules) {
        PickExam(*c->sendRequests, *c->mshflexProfileList, gCurrentChart.admission.idNum, list, rules);
    };
    ConnectDepartmentLines(chart);
    for (ui::TickList *list : {tab.lstListLaboratory, tab.lstListXray, tab.lstListUltra}) {
        QObject::connect(list, &ui::TickList::Click, &chart, [c, list] {
            // The rules are built at each click from the list clicked and the current admission.
            PickExam(*c->sendRequests, *c->mshflexProfileList, gCurrentChart.admission.idNum, *list,
                     ChartListRules(*list, gCurrentChart.admission.idNum, gCurrentChart.header.patient));
        });
    }
}
