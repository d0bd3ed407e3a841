/*
 * Builds the request gate for each exam entry point of the chart's request tab, and holds the
 * pieces that gate calls. ExamRequestGate turns one row of kFacts into a gate::Entry, whose steps,
 * texts and callbacks gate::Run then uses. Buttons end in the cash-basis step and open the entry
 * window through OpenRequestEntry. Lists end in the list cash-basis step and take the tick off
 * through UntickListItem. SearchExams is a button's click: it checks the chart's opening refusal
 * first, then runs the gate, and turns any exception into an error notice.
 */
#include "chart/exams/ExamRequestGate.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/gate/OpeningRefusal.h"
#include "foundation/state/answers/OrderAnswers.h"
#include "foundation/users/RightCodes.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TickList.h"
#include "requests/exams/ExamEntryData.h"
#include "requests/exams/frmRequest.h"

#include <QLineEdit>

namespace {

using gate::StepKind;

// Rows follow ExamEntryPoint's order, because examEntryFacts indexes this table by the enum's
// value. The first three rows are the buttons, with a window caption and no list name. The last
// three are the lists, with a list name and no caption.
const ExamEntryFacts kFacts[] = {
    {"LB", "Sorry, you don't have access right to request Laboratory Exams.", "Laboratory", "Laboratory Charges",
     "Laboratory Request Entry", ""},
    {"US", "Sorry, you don't have access right to Request Ultrasound Exams.", "Ultrasound", "Ultrasound Charges",
     "Ultrasound Request Entry", ""},
    {"XR", "Sorry, you don't have access right to Request Xray Exams.", "Xray", "Xray Charges", "Xray Request Entry", ""},
    {"LB", "Sorry, you don't have access right to Request Laboratory Exams.", "Laboratory", "Laboratory Charges", "",
     "lstListLaboratory"},
    {"US", "Sorry, you don't have access right to Request Ultrasound Exams.", "Ultrasound", "Ultrasound Charges", "",
     "lstListUltra"},
    {"XR", "Sorry, you don't have access right to Request Xray Exams.", "Xray", "Xray Charges", "", "lstListXray"},
};

// True for the first three entry points only; the three lists take the other branch in
// ExamRequestGate.
bool isButton(ExamEntryPoint entry)
{
    return entry == ExamEntryPoint::LabButton || entry == ExamEntryPoint::UltraButton || entry == ExamEntryPoint::XrayButton;
}

// The admission's flag of the department, read after IsAccountClosed refreshed it; a flag
// without a value is cash basis.
bool departmentFlag(const QString &department)
{
    // With no patient search component the flag cannot be read, so a DbError reaches gate::Run
    // instead of a read through a null pointer.
    if (!gPatientSearch)
        throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not started."));
    return gPatientSearch->Admission.Okey(department);
}

} // namespace

const ExamEntryFacts &examEntryFacts(ExamEntryPoint entry)
{
    // The enum's value is the row index, so XrayList (value 5) reads the last row and LabButton
    // (value 0) the first.
    return kFacts[int(entry)];
}

gate::Entry ExamRequestGate(ExamEntryPoint entry, ui::TickList *list)
{
    const ExamEntryFacts &f = examEntryFacts(entry);
    const QString department = QLatin1String(f.department);
    gate::Entry e;
    e.rightCode = rights::Requests;
    e.refusal = QLatin1String(f.refusal);
    e.departmentCode = department;
    e.departmentWords = QLatin1String(f.name);
    e.chargeWords = QLatin1String(f.chargeWords);
    // The lambda keeps its own copy of the department code, so the entry outlives this function.
    // The flag is read when the gate reaches that step, not while the entry is built.
    e.departmentFlag = [department] { return departmentFlag(department); };
    if (isButton(entry)) {
        // Gate steps run in this order; the buttons' last step is the cash-basis one that ends in
        // openEntry.
        e.steps = {{StepKind::Right}, {StepKind::ClosedAccount}, {StepKind::Clearance}, {StepKind::FinalOrder}, {StepKind::CashBasis}};
        // Only the laboratory's button asks in lower case.
        if (entry == ExamEntryPoint::LabButton)
            e.proceedQuestion = QStringLiteral("Do you want to proceed?");
        const QString caption = QLatin1String(f.caption);
        e.openEntry = [department, caption] { OpenRequestEntry(department, caption); };
    } else {
        e.steps = {{StepKind::Right}, {StepKind::ClosedAccount}, {StepKind::Clearance}, {StepKind::FinalOrder},
                   {StepKind::ListCashBasis}};
        // Lists never take the stat bypass; only the buttons' entries keep its default.
        e.statBypass = false;
        // The untick callback exists only when a list is passed. Buttons get none, since the
        // header's default is nullptr and SearchExams passes no list.
        if (list)
            e.untick = [list] { UntickListItem(*list); };
    }
    return e;
}

void UntickListItem(ui::TickList &list)
{
    // An index below zero means the list has no current item, so nothing is touched.
    const int index = list.ListIndex();
    if (index >= 0 && list.isTicked(index))
        list.untick(index);
}

bool CheckExamRestricted(const QString &department, const QString &code, ui::TickList &list)
{
    // The exam is open to cash-basis patients only when Unrestricted has a value that is not zero.
    // A 1 returns false with no message; a 0 or no value at all shows the warning, unticks the
    // item and returns true.
    const std::optional<int> unrestricted = exams::ReadUnrestricted(department, code);
    if (unrestricted && *unrestricted != 0)
        return false;
    ui::MsgBox(QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "), ui::Buttons::OK, ui::Icon::Warning,
               QStringLiteral("Restricted"));
    UntickListItem(list);
    return true;
}

void OpenRequestEntry(const QString &department, const QString &caption)
{
    // The department is set before the window is built, so the global already holds the code while
    // the window loads and for as long as it runs.
    gOrderDept = department;
    // Made afresh: the window reads gStatBypass as it loads.
    frmRequest window;
    window.setWindowTitle(caption);
    window.txtDept->setText(department);
    window.setDepartment(department);
    // exec blocks until the window closes; the window is a local, so it is destroyed when this
    // returns.
    window.exec();
}

void SearchExams(ExamEntryPoint button, const QString &idNum, const QString &patientName)
{
    try {
        // A refused opening ends the click quietly, before any gate step runs.
        if (chartRefusesOpening(Act::ExamRequest))
            return;
        gate::Run(ExamRequestGate(button), idNum, patientName);
    } catch (const std::exception &e) {
        // Anything derived from std::exception that is thrown by the gate or the entry window is
        // shown here and goes no further.
        ShowErrorNotice(e);
    }
}
