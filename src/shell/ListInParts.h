#pragma once
#include <QtGlobal>

#include <functional>

class QObject;
namespace db { class Recordset; }
namespace ui { class FlexGrid; }

// A list that can be long, shown in parts: its first rows at once, the rest once the event
// loop runs again, so the window shows and answers before a long list is read whole.
class ListInParts {
public:
    // A part of the list, in the list's order: at most `maxRows` rows (0: every row) after the
    // first `skipRows`. Parts read one after another hold every row once.
    using Reader = std::function<db::Recordset(int maxRows, int skipRows)>;
    // Puts a part into the list: the first (`first`) in place of what the list showed, the rest
    // after it. False: no more of the list is wanted.
    using Adder = std::function<bool(db::Recordset &part, bool first)>;

    // A screen of rows and more: what a long list shows before the rest is read.
    static constexpr int kFirstRows = 100;

    explicit ListInParts(int firstRows = kFirstRows) : m_firstRows(firstRows) {}

    // Drops the rest of the list shown before, if not read yet, then reads the first rows and
    // adds them. When they fill the first part, the rest is read and added once the event loop
    // runs under `context` (or at finish()), and `restAdded` runs then. A failing first read
    // reaches the caller with nothing added; a failing rest is told (ShowErrorNotice) and the
    // rows shown stay.
    void show(QObject &context, Reader read, Adder add, std::function<void()> restAdded = {});
    // The same into `grid`, its headings kept.
    void show(ui::FlexGrid &grid, Reader read, std::function<void()> restAdded = {});
    // Reads and adds the rest of the list shown now, if not read yet: before what needs the
    // whole list, as a sort.
    void finish();
    // Drops the rest of the list shown, if not read yet.
    void cancel() { m_rest = {}; }

private:
    int m_firstRows;
    std::function<void()> m_rest; // reads and adds the rest of the list shown
};
