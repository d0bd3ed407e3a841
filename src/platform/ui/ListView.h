#pragma once
#include "platform/ui/Units.h"

#include <QTreeWidget>

namespace ui {

// A list in report view: column headings with widths, one line per item, the item's own
// text in column 0 and its sub-items in columns 1, 2, ... Items are numbered from 1, as
// the windows count them. A click on a heading reports the column (ColumnClick, 0-based);
// sorting is the caller's (setSortKey/setSortOrder/setSorted sort the texts).
class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    // Adds a column; a width of 0 hides it. Returns its 0-based index.
    int addColumn(const QString &heading, int widthTwips);
    int ColumnCount() const { return columnCount(); }
    void setColumnWidthTwips(int column, int twips);
    int columnWidthTwips(int column) const;

    int Count() const { return topLevelItemCount() + int(m_held.size()); }
    // Appends an item; returns its number (1-based).
    int addItem(const QString &text);

    // While one lives, items added are held aside and join the list all at once when it ends
    // (sorted then, if the list sorts), so a long list is not laid out again per line. Held
    // items are numbered after the list's and take texts, colours and keys as any other.
    class Filling {
    public:
        explicit Filling(ListView &list) : m_list(list) { ++m_list.m_filling; }
        ~Filling() { if (--m_list.m_filling == 0) m_list.addHeld(); }
        Filling(const Filling &) = delete;
        Filling &operator=(const Filling &) = delete;

    private:
        ListView &m_list;
    };
    QString itemText(int item) const { return subItem(item, 0); }
    void setItemText(int item, const QString &text) { setSubItem(item, 0, text); }
    QString subItem(int item, int column) const;
    void setSubItem(int item, int column, const QString &text);
    void setItemForeColor(int item, OleColor c); // the whole line
    void setItemIcon(int item, const QIcon &icon); // before the item's text
    void removeItem(int item);
    void clearItems();
    // 1-based number of the selected item, 0 when none.
    int SelectedItem() const;
    void setSelectedItem(int item);

    // Stable sort: key 0 is the item's text, n the n-th sub-item. By text (letter case
    // ignored), or by the number or date key each cell of the key column was given with
    // setCellSortKey (a cell without one sorts first); what is shown never changes.
    enum class SortKind { Text, Number, Date };
    void setSortKind(SortKind k) { m_sortKind = k; if (m_sorted) sortNow(); }
    SortKind sortKind() const { return m_sortKind; }
    void setCellSortKey(int item, int column, const QVariant &key);
    void setSortKey(int column) { m_sortKey = column; if (m_sorted) sortNow(); }
    int SortKey() const { return m_sortKey; }
    void setSortOrder(Qt::SortOrder o) { m_sortOrder = o; if (m_sorted) sortNow(); }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }
    void setSorted(bool on) { m_sorted = on; if (on) sortNow(); }
    bool Sorted() const { return m_sorted; }

signals:
    void ColumnClick(int column);

private:
    QTreeWidgetItem *itemAt1(int item) const;
    void addHeld();
    int m_filling = 0;
    QList<QTreeWidgetItem *> m_held;
    // Each shown column at least as wide as its widest text: a text is never cut.
    void widenToTexts();
    bool m_widenPending = false;
    void sortNow();
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sorted = false;
    SortKind m_sortKind = SortKind::Text;
};

// Sets the list's order (0 ascending, 1 descending; any other value keeps the list's), its
// sort key (0-based: 0 the item's text) and turns sorting on by text, which sorts at once.
void ApplyListViewSort(ListView &list, qint32 sortOrder, qint16 sortKey);

// Sorts the list by `column` (1 the item's text, n sub-item n - 1) in `sortOrder` (as above)
// as `sortType` 0 text, 1 number (an empty cell counts as 0), 2 date and time (an empty
// cell first); answers True. Any other type does nothing and answers True. The texts shown
// stay as they are. A cell that is not a number (or a date), or a column the list does not
// have, leaves the list as it was and shows "ERROR IN SORT ROUTINE:" with the error's number
// and description; the answer is then False.
bool SortListView(ListView &list, qint16 column, qint32 sortOrder, qint32 sortType);

} // namespace ui
