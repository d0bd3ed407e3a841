#include "platform/agent/Agent.h"
#include "platform/agent/CharacterArt.h"
#include "platform/agent/Placement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace agent {

namespace {
constexpr int kFigureW = 120;
constexpr int kFigureH = 156;
constexpr int kBalloonMaxW = 260;
constexpr int kTail = 14;
constexpr int kFrameMs = 250;

qint64 now()
{
    static QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
    return clock.elapsed();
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
// window of its own: it cannot take the activation or the focus. It stands where neither it
// nor its balloon covers anything of the active window (a corner first); over the empty
// stretch of a list clicks go through it to the list. Where no spot is free it waits out of
// sight, still shown for the program, until one comes free.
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
        // a figure that only breathes and blinks: a few frames a second are enough, and the
        // station stays idle between them
        m_timer.setObjectName(QStringLiteral("animation"));
        m_timer.setInterval(kFrameMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
        // the running action ends when it is due, not at a frame
        m_due.setSingleShot(true);
        connect(&m_due, &QTimer::timeout, this, [this] { m_c->tick(); });
        // the window beneath changes (a page, a list filled): the figure looks again where to stand
        m_watch.setObjectName(QStringLiteral("watch"));
        m_watch.setInterval(500);
        connect(&m_watch, &QTimer::timeout, this, [this] { relayout(); });
        hide();
    }
    ~CharacterWidget() override { delete m_balloon.data(); }

    void setBalloon(const QString &text)
    {
        if (!m_balloon)
            return;
        m_balloon->text = text;
        m_scene = {}; // new words: placed and shown afresh
        relayout();
    }
    QWidget *balloon() const { return m_balloon; }

    // Shown by the program, though it may be waiting for a free spot.
    bool shown() const { return isVisible() || m_waiting; }
    // Hidden by the program: no more waiting either.
    void withdraw()
    {
        m_waiting = false;
        hide();
        watch(false);
    }

    void relayout()
    {
        if (!m_c->m_agent->m_following || !m_balloon || m_relayingOut)
            return;
        const QSize b = m_balloon->sizeFor(m_balloon->text);
        QWidget *host = parentWidget();
        if (!host) {
            resize(kFigureW, kFigureH);
            const QRect fig = geometry();
            placeBalloon(b.isEmpty() ? QRect() : QRect(QPoint(fig.right() + 1 - b.width(), fig.top() - b.height()), b));
            return;
        }
        QList<QRect> others; // two characters never stand together
        for (const Character *other : m_c->m_agent->m_chars)
            if (other != m_c && other->m_widget && other->m_widget->isVisible())
                others << other->m_widget->geometry()
                       << (other->m_widget->m_balloon ? other->m_widget->m_balloon->geometry() : QRect());
        // the watch's tick costs a walk of the window; the search only when something moved
        const Scene scene = sceneOf(host, others);
        if (m_placed && scene == m_scene && b == m_balloonSize)
            return;
        m_scene = scene;
        m_balloonSize = b;
        const Placement at = placeScaledFigure(scene, QSize(kFigureW, kFigureH), b, m_placed && !m_waiting ? geometry() : QRect());
        if (!at.free) {
            // nowhere to stand without hiding what the nurse works on: it waits, out of sight,
            // and its watch looks again until a spot comes free
            m_waiting = true;
            m_placed = true;
            m_balloon->hide();
            QWidget::hide();
            return;
        }
        setGeometry(at.figure);
        if (m_waiting) {
            m_waiting = false;
            m_relayingOut = true; // its showing would look for a place again
            QWidget::show();
            m_relayingOut = false;
        }
        m_placed = true;
        // over a control, even an empty stretch of one, every click is the control's
        setAttribute(Qt::WA_TransparentForMouseEvents, at.overControl);
        raise();
        placeBalloon(at.balloon);
        update();
    }

    void animate(bool on)
    {
        m_animating = on;
        follow();
    }

    void stopWatching() { watch(false); }

    // Ends the running action `ms` from now.
    void dueIn(qint64 ms) { m_due.start(int(std::clamp<qint64>(ms, 0, 60000))); }

    // The frames and the watch run while they are wanted and the window is in front: behind
    // another window nobody looks at the figure, and nothing there moves it.
    void follow()
    {
        const bool front = !m_c->m_agent->m_behind;
        if (m_animating && front) {
            if (!m_timer.isActive())
                m_timer.start();
        } else {
            m_timer.stop();
        }
        if (m_watching && front) {
            if (!m_watch.isActive())
                m_watch.start();
        } else {
            m_watch.stop();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Pose pose;
        const double t = (now() - m_shownAt) / 1000.0;
        pose.phase = t;
        pose.blink = std::fmod(t, 4.0) > 4.0 - kFrameMs / 1000.0; // one frame in four seconds
        if (!m_c->m_animation.isEmpty()) {
            const double d = (now() - m_c->m_started) / 1000.0;
            pose.raise = qBound(0.0, qMin(d * 4.0, (m_c->m_until - now()) / 250.0), 1.0);
        }
        pose.mouthOpen = m_balloon && !m_balloon->text.isEmpty() && (int(t * 1000 / kFrameMs) % 2 == 0);
        drawFigure(p, QRectF(rect()).adjusted(4, 4, -4, -2), m_c->name().toLower(), pose);
    }

    void mouseDoubleClickEvent(QMouseEvent *) override { emit m_c->m_agent->DblClick(m_c->name()); }
    void showEvent(QShowEvent *) override
    {
        if (!m_relayingOut)
            m_shownAt = now();
        m_placed = false;
        relayout();
        if (parentWidget() && m_c->m_agent->m_following)
            watch(true);
    }
    void hideEvent(QHideEvent *) override
    {
        if (!m_waiting)
            watch(false);
        if (m_balloon)
            m_balloon->hide();
    }

private:
    void watch(bool on)
    {
        m_watching = on;
        follow();
    }

    void placeBalloon(const QRect &r)
    {
        if (r.isNull() || !isVisible()) {
            m_balloon->hide();
            return;
        }
        const QRect fig = geometry();
        m_balloon->setGeometry(r);
        m_balloon->tailDown = r.bottom() < fig.top() || (r.top() <= fig.top() && r.bottom() >= fig.top());
        // beside the figure the tail points from the balloon's nearer corner
        m_balloon->tailX = std::clamp(fig.center().x() - r.left(), 16, std::max(16, r.width() - 16));
        m_balloon->show();
        m_balloon->raise();
        m_balloon->update();
    }

    Character *m_c;
    QPointer<BalloonWidget> m_balloon; // a child of the host beside the figure, gone with the host
    QTimer m_timer{this};
    QTimer m_due;
    QTimer m_watch{this};
    bool m_animating = false;
    bool m_watching = false;
    qint64 m_shownAt = 0;
    bool m_placed = false;
    bool m_waiting = false;     // shown, but out of sight until a free spot comes
    bool m_relayingOut = false;
    Scene m_scene;      // what the last place was chosen for
    QSize m_balloonSize;
};

// ---------------------------------------------------------------------------------------

Agent::Agent(QWidget *host) : QObject(host), m_host(host)
{
    if (host)
        host->installEventFilter(this);
    if (host && host->window() != host)
        host->window()->installEventFilter(this);
    // Another window or page brings other controls: the figures find their corner again, on
    // the next turn of the event loop. A focus change can come from inside a window's
    // destructor, whose half-deleted controls must never be walked.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &Agent::scheduleLayout);
}

Agent::~Agent()
{
    stopFollowing();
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

void Agent::stopFollowing()
{
    m_following = false;
    disconnect(m_focusWatch);
    if (m_host) {
        m_host->removeEventFilter(this);
        m_host->window()->removeEventFilter(this);
    }
    for (Character *c : std::as_const(m_chars))
        if (c->m_widget)
            c->m_widget->stopWatching();
}

void Agent::scheduleLayout()
{
    if (!m_following || m_layoutPending)
        return;
    m_layoutPending = true;
    QTimer::singleShot(0, this, [this] {
        m_layoutPending = false;
        layoutFigures();
    });
}

void Agent::layoutFigures()
{
    if (!m_following || !m_host)
        return;
    for (Character *c : std::as_const(m_chars))
        if (c->Visible()) c->m_widget->relayout();
}

// ---------------------------------------------------------------------------------------

Character::Character(Agent *agent, QString name)
    : QObject(agent), m_agent(agent), m_name(std::move(name)), m_widget(new CharacterWidget(this, agent->host()))
{
}

Character::~Character() { delete m_widget.data(); }

QWidget *Character::widget() const { return m_widget; }
bool Character::Visible() const { return m_widget && m_widget->shown(); }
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
    if (!m_widget)
        return;
    m_widget->setBalloon({});
    if (!m_widget->shown()) m_widget->animate(false);
}

// Without its figure (the host window is gone) a character takes no more actions.
void Character::enqueue(Action a)
{
    if (!m_widget)
        return;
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
    if (!m_widget) {
        m_queue.clear();
        return;
    }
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
            m_widget->withdraw();
            continue;
        case Kind::Play:
            m_animation = a.text;
            m_started = now();
            m_until = m_started + qint64(1600 * pace);
            m_busy = true;
            m_widget->dueIn(m_until - now());
            m_widget->setBalloon({});
            return;
        case Kind::Speak: {
            // long enough to read: about a fifth of a second a word, at least 2 s
            const int words = int(a.text.split(u' ', Qt::SkipEmptyParts).size());
            m_speech = a.text.trimmed();
            m_started = now();
            m_until = m_started + qint64(qBound(2000, 900 + 320 * words, 9000) * pace);
            m_busy = true;
            m_widget->dueIn(m_until - now());
            m_widget->setBalloon(m_speech);
            emit speechStarted(m_speech);
            return;
        }
        }
    }
    m_widget->setBalloon({});
    if (!m_widget->shown()) m_widget->animate(false);
    emit idle();
}

void Character::tick()
{
    if (!m_busy)
        return;
    if (now() >= m_until)
        next();
    else if (m_widget)
        m_widget->dueIn(m_until - now());
}

bool Agent::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_host && e->type() == QEvent::Resize)
        scheduleLayout();
    if (m_host && o == m_host->window() && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)) {
        m_behind = e->type() == QEvent::WindowDeactivate;
        for (Character *c : std::as_const(m_chars))
            if (c->m_widget)
                c->m_widget->follow();
        if (!m_behind)
            scheduleLayout(); // what changed behind the other window
    }
    return QObject::eventFilter(o, e);
}

} // namespace agent
