#include "platform/agent/Agent.h"
#include "platform/agent/CharacterArt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

namespace agent {

namespace {
constexpr int kFigureW = 120;
constexpr int kFigureH = 156;
constexpr int kBalloonMaxW = 260;
constexpr int kMargin = 16;

constexpr int kTail = 14;
constexpr int kScanStep = 16; // pixels between the spots tried when no corner is free

qint64 now()
{
    static QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
    return clock.elapsed();
}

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
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTabBar *>(w)
           || qobject_cast<const QAbstractSlider *>(w);
}

// What of control `w` holds something to click, in its own coordinates: a list or grid only
// where its headings, rows and scroll bars are; its empty rest is free.
QRect clickable(const QWidget *w)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(w);
    if (!view || !view->model())
        return w->rect();
    const QWidget *port = view->viewport();
    QRect used;
    if (const auto *table = qobject_cast<const QTableView *>(view)) {
        const QHeaderView *h = table->horizontalHeader();
        const QHeaderView *v = table->verticalHeader();
        used = QRect(0, 0, qMin(port->width(), h->length() - h->offset()), qMin(port->height(), v->length() - v->offset()));
    } else {
        const int rows = view->model()->rowCount(view->rootIndex());
        if (rows > 300)
            return w->rect();
        for (int r = 0; r < rows; ++r)
            used |= view->visualRect(view->model()->index(r, 0, view->rootIndex())) & port->rect();
    }
    // the headings, above and left of the rows, go with them
    QRect out(QPoint(0, 0), port->geometry().topLeft() + used.bottomRight() + QPoint(1, 1));
    for (const QScrollBar *bar : view->findChildren<QScrollBar *>())
        if (bar->isVisible())
            out |= QRect(bar->mapTo(w, QPoint(0, 0)), bar->size());
    return out & w->rect();
}

// The part of every shown control of the active window that is in view, in host
// coordinates. In a main window of MDI children that is the active child.
QList<QRect> controlsOf(const QWidget *host)
{
    const QWidget *active = host;
    if (const auto *main = qobject_cast<const QMainWindow *>(host))
        if (const auto *mdi = qobject_cast<const QMdiArea *>(main->centralWidget()); mdi && mdi->activeSubWindow())
            active = mdi->activeSubWindow();
    QList<QRect> out;
    const QRect area = workArea(host);
    for (const QWidget *w : active->findChildren<QWidget *>()) {
        if (!isControl(w) || !w->isVisible())
            continue;
        const QRect part = clickable(w);
        QRect seen(w->mapTo(host, part.topLeft()), part.size());
        for (const QWidget *p = w->parentWidget(); p && p != host; p = p->parentWidget())
            seen &= QRect(p->mapTo(host, QPoint(0, 0)), p->size());
        seen &= area;
        if (!seen.isEmpty())
            out.append(seen);
    }
    return out;
}

int overlap(const QRect &r, const QList<QRect> &controls)
{
    int area = 0;
    for (const QRect &c : controls) {
        const QRect i = r & c;
        area += i.width() * i.height();
    }
    return area;
}

} // namespace

// The speech balloon: drawn over the window, but every click goes through it to what lies
// beneath, so it never keeps the nurse from a control.
class BalloonWidget : public QWidget {
public:
    explicit BalloonWidget(QWidget *host) : QWidget(host)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground);
        if (!host)
            setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowTransparentForInput);
        QFont f = font();
        f.setPointSizeF(10.5);
        setFont(f);
        hide();
    }

    QString text;
    bool tailDown = true; // the figure stands below the balloon
    int tailX = 0;        // where the tail points, in the balloon's coordinates

    QSize sizeFor(const QString &t) const
    {
        if (t.isEmpty())
            return {};
        const QFontMetrics fm(font());
        QRect r = fm.boundingRect(QRect(0, 0, kBalloonMaxW - 24, 2000), Qt::TextWordWrap, t);
        // a little slack, so that drawing wraps the text exactly as measured; room for the tail
        return QSize(qMax(r.width() + 30, 80), r.height() + 24 + kTail);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF br = QRectF(rect()).adjusted(0.5, tailDown ? 0.5 : kTail + 0.5, -0.5, tailDown ? -kTail - 0.5 : -0.5);
        QPainterPath path;
        path.addRoundedRect(br, 10, 10);
        QPainterPath tail;
        const double edge = tailDown ? br.bottom() - 1 : br.top() + 1;
        const double tip = tailDown ? br.bottom() + kTail - 1 : br.top() - kTail + 1;
        tail.moveTo(tailX - 12, edge);
        tail.lineTo(tailX + 2, tip);
        tail.lineTo(tailX + 4, edge);
        tail.closeSubpath();
        path = path.united(tail);
        p.setPen(QPen(QColor(60, 60, 60), 1.2));
        p.setBrush(QColor(255, 252, 225));
        p.drawPath(path);
        p.setPen(QColor(20, 20, 20));
        p.drawText(br.adjusted(12, 10, -12, -8), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    }
};

// The figure. A child of the host, so it floats over the window's content without being a
// window of its own: it cannot take the activation or the focus. It stands in the corner of
// the work area that covers the fewest controls, its balloon beside it; where it cannot
// help covering one, clicks go through it to the control.
class CharacterWidget : public QWidget {
public:
    CharacterWidget(Character *c, QWidget *host) : QWidget(host), m_c(c), m_balloon(new BalloonWidget(host))
    {
        setObjectName(QStringLiteral("agent_") + c->name());
        m_balloon->setObjectName(objectName() + QStringLiteral("_balloon"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground);
        if (!host)
            setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, [this] { m_c->tick(); update(); });
        hide();
    }
    ~CharacterWidget() override { delete m_balloon; }

    void setBalloon(const QString &text)
    {
        m_balloon->text = text;
        relayout();
    }
    QWidget *balloon() const { return m_balloon; }

    void relayout()
    {
        const QSize b = m_balloon->sizeFor(m_balloon->text);
        QWidget *host = parentWidget();
        if (!host) {
            resize(kFigureW, kFigureH);
            placeBalloon(b);
            return;
        }
        const QRect area = workArea(host).adjusted(kMargin, kMargin, -kMargin, -kMargin);
        QList<QRect> controls = controlsOf(host);
        for (const Character *other : m_c->m_agent->m_chars) // two characters never stand together
            if (other != m_c && other->m_widget->isVisible())
                controls << other->m_widget->geometry() << other->m_widget->m_balloon->geometry();
        // The corners first, lower right to upper left; where each holds a control, the spot
        // of the work area that covers the least.
        QList<QPoint> spots = {{area.right() + 1 - kFigureW, area.bottom() + 1 - kFigureH},
                               {area.left(), area.bottom() + 1 - kFigureH},
                               {area.right() + 1 - kFigureW, area.top()},
                               {area.left(), area.top()}};
        for (int y = area.bottom() + 1 - kFigureH; y >= area.top(); y -= kScanStep)
            for (int x = area.right() + 1 - kFigureW; x >= area.left(); x -= kScanStep)
                spots << QPoint(x, y);
        QRect best;
        qint64 bestCost = -1;
        for (const QPoint &spot : std::as_const(spots)) {
            const QRect figure(spot, QSize(kFigureW, kFigureH));
            // the figure over a control counts most: it would hide it and take its clicks
            const qint64 cost = 4 * overlap(figure, controls) + overlap(balloonBeside(figure, b, area), controls);
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                best = figure;
            }
            if (cost == 0)
                break;
        }
        setGeometry(best);
        setAttribute(Qt::WA_TransparentForMouseEvents, overlap(best, controls) > 0);
        raise();
        placeBalloon(b, area);
        update();
    }

    void animate(bool on)
    {
        if (on && !m_timer.isActive()) m_timer.start();
        if (!on) m_timer.stop();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Pose pose;
        const double t = (now() - m_shownAt) / 1000.0;
        pose.phase = t;
        pose.blink = std::fmod(t, 4.0) > 3.85;
        if (!m_c->m_animation.isEmpty()) {
            const double d = (now() - m_c->m_started) / 1000.0;
            pose.raise = qBound(0.0, qMin(d * 4.0, (m_c->m_until - now()) / 250.0), 1.0);
        }
        pose.mouthOpen = !m_balloon->text.isEmpty() && (int(t * 7) % 2 == 0);
        drawFigure(p, QRectF(rect()).adjusted(4, 4, -4, -2), m_c->name().toLower(), pose);
    }

    void mouseDoubleClickEvent(QMouseEvent *) override { emit m_c->m_agent->DblClick(m_c->name()); }
    void showEvent(QShowEvent *) override { m_shownAt = now(); relayout(); }
    void hideEvent(QHideEvent *) override { m_balloon->hide(); }

private:
    // Above the figure where there is room, else below; towards the middle of the work area.
    static QRect balloonBeside(const QRect &fig, const QSize &b, const QRect &area)
    {
        if (b.isEmpty())
            return {};
        const bool above = fig.top() - b.height() >= area.top();
        const bool right = fig.center().x() > area.center().x();
        const int left = right ? fig.right() + 1 - b.width() : fig.left();
        return QRect(QPoint(left, above ? fig.top() - b.height() : fig.bottom() + 1), b);
    }

    void placeBalloon(const QSize &b, const QRect &area = {})
    {
        if (b.isEmpty() || !isVisible()) {
            m_balloon->hide();
            return;
        }
        const QRect fig = geometry();
        const QRect r = area.isNull() ? balloonBeside(fig, b, fig.adjusted(0, -b.height(), 0, 0)) : balloonBeside(fig, b, area);
        m_balloon->setGeometry(r);
        m_balloon->tailDown = r.bottom() < fig.top();
        m_balloon->tailX = fig.center().x() - r.left();
        m_balloon->show();
        m_balloon->raise();
        m_balloon->update();
    }

    Character *m_c;
    BalloonWidget *m_balloon;
    QTimer m_timer;
    qint64 m_shownAt = 0;
};

// ---------------------------------------------------------------------------------------

Agent::Agent(QWidget *host) : QObject(host), m_host(host)
{
    if (host)
        host->installEventFilter(this);
    // another window or page brings other controls: the figures find their corner again
    connect(qApp, &QApplication::focusChanged, this, [this] { layoutFigures(); });
}

Agent::~Agent()
{
    for (Character *c : std::as_const(m_chars))
        delete c;
}

QStringList Agent::available() { return {QStringLiteral("merlin"), QStringLiteral("genie")}; }

Character &Agent::load(const QString &name)
{
    const QString key = name.trimmed().toLower();
    if (Character *c = m_chars.value(key))
        return *c;
    if (!available().contains(key))
        throw std::runtime_error(("The character \"" + name + "\" could not be loaded.").toStdString());
    auto *c = new Character(this, key);
    m_chars.insert(key, c);
    m_order.append(key);
    return *c;
}

Character *Agent::character(const QString &name) const { return m_chars.value(name.trimmed().toLower()); }

void Agent::unload(const QString &name)
{
    const QString key = name.trimmed().toLower();
    delete m_chars.take(key);
    m_order.removeAll(key);
    layoutFigures();
}

QStringList Agent::loaded() const { return m_order; }

void Agent::layoutFigures()
{
    for (Character *c : std::as_const(m_chars))
        if (c->m_widget->isVisible()) c->m_widget->relayout();
}

// ---------------------------------------------------------------------------------------

Character::Character(Agent *agent, QString name)
    : QObject(agent), m_agent(agent), m_name(std::move(name)), m_widget(new CharacterWidget(this, agent->host()))
{
}

Character::~Character() { delete m_widget; }

QWidget *Character::widget() const { return m_widget; }
bool Character::Visible() const { return m_widget->isVisible(); }
QString Character::balloonText() const { return m_speech; }
QString Character::currentAnimation() const { return m_animation; }

void Character::Show() { enqueue({Kind::Show, {}}); }
void Character::Hide() { enqueue({Kind::Hide, {}}); }
void Character::Play(const QString &animation) { enqueue({Kind::Play, animation.trimmed().toLower()}); }
void Character::Speak(const QString &text) { enqueue({Kind::Speak, text}); }

void Character::Stop()
{
    m_queue.clear();
    m_busy = false;
    m_speech.clear();
    m_animation.clear();
    m_widget->setBalloon({});
    if (!m_widget->isVisible()) m_widget->animate(false);
}

void Character::enqueue(Action a)
{
    m_queue.push_back(std::move(a));
    m_widget->animate(true);
    if (!m_busy) next();
}

// Starts the next action; Show and Hide take no time, so they run through at once.
void Character::next()
{
    m_busy = false;
    m_speech.clear();
    m_animation.clear();
    while (!m_queue.empty()) {
        Action a = std::move(m_queue.front());
        m_queue.pop_front();
        const double pace = m_agent->pace();
        switch (a.kind) {
        case Kind::Show:
            m_widget->show();
            m_widget->relayout();
            continue;
        case Kind::Hide:
            m_widget->setBalloon({});
            m_widget->hide();
            continue;
        case Kind::Play:
            m_animation = a.text;
            m_started = now();
            m_until = m_started + qint64(1600 * pace);
            m_busy = true;
            m_widget->setBalloon({});
            return;
        case Kind::Speak: {
            // long enough to read: about a fifth of a second a word, at least 2 s
            const int words = int(a.text.split(u' ', Qt::SkipEmptyParts).size());
            m_speech = a.text.trimmed();
            m_started = now();
            m_until = m_started + qint64(qBound(2000, 900 + 320 * words, 9000) * pace);
            m_busy = true;
            m_widget->setBalloon(m_speech);
            emit speechStarted(m_speech);
            return;
        }
        }
    }
    m_widget->setBalloon({});
    if (!m_widget->isVisible()) m_widget->animate(false);
    emit idle();
}

void Character::tick()
{
    if (m_busy && now() >= m_until)
        next();
}

bool Agent::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_host && e->type() == QEvent::Resize)
        layoutFigures();
    return QObject::eventFilter(o, e);
}

} // namespace agent
