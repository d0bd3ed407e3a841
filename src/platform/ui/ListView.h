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

    int Count() const { return topLevelItemCount(); }
    // Appends an item; returns its number (1-based).
    int addItem(const QString &text);
    QString itemText(int item) const { return subItem(item, 0); }
    void setItemText(int item, const QString &text) { setSubItem(item, 0, text); }
    QString subItem(int item, int column) const;
    void setSubItem(int item, int column, const QString &text);
    void setItemForeColor(int item, OleColor c); // the whole line
    void removeItem(int item);
    void clearItems() { clear(); }
    // 1-based number of the selected item, 0 when none.
    int SelectedItem() const;
    void setSelectedItem(int item);

    // Text sort, letter case ignored, stable: key 0 is the item's text, n the n-th sub-item.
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
    void sortNow();
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sorted = false;
};

} // namespace ui
