#include "platform/agent/Agent.h"
#include "platform/agent/CharacterArt.h"

#include <QElapsedTimer>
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

qint64 now()
{
    static QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
    return clock.elapsed();
}
} // namespace

// The figure with its balloon. A child of the host, so it floats over the window's content
// without being a window of its own: it cannot take the activation or the focus.
class CharacterWidget : public QWidget {
public:
    CharacterWidget(Character *c, QWidget *host) : QWidget(host), m_c(c)
    {
        setObjectName(QStringLiteral("agent_") + c->name());
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground);
        if (!host)
            setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        QFont f = font();
        f.setPointSizeF(10.5);
        setFont(f);
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, [this] { m_c->tick(); update(); });
        hide();
    }

    void setBalloon(const QString &text)
    {
        m_balloon = text;
        relayout();
    }

    QRect balloonRect() const
    {
        if (m_balloon.isEmpty())
            return {};
        const QFontMetrics fm(font());
        QRect r = fm.boundingRect(QRect(0, 0, kBalloonMaxW - 24, 2000), Qt::TextWordWrap, m_balloon);
        // a little slack, so that drawing wraps the text exactly as measured
        return QRect(0, 0, qMax(r.width() + 30, 80), r.height() + 24);
    }

    // Right-aligned in its slot at the host's lower right; the balloon above the figure.
    void relayout()
    {
        const QRect b = balloonRect();
        const int tail = b.isEmpty() ? 0 : 14;
        const int w = qMax(kFigureW, b.width());
        const int h = kFigureH + b.height() + tail;
        QWidget *host = parentWidget();
        const int slot = int(m_c->m_agent->m_order.indexOf(m_c->name().toLower()));
        if (host) {
            // slots a balloon wide apart: two characters can speak at once without overlap
            const int right = host->width() - kMargin - qMax(0, slot) * (kBalloonMaxW + 12);
            setGeometry(right - w, host->height() - kMargin - h, w, h);
            raise();
        } else {
            resize(w, h);
        }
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
        const QRect b = balloonRect();
        const QRectF fig(width() - kFigureW, height() - kFigureH, kFigureW, kFigureH);
        if (!b.isEmpty()) {
            const QRectF br(width() - b.width() + 0.5, 0.5, b.width() - 1, b.height() - 1);
            QPainterPath path;
            path.addRoundedRect(br, 10, 10);
            const double tx = fig.center().x();
            QPainterPath tail;
            tail.moveTo(tx - 12, br.bottom() - 1);
            tail.lineTo(tx + 2, br.bottom() + 13);
            tail.lineTo(tx + 4, br.bottom() - 1);
            tail.closeSubpath();
            path = path.united(tail);
            p.setPen(QPen(QColor(60, 60, 60), 1.2));
            p.setBrush(QColor(255, 252, 225));
            p.drawPath(path);
            p.setPen(QColor(20, 20, 20));
            p.drawText(br.adjusted(12, 10, -12, -8), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_balloon);
        }
        Pose pose;
        const double t = (now() - m_shownAt) / 1000.0;
        pose.phase = t;
        pose.blink = std::fmod(t, 4.0) > 3.85;
        if (!m_c->m_animation.isEmpty()) {
            const double d = (now() - m_c->m_started) / 1000.0;
            pose.raise = qBound(0.0, qMin(d * 4.0, (m_c->m_until - now()) / 250.0), 1.0);
        }
        pose.mouthOpen = !m_balloon.isEmpty() && (int(t * 7) % 2 == 0);
        drawFigure(p, fig.adjusted(4, 4, -4, -2), m_c->name().toLower(), pose);
    }

    void mouseDoubleClickEvent(QMouseEvent *) override { emit m_c->m_agent->DblClick(m_c->name()); }
    void showEvent(QShowEvent *) override { m_shownAt = now(); relayout(); }

private:
    Character *m_c;
    QString m_balloon;
    QTimer m_timer;
    qint64 m_shownAt = 0;
};

// ---------------------------------------------------------------------------------------

Agent::Agent(QWidget *host) : QObject(host), m_host(host)
{
    if (host)
        host->installEventFilter(this);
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
