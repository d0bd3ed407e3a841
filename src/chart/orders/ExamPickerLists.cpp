/*
 * Keeps two static slot tables keyed by name: one of picker list factories and one of window
 * unload callbacks. Each is created on first use holding exactly the listed names. Lookups for
 * unknown names return a shared empty slot, so callers can assign or call without checking first.
 */
#include "chart/orders/ExamPickerLists.h"

#include <QHash>

namespace {

const char *const kPickerLists[] = {"lstListAudio", "lstListCT", "lstListHS", "lstListNuclear",
                                    "lstListPT", "lstListRTS", "lstListNeuro"};
const char *const kPickerWindows[] = {"frmPTFile", "frmCTfile", "frmRTfile", "frmAudio", "frmNuclear"};

// One table of slots per kind, holding exactly the names given.
template <class Slot, size_t N>
QHash<QString, Slot> &slotTable(const char *const (&names)[N])
{
    // One static per template instantiation, so the list table and the unload table are separate
    // objects.
    static QHash<QString, Slot> table = [&] {
        QHash<QString, Slot> t;
        for (const char *name : names)
            t.insert(QLatin1String(name), {});
        return t;
    }();
    return table;
}

QHash<QString, ExamPickerList> &pickerSlots() { return slotTable<ExamPickerList>(kPickerLists); }
QHash<QString, std::function<void()>> &unloadSlots() { return slotTable<std::function<void()>>(kPickerWindows); }

// The slot of `name`; for a name the table does not hold, an empty stand-in.
template <class Slot>
Slot &slotOf(QHash<QString, Slot> &table, const QString &name)
{
    static Slot none;
    auto it = table.find(name);
    if (it == table.end()) {
        none = nullptr;
        return none;
    }
    return *it;
}

} // namespace

std::function<void()> &examPickerUnload(const QString &window)
{
    return slotOf(unloadSlots(), window);
}

void unloadExamPickers()
{
    // Follows kPickerWindows order. Empty slots are skipped.
    for (const char *name : kPickerWindows) {
        // Copied: unloading a window empties its own slot.
        const std::function<void()> unload = unloadSlots().value(QLatin1String(name));
        if (unload)
            unload();
    }
}

bool isExamPickerList(const QString &name)
{
    return pickerSlots().contains(name);
}

ExamPickerList &examPickerList(const QString &name)
{
    return slotOf(pickerSlots(), name);
}

void resetExamPickerLists()
{
    // Clears values but keeps the keys, so isExamPickerList still answers true for every listed
    // name after a reset.
    for (ExamPickerList &slot : pickerSlots())
        slot = nullptr;
    for (std::function<void()> &slot : unloadSlots())
        slot = nullptr;
}
