#pragma once
#include <QAbstractScrollArea>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

namespace ui {

// One booking of the day view.
struct ScheduledItem {
    QString key;         // the caller's own text
    QDate date;          // the day it is shown under
    QString room;        // the column it goes to; a room the view lacks hides it
    QDateTime start;
    int length = 0;      // minutes
    QString description;
    QString category;    // picks the block's colour; may be empty
    int tag = 0;
};

// A display-only day view: one column per room, the day's time slots down the side, and
// each booking as a block from its start for its length, showing its description. Nothing
// is added, moved or edited from the view; a click makes the booking under it current
// (or none) and signals the selection.
class DayScheduler : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit DayScheduler(QWidget *parent = nullptr);

    void clearRooms();
    void addRoom(const QString &name);
    const QStringList &rooms() const { return m_rooms; }

    // When the day starts, its length and the time step of a row, in minutes. A length or
    // step below one minute is taken as one.
    QTime dayStart() const { return m_dayStart; }
    void setDayStart(const QTime &t);
    int dayLength() const { return m_dayLength; }
    void setDayLength(int minutes);
    int timeIncrement() const { return m_increment; }
    void setTimeIncrement(int minutes);
    // Pixels.
    void setColumnWidth(int px);
    void setRowHeight(int px);

    void clearBookings();
    // Returns the new booking's index. The current booking is kept.
    int addBooking(const ScheduledItem &item);
    const std::vector<ScheduledItem> &bookings() const { return m_items; }

    // The current booking: nullptr when none.
    const ScheduledItem *currentBooking() const;
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index); // -1 for none; no signal

    // Where booking `index` is drawn, in viewport pixels; empty when it is not shown (an
    // unknown room, or outside the day).
    QRect bookingRect(int index) const;
    // Scrolls so that booking `index` is in view.
    void ensureVisible(int index);

signals:
    // A click in the view: the current booking is set first (none when the click missed
    // every block). `slot` is the time row clicked, 0 for the day's first.
    void selectionChanged(int slot);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    int slotCount() const;
    int headerHeight() const;
    int gutterWidth() const;
    void relayout();
    void updateScrollBars();
    QRect contentRect(int index) const; // in content pixels, before scrolling

    QStringList m_rooms;
    QTime m_dayStart = QTime(8, 0);
    int m_dayLength = 600;
    int m_increment = 30;
    int m_colWidth = 150;
    int m_rowHeight = 24;
    std::vector<ScheduledItem> m_items;
    std::vector<QRect> m_rects; // content pixels per item, worked out by relayout()
    bool m_dirty = true;
    int m_current = -1;
};

} // namespace ui
