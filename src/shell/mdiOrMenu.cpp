#include "shell/mdiOrMenu.h"
#include "shell/MainMenuReports.h"
#include "chart/frmFinal.h"
#include "components/CurrentUser.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/MainWindowHooks.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/ReportState.h"
#include "foundation/reports/frmUserLogs.h"
#include "foundation/users/frmUserRights.h"
#include "platform/agent/Agent.h"
#include "platform/db/DbError.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageBox.h"
#include "shell/ChartOrdersAtExit.h"
#include "shell/StartUp.h"
#include "shell/WorkArea.h"
#include "shell/frmSearch.h"
#include "shell/MenuBarKeys.h"
#include "shell/MenuCommands.h"
#include "shell/NoticePolls.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>

namespace {

mdiOrMenu *g_main = nullptr;
// Marks the work area's children shown full size.
constexpr const char *kFullSize = "nurseryFullSize";
// Marks the work area's children whose size changes are followed.
constexpr const char *kStateWatched = "nurseryStateWatched";
constexpr int kLeastWorkHeight = 640;

} // namespace

void mdiOrMenu::setSingleCopyLockPath(const QString &path)
{
    StartUp::setSingleCopyLockPath(path);
}

mdiOrMenu *mdiOrMenu::current()
{
    return g_main;
}

mdiOrMenu::mdiOrMenu() : m_chartOrders(std::make_unique<ChartOrdersAtExit>())
{
    g_main = this;
    setObjectName(QStringLiteral("mdiOrMenu"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Vureze Tavrel - Nursery Room ") + versionText());
    resize(1200, 800);
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // closing a window gives back the one it was opened from, not the oldest
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // a window that cannot shrink to a small main window scrolls there, its buttons in reach
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    // The work area puts a child back to its normal size when the maximized one before it
    // closes: the full-size ones come back full size whenever they come forward.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *sub) {
        if (sub && sub->property(kFullSize).toBool() && !sub->isMaximized())
            sub->showMaximized();
    });
    // So does a window the nurse maximised herself, until she gives it its normal size again.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (sub && !sub->property(kStateWatched).toBool()) {
            sub->setProperty(kStateWatched, true);
            if (sub->isMaximized()) // come forward full size, as the nurse sees it
                sub->setProperty(kFullSize, true);
            connect(sub, &QMdiSubWindow::windowStateChanged, this, [this, sub](Qt::WindowStates was, Qt::WindowStates now) {
                keepFullSize(sub, was, now);
            });
        }
    });

    buildMenus();
    buildToolbar();
    reachMenuBarByKeys(*this);
    buildStatusBar();

    Agent1 = new agent::Agent(this);
    Agent1->setObjectName(QStringLiteral("Agent1"));

    auto timer = [this](const char *name, int ms) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        return t;
    };
    Timer1 = timer("Timer1", 1000);
    Timer1->setSingleShot(true);
    // The polls themselves come with the notices; start-up only decides which run.
    tmrChkDischarge = timer("tmrChkDischarge", 10000);
    tmrChkClaimSlip = timer("tmrChkClaimSlip", 10000);
    tmrDCRInstructions = timer("tmrDCRInstructions", 10000);
    tmrComm = timer("tmrComm", 5000);
    // the notice buttons blink a few steps a second: a station left open all day stays idle
    tmrButton = timer("tmrButton", 250);
    tmrServerTime = timer("tmrServerTime", 30000);
    tmrDischarge = timer("tmrDischarge", 250);
    tmrClaimSlip = timer("tmrClaimSlip", 250);
    tmrDCRInsMeds = timer("tmrDCRInsMeds", 500);
    tmrNotice = timer("tmrNotice", 60000);
    polls = new NoticePolls(*this, m_progressSlot);
    wireMenuCommands(*this);
    wireMainMenuReports(this);
    watchWorkArea(this);
    m_startUp = std::make_unique<StartUp>(*this);
    reportServices().showChild = [this](QWidget *viewer) { showReportChild(viewer); };
    mainWindowHooks().showNextChargeSlip = [this](const QString &next) { lblCS[1]->setText(next); };
    // beside the chart, at its own size
    mainWindowHooks().showChild = [this](QWidget *form) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget())) {
            form->show();
            sub->show();
            mdiArea->setActiveSubWindow(sub);
        } else {
            showReportChild(form);
        }
    };
    connect(Timer1, &QTimer::timeout, this, [this] { m_startUp->finish(); });
}

mdiOrMenu::~mdiOrMenu()
{
    // the children close after this body: their signals must not reach a window half gone
    for (QMdiSubWindow *sub : mdiArea->subWindowList())
        sub->disconnect(this);
    mdiArea->disconnect(this);
    m_startUp->shutDown();
    reportServices().showChild = nullptr;
    mainWindowHooks().showNextChargeSlip = nullptr;
    mainWindowHooks().showChild = nullptr;
    if (g_main == this)
        g_main = nullptr;
}

QMenu *mdiOrMenu::addMenu(QMenu *parent, const char *name, const QString &caption)
{
    QMenu *m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    m_items.insert(QLatin1String(name), m->menuAction());
    return m;
}

QAction *mdiOrMenu::addItem(QMenu *menu, const char *name, const QString &caption, bool visible)
{
    QAction *a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setVisible(visible);
    m_items.insert(QLatin1String(name), a);
    return a;
}

// The menu bar's letters are ones no working window (the ward list, the chart and its pages,
// the billing windows) underlines, so Alt and a letter never means two things; a caption without
// such a letter is reached with Alt alone or F10 and the arrow keys.
void mdiOrMenu::buildMenus()
{
    QMenu *file = addMenu(nullptr, "mnuFile", QStringLiteral("File"));
    connect(addItem(file, "mnuOpen", QStringLiteral("&Patient List")), &QAction::triggered, this,
            [this] { showChild(&frmSearch::instance()); });
    connect(addItem(file, "mnuUserLog", QStringLiteral("User Logs")), &QAction::triggered, this, [this] {
        frmUserLogs(this).exec();
    });
    connect(addItem(file, "mnuUser", QStringLiteral("User Settings")), &QAction::triggered, this, [this] {
        if (gCurrentUser && gCurrentUser->checkusersettings())
            frmUserRights(this).exec();
        else
            ui::MsgBox(QStringLiteral("Invalid Password."), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Warning"));
    });
    addItem(file, "mnuPackages", QStringLiteral("View Packages"), false);
    addItem(file, "mnuPSettings", QStringLiteral("Program Settings"));

    QMenu *reports = addMenu(nullptr, "mnuReports", QStringLiteral("Reports"));
    addItem(reports, "mnuAudit", QStringLiteral("Audit Report"));
    addItem(reports, "mnuMonthly", QStringLiteral("Monthly Report"));
    addItem(reports, "mnuDiet", QStringLiteral("Diet List"));
    addItem(reports, "mnuCensus", QStringLiteral("Census Report"));
    addItem(reports, "mnuDischarge", QStringLiteral("Discharges for the Day"));
    addItem(reports, "mnuDetailed", QStringLiteral("Income Report (Detailed)"));
    addItem(reports, "mnuSummary", QStringLiteral("Income Report (Summary)"));
    QMenu *detailed = addMenu(reports, "mnuDetailedOSKA", QStringLiteral("Income Report (Detailed)"));
    addItem(detailed, "OSKAIncomeFormatDetailed", QStringLiteral("New Format"));
    addItem(detailed, "mnuOldIncomeFormatDetailed", QStringLiteral("Old Format"));
    QMenu *summary = addMenu(reports, "mnuSummaryOSKA", QStringLiteral("Income Report (Summary)"));
    addItem(summary, "OSKAIncomeSummary", QStringLiteral("New Format"));
    addItem(summary, "mnuOldIncomeSummary", QStringLiteral("Old Format"));
    m_items.value(QStringLiteral("mnuDetailedOSKA"))->setVisible(false);
    m_items.value(QStringLiteral("mnuSummaryOSKA"))->setVisible(false);
    addItem(reports, "mnuPriceList", QStringLiteral("Price List"), false);
    addItem(reports, "mnuLedger", QStringLiteral("Patient's Ledger"))->setEnabled(false);
    addItem(reports, "mnuNewBornRequests", QStringLiteral("New Born Admission Requests"), false);
    addItem(reports, "mnuDrugConsumption", QStringLiteral("Drug Consumption Report"), false);
    addItem(reports, "mnuInventoryMonitoring", QStringLiteral("Inventory Monitoring"), false);
    addItem(reports, "mnuStocksMonitoring", QStringLiteral("Stocks Monitoring"), false);
    addItem(reports, "mnuOccupancyReport", QStringLiteral("Occupancy Report"));
    // hidden and shown by no rule; only the first has a command
    addItem(reports, "mnuChargeSlip", QStringLiteral("Charge Slip Setting"), false);
    addItem(reports, "mnuAdmCenus", QStringLiteral("Admission Census"), false);
    addItem(reports, "mnuCash", QStringLiteral("Cash Basis"), false);
    addItem(reports, "mnuBorder", QStringLiteral("Borders List Report"), false);
    addItem(reports, "mnuBuildFile", QStringLiteral("&Build NURSERY Package"), false);

    QMenu *inquiry = addMenu(nullptr, "mnuInquiry", QStringLiteral("In&quiry"));
    m_items.value(QStringLiteral("mnuInquiry"))->setEnabled(false);
    addItem(inquiry, "mnuNewBorn", QStringLiteral("Add New Born"), false);
    addItem(inquiry, "mnuApgar", QStringLiteral("Apgar Score"), false);
    addItem(inquiry, "mnuCF4", QStringLiteral("CF4 (Philhealth)"), false);
    addItem(inquiry, "mnuNewBornClassification", QStringLiteral("Classification of Newborns"), false);
    addItem(inquiry, "mnuFluidIO", QStringLiteral("Fluid Input and Ouptut"));
    addItem(inquiry, "mnuLabChemistry", QStringLiteral("Laboratory Chemistry Result"), false);
    addItem(inquiry, "mnuLabHematology", QStringLiteral("Laboratory Hematology Result"), false);
    addItem(inquiry, "mnuLabImmunoSerology", QStringLiteral("Laboratory Immuno/Serology Result"), false);
    addItem(inquiry, "mnuLabMicrobiology", QStringLiteral("Laboratory Microbiology Result"), false);
    addItem(inquiry, "mnuLabMicroscopic", QStringLiteral("Laboratory Microscopic Result"), false);
    addItem(inquiry, "mnuNewBornDiscInstructions", QStringLiteral("Newborn Discharge Instructions"), false);
    addItem(inquiry, "mnuMaturity", QStringLiteral("Newborn Maturity Rating"), false);
    addItem(inquiry, "mnuScreening", QStringLiteral("Newborn Screening Test Agreement Form"), false);
    addItem(inquiry, "mnuDischargeNoticeStatus", QStringLiteral("Patient Discharge Notice Status"));
    addItem(inquiry, "mnuInfo", QStringLiteral("Personal Info"))->setEnabled(false);
    addItem(inquiry, "mnuCrib", QStringLiteral("Print Crib Tag"));
    addItem(inquiry, "mnuPrintDSheet", QStringLiteral("Print Data Sheet"));
    addItem(inquiry, "mnuPrintWristBand", QStringLiteral("Print Wristband"));
    addItem(inquiry, "mnuReprintLab", QStringLiteral("Reprint Laboratory Request Forms"), false);
    addItem(inquiry, "mnuRS", QStringLiteral("Request Status"))->setEnabled(false);

    addItem(nullptr, "mnuRecvbles", QStringLiteral("Receivable Update"));
    QMenu *maintained = addMenu(nullptr, "mnuMaintained", QStringLiteral("Maintained Room"));
    m_items.value(QStringLiteral("mnuMaintained"))->setEnabled(false);
    addItem(maintained, "mnuChange", QStringLiteral("Change Maintained Room"));
    addItem(maintained, "mnuCancel", QStringLiteral("Cancel Maintained Room"));

    QMenu *window = addMenu(nullptr, "mnuWindow", QStringLiteral("Window"));
    addItem(window, "mnuWindowBar0", QString());
    connect(window, &QMenu::aboutToShow, this, [this, window] {
        // the open child windows, after the one fixed item
        const auto actions = window->actions();
        for (int i = 1; i < actions.size(); ++i)
            window->removeAction(actions[i]), actions[i]->deleteLater();
        int n = 0;
        for (QMdiSubWindow *w : mdiArea->subWindowList()) {
            QAction *a = window->addAction(QStringLiteral("&%1 %2").arg(++n).arg(w->windowTitle()));
            a->setCheckable(true);
            a->setChecked(w == mdiArea->activeSubWindow());
            connect(a, &QAction::triggered, mdiArea, [this, w] { mdiArea->setActiveSubWindow(w); });
        }
    });

    QMenu *exitMenu = addMenu(nullptr, "mnuExit", QStringLiteral("Exit"));
    connect(addItem(exitMenu, "mnuExitApps", QStringLiteral("Exit Application")), &QAction::triggered, this, &mdiOrMenu::askToExit);
    addItem(nullptr, "mnuListDischargeNotice", QStringLiteral("List Disc&harge Notices"));
    addItem(nullptr, "mnuDischargeDesk", QStringLiteral("Discharge Des&k"));
    addItem(nullptr, "mnuLogbook", QStringLiteral("Nursery LogBook"), false);
}

void mdiOrMenu::showChild(QWidget *form)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    if (!sub) {
        const QSize size = form->size();
        // as tall as the work area of the smallest ward screen (1280 x 720) at least: a
        // smaller main window scrolls the window rather than squeeze its lists to nothing
        form->setMinimumHeight(std::max(form->minimumHeight(), kLeastWorkHeight));
        sub = mdiArea->addSubWindow(form);
        sub->resize(size + QSize(8, 30));
        ui::closeOnEscape(*sub);
    }
    form->show();
    sub->setProperty(kFullSize, true);
    sub->showMaximized(); // the list and the chart are the ward's working windows: full size
    mdiArea->setActiveSubWindow(sub);
    form->setFocus();
}

void mdiOrMenu::keepFullSize(QMdiSubWindow *sub, Qt::WindowStates was, Qt::WindowStates now)
{
    if (now & Qt::WindowMaximized) {
        sub->setProperty(kFullSize, true);
        return;
    }
    if (!(was & Qt::WindowMaximized))
        return;
    // The work area gives the others their normal size when another comes forward; only the
    // nurse's own restore, the window staying in front, is hers to keep.
    QTimer::singleShot(0, sub, [this, sub] {
        if (mdiArea->activeSubWindow() == sub && !sub->isMaximized())
            sub->setProperty(kFullSize, false);
    });
}

void mdiOrMenu::showReportChild(QWidget *viewer)
{
    const QSize size = viewer->size();
    QMdiSubWindow *sub = mdiArea->addSubWindow(viewer);
    ui::closeOnEscape(*sub);
    // within the work area's view, so no scroll bar comes for a frame's width
    sub->resize(size.boundedTo(mdiArea->viewport()->size()));
    // the frame goes with its viewer, also when a failed opening deletes it
    connect(viewer, &QObject::destroyed, sub, &QObject::deleteLater);
    viewer->show();
    sub->show();
    mdiArea->setActiveSubWindow(sub);
}

void mdiOrMenu::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar1->setEnabled(false); // the one-shot start-up timer enables it
    auto button = [this](const char *key, const QString &caption, const QString &tip, QStyle::StandardPixmap icon) {
        QAction *a = Toolbar1->addAction(style()->standardIcon(icon), caption);
        a->setObjectName(QStringLiteral("Toolbar1_") + QLatin1String(key));
        a->setToolTip(tip);
        toolbarButtons.insert(QLatin1String(key), a);
        return a;
    };
    connect(button("Open", QStringLiteral("Patient List        "), QStringLiteral("Patient List"), QStyle::SP_FileDialogDetailedView),
            &QAction::triggered, m_items.value(QStringLiteral("mnuOpen")), &QAction::trigger);
    button("Entry", QStringLiteral("New Born Entry"), QStringLiteral("New Born Entry"), QStyle::SP_FileDialogNewFolder);
    QAction *report = button("Report", QStringLiteral("View Reports"), QStringLiteral("Reports"), QStyle::SP_FileDialogContentsView);
    auto *reportMenu = new QMenu(this);
    for (const auto &[key, text, item] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"Audit", "Audit Report", "mnuAudit"}, {"Month", "Monthly Report", "mnuMonthly"},
             {"Diet", "Diet List", "mnuDiet"}, {"Census", "Census Report", "mnuCensus"},
             {"Discharge", "Discharges For the Day", "mnuDischarge"}}) {
        QAction *a = reportMenu->addAction(QLatin1String(text));
        a->setObjectName(QLatin1String(item)); // the report commands wire it by its item's name
        a->setData(QLatin1String(key));
    }
    report->setMenu(reportMenu);
    QAction *exitButton = button("Exit", QStringLiteral("Exit Application      "), QStringLiteral("Exit Application"), QStyle::SP_DialogCloseButton);
    auto *exitMenu = new QMenu(this);
    QAction *exitItem = exitMenu->addAction(QStringLiteral("Exit Application"));
    exitItem->setObjectName(QStringLiteral("mnuExitApps"));
    exitItem->setData(QStringLiteral("Exit"));
    // the button's own drop-down closes at once: picking it there is the answer
    connect(exitItem, &QAction::triggered, this, &mdiOrMenu::exitNow);
    exitButton->setMenu(exitMenu);
    connect(exitButton, &QAction::triggered, this, &mdiOrMenu::askToExit);
    button("Build", QStringLiteral("Build Nursery Packages"), QStringLiteral("Build Nursery Package"), QStyle::SP_DirIcon);
    for (const char *key : {"Report", "Exit"})
        if (auto *tb = qobject_cast<QToolButton *>(Toolbar1->widgetForAction(toolbarButtons.value(QLatin1String(key)))))
            tb->setPopupMode(QToolButton::MenuButtonPopup);

    auto *spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(spacer);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMaximumWidth(160);
    ProgressBar1->setVisible(false);
    m_progressSlot = Toolbar1->addWidget(ProgressBar1);
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto *box = new QHBoxLayout(Picture2);
    box->setContentsMargins(8, 0, 8, 0);
    for (int i = 0; i < 2; ++i) {
        lblCS[i] = new QLabel(Picture2);
        lblCS[i]->setObjectName(QStringLiteral("lblCS_%1").arg(i));
        box->addWidget(lblCS[i]);
    }
    lblCS[0]->setText(QStringLiteral("Next Charge Slip #"));
    lblCS[1]->setStyleSheet(QStringLiteral("font-weight: bold; color: #a00000"));
    Toolbar1->addWidget(Picture2);
}

void mdiOrMenu::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StbEr"));
    const int stretch[8] = {0, 0, 2, 0, 0, 0, 0, 3};
    for (int i = 0; i < 8; ++i) {
        StbEr[i] = new QLabel(this);
        StbEr[i]->setObjectName(QStringLiteral("StbEr_%1").arg(i + 1));
        StbEr[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StbEr[i]->setContentsMargins(4, 0, 4, 0);
        statusBar()->addWidget(StbEr[i], stretch[i]);
    }
    StbEr[0]->setText(QStringLiteral("USER'S INITIAL "));
    // The lock keys' state is not readable through the toolkit: the panels only name them.
    StbEr[3]->setText(QStringLiteral("CAPS"));
    StbEr[4]->setText(QStringLiteral("NUM"));
    StbEr[3]->setEnabled(false);
    StbEr[4]->setEnabled(false);
    StbEr[7]->setText(QStringLiteral("Server Name"));
}

bool mdiOrMenu::Load()
{
    return m_startUp->run();
}

void mdiOrMenu::Activate()
{
    if (!gLoggedIn)
        return;
    try {
        ShowNextChargeSlipNo();
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        return;
    }
    applyEntryButtonRule();
}

void mdiOrMenu::applyEntryButtonRule()
{
    toolbarButtons.value(QStringLiteral("Entry"))->setVisible(gIsAllowNewBornEntry && !gParameters().HideNewEntryButton());
}

bool mdiOrMenu::mayExit(bool ask)
{
    // the chart's orders first (listed when the main window was made), then every window in
    // the order it opened
    switch (settleUnsavedWorkAtExit()) {
    case UnsavedWork::AtExit::Kept:
        return false;
    case UnsavedWork::AtExit::Dropped:
        ask = true;
        break;
    case UnsavedWork::AtExit::Nothing:
        break;
    }
    // No by default: an Enter meant for another window never ends the shift
    return !ask
        || ui::MsgBox(QStringLiteral("Do you want to exit?"), ui::Buttons::YesNo, ui::Icon::Critical, QStringLiteral("Message"), 2)
        == ui::Answer::Yes;
}

void mdiOrMenu::askToExit()
{
    if (!mayExit(true))
        return;
    m_exitSettled = true;
    close();
}

void mdiOrMenu::exitNow()
{
    if (!mayExit(false))
        return;
    m_exitSettled = true;
    close();
}

// Shown maximized; where nothing maximizes it (no window manager: the state says maximized,
// the size is still the normal one) it takes the available screen, frame and status bar and
// all; shown normal, it is brought within the screen.
void mdiOrMenu::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    const QScreen *screen = this->screen();
    if (e->spontaneous() || !screen)
        return;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect area = screen->availableGeometry().marginsRemoved(frame);
    if (isMaximized()) {
        // the window manager maximizes it a moment later; without one it is done here
        if (geometry() != area)
            setGeometry(area);
        return;
    }
    if (area.contains(geometry()))
        return;
    const QSize size = this->size().boundedTo(area.size());
    setGeometry(QRect(QPoint(std::max(area.left(), std::min(geometry().left(), area.right() + 1 - size.width())),
                             std::max(area.top(), std::min(geometry().top(), area.bottom() + 1 - size.height()))),
                      size));
}

void mdiOrMenu::closeEvent(QCloseEvent *e)
{
    // the title bar's close comes here unasked
    if (!m_exitSettled && !mayExit(false)) {
        e->ignore();
        return;
    }
    m_exitSettled = true;
    m_startUp->shutDown();
    e->accept();
}
