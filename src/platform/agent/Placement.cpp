#include "platform/agent/Placement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace agent {

namespace {

constexpr int kMargin = 16;   // between a figure and the work area's edge
constexpr int kScanStep = 4;  // pixels between the spots tried when no corner is free

// Where the figures may stand: the main window's work area (its central widget), or the
// whole host.
QRect workArea(const QWidget *host)
{
    if (const auto *main = qobject_cast<const QMainWindow *>(host); main && main->centralWidget())
        return main->centralWidget()->geometry();
    return host->rect();
}

bool isControl(const QWidget *w)
{
    // a scroll area is one unless it only holds a form's body (or the work area's windows);
    // a report page's view and a scheduler are, whole
    const auto *scroll = qobject_cast<const QAbstractScrollArea *>(w);
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
           || (scroll && !qobject_cast<const QScrollArea *>(w) && !qobject_cast<const QMdiArea *>(w))
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QTabBar *>(w) || qobject_cast<const QAbstractSlider *>(w);
}

} // namespace

QList<QRect> shownParts(const QWidget *w)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w);
    if (!area)
        return {w->rect()};
    const QWidget *port = area->viewport();
    QRect inPort;
    if (const auto *table = qobject_cast<const QTableView *>(w)) {
        const QHeaderView *h = table->horizontalHeader();
        const QHeaderView *v = table->verticalHeader();
        inPort = QRect(0, 0, qMin(port->width(), h->length() - h->offset()), qMin(port->height(), v->length() - v->offset()));
    } else if (const auto *view = qobject_cast<const QAbstractItemView *>(w); view && view->model()) {
        const int rows = view->model()->rowCount(view->rootIndex());
        if (rows > 300)
            return {w->rect()};
        // a row shows across every column it has, not only its first
        const int last = std::max(0, view->model()->columnCount(view->rootIndex()) - 1);
        for (int r = 0; r < rows; ++r)
            inPort |= (view->visualRect(view->model()->index(r, 0, view->rootIndex()))
                       | view->visualRect(view->model()->index(r, last, view->rootIndex())))
                      & port->rect();
    } else {
        // a text box whole, however little it holds yet: the nurse writes anywhere in it
        return {w->rect()};
    }
    // the headings, above and left of the rows, go with them; and the scroll bars
    QList<QRect> out = {QRect(QPoint(0, 0), port->geometry().topLeft() + inPort.bottomRight() + QPoint(1, 1)) & w->rect()};
    for (const QScrollBar *bar : w->findChildren<QScrollBar *>())
        if (bar->isVisible())
            out << QRect(bar->mapTo(w, QPoint(0, 0)), bar->size());
    return out;
}

namespace {

// What the active window shows in the work area, in host coordinates: its controls whole,
// and what of them and of its captions shows something. In a main window of MDI children
// the active window is the active child.
struct Occupied {
    QList<QRect> controls;
    QList<QRect> shown;
};

Occupied occupiedOf(const QWidget *host)
{
    const QWidget *active = host;
    if (const auto *main = qobject_cast<const QMainWindow *>(host))
        if (const auto *mdi = qobject_cast<const QMdiArea *>(main->centralWidget()); mdi && mdi->activeSubWindow())
            active = mdi->activeSubWindow();
    Occupied out;
    const QRect area = workArea(host);
    const auto inView = [host, &area](const QWidget *w, const QRect &part) {
        QRect seen(w->mapTo(host, part.topLeft()), part.size());
        for (const QWidget *p = w->parentWidget(); p && p != host; p = p->parentWidget())
            seen &= QRect(p->mapTo(host, QPoint(0, 0)), p->size());
        return seen & area;
    };
    for (const QWidget *w : active->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (isControl(w)) {
            out.controls << inView(w, w->rect());
            for (const QRect &part : shownParts(w))
                out.shown << inView(w, part);
        } else if (const auto *label = qobject_cast<const QLabel *>(w); label && !label->text().isEmpty()) {
            out.shown << inView(w, w->rect());
        }
    }
    return out;
}

// The cost of covering each part of an area, summed so that any rectangle's cost is read in
// four steps. Cells of a few pixels keep it small; a rectangle counts every cell it touches.
class CoverMap {
public:
    explicit CoverMap(const QRect &area) : m_area(area), m_w(cells(area.width())), m_h(cells(area.height())),
                                           m_sum(size_t(m_w + 1) * size_t(m_h + 1), 0)
    {
    }

    void add(const QRect &r, qint64 weight)
    {
        const QRect c = cellsOf(r);
        if (c.isEmpty())
            return;
        at(c.left(), c.top()) += weight;
        at(c.right() + 1, c.top()) -= weight;
        at(c.left(), c.bottom() + 1) -= weight;
        at(c.right() + 1, c.bottom() + 1) += weight;
    }

    // After the adds: each cell's weight, then the sums of all cells above and left of each corner.
    void finish()
    {
        for (int pass = 0; pass < 2; ++pass) {
            for (int y = 0; y <= m_h; ++y)
                for (int x = 0; x <= m_w; ++x)
                    at(x, y) += (x > 0 ? at(x - 1, y) : 0) + (y > 0 ? at(x, y - 1) : 0) - (x > 0 && y > 0 ? at(x - 1, y - 1) : 0);
            if (pass == 0) // shift by one cell: the sums count the cells strictly above and left
                for (int y = m_h; y >= 0; --y)
                    for (int x = m_w; x >= 0; --x)
                        at(x, y) = x > 0 && y > 0 ? at(x - 1, y - 1) : 0;
        }
    }

    qint64 cost(const QRect &r) const
    {
        const QRect c = cellsOf(r);
        if (c.isEmpty())
            return 0;
        return sumAt(c.right() + 1, c.bottom() + 1) - sumAt(c.left(), c.bottom() + 1) - sumAt(c.right() + 1, c.top())
               + sumAt(c.left(), c.top());
    }

private:
    static constexpr int kCell = 4;
    static int cells(int pixels) { return (pixels + kCell - 1) / kCell; }
    QRect cellsOf(const QRect &r) const
    {
        const QRect in = (r & m_area).translated(-m_area.topLeft());
        if (in.isEmpty())
            return {};
        return QRect(QPoint(in.left() / kCell, in.top() / kCell), QPoint(in.right() / kCell, in.bottom() / kCell));
    }
    qint64 &at(int x, int y) { return m_sum[size_t(y) * size_t(m_w + 1) + size_t(x)]; }
    qint64 sumAt(int x, int y) const { return m_sum[size_t(y) * size_t(m_w + 1) + size_t(x)]; }

    QRect m_area;
    int m_w;
    int m_h;
    std::vector<qint64> m_sum;
};

// Where the balloon may stand: above or below the figure, flush with either of its sides,
// else left or right of it, flush with its top or bottom, inside `area`; with no room
// beside it, above, as near as the area allows.
QList<QRect> balloonSpots(const QRect &fig, const QSize &b, const QRect &area)
{
    QList<QRect> out;
    if (b.isEmpty())
        return out;
    for (const int top : {fig.top() - b.height(), fig.bottom() + 1})
        for (const int left : {fig.right() + 1 - b.width(), fig.left()}) {
            const QRect r(QPoint(left, top), b);
            if (area.contains(r))
                out << r;
        }
    for (const int left : {fig.left() - b.width(), fig.right() + 1})
        for (const int top : {fig.top(), fig.bottom() + 1 - b.height()}) {
            const QRect r(QPoint(left, top), b);
            if (area.contains(r))
                out << r;
        }
    if (out.isEmpty())
        out << QRect(QPoint(std::max(area.left(), std::min(fig.right() + 1 - b.width(), area.right() + 1 - b.width())), fig.top() - b.height()), b);
    return out;
}

} // namespace

Scene sceneOf(const QWidget *host, const QList<QRect> &others)
{
    Occupied taken = occupiedOf(host);
    taken.shown << others;
    return {workArea(host).adjusted(kMargin, kMargin, -kMargin, -kMargin), taken.controls, taken.shown};
}

Placement placeFigure(const Scene &taken, QSize figure, QSize balloon, QRect current)
{
    const QRect &area = taken.area;
    // What is shown counts most under the figure, less under its balloon, which lets clicks
    // through and goes; the empty stretch of a control a little.
    CoverMap shown(area), controls(area);
    for (const QRect &r : std::as_const(taken.shown))
        shown.add(r, 1);
    for (const QRect &r : std::as_const(taken.controls))
        controls.add(r, 1);
    shown.finish();
    controls.finish();
    const auto figureCost = [&](const QRect &r) { return 32 * shown.cost(r) + controls.cost(r); };

    QList<QPoint> spots;
    if (!current.isNull() && current.size() == figure && area.contains(current))
        spots << current.topLeft(); // it does not wander while nothing covers less
    spots << QList<QPoint>{{area.right() + 1 - figure.width(), area.bottom() + 1 - figure.height()},
                           {area.left(), area.bottom() + 1 - figure.height()},
                           {area.right() + 1 - figure.width(), area.top()},
                           {area.left(), area.top()}};
    for (int y = area.bottom() + 1 - figure.height(); y >= area.top(); y -= kScanStep)
        for (int x = area.right() + 1 - figure.width(); x >= area.left(); x -= kScanStep)
            spots << QPoint(x, y);

    // a spot that hides anything comes after every free one
    constexpr qint64 kNotFree = qint64(1) << 40;
    Placement best{};
    qint64 bestCost = -1;
    for (const QPoint &spot : std::as_const(spots)) {
        const QRect fig(spot, figure);
        QRect words;
        qint64 wordsHidden = 0;
        for (const QRect &r : balloonSpots(fig, balloon, area))
            if (const qint64 c = shown.cost(r); words.isNull() || c < wordsHidden) {
                words = r;
                wordsHidden = c;
            }
        const qint64 hidden = shown.cost(fig) + wordsHidden;
        const qint64 c = (hidden > 0 ? kNotFree : 0) + figureCost(fig) + 4 * wordsHidden;
        if (bestCost < 0 || c < bestCost) {
            bestCost = c;
            best.figure = fig;
            best.balloon = words;
            best.free = hidden == 0 && (words.isNull() || area.contains(words));
        }
        if (c == 0)
            break;
    }
    best.overControl = false;
    for (const QRect &c : std::as_const(taken.controls))
        best.overControl = best.overControl || c.intersects(best.figure);
    best.hidden = shown.cost(best.figure);
    return best;
}

Placement placeScaledFigure(const Scene &scene, QSize figure, QSize balloon, QRect current)
{
    Placement best{};
    for (const double k : {1.0, 0.8, 2.0 / 3.0}) {
        const QSize size = (QSizeF(figure) * k).toSize();
        const Placement at = placeFigure(scene, size, balloon, current.size() == size ? current : QRect());
        if (best.figure.isNull() || at.hidden < best.hidden || (at.free && !best.free))
            best = at;
        if (at.free)
            break;
    }
    return best;
}

} // namespace agent
