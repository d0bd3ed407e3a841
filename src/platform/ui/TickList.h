#pragma once
#include <QListWidget>
#include <QVariant>
#include <utility>
#include <vector>

namespace ui {

// A list with a tick box on every item, its items kept in ascending order of their text,
// each item carrying data beside its text. A mouse click on an item or Space toggles that
// item's tick and then emits Click with its index, for a tick and an un-tick alike; ticks
// set from code emit nothing.
class TickList : public QListWidget {
    Q_OBJECT
public:
    explicit TickList(QWidget *parent = nullptr);

    // Adds an unticked item at its sorted place and answers that place.
    int addItem(const QString &text, const QVariant &data = {});
    // Many items at once, sorted once (a catalogue of thousands fills fast).
    void addItems(std::vector<std::pair<QString, QVariant>> items);

    int ListCount() const { return count(); }
    int ListIndex() const { return currentRow(); }
    QString itemText(int index) const;
    QVariant itemData(int index) const;
    // The first item whose text is exactly `text`; -1 when there is none.
    int findText(const QString &text) const;
    bool isTicked(int index) const;
    void setTicked(int index, bool ticked);
    // Takes the tick off in place: the item keeps its place, index, text and data. An index
    // outside the list does nothing.
    void untick(int index) { setTicked(index, false); }
    // Fixed-pitch lines, for items laid out in columns of blanks.
    void setFixedPitch(bool on);

signals:
    void Click(int index);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void toggle(QListWidgetItem *item);
};

} // namespace ui
