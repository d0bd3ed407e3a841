#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <memory>

class QWidget;

namespace agent {

class Character;
class CharacterWidget;

// The assistant characters of a window. Each appears as a small animated figure at the
// lower right of the host window, over its content; it never takes the focus and never
// blocks the nurse. Show, Hide, Play and Speak are queued and run one after the other;
// Stop drops what is queued. A double-click on a figure reports its character's name.
// While the host's window is behind another the figures stand still: no frame is drawn
// and nothing is placed until the window comes to the front again.
class Agent : public QObject {
    Q_OBJECT
public:
    explicit Agent(QWidget *host);
    ~Agent() override;

    // "merlin" or "genie" (any letter case); std::runtime_error for a character we do not
    // have. Loading a loaded character gives the same one.
    Character &load(const QString &name);
    Character *character(const QString &name) const; // nullptr when not loaded
    void unload(const QString &name);
    QStringList loaded() const;

    // Multiplies every duration (tests run quicker; 1 is the normal pace).
    void setPace(double factor) { m_pace = factor; }
    double pace() const { return m_pace; }
    QWidget *host() const { return m_host; }

    static QStringList available();

    // Stops following the host: no more layout on a focus change, a resize or a figure's own
    // watch. Called before the program unloads its windows, so that a focus change fired from
    // a window half-way through its deletion never sends the figures walking its controls.
    // Show, Play and Speak still run, but the figures are not placed again.
    void stopFollowing();
    // Places the shown figures for the window as it is now, at once rather than on their
    // next watch; does nothing once the host is no longer followed.
    void placeNow() { layoutFigures(); }

signals:
    void DblClick(const QString &characterName); // the name in lower case: "genie"

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    friend class Character;
    friend class CharacterWidget;
    void layoutFigures();
    void scheduleLayout();
    QPointer<QWidget> m_host;
    QMetaObject::Connection m_focusWatch;
    bool m_following = true;
    bool m_layoutPending = false;
    bool m_behind = false; // the host's window lost the activation to another

    QHash<QString, Character *> m_chars; // lower-cased name
    QStringList m_order;
    double m_pace = 1.0;
};

class Character : public QObject {
    Q_OBJECT
public:
    QString name() const { return m_name; }

    void Show();
    void Hide();
    void Play(const QString &animation); // "announce"; other names wave
    void Speak(const QString &text);
    void Stop();                         // drops the queued actions and the one running
    void setLanguageID(int id) { m_languageId = id; }
    int LanguageID() const { return m_languageId; }

    bool Visible() const;
    QString balloonText() const;       // the sentence now shown, "" when none
    QString currentAnimation() const;  // the animation now played, "" when none
    int pending() const { return int(m_queue.size()); }
    QWidget *widget() const;

signals:
    void speechStarted(const QString &text);
    void idle(); // the queue ran out

private:
    friend class Agent;
    friend class CharacterWidget;
    enum class Kind { Show, Hide, Play, Speak };
    struct Action {
        Kind kind;
        QString text;
    };
    Character(Agent *agent, QString name);
    ~Character() override;
    void enqueue(Action a);
    void next();
    void tick();

    Agent *m_agent;
    QString m_name;
    int m_languageId = 1033;
    std::deque<Action> m_queue;
    bool m_busy = false;
    QString m_speech;
    QString m_animation;
    qint64 m_until = 0;      // ms on the clock when the running action ends
    qint64 m_started = 0;
    QPointer<CharacterWidget> m_widget; // a child of the host: gone with it, before the character
};

} // namespace agent
