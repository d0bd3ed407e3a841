#pragma once
#include <QtGlobal>

#include <functional>

namespace db { class Recordset; }
namespace ui { class FlexGrid; }

// A grid filled from a list that can be long: its first rows at once, the rest once the
// event loop runs again, so the window shows and answers before a long list is read whole.
class ListInParts {
public:
    // A part of the list, in the list's order: at most `maxRows` rows (0: every row) after
    // the first `skipRows`. Parts read one after another hold every row once.
    using Reader = std::function<db::Recordset(int maxRows, int skipRows)>;

    // A screen of rows and more: what a long list shows before the rest is read.
    static constexpr int kFirstRows = 100;

    explicit ListInParts(int firstRows = kFirstRows) : m_firstRows(firstRows) {}

    // Drops the rest of the list shown before, if not read yet, then reads the first rows and
    // fills `grid` with them (headings kept). When they fill the first part, the rest is
    // read and added later and `restAdded` runs then. A failing first read reaches the caller
    // with the grid as it was; a failing rest is told (ShowErrorNotice) and the rows shown stay.
    void show(ui::FlexGrid &grid, Reader read, std::function<void()> restAdded = {});
    // Drops the rest of the list shown, if not read yet.
    void cancel() { ++m_shown; }

private:
    int m_firstRows;
    quint64 m_shown = 0; // counts the lists shown, so a late rest finds out it is stale
};
