#include "chart/ExamEntryPoints.h"
#include "chart/DepartmentLines.h"
#include "chart/exams/ExamPick.h"
#include "chart/exams/ExamRequestGate.h"
#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/ChartHooks.h"
#include "platform/ui/TickList.h"

#include <QLineEdit>
#include <QPushButton>

void ConnectExamEntryPoints(frmFinal &chart)
{
    SendRequestsTab &tab = *chart.sendRequests;
    frmFinal *c = &chart;
    const std::pair<QPushButton *, ExamEntryPoint> buttons[] = {
        {tab.cmdLabMore, ExamEntryPoint::LabButton}, {tab.cmdUltraMore, ExamEntryPoint::UltraButton}, {tab.cmdXrayMore, ExamEntryPoint::XrayButton}};
    for (const auto &[button, entry] : buttons) {
        QObject::connect(button, &QPushButton::clicked, &chart, [c, entry] { SearchExams(entry, c->txtId->text(), c->txtPatient->text()); });
    }
    chartHooks().pickExam = [c](ui::TickList &list, const ExamPickRules &rules) {
        PickExam(*c->sendRequests, *c->mshflexProfileList, c->txtId->text(), list, rules);
    };
    ConnectDepartmentLines(chart);
    for (ui::TickList *list : {tab.lstListLaboratory, tab.lstListXray, tab.lstListUltra}) {
        QObject::connect(list, &ui::TickList::Click, &chart, [c, list] {
            PickExam(*c->sendRequests, *c->mshflexProfileList, c->txtId->text(), *list,
                     ChartListRules(*list, c->txtId->text(), c->txtPatient->text()));
        });
    }
}
