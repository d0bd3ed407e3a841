#include "shell/MenuBarKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

namespace {

void openFirstMenu(QMainWindow &main)
{
    QMenuBar *bar = main.menuBar();
    if (!bar->isEnabled())
        return;
    for (QAction *a : bar->actions())
        if (a->isVisible() && a->isEnabled() && a->menu()) {
            bar->setActiveAction(a);
            return;
        }
}

class MenuBarKeys : public QObject {
public:
    explicit MenuBarKeys(QMainWindow &main) : QObject(&main), m_main(&main) { qApp->installEventFilter(this); }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const auto *ke = static_cast<QKeyEvent *>(e);
            m_altAlone = ke->key() == Qt::Key_Alt && !ke->isAutoRepeat() && (ke->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
            // F10 that nothing in front took comes up to the main window
            if (o == m_main && ke->key() == Qt::Key_F10 && ke->modifiers() == Qt::NoModifier && inFront()) {
                openFirstMenu(*m_main);
                return true;
            }
            return false;
        }
        case QEvent::KeyRelease: {
            const auto *ke = static_cast<QKeyEvent *>(e);
            if (ke->key() != Qt::Key_Alt || ke->isAutoRepeat())
                return false;
            const bool alone = m_altAlone;
            m_altAlone = false;
            // where the style has the menu bar take Alt alone itself, it is left to it
            if (alone && inFront() && !m_main->menuBar()->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, m_main->menuBar()))
                openFirstMenu(*m_main);
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::FocusOut:
            if (o->isWidgetType())
                m_altAlone = false;
            return false;
        default:
            return false;
        }
    }

private:
    // the main window is the one the nurse types in, no menu or dialog over it
    bool inFront() const
    {
        return m_main && QApplication::activeWindow() == m_main && !QApplication::activePopupWidget() &&
               !QApplication::activeModalWidget();
    }
    QPointer<QMainWindow> m_main;
    bool m_altAlone = false;
};

} // namespace

void reachMenuBarByKeys(QMainWindow &main)
{
    new MenuBarKeys(main);
}
