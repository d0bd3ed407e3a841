#pragma once
#include <QString>
#include <memory>
#include <vector>

class SingleCopy;
class mdiOrMenu;
namespace components { class Component; }

// The program's version as the caption and the station log show it: "major.minor.patch".
QString versionText();

// The start-up and shut-down of the main window: the single-copy lock, the log-in, the
// settings, the hospital components and the timers that depend on them. It owns the
// components from start-up to shut-down.
class StartUp {
public:
    explicit StartUp(mdiOrMenu &main);
    ~StartUp();

    // The file a running copy holds locked; a second copy finds it taken.
    static void setSingleCopyLockPath(const QString &path);

    // The start-up. False when it ended (second copy, failed log-in, missing settings or
    // component): the refusal has been shown and the main window closed.
    bool run();
    // What the one-shot timer does once the main window stands: the polls, the splash, the
    // patient list, the toolbar.
    void finish();
    // Ends the components (the user component last) and releases the lock. Runs once;
    // later calls do nothing.
    void shutDown();

private:
    void refuse(const QString &text);
    void applyVisibility();
    bool createComponents();
    bool connectComponents();

    mdiOrMenu &m_main;
    std::vector<std::unique_ptr<components::Component>> m_components;
    std::unique_ptr<SingleCopy> m_lock;
    bool m_shutDown = false;
};
