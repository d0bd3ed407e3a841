#pragma once
#include <QObject>
#include <QSet>

class QTimer;
class QWidget;

// Timers that draw something for the nurse to see (a blinking button): each runs while it is
// wanted and its window is in front. Behind another window, or minimised, nobody looks at
// it, and the station stays idle; back in front, the wanted ones run again.
class FrontTimers : public QObject {
public:
    FrontTimers(QWidget &window, QObject *parent);
    // Wants `timer` running (`on`) or not; it runs now only while the window is in front.
    void want(QTimer *timer, bool on);
    bool wanted(QTimer *timer) const { return m_wanted.contains(timer); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void follow(QTimer *timer);
    QWidget &m_window;
    QSet<QTimer *> m_wanted;
    bool m_behind = false; // the window lost the activation to another
};
