/*
 * Presents a one-level, single-selection list whose items are numbered from 1 and whose column
 * widths are given in twips. While a fill is open, added items wait in a held list outside the
 * tree; addHeld moves them in at once, and every item lookup counts the held ones after the shown
 * ones. Sorting takes all rows out, stably orders them by text, number or date, and puts them
 * back. SortListView checks every key before applying a numeric or date sort, and reports a bad
 * cell in a message box instead.
 */
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"

#include <QDateTime>
#include <QLocale>

#include <QHeaderView>
#include <QTimer>
#include <algorithm>
#include <stdexcept>
#include <utility>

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
    // A header click is passed to ColumnClick, and the list never re-sorts or shows an indicator
    // for it by itself.
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::ColumnClick);
    // a column too narrow for a text it shows is widened to it, once the lines are in
    const auto widenLater = [this] {
        // The flag merges the signals from a burst of inserts or edits into one widening pass on
        // the next turn of the event loop.
        if (!m_widenPending) {
            m_widenPending = true;
            QTimer::singleShot(0, this, [this] { widenToTexts(); });
        }
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, widenLater);
    connect(model(), &QAbstractItemModel::dataChanged, this, widenLater);
}

void ListView::widenToTexts()
{
    m_widenPending = false;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c) && columnWidth(c) > 1)
            setColumnWidth(c, qMax(columnWidth(c), sizeHintForColumn(c)));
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
    // A width of 0 twips, or one that rounds to 0 pixels, hides the column. columnWidthTwips then
    // reports 0 for it, so the value round-trips.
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
    // Numbers run past the shown rows into the held ones: with 3 shown and 2 held, item 5 is
    // m_held[1].
    if (item < 1 || item > Count())
        throw std::out_of_range(QStringLiteral("List item %1 does not exist (%2 items).").arg(item).arg(Count()).toStdString());
    const int inList = topLevelItemCount();
    return item <= inList ? topLevelItem(item - 1) : m_held.at(item - inList - 1);
}

int ListView::addItem(const QString &text)
{
    if (m_filling > 0) {
        // A held item has no tree, so it costs no layout or sort until addHeld.
        auto *held = new QTreeWidgetItem;
        held->setText(0, text);
        m_held.append(held);
        return Count();
    }
    auto *it = new QTreeWidgetItem(this);
    it->setText(0, text);
    if (!m_sorted)
        return Count(); // appended: finding it again would walk the whole list per item
    // The whole list is re-sorted for each added item, and the return value is where the new item
    // ended up.
    sortNow();
    return indexOfTopLevelItem(it) + 1;
}

QString ListView::subItem(int item, int column) const { return itemAt1(item)->text(column); }

void ListView::setSubItem(int item, int column, const QString &text)
{
    // Column 0 is accepted even when no columns were added, because the first text always lives
    // there.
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

void ListView::setItemIcon(int item, const QIcon &icon) { itemAt1(item)->setIcon(0, icon); }

void ListView::removeItem(int item)
{
    QTreeWidgetItem *it = itemAt1(item);
    // This does nothing for an item already in the tree. Deleting a tree item takes it out of the
    // tree.
    m_held.removeOne(it);
    delete it;
}

void ListView::clearItems()
{
    // Held items belong to no tree, so clear() would not free them.
    qDeleteAll(m_held);
    m_held.clear();
    clear();
}

void ListView::addHeld()
{
    if (m_held.isEmpty())
        return;
    // The held list is emptied in the same step it is handed over, so the tree becomes the only
    // owner.
    addTopLevelItems(std::exchange(m_held, {}));
    if (m_sorted)
        sortNow();
}

int ListView::SelectedItem() const
{
    const auto sel = selectedItems();
    // Held items cannot be selected, so only rows in the tree give a nonzero result.
    return sel.isEmpty() ? 0 : indexOfTopLevelItem(sel.first()) + 1;
}

void ListView::setSelectedItem(int item)
{
    QTreeWidgetItem *it = itemAt1(item);
    setCurrentItem(it);
    it->setSelected(true);
}

namespace {
// The sort key sits in its own data role, so the displayed text stays as typed.
constexpr int kSortKeyRole = Qt::UserRole + 41;
}

void ListView::setCellSortKey(int item, int column, const QVariant &key)
{
    itemAt1(item)->setData(column, kSortKeyRole, key);
}

void ListView::sortNow()
{
    QList<QTreeWidgetItem *> items;
    while (topLevelItemCount() > 0)
        items.append(takeTopLevelItem(0));
    const int key = m_sortKey;
    const bool desc = m_sortOrder == Qt::DescendingOrder;
    const SortKind kind = m_sortKind;
    auto compare = [key, kind](QTreeWidgetItem *a, QTreeWidgetItem *b) -> int {
        if (kind == SortKind::Text)
            return QString::compare(a->text(key), b->text(key), Qt::CaseInsensitive);
        const QVariant ka = a->data(key, kSortKeyRole), kb = b->data(key, kSortKeyRole);
        if (!ka.isValid() || !kb.isValid())
            return int(ka.isValid()) - int(kb.isValid());
        const double x = kind == SortKind::Number ? ka.toDouble() : double(ka.toDateTime().toMSecsSinceEpoch());
        const double y = kind == SortKind::Number ? kb.toDouble() : double(kb.toDateTime().toMSecsSinceEpoch());
        return x < y ? -1 : x > y ? 1 : 0;
    };
    // A stable sort keeps equal rows in their earlier relative order.
    std::stable_sort(items.begin(), items.end(), [compare, desc](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        const int c = compare(a, b);
        return desc ? c > 0 : c < 0;
    });
    addTopLevelItems(items);
}

namespace {

struct SortError {
    int number;
    QString description;
};

QVariant numberKey(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0; // an empty cell counts as 0
    // Thousands separators are dropped: "1,234.5" becomes 1234.5.
    t.remove(u',');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw SortError{13, QStringLiteral("Type mismatch")};
    return v;
}

QVariant dateKey(const QString &text)
{
    const QString t = text.trimmed().simplified();
    if (t.isEmpty())
        return {}; // sorts first
    static const char *const formats[] = {
        "M/d/yyyy", "M/d/yyyy h:mm", "M/d/yyyy h:mm:ss", "M/d/yyyy h:mm AP", "M/d/yyyy h:mm:ss AP", "M/d/yy",
        "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy MM dd HH:mm:ss",
    };
    const QLocale c = QLocale::c();
    // Formats are tried in order, with the C locale, so month names and AM/PM do not depend on the
    // user's language.
    for (const char *f : formats) {
        const QDateTime d = c.toDateTime(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    throw SortError{13, QStringLiteral("Type mismatch")};
}

void applySort(ListView &list, qint32 sortOrder, qint16 sortKey, ListView::SortKind kind)
{
    list.setSorted(false); // one sort, once everything is set
    // Any other order value keeps the list's current direction.
    if (sortOrder == 0 || sortOrder == 1)
        list.setSortOrder(sortOrder == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    list.setSortKey(sortKey);
    list.setSortKind(kind);
    list.setSorted(true);
}

} // namespace

void ApplyListViewSort(ListView &list, qint32 sortOrder, qint16 sortKey)
{
    applySort(list, sortOrder, sortKey, ListView::SortKind::Text);
}

bool SortListView(ListView &list, qint16 column, qint32 sortOrder, qint32 sortType)
{
    // An unknown sort type does nothing but still counts as success.
    if (sortType < 0 || sortType > 2)
        return true;
    try {
        // The column is numbered from 1, so column 1 sorts on the item text (key 0).
        const int key = column - 1;
        if (key < 0 || key >= qMax(1, list.ColumnCount()))
            throw SortError{380, QStringLiteral("Invalid property value")};
        if (sortType == 0) {
            applySort(list, sortOrder, qint16(key), ListView::SortKind::Text);
            return true;
        }
        // Every key first, so a bad cell leaves the list as it was.
        std::vector<QVariant> keys;
        for (int i = 1; i <= list.Count(); ++i)
            keys.push_back(sortType == 1 ? numberKey(list.subItem(i, key)) : dateKey(list.subItem(i, key)));
        // Keys are written only after every cell has parsed, since numberKey and dateKey throw on
        // the first bad one.
        for (int i = 1; i <= list.Count(); ++i)
            list.setCellSortKey(i, key, keys[size_t(i - 1)]);
        applySort(list, sortOrder, qint16(key), sortType == 1 ? ListView::SortKind::Number : ListView::SortKind::Date);
        return true;
    } catch (const SortError &e) {
        MsgBox(QStringLiteral("ERROR IN SORT ROUTINE:\n%1\t%2").arg(e.number).arg(e.description));
        return false;
    }
}

} // namespace ui
