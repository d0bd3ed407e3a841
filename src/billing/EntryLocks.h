#pragma once
// The columns the editor skips on a billing grid's current row, one table for the four entry
// windows: the description and the amount once a cell is entered, the unit price whenever it
// is not open on the row as it stands (IsUnitPriceOpen, so an oxygen quantity that opens it
// opens it at once), and what a window locks by a rule of its own (the receivable's by the
// department confirmed last).
#include <algorithm>
#include <array>

class EntryLocks {
public:
    enum Col { Description = 3, Quantity = 4, UnitPrice = 5, Amount = 6 };

    void clear() { m_columns.fill(0); }
    // What every grid locks from the first cell entry on.
    void lockDescriptionAndAmount()
    {
        m_columns[1] = Description;
        m_columns[2] = Amount;
    }
    void set(const std::array<int, 6> &columns) { m_columns = columns; }
    const std::array<int, 6> &columns() const { return m_columns; }

    bool IsLocked(int col, bool priceOpen) const
    {
        if (col == UnitPrice && !priceOpen)
            return true;
        return std::find(m_columns.begin(), m_columns.end(), col) != m_columns.end();
    }

    // Where Enter stops on a row: its unit price when amounts are shown and the price is open,
    // else its quantity.
    static int LastEditable(bool amountsShown, bool priceOpen) { return amountsShown && priceOpen ? UnitPrice : Quantity; }

private:
    std::array<int, 6> m_columns{};
};
