#pragma once
// The department exam pickers: one window class, seven windows ("frmCTfile", "frmHeart",
// "frmPTFile", "frmRTfile", "frmNuclear", "frmNeuRoExams", "frmAudio"), each with its
// department's exam list, a hidden department field holding the chart's "Other Departments"
// line that opened it, and "&Close".
//
// A tick runs the chart's pick (chartHooks().pickExam) with the department's rules; an
// un-tick takes the exam's row off the orders. "&Close" (or the window's close box) un-ticks
// the department's line in the chart and hides the window, which keeps its ticks. Failures
// of a pick are the pick routine's to show.
#include "foundation/exams/ExamPickRules.h"
#include "platform/ui/Forms.h"

class QLineEdit;
class QPushButton;
namespace ui { class TickList; }

enum class ExamPicker { CT, HS, PT, PA, NU, NE, AU };

struct ExamPickerFacts {
    ExamPicker picker;
    const char *window;     // "frmCTfile"
    const char *caption;    // "CT Scan Examinations"
    const char *department; // "CT"
    const char *list;       // "lstListCT"
    const char *field;      // "txtCtdept"
    const char *close;      // "cmdCTExit"
    const char *flag;       // the admission's cash-basis flag read for the restriction; "" none
};
// The seven, in the order of the table above; nullptr for a window or list of no picker.
const ExamPickerFacts &examPickerFacts(ExamPicker picker);
const ExamPickerFacts *examPickerByWindow(const QString &window);
const ExamPickerFacts *examPickerByList(const QString &list);
const ExamPickerFacts *examPickerByDepartment(const QString &code);

// The rules the department hands to the chart's pick.
ExamPickRules ExamPickerRules(ExamPicker picker);

class frmExamPicker : public ui::Dialog {
    Q_OBJECT
public:
    // The one window of `picker`, created hidden when it is not loaded.
    static frmExamPicker &instance(ExamPicker picker);
    static bool isLoaded(ExamPicker picker);
    // Deletes the window when it is loaded (its list and ticks go with it).
    static void unload(ExamPicker picker);

    ExamPicker picker() const { return m_facts.picker; }

    ui::TickList *list;       // lstListCT ...
    QLineEdit *departmentField; // txtCtdept ... (hidden)
    QPushButton *cmdClose;    // cmdCTExit ...

    // The Close button's work: the department's line loses its tick, the window hides.
    void close_Click();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    explicit frmExamPicker(const ExamPickerFacts &facts);
    void list_Click();

    const ExamPickerFacts &m_facts;
};
