#include "platform/ui/ListView.h"

#include <QHeaderView>
#include <algorithm>
#include <stdexcept>

namespace ui {

ListView::ListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(0);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setMinimumSectionSize(1);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::ColumnClick);
}

int ListView::addColumn(const QString &heading, int widthTwips)
{
    const int c = columnCount();
    setColumnCount(c + 1);
    QTreeWidgetItem *h = headerItem();
    h->setText(c, heading);
    setColumnWidthTwips(c, widthTwips);
    return c;
}

void ListView::setColumnWidthTwips(int column, int twips)
{
    const int px = twipsToPixelsX(twips, this);
    setColumnHidden(column, px <= 0);
    if (px > 0)
        setColumnWidth(column, px);
}

int ListView::columnWidthTwips(int column) const
{
    return isColumnHidden(column) ? 0 : pixelsToTwipsX(columnWidth(column), this);
}

QTreeWidgetItem *ListView::itemAt1(int item) const
{
    if (item < 1 || item > Count())
        throw std::out_of_range(QStringLiteral("List item %1 does not exist (%2 items).").arg(item).arg(Count()).toStdString());
    return topLevelItem(item - 1);
}

int ListView::addItem(const QString &text)
{
    auto *it = new QTreeWidgetItem(this);
    it->setText(0, text);
    if (m_sorted) sortNow();
    return indexOfTopLevelItem(it) + 1;
}

QString ListView::subItem(int item, int column) const { return itemAt1(item)->text(column); }

void ListView::setSubItem(int item, int column, const QString &text)
{
    if (column < 0 || column >= qMax(1, columnCount()))
        throw std::out_of_range(QStringLiteral("List column %1 does not exist.").arg(column).toStdString());
    itemAt1(item)->setText(column, text);
}

void ListView::setItemForeColor(int item, OleColor c)
{
    QTreeWidgetItem *it = itemAt1(item);
    for (int col = 0; col < qMax(1, columnCount()); ++col)
        it->setForeground(col, toQColor(c));
}

void ListView::removeItem(int item) { delete itemAt1(item); }

int ListView::SelectedItem() const
{
    const auto sel = selectedItems();
    return sel.isEmpty() ? 0 : indexOfTopLevelItem(sel.first()) + 1;
}

void ListView::setSelectedItem(int item)
{
    QTreeWidgetItem *it = itemAt1(item);
    setCurrentItem(it);
    it->setSelected(true);
}

void ListView::sortNow()
{
    QList<QTreeWidgetItem *> items;
    while (topLevelItemCount() > 0)
        items.append(takeTopLevelItem(0));
    const int key = m_sortKey;
    const bool desc = m_sortOrder == Qt::DescendingOrder;
    std::stable_sort(items.begin(), items.end(), [key, desc](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        const int c = QString::compare(a->text(key), b->text(key), Qt::CaseInsensitive);
        return desc ? c > 0 : c < 0;
    });
    addTopLevelItems(items);
}

} // namespace ui
