/*
 * Reads a list's first rows at once and keeps the reading of the rest as one stored closure. A
 * zero-delay timer under the caller's context runs and clears that closure, or finish() does so
 * sooner. The closure holds the reader and adder by value, and `this` by pointer.
 */
#include "shell/ListInParts.h"
#include "foundation/ErrorNotice.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QTimer>

#include <utility>

void ListInParts::show(QObject &context, Reader read, Adder add, std::function<void()> restAdded)
{
    m_rest = {};
    db::Recordset first = read(m_firstRows, 0);
    // A first part that comes back full (e.g. 100 rows of 100 asked) may have more behind it; 99
    // rows means the list ended, and no rest is kept.
    const bool more = first.RecordCount() >= m_firstRows;
    if (!add(first, true) || !more)
        return;
    m_rest = [this, read = std::move(read), add = std::move(add), restAdded = std::move(restAdded)] {
        try {
            // Reads with no row limit, after skipping the rows already shown.
            db::Recordset rest = read(0, m_firstRows);
            add(rest, false);
        } catch (const db::DbError &e) {
            ShowErrorNotice(e);
        }
        if (restAdded)
            restAdded();
    };
    // a timer of an earlier list finds this list's rest, or none: each rest is added once
    QTimer::singleShot(0, &context, [this] { finish(); });
}

void ListInParts::show(ui::FlexGrid &grid, Reader read, std::function<void()> restAdded)
{
    show(
        grid, std::move(read),
        [&grid](db::Recordset &part, bool first) {
            if (first)
                grid.setDataSource(part, ui::FlexGrid::Headings::Keep);
            else
                grid.addDataSource(part);
            return true;
        },
        std::move(restAdded));
}

void ListInParts::finish()
{
    if (m_rest)
        std::exchange(m_rest, {})();
}
