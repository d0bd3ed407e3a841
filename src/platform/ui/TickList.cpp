#include "platform/ui/TickList.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <algorithm>

namespace ui {

namespace {

QListWidgetItem *newItem(const QString &text, const QVariant &data)
{
    auto *item = new QListWidgetItem(text);
    // Not user-checkable: the list toggles on a click anywhere on the item, and Qt's own
    // toggle on the box would toggle twice.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, data);
    return item;
}

} // namespace

TickList::TickList(QWidget *parent) : QListWidget(parent)
{
    setSortingEnabled(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, &TickList::toggle);
}

int TickList::addItem(const QString &text, const QVariant &data)
{
    QListWidgetItem *item = newItem(text, data);
    QListWidget::addItem(item);
    return row(item);
}

void TickList::addItems(std::vector<std::pair<QString, QVariant>> items)
{
    setSortingEnabled(false);
    setUpdatesEnabled(false);
    // sorted as the list sorts its items (their texts compared as the locale orders them,
    // stable), without the list's copies of every text
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.first.localeAwareCompare(b.first) < 0; });
    const bool wasEmpty = count() == 0;
    for (auto &[text, data] : items)
        QListWidget::addItem(newItem(text, data));
    if (!wasEmpty)
        sortItems(Qt::AscendingOrder); // one sort, merging with what the list held
    setSortingEnabled(true);
    setUpdatesEnabled(true);
}

QString TickList::itemText(int index) const
{
    const QListWidgetItem *i = item(index);
    return i ? i->text() : QString();
}

QVariant TickList::itemData(int index) const
{
    const QListWidgetItem *i = item(index);
    return i ? i->data(Qt::UserRole) : QVariant();
}

int TickList::findText(const QString &text) const
{
    const QList<QListWidgetItem *> found = findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found.isEmpty() ? -1 : row(found.first());
}

bool TickList::isTicked(int index) const
{
    const QListWidgetItem *i = item(index);
    return i && i->checkState() == Qt::Checked;
}

void TickList::setTicked(int index, bool ticked)
{
    if (QListWidgetItem *i = item(index))
        i->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TickList::setFixedPitch(bool on)
{
    setFont(on ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont());
}

void TickList::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        if (QListWidgetItem *i = currentItem())
            toggle(i);
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void TickList::toggle(QListWidgetItem *item)
{
    if (!isEnabled())
        return;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    const int index = row(item);
    setCurrentRow(index);
    emit Click(index);
}

} // namespace ui
