#include "shell/ListInParts.h"
#include "foundation/ErrorNotice.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QTimer>

void ListInParts::show(ui::FlexGrid &grid, Reader read, std::function<void()> restAdded)
{
    const quint64 list = ++m_shown;
    const db::Recordset first = read(m_firstRows, 0);
    grid.setDataSource(first, ui::FlexGrid::Headings::Keep);
    if (first.RecordCount() < m_firstRows)
        return;
    QTimer::singleShot(0, &grid, [this, &grid, list, read = std::move(read), restAdded = std::move(restAdded)] {
        if (list != m_shown)
            return; // another list came first
        try {
            grid.addDataSource(read(0, m_firstRows));
        } catch (const db::DbError &e) {
            ShowErrorNotice(e);
        }
        if (restAdded)
            restAdded();
    });
}
