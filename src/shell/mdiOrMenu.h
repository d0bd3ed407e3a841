#pragma once
#include "platform/ui/Forms.h"

#include <QHash>
#include <QMainWindow>
#include <memory>
#include <vector>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QTimer;
class QToolBar;
class QToolButton;
class ChartOrdersAtExit;
class NoticePolls;
class StartUp;
namespace agent { class Agent; }
namespace components { class Component; }

// The main window: loading it is the start-up, closing it the shut-down.
class mdiOrMenu : public QMainWindow {
    Q_OBJECT
public:
    mdiOrMenu();
    ~mdiOrMenu() override;
    // The main window of this run, for the windows that write into it; nullptr before and after.
    static mdiOrMenu *current();

    // The start-up. False when it ended (second copy, failed log-in, missing settings or
    // component): the window has then been closed and the program should end.
    bool Load();
    // What runs each time the main window becomes active.
    void Activate();
    // The toolbar's "Entry" button: shown when new-born entry is allowed and the setting
    // HideNewEntryButton is off. At start-up, on every activation and after a settings save.
    void applyEntryButtonRule();

    // The file a running copy holds locked; a second copy finds it taken.
    static void setSingleCopyLockPath(const QString &path);

    QMdiArea *mdiArea;
    QToolBar *Toolbar1;
    QHash<QString, QAction *> toolbarButtons; // by key: Open, Entry, Report, Exit, Build
    QWidget *Picture2;
    QLabel *lblCS[2];
    QProgressBar *ProgressBar1;
    QLabel *StbEr[8]; // status bar panels 1..8 at 0..7
    agent::Agent *Agent1;
    QTimer *Timer1;
    QTimer *tmrChkDischarge;
    QTimer *tmrChkClaimSlip;
    QTimer *tmrDCRInstructions;
    QTimer *tmrComm;
    QTimer *tmrButton;
    QTimer *tmrServerTime;
    QTimer *tmrDischarge;
    QTimer *tmrClaimSlip;
    QTimer *tmrDCRInsMeds;
    QTimer *tmrNotice;
    NoticePolls *polls; // the tick and click handlers of the timers and notice buttons

    QAction *menuItem(const QString &name) const { return m_items.value(name); }
    // Shows a child window inside the main window, adding it the first time.
    void showChild(QWidget *form);
    // Hosts a modeless report viewer as a child window, in the Window list like the others.
    void showReportChild(QWidget *viewer);
    // Follows the nurse's maximising and restoring of `sub`, so it comes back as she left it.
    void keepFullSize(QMdiSubWindow *sub, Qt::WindowStates was, Qt::WindowStates now);
    // The radiology inquiry of the ward list's patient, one section each, shown modally. No
    // menu, button or timer calls them (ResultsMenuWindows.cpp).
    void XrayInquiry();
    void UltrasoundInquiry();
    void CtScanInquiry();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // "Do you want to exit?"; Yes closes the main window. The toolbar's button and the Exit menu's item.
    void askToExit();
    // Closes the main window once the chart's unsent orders are settled; the toolbar's drop-down.
    void exitNow();
    // Every way out of the program: every window holding unsaved work asks (UnsavedWork),
    // orders still on the chart's grid sent or dropped, typed lines left or kept, as the nurse
    // answers (naming the baby); dropping any asks the exit question too, as `ask` does
    // without them. False: the program stays, all of it on screen.
    bool mayExit(bool ask);
    bool m_exitSettled = false; // the close was asked about already
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, bool visible = true);
    QMenu *addMenu(QMenu *parent, const char *name, const QString &caption);

    QHash<QString, QAction *> m_items;
    QAction *m_progressSlot = nullptr; // the notice buttons stand before the progress bar
    std::unique_ptr<ChartOrdersAtExit> m_chartOrders;
    std::unique_ptr<StartUp> m_startUp; // the start-up and shut-down, with the components they own
};
