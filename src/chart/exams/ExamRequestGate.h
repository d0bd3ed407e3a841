#pragma once
// The exam entry points of the chart's "Send Requests" tab behind the one request gate:
// the three search buttons, which open the exam request entry window, and the three exam
// lists, whose clicks go on to the pick (ExamPick.h). Each entry point has its own texts.
//
// Failures: a failing look-up of the gate reaches the caller (the click), which shows the
// error notice; gStatBypass is False again however the bypass window ended.
#include "foundation/gate/RequestGate.h"

#include <QString>

namespace ui { class TickList; }

enum class ExamEntryPoint { LabButton, UltraButton, XrayButton, LabList, UltraList, XrayList };

struct ExamEntryFacts {
    const char *department;   // "LB", "US", "XR"
    const char *refusal;      // the right's refusal
    const char *name;         // "Laboratory" in "cleared by (Laboratory Department)"
    const char *chargeWords;  // "Laboratory Charges" in the cash-basis warning
    const char *caption;      // of the request entry window (buttons)
    const char *list;         // the list's name (lists)
};
const ExamEntryFacts &examEntryFacts(ExamEntryPoint entry);

// The gate of one entry point. A list's refusals take the tick off its current item.
gate::Entry ExamRequestGate(ExamEntryPoint entry, ui::TickList *list = nullptr);

// Takes the tick off the list's current item when it carries one; it keeps its place.
void UntickListItem(ui::TickList &list);

// Client "ZOR", patient under cash basis: True (after "Item/Exam is restricted for Cash
// Basis Patients! " and the un-tick) when the exam is closed to cash-basis patients, its
// master's Unrestricted being 0 or Null, or the master not holding the exam.
bool CheckExamRestricted(const QString &department, const QString &code, ui::TickList &list);

// Opens the exam request entry window for the department, modally, with `caption`;
// gOrderDept holds the code while it is open.
void OpenRequestEntry(const QString &department, const QString &caption);

// A search button's click: the gate, then the entry window (more than once under cash
// basis for client "ZOR" and the supervisor's bypass). Errors are shown; nothing reaches
// the caller.
void SearchExams(ExamEntryPoint button, const QString &idNum, const QString &patientName);
