/*
 * Wires the send-requests tab's "others" department list to the exam pickers and request entries.
 * ConnectDepartmentLines registers, for seven pickers, how to reach each picker's list and how to
 * unload it. It also installs the chart hook that unticks a named line and connects the list's
 * Click to DepartmentLine_Click. A click builds DepartmentLineHooks around the clicked row and
 * runs the department-line gate with them. The line's department code decides whether a picker or
 * a request entry opens. UnloadPickersWithChart unloads six pickers.
 */
#include "chart/DepartmentLines.h"
#include "foundation/state/ClientRules.h"
#include "chart/exams/DepartmentLineGate.h"
#include "chart/exams/ExamRequestGate.h"
#include "chart/frmFinal.h"
#include "chart/orders/ExamPickerLists.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/ChartHooks.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/gate/OpeningRefusal.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "platform/ui/TickList.h"
#include "requests/pickers/frmExamPicker.h"
#include "foundation/state/chart/CurrentChart.h"

#include <QLineEdit>

namespace {

QString requestCaption(const QString &code, const QString &line)
{
    // MI and MR share the MRI caption, and WC's caption follows the client rule. Any other code
    // takes the line's display name.
    if (code == QLatin1String("MI") || code == QLatin1String("MR"))
        return QStringLiteral("MRI Request Entry");
    if (code == QLatin1String("WC"))
        return clientRules().womenCentreIsObUltrasound ? QStringLiteral("OB-Ultrasound") : QStringLiteral("Centre for Women Request Entry");
    return DepartmentDisplayName(line);
}

} // namespace

void ConnectDepartmentLines(frmFinal &chart)
{
    for (ExamPicker p : {ExamPicker::CT, ExamPicker::HS, ExamPicker::PT, ExamPicker::PA, ExamPicker::NU, ExamPicker::NE, ExamPicker::AU}) {
        const ExamPickerFacts &f = examPickerFacts(p);
        // The picker value is captured, so each registered lambda reaches its own picker when it
        // is called.
        examPickerList(QLatin1String(f.list)) = [p] { return frmExamPicker::instance(p).list; };
        // Unloading an unloaded window does nothing, as the save expects.
        examPickerUnload(QLatin1String(f.window)) = [p] { frmExamPicker::unload(p); };
    }
    ui::TickList *others = chart.sendRequests->lstListOthers;
    chartHooks().restoreDepartmentLine = [others](const QString &line) {
        // Every row whose trimmed text matches the trimmed line is unticked, so duplicate rows are
        // all cleared.
        const QString wanted = line.trimmed();
        const int count = others->ListCount();
        for (int i = 0; i < count; ++i)
            if (others->itemText(i).trimmed() == wanted)
                others->untick(i);
    };
    frmFinal *c = &chart;
    // The chart is the connection's context object, so the connection ends when the chart is
    // destroyed.
    QObject::connect(others, &ui::TickList::Click, &chart, [c] { DepartmentLine_Click(*c); });
}

void DepartmentLine_Click(frmFinal &chart)
{
    ui::TickList &list = *chart.sendRequests->lstListOthers;
    const int index = list.ListIndex();
    // An index of -1 means there is no current row, so there is nothing to act on.
    if (index < 0)
        return;
    // Only a tick can be refused here. An untick always goes on to the gate.
    if (list.isTicked(index) && chartRefusesOpening(Act::ExamRequest)) {
        list.untick(index);
        return;
    }
    const QString line = list.itemText(index);
    const QString code = DepartmentLineCode(line);
    // This is null when the code has no picker, and then the request-entry branch below is used.
    const ExamPickerFacts *picker = examPickerByDepartment(code);
    // Creates the picker hidden when it is not loaded.
    auto writeField = [picker, line] {
        if (picker)
            frmExamPicker::instance(picker->picker).departmentField->setText(line);
    };
    DepartmentLineHooks hooks;
    // The hooks capture the row index at click time.
    hooks.ticked = [&list, index] { return list.isTicked(index); };
    hooks.untick = [&list, index, writeField] {
        writeField();
        list.untick(index);
    };
    // The remarks dialog lays itself out by gOrderDept: every department names itself.
    hooks.found = [code, writeField] {
        writeField();
        gOrderDept = code;
    };
    if (picker) {
        hooks.open = [picker, code, writeField] {
            writeField();
            gOrderDept = code;
            frmExamPicker::instance(picker->picker).exec();
        };
        // The bypass opens the picker without writing the department field or setting gOrderDept.
        hooks.openBypass = [picker] { frmExamPicker::instance(picker->picker).exec(); };
    } else {
        hooks.open = [code, caption = requestCaption(code, line)] { OpenRequestEntry(code, caption); };
        // For WC, the bypass caption is always the Centre for Women one, whatever the client rule
        // says.
        const QString bypassCaption =
            code == QLatin1String("WC") ? QStringLiteral("Centre for Women Request Entry") : DepartmentDisplayName(line);
        hooks.openBypass = [code, bypassCaption] { OpenRequestEntry(code, bypassCaption); };
    }
    try {
        // Errors from the gate are shown here, so nothing escapes the Click handler.
        gate::Run(DepartmentLineGate(line, gCurrentChart.admission.idNum, hooks), gCurrentChart.admission.idNum, gCurrentChart.header.patient);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void UnloadPickersWithChart()
{
    for (ExamPicker p : {ExamPicker::PT, ExamPicker::CT, ExamPicker::PA, ExamPicker::AU, ExamPicker::HS, ExamPicker::NU})
        frmExamPicker::unload(p);
}
