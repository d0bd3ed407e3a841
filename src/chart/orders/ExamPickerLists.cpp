#include "chart/orders/ExamPickerLists.h"

#include <QHash>

namespace {

const char *const kPickerLists[] = {"lstListAudio", "lstListCT", "lstListHS", "lstListNuclear",
                                    "lstListPT", "lstListRTS", "lstListNeuro"};

QHash<QString, ExamPickerList> &pickerSlots()
{
    static QHash<QString, ExamPickerList> table = [] {
        QHash<QString, ExamPickerList> t;
        for (const char *name : kPickerLists)
            t.insert(QLatin1String(name), {});
        return t;
    }();
    return table;
}

} // namespace

bool isExamPickerList(const QString &name)
{
    return pickerSlots().contains(name);
}

ExamPickerList &examPickerList(const QString &name)
{
    static ExamPickerList none;
    auto it = pickerSlots().find(name);
    if (it == pickerSlots().end()) {
        none = nullptr;
        return none;
    }
    return *it;
}

void resetExamPickerLists()
{
    for (ExamPickerList &slot : pickerSlots())
        slot = nullptr;
}
