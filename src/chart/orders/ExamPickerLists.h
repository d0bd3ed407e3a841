#pragma once
// The department pickers' exam lists, by the name an order row's LIST holds ("lstListCT",
// ...). A slot answers its picker window's list, creating the window hidden when it does
// not exist yet; the pickers fill their slots when they land. An empty slot answers no
// list: its catalogue is not loaded and its order rows un-tick nothing.
#include <QString>
#include <functional>

namespace ui { class TickList; }

using ExamPickerList = std::function<ui::TickList *()>;

// The slot for `name`; an empty function for a name that is no picker's list.
ExamPickerList &examPickerList(const QString &name);
bool isExamPickerList(const QString &name);
// Unloading a picker window ("frmPTFile", "frmCTfile", "frmRTfile", "frmAudio",
// "frmNuclear"): a slot the chart fills as it opens; it unloads the window only when it is
// loaded. An empty function for any other name.
std::function<void()> &examPickerUnload(const QString &window);
// Unloads those five windows in that order, each only when it is loaded (the save).
void unloadExamPickers();
// Empties every slot (tests between cases).
void resetExamPickerLists();
