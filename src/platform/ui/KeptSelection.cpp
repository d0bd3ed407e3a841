/*
 * Remembers the picked row by the key keyOf gives it, updated on every click or row move. After a
 * refill it looks that key up again to restore the current row. m_gone records that the last
 * reload could not find the key, so the next key() call notifies once and refuses.
 */
#include "platform/ui/KeptSelection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QTableView>

namespace ui {

KeptSelection::KeptSelection(FlexGrid &grid, std::function<QString(int row)> keyOf)
    : QObject(&grid), m_grid(grid), m_keyOf(std::move(keyOf))
{
    connect(&grid, &FlexGrid::Picked, this, &KeptSelection::pick);
    connect(&grid, &FlexGrid::RowColChange, this, &KeptSelection::pick);
}

void KeptSelection::pick()
{
    const int r = m_grid.Row();
    // Row 0 is the heading; a current row out of range keeps the earlier pick.
    if (r < 1 || r >= m_grid.Rows())
        return;
    m_key = m_keyOf(r);
    m_gone = false;
}

int KeptSelection::rowOf(const FlexGrid &grid, const std::function<QString(int)> &keyOf, const QString &key)
{
    if (key.isEmpty())
        return 0;
    for (int r = 1; r < grid.Rows(); ++r)
        if (keyOf(r) == key)
            return r;
    return 0;
}

int KeptSelection::row() const
{
    return rowOf(m_grid, m_keyOf, m_key);
}

void KeptSelection::reload(const std::function<void()> &fill)
{
    fill();
    if (m_key.isEmpty())
        return;
    const int r = row();
    // When the key is not found, r is 0, so setRow(0) also leaves no data row current.
    m_gone = r == 0;
    m_grid.setRow(r);
    if (r > 0)
        m_grid.view()->scrollTo(m_grid.view()->model()->index(r - 1, 0));
}

std::optional<QString> KeptSelection::key(const QString &goneText)
{
    if (m_gone) {
        m_gone = false;
        m_key.clear();
        Notify(goneText);
        return std::nullopt;
    }
    // the current row, as the nurse sees it, is the record the command is about
    const int r = m_grid.Row();
    if (r < 1 || r >= m_grid.Rows() || !m_grid.isEnabled())
        return std::nullopt;
    const QString k = m_keyOf(r);
    if (k.isEmpty())
        return std::nullopt;
    return k;
}

void KeptSelection::forget()
{
    m_key.clear();
    m_gone = false;
}

} // namespace ui
