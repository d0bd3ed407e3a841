/*
 * Draws a day planner in a scroll area: one column per room, one row per time increment from the
 * day start, and each booking as a coloured block in its room's column. Each layout setter calls
 * relayout, which marks the block layout stale, resizes the scroll ranges and repaints.
 * contentRect rebuilds the layout lazily in unscrolled content coordinates, and painting, hit
 * testing and ensureVisible shift it by the scroll bars' values. A click selects the block under
 * it and reports the time row.
 */
#include "platform/ui/DayScheduler.h"
#include "platform/ui/Units.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace ui {

namespace {

const QColor kBlockColours[] = {QColor(197, 226, 254), QColor(200, 240, 200), QColor(255, 228, 181), QColor(230, 210, 250),
                                QColor(255, 210, 210), QColor(210, 240, 240)};

// A blank category is grey; any other picks one of the six colours by a hash of its trimmed,
// uppercased text, so categories differing only in case or padding share a colour.
QColor colourOf(const QString &category)
{
    if (category.trimmed().isEmpty())
        return QColor(235, 235, 235);
    return kBlockColours[qHash(category.trimmed().toUpper()) % std::size(kBlockColours)];
}

} // namespace

DayScheduler::DayScheduler(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("DayScheduler"));
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Painting reads the scroll bars' values directly, so each change of either repaints the
    // viewport.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void DayScheduler::clearRooms()
{
    m_rooms.clear();
    relayout();
}

void DayScheduler::addRoom(const QString &name)
{
    m_rooms << name;
    relayout();
}

void DayScheduler::setDayStart(const QTime &t)
{
    // Seconds are dropped so rows start on whole minutes; an invalid time means midnight.
    m_dayStart = t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0);
    relayout();
}

void DayScheduler::setDayLength(int minutes)
{
    m_dayLength = qBound(1, minutes, 24 * 60);
    relayout();
}

void DayScheduler::setTimeIncrement(int minutes)
{
    m_increment = qBound(1, minutes, 24 * 60);
    relayout();
}

void DayScheduler::setColumnWidth(int px)
{
    // Lower bounds keep columns and rows from collapsing to nothing.
    m_colWidth = qMax(20, px);
    relayout();
}

void DayScheduler::setRowHeight(int px)
{
    m_rowHeight = qMax(8, px);
    relayout();
}

void DayScheduler::clearBookings()
{
    m_items.clear();
    m_current = -1;
    relayout();
}

// Bookings leave the scroll range unchanged, so only the layout is marked stale; the returned
// index is what setCurrentIndex and bookingRect take.
int DayScheduler::addBooking(const ScheduledItem &item)
{
    m_items.push_back(item);
    m_dirty = true;
    viewport()->update();
    return int(m_items.size()) - 1;
}

const ScheduledItem *DayScheduler::currentBooking() const
{
    return m_current >= 0 && m_current < int(m_items.size()) ? &m_items[size_t(m_current)] : nullptr;
}

void DayScheduler::setCurrentIndex(int index)
{
    // An index out of range clears the selection.
    m_current = index >= 0 && index < int(m_items.size()) ? index : -1;
    viewport()->update();
}

int DayScheduler::slotCount() const
{
    // Rounds up so a partial last increment still gets a row: 90 minutes at 60 a row makes 2.
    return (m_dayLength + m_increment - 1) / m_increment;
}

int DayScheduler::headerHeight() const
{
    return fontMetrics().height() + 10;
}

int DayScheduler::gutterWidth() const
{
    return fontMetrics().horizontalAdvance(QStringLiteral("00:00 AM")) + 12;
}

void DayScheduler::relayout()
{
    m_dirty = true;
    updateScrollBars();
    viewport()->update();
}

void DayScheduler::updateScrollBars()
{
    // Each range is how far the content exceeds the viewport, or zero when it fits.
    const int w = gutterWidth() + int(m_rooms.size()) * m_colWidth;
    const int h = headerHeight() + slotCount() * m_rowHeight;
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, w - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, qMax(0, h - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(m_rowHeight);
}

QRect DayScheduler::contentRect(int index) const
{
    // Rebuilt only after a change; const_cast lets this const getter fill the cache.
    if (m_dirty) {
        // Blocks of one room that overlap share its column side by side.
        auto *self = const_cast<DayScheduler *>(this);
        self->m_rects.assign(m_items.size(), QRect());
        QHash<QString, int> column;
        // A room name listed twice maps to its later column.
        for (int i = 0; i < int(m_rooms.size()); ++i)
            column.insert(m_rooms[i], i);
        const double perMinute = double(m_rowHeight) / m_increment;
        std::vector<std::vector<int>> byRoom(size_t(m_rooms.size()));
        for (int i = 0; i < int(m_items.size()); ++i) {
            const ScheduledItem &it = m_items[size_t(i)];
            const auto c = column.constFind(it.room);
            // A booking in an unknown room or with no valid start keeps a null rect, so it is
            // neither drawn nor hit.
            if (c != column.cend() && it.start.isValid())
                byRoom[size_t(*c)].push_back(i);
        }
        for (int c = 0; c < int(byRoom.size()); ++c) {
            std::vector<int> &list = byRoom[size_t(c)];
            // Sorted by start so clusters and lanes are built in one pass.
            std::sort(list.begin(), list.end(), [this](int a, int b) { return m_items[size_t(a)].start < m_items[size_t(b)].start; });
            std::vector<std::pair<int, int>> spans(m_items.size()); // top, bottom in minutes of the day view
            size_t begin = 0;
            while (begin < list.size()) {
                // One cluster: blocks that overlap one another, directly or in a chain.
                std::vector<int> laneEnds;
                std::vector<int> lanes;
                int clusterEnd = INT_MIN;
                size_t end = begin;
                for (; end < list.size(); ++end) {
                    const ScheduledItem &it = m_items[size_t(list[end])];
                    // Only the start's time of day counts, in minutes from the day start and
                    // negative before it; a zero or negative length still spans one minute.
                    const int top = int(m_dayStart.secsTo(it.start.time()) / 60);
                    const int bottom = top + qMax(it.length, 1);
                    // A block starting at or after the end of every earlier block closes the
                    // cluster.
                    if (end > begin && top >= clusterEnd)
                        break;
                    clusterEnd = qMax(clusterEnd, bottom);
                    spans[size_t(list[end])] = {top, bottom};
                    int lane = 0;
                    // Each block takes the first lane whose last block has ended by its top, or
                    // opens a new lane: with the day starting at 8:00, blocks at 0–60, 30–90 and
                    // 60–120 minutes get lanes 0, 1 and 0 in one cluster of two lanes.
                    while (lane < int(laneEnds.size()) && laneEnds[size_t(lane)] > top)
                        ++lane;
                    if (lane == int(laneEnds.size()))
                        laneEnds.push_back(bottom);
                    else
                        laneEnds[size_t(lane)] = bottom;
                    lanes.push_back(lane);
                }
                const int laneCount = int(laneEnds.size());
                // Every block of a cluster gets the same width: the column less its 2-pixel
                // margins, split by the cluster's lane count.
                const int laneWidth = (m_colWidth - 4) / laneCount;
                for (size_t k = begin; k < end; ++k) {
                    const auto [top, bottom] = spans[size_t(list[k])];
                    if (bottom <= 0 || top >= m_dayLength)
                        continue; // outside the day shown
                    // A block reaching past either end of the day is cut at the first row's top
                    // and the last row's bottom; a height of at least 4 pixels keeps a short
                    // booking visible and clickable.
                    const int y0 = headerHeight() + int(qMax(0, top) * perMinute);
                    const int y1 = headerHeight() + int(qMin(bottom, slotCount() * m_increment) * perMinute);
                    const int x0 = gutterWidth() + c * m_colWidth + 2 + lanes[k - begin] * laneWidth;
                    self->m_rects[size_t(list[k])] = QRect(x0, y0, laneWidth - 1, qMax(y1 - y0 - 1, 4));
                }
                begin = end;
            }
        }
        self->m_dirty = false;
    }
    return index >= 0 && index < int(m_rects.size()) ? m_rects[size_t(index)] : QRect();
}

QRect DayScheduler::bookingRect(int index) const
{
    const QRect r = contentRect(index);
    return r.isNull() ? r : r.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void DayScheduler::ensureVisible(int index)
{
    const QRect r = contentRect(index);
    if (r.isNull())
        return;
    // Scrolls the block's top to just under the room headings; the scroll bar clamps values past
    // its range.
    verticalScrollBar()->setValue(r.top() - headerHeight());
    horizontalScrollBar()->setValue(qMax(0, r.left() - gutterWidth()));
}

void DayScheduler::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The viewport's size sets the scroll ranges, so they are recomputed on every resize.
    updateScrollBars();
}

void DayScheduler::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    const int head = headerHeight();
    const int gutter = gutterWidth();
    const QSize view = viewport()->size();
    const QPalette &pal = palette();
    const int rowsOfDay = slotCount();
    const int right = gutter + int(m_rooms.size()) * m_colWidth - dx;
    const int bottom = head + rowsOfDay * m_rowHeight - dy;

    // Time rows and room columns.
    p.setPen(pal.color(QPalette::Mid));
    // Starts at the first row in view, skipping those scrolled above it.
    const int firstSlot = qMax(0, (dy) / m_rowHeight);
    // Runs to rowsOfDay inclusive so the day's bottom edge gets its line.
    for (int s = firstSlot; s <= rowsOfDay; ++s) {
        const int y = head + s * m_rowHeight - dy;
        if (y > view.height())
            break;
        p.drawLine(gutter, y, right, y);
    }
    for (int c = 0; c <= int(m_rooms.size()); ++c) {
        const int x = gutter + c * m_colWidth - dx;
        p.drawLine(x, head, x, bottom);
    }

    // The blocks.
    const QRect visible(dx, dy, view.width(), view.height());
    for (int i = 0; i < int(m_items.size()); ++i) {
        const QRect content = contentRect(i);
        // Blocks are tested in content coordinates against the visible area before being shifted
        // into the viewport.
        if (content.isNull() || !content.intersects(visible))
            continue;
        const QRect r = content.translated(-dx, -dy);
        const ScheduledItem &it = m_items[size_t(i)];
        p.fillRect(r, colourOf(it.category));
        p.setPen(i == m_current ? QPen(pal.color(QPalette::Highlight), 2) : QPen(pal.color(QPalette::Dark)));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(pal.color(QPalette::Text));
        const QString text = formatDate(it.start, QStringLiteral("hh:mm AM/PM")) + u' ' + it.description;
        p.drawText(r.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }

    // The time gutter and the room headings stay in place while the body scrolls.
    p.fillRect(QRect(0, head, gutter, view.height()), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::ButtonText));
    for (int s = firstSlot; s < rowsOfDay; ++s) {
        const int y = head + s * m_rowHeight - dy;
        if (y > view.height())
            break;
        // The gutter is painted at a fixed x after the blocks, so it covers blocks scrolled under
        // it; the fixed date only carries the time into formatDate.
        const QTime t = m_dayStart.addSecs(s * m_increment * 60);
        p.drawText(QRect(2, y, gutter - 6, m_rowHeight), Qt::AlignRight | Qt::AlignTop,
                   formatDate(QDateTime(QDate(2000, 1, 1), t), QStringLiteral("hh:mm AM/PM")));
    }
    // The header band is painted after the gutter, covering time labels scrolled up under it.
    p.fillRect(QRect(0, 0, view.width(), head), pal.color(QPalette::Button));
    for (int c = 0; c < int(m_rooms.size()); ++c) {
        const QRect cell(gutter + c * m_colWidth - dx, 0, m_colWidth, head);
        // Heading cells scrolled wholly under the gutter are skipped.
        if (cell.right() < gutter)
            continue;
        p.setPen(pal.color(QPalette::Mid));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                   fontMetrics().elidedText(m_rooms[c], Qt::ElideRight, m_colWidth - 8));
    }
    // The top-left corner is painted last, hiding heading cells that slid partly under the gutter.
    p.fillRect(QRect(0, 0, gutter, head), pal.color(QPalette::Button));
}

void DayScheduler::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    const int head = headerHeight();
    // Clicks on the headings or the time gutter change nothing.
    if (pos.y() < head || pos.x() < gutterWidth())
        return;
    m_current = -1;
    // Searches from the last booking down, so where blocks overlap the one painted last wins; a
    // click on empty space clears the selection.
    for (int i = int(m_items.size()) - 1; i >= 0; --i)
        if (bookingRect(i).contains(pos)) {
            m_current = i;
            break;
        }
    viewport()->update();
    // Reports the time row under the click in content terms, hit or not: with 20-pixel rows
    // scrolled by 40, a click 15 pixels below the headings is row (15 + 40) / 20 = 2.
    emit selectionChanged((pos.y() - head + verticalScrollBar()->value()) / m_rowHeight);
}

} // namespace ui
