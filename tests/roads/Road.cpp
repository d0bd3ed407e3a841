/*
 * Runs the whole nursery program inside the test process and works it as a nurse would. The
 * constructor builds a demo database, lets the test seed it, points the program at it and at
 * temporary folders through environment variables, answers the log-in and waits for the ward list.
 * The other members reach controls only when they are visible and enabled, clicking and typing
 * with QTest; when a step cannot be taken they fail the test with qFail and return false or null
 * so the caller can stop. A MessageScript and a strict ModalScript answer boxes and windows, and
 * verifyClean checks both along with the diagnostic log and leftover windows.
 */
#include "roads/Road.h"
#include "components/Encryption.h"
#include "server/procedures/users/UserProcedures.h"
#include "app/ProgramWindows.h"
#include "chart/frmFinal.h"
#include "components/CurrentUser.h"
#include "foundation/Globals.h"
#include "foundation/reset/ResetGlobals.h"
#include "foundation/UnsavedWork.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/agent/Agent.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TickList.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <memory>
#include <utility>

namespace roads {

namespace {

// Brings `w` and its windows forward, as the nurse's eye and hand would find them.
bool reachable(QWidget *w)
{
    // A null, hidden or disabled widget is refused; isVisible is also false while any ancestor is
    // hidden.
    return w && w->isVisible() && w->isEnabled();
}

// The menu items from `actions` down to `item`, each opening the next; empty when `item` is
// not under them. (The menu bar's overflow menu also holds its items: it is never the way.)
QList<QAction *> wayTo(const QList<QAction *> &actions, QAction *item)
{
    // Depth-first: a direct match yields a one-item list. A match inside a submenu gets its opener
    // put in front, so the result runs from the bar's item down to the target.
    for (QAction *a : actions) {
        if (a == item)
            return {a};
        if (QMenu *m = a->menu()) {
            QList<QAction *> below = wayTo(m->actions(), item);
            if (!below.isEmpty()) {
                below.prepend(a);
                return below;
            }
        }
    }
    return {};
}

QString bareClass(const QObject *o)
{
    // className includes namespaces, so components::frmLogIn becomes frmLogIn and window lists
    // compare plain class names.
    return QString::fromLatin1(o->metaObject()->className()).section(QStringLiteral("::"), -1);
}

} // namespace

Road::Road(const QString &user, const QString &password, const std::function<void(db::Connection &)> &hospital)
{
    // Globals are cleared before anything loads, so values left by an earlier road cannot reach
    // this one.
    resetGlobals();
    m_db = std::make_unique<testsupport::TestDatabase>(testsupport::TestDatabase::Contents::Demo);
    // The test's seeding runs before the program connects, so the program's first queries already
    // see it.
    if (hospital)
        hospital(m_db->conn());
    // The program reads these variables; stationWithNurse reads NURSERY_DB again to open further
    // connections.
    qputenv("NURSERY_DB", m_db->programConnectionString().toUtf8());
    qputenv("NURSERY_DIAGNOSTIC_LOG", QDir(m_files.path()).filePath(QStringLiteral("diagnostic.log")).toUtf8());
    qputenv("NURSERY_PRINT_DIR", m_prints.path().toUtf8());
    // The single-copy lock sits in the road's own folder, at the same path lockPath returns.
    mdiOrMenu::setSingleCopyLockPath(QDir(m_files.path()).filePath(QStringLiteral("station.lock")));
    installProgram();

    m_boxes = std::make_unique<testsupport::MessageScript>();
    // The log-in has a script of its own: one installed while the start-up's splash runs its
    // modal loop keeps that loop from ending.
    m_modals = std::make_unique<testsupport::ModalScript>();
    // Types the code and the password into their boxes, then presses Return in the password box.
    m_modals->expect("components::frmLogIn", [user, password](QDialog &d) {
        auto *code = d.findChild<QLineEdit *>(QStringLiteral("txtUserCode"));
        auto *pass = d.findChild<QLineEdit *>(QStringLiteral("txtPassword"));
        QVERIFY(code && pass);
        code->setFocus();
        QTest::keyClicks(code, user);
        pass->setFocus();
        QTest::keyClicks(pass, password);
        QTest::keyClick(pass, Qt::Key_Return);
    });

    m_main = std::make_unique<mdiOrMenu>();
    m_main->Agent1->setPace(0.01);
    const bool loaded = m_main->Load();
    // The log-in script is dropped once Load returns, whatever the result, so it cannot answer
    // later windows.
    m_modals.reset();
    // On failure m_started stays false, which callers see through started().
    if (!loaded) {
        QTest::qFail("the program did not start", __FILE__, __LINE__);
        return;
    }
    m_main->showMaximized();
    // A second later the start-up's timer opens the ward list and frees the toolbar.
    if (!QTest::qWaitFor([this] { return m_main->Toolbar1->isEnabled() && frmSearch::isLoaded() && frmSearch::instance().isVisible(); },
                         60000)) {
        QTest::qFail("the ward list never opened after the log-in", __FILE__, __LINE__);
        return;
    }
    // A fresh strict script replaces the log-in one for the test's own windows.
    m_modals = std::make_unique<testsupport::ModalScript>();
    m_modals->setStrict(true);
    m_started = true;
}

Road::~Road()
{
    // what a road left on the chart's orders grid or typed in a window goes with it, unasked
    if (frmFinal::isLoaded())
        frmFinal::instance().closeToPatientList();
    // The list is copied before the loop because deleting a window may change what
    // windowsWithUnsavedWork holds.
    for (UnsavedWork *held : std::vector<UnsavedWork *>(windowsWithUnsavedWork()))
        delete dynamic_cast<QWidget *>(held);
    if (m_main)
        m_main->close();
    m_main.reset();
    // The program's windows go first; the scripts, the database and the globals go after them, and
    // the environment variable last.
    ui::unloadAll();
    m_modals.reset();
    m_boxes.reset();
    m_db.reset();
    resetGlobals();
    qunsetenv("NURSERY_DB");
}

std::unique_ptr<db::Connection> Road::anotherStation() const
{
    return m_db->openAnother();
}

std::unique_ptr<db::Connection> Road::stationWithNurse(const QString &host, const QString &user, const QString &password)
{
    auto station = db::Connection::open(qEnvironmentVariable("NURSERY_DB"), host);
    // The password is scrambled with kScrambleKey before the session starts. On failure the test
    // is failed, but the connection is still returned.
    if (!server::startNurseSession(*station, user, ScrambleText(QStringLiteral("E"), kScrambleKey, password)))
        QTest::qFail(qPrintable(QStringLiteral("%1 was not signed in at %2").arg(user, host)), __FILE__, __LINE__);
    return station;
}

std::unique_ptr<db::Connection> Road::grantedStation() const
{
    // The connection is opened under the workstation name WS-GRANTED.
    return m_db->openAsWorkstation(QStringLiteral("WS-GRANTED"));
}

mdiOrMenu &Road::main() const
{
    return *m_main;
}

db::Connection &Road::conn() const
{
    // This is the program's own connection through the current user, not m_db's, so it exists only
    // after the log-in.
    return gCurrentUser->sqlconnection();
}

bool Road::menu(const char *name)
{
    // menuItem finds the item by name; wayTo then gives each item to open on the way down from the
    // bar.
    QAction *a = m_main->menuItem(QLatin1String(name));
    if (!a) {
        QTest::qFail(qPrintable(QStringLiteral("no menu item %1").arg(QLatin1String(name))), __FILE__, __LINE__);
        return false;
    }
    QMenuBar *bar = m_main->menuBar();
    const QList<QAction *> way = wayTo(bar->actions(), a);
    QWidget *in = bar;
    for (QAction *step : way) {
        auto *menu = qobject_cast<QMenu *>(in);
        // The first step is laid out on the bar, later ones in the menu the previous step opened;
        // an empty rectangle means the item is not laid out.
        const QRect place = menu ? menu->actionGeometry(step) : bar->actionGeometry(step);
        if (!step->isVisible() || !step->isEnabled() || place.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("menu item %1 cannot be reached: %2 is hidden or shut")
                                        .arg(QLatin1String(name), step->text().remove(u'&'))),
                         __FILE__, __LINE__);
            // Any menu already opened is closed, so a failed road does not leave a popup grabbing
            // input.
            if (menu)
                menu->close();
            return false;
        }
        QTest::mouseClick(in, Qt::LeftButton, {}, place.center());
        // A step with a submenu is followed only once that submenu shows, and the next step is
        // looked up inside it.
        if (QMenu *next = step->menu()) {
            if (!QTest::qWaitFor([next] { return next->isVisible(); }, 30000)) {
                QTest::qFail(qPrintable(QStringLiteral("the menu %1 did not open").arg(step->text().remove(u'&'))), __FILE__, __LINE__);
                return false;
            }
            in = next;
        }
    }
    return true;
}

bool Road::choose(QMenu &menu, QAction *item)
{
    // Clicks the item's centre in an already open menu; anything unclickable fails the test and
    // closes the menu.
    const QRect place = menu.actionGeometry(item);
    if (!menu.isVisible() || !item->isVisible() || !item->isEnabled() || place.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("%1 cannot be chosen in its menu").arg(item->text().remove(u'&'))), __FILE__, __LINE__);
        menu.close();
        return false;
    }
    QTest::mouseClick(&menu, Qt::LeftButton, {}, place.center());
    return true;
}

bool Road::toolbar(const QString &key)
{
    // Toolbar actions are looked up by key in toolbarButtons and mapped to the widget that shows
    // them.
    QAction *a = m_main->toolbarButtons.value(key);
    QWidget *button = a ? m_main->Toolbar1->widgetForAction(a) : nullptr;
    if (!reachable(button)) {
        QTest::qFail(qPrintable(QStringLiteral("toolbar button %1 cannot be clicked").arg(key)), __FILE__, __LINE__);
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool Road::toolbarMenu(const QString &key, QAction *item)
{
    QAction *a = m_main->toolbarButtons.value(key);
    auto *button = qobject_cast<QToolButton *>(a ? m_main->Toolbar1->widgetForAction(a) : nullptr);
    if (!reachable(button) || !a->menu()) {
        QTest::qFail(qPrintable(QStringLiteral("toolbar button %1 has no drop-down to open").arg(key)), __FILE__, __LINE__);
        return false;
    }
    // the drop-down runs its own loop: the item is chosen inside it
    auto chosen = std::make_shared<bool>(false);
    // A zero-delay timer waits in the event queue until the drop-down's loop, started by the click
    // below, runs it with the menu showing.
    QTimer::singleShot(0, button, [chosen, menu = QPointer<QMenu>(a->menu()), item] {
        if (menu && menu->isVisible())
            *chosen = choose(*menu, item);
    });
    // the arrow at the button's right end
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
    // If the menu never showed, the timer's lambda chose nothing and the flag stays false.
    if (!*chosen)
        QTest::qFail(qPrintable(QStringLiteral("the drop-down of toolbar button %1 did not open").arg(key)), __FILE__, __LINE__);
    return *chosen;
}

bool Road::notice(QToolButton &button)
{
    // The toolbar lays its shown action out at a later turn: in its row, or beyond its width
    // behind its extension button.
    auto *more = m_main->Toolbar1->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    const auto laidOut = [&] { return button.isVisible() || (more && more->isVisible()); };
    if (!QTest::qWaitFor(laidOut, 30000)) {
        QTest::qFail("the toolbar hides the button without an extension button", __FILE__, __LINE__);
        return false;
    }
    // A button pushed beyond the toolbar's width becomes visible only once the extension button is
    // clicked.
    if (!button.isVisible()) {
        QTest::mouseClick(more, Qt::LeftButton);
        if (!QTest::qWaitFor([&button] { return button.isVisible(); }, 30000)) {
            QTest::qFail(qPrintable(button.objectName() + QStringLiteral(" is not in the toolbar's extension")), __FILE__, __LINE__);
            return false;
        }
    }
    QTest::mouseClick(&button, Qt::LeftButton);
    return true;
}

bool Road::click(QWidget &within, const QString &name)
{
    // Searches every descendant of `within` by object name.
    auto *b = within.findChild<QAbstractButton *>(name);
    if (!reachable(b)) {
        QTest::qFail(qPrintable(QStringLiteral("button %1 cannot be clicked").arg(name)), __FILE__, __LINE__);
        return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

namespace {

// The window system's part, which the offscreen platform leaves out: when a dialog closes,
// the window under it (the modal one still open, else the main window) is active again, its
// focus where the program left it.
void activateWhatIsLeft()
{
    // Nothing is done while some window is still active.
    if (QApplication::activeWindow())
        return;
    QWidget *under = QApplication::activeModalWidget();
    if (!under)
        under = mdiOrMenu::current();
    if (!under || !under->isVisible())
        return;
    under->activateWindow();
    (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 60000);
}

QWidget *focusOrFail()
{
    // Reactivates the window left below before reading the focus.
    activateWhatIsLeft();
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        QTest::qFail("no widget holds the focus", __FILE__, __LINE__);
    return focus;
}

} // namespace

QWidget *Road::focused()
{
    // Returns null after failing the test when no widget has the focus.
    return focusOrFail();
}

bool Road::keys(const QString &text)
{
    // Keys go to whatever widget holds the focus, as typing would.
    QWidget *focus = focusOrFail();
    if (!focus)
        return false;
    QTest::keyClicks(focus, text);
    return true;
}

bool Road::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = focusOrFail();
    if (!focus)
        return false;
    QTest::keyClick(focus, key, modifiers);
    return true;
}

bool Road::tabTo(const QString &name)
{
    // At most 120 Tab presses, so a focus chain that never reaches `name` ends in a failure
    // instead of a loop without end.
    for (int i = 0; i < 120; ++i) {
        QWidget *focus = focusOrFail();
        if (!focus)
            return false;
        if (focus->objectName() == name)
            return true;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QTest::qFail(qPrintable(QStringLiteral("Tab never reaches %1").arg(name)), __FILE__, __LINE__);
    return false;
}

bool Road::arrowTo(ui::FlexGrid &grid, int row)
{
    // The direction is chosen again before each press. For example, from row 5 to row 2 it takes
    // three Up presses; at most 200 presses are made.
    for (int i = 0; i < 200 && grid.Row() != row; ++i)
        if (!key(grid.Row() < row ? Qt::Key_Down : Qt::Key_Up))
            return false;
    if (grid.Row() == row)
        return true;
    QTest::qFail(qPrintable(QStringLiteral("the arrows never reach row %1").arg(row)), __FILE__, __LINE__);
    return false;
}

bool Road::type(QWidget &within, const QString &name, const QString &text)
{
    // The widget gets the focus first, so the keys land in it.
    auto *w = within.findChild<QWidget *>(name);
    if (!reachable(w)) {
        QTest::qFail(qPrintable(QStringLiteral("%1 cannot take typing").arg(name)), __FILE__, __LINE__);
        return false;
    }
    w->setFocus();
    QTest::keyClicks(w, text);
    return true;
}

void Road::clickInto(QWidget &box)
{
    // A scroll area takes mouse clicks on its viewport, not on its frame.
    auto *area = qobject_cast<QAbstractScrollArea *>(&box);
    QWidget *target = area ? area->viewport() : &box;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    // A click that opened a combo's popup is undone with Escape, leaving only the focus behind.
    if (auto *combo = qobject_cast<QComboBox *>(&box); combo && combo->view()->isVisible())
        QTest::keyClick(combo->view(), Qt::Key_Escape);
    // End puts the caret after the existing text, so what is typed next is appended.
    if (qobject_cast<QLineEdit *>(&box))
        QTest::keyClick(&box, Qt::Key_End);
}

static QPoint cellCentre(ui::FlexGrid &grid, int row, int col)
{
    // The grid's fixed row and column are the view's headers.
    QTableView *v = grid.view();
    // Grid rows and columns count from 1 because the fixed row and column are the view's headers;
    // row 1, column 1 is model index (0, 0).
    const QModelIndex i = v->model()->index(row - 1, col - 1);
    // Scrolling first keeps the cell inside the viewport, so its visual rectangle can be clicked.
    v->scrollTo(i);
    return v->visualRect(i).center();
}

void Road::clickCell(ui::FlexGrid &grid, int row, int col)
{
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
}

void Road::doubleClick(ui::FlexGrid &grid, int row, int col)
{
    const QPoint p = cellCentre(grid, row, col);
    // A single click comes before the double click, as a real mouse gives, so the cell is current
    // first.
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, p);
}

int Road::findRow(const ui::FlexGrid &grid, const QString &text)
{
    // Row 0 is skipped, but every column is searched, column 0 included. The first row holding an
    // exact match is returned, or -1 when none does.
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            if (grid.TextMatrix(r, c) == text)
                return r;
    return -1;
}

bool Road::showWard(bool all)
{
    // The ward list is opened from the toolbar only when it is not already showing.
    if (!frmSearch::isLoaded() || !frmSearch::instance().isVisible()) {
        if (!toolbar(QStringLiteral("Open")))
            return false;
    }
    // Option 0 is the ward's patients and option 1 all patients; the return value is whether the
    // wanted option ended up checked.
    QRadioButton *option = frmSearch::instance().optSearchType[all ? 1 : 0];
    if (!option->isChecked())
        tick(*option);
    return option->isChecked();
}

frmFinal *Road::openChart(const QString &idNum, bool allPatients)
{
    if (!showWard(allPatients)) {
        QTest::qFail("the ward list could not be shown", __FILE__, __LINE__);
        return nullptr;
    }
    ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
    const int row = findRow(grid, idNum);
    if (row < 0) {
        QTest::qFail(qPrintable(QStringLiteral("admission %1 is not in the ward list").arg(idNum)), __FILE__, __LINE__);
        return nullptr;
    }
    // Double-clicking the admission's first column opens its chart.
    doubleClick(grid, row, 1);
    return chartLoaded(idNum);
}

bool Road::focusInside(const QWidget &w)
{
    activateWhatIsLeft();
    // Passes when the focus is on `w` or on any widget inside it.
    if (QTest::qWaitFor([&] { return QApplication::focusWidget() == &w || w.isAncestorOf(QApplication::focusWidget()); }, 60000))
        return true;
    QTest::qFail(qPrintable(QStringLiteral("the focus is not in %1").arg(w.objectName())), __FILE__, __LINE__);
    return false;
}

frmFinal *Road::openChartByKeys(const QString &idNum)
{
    ui::FlexGrid &grid = *frmSearch::instance().MSHFlexList;
    // The ward grid must hold the focus already, since the rest of the way is done by keys.
    if (!focusInside(grid))
        return nullptr;
    const int row = findRow(grid, idNum);
    if (row < 0) {
        QTest::qFail(qPrintable(QStringLiteral("admission %1 is not in the ward list").arg(idNum)), __FILE__, __LINE__);
        return nullptr;
    }
    // Arrows reach the admission's row, then Return opens its chart.
    if (!arrowTo(grid, row) || !key(Qt::Key_Return))
        return nullptr;
    return chartLoaded(idNum);
}

frmFinal *Road::chartLoaded(const QString &idNum)
{
    // The opening starts the chart's one-shot header load; the header is in once it ran.
    if (!QTest::qWaitFor([&] { return frmFinal::isLoaded() && frmFinal::instance().isVisible()
                                      && frmFinal::instance().txtId->text() == idNum && !frmFinal::instance().Timer1->isActive()
                                      && !frmFinal::instance().txtPatient->text().trimmed().isEmpty(); },
                         60000)) {
        QTest::qFail(qPrintable(QStringLiteral("the chart of %1 never loaded").arg(idNum)), __FILE__, __LINE__);
        return nullptr;
    }
    return &frmFinal::instance();
}

QList<frmReportViewer *> Road::previews() const
{
    QList<frmReportViewer *> found;
    // Creation order puts the oldest preview first; only viewers whose CRViewer1 has a report
    // loaded are kept.
    for (QMdiSubWindow *sub : m_main->mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *viewer = qobject_cast<frmReportViewer *>(sub->widget()); viewer && viewer->CRViewer1->isLoaded())
            found << viewer;
    return found;
}

QString Road::pagesText(frmReportViewer &viewer)
{
    // Renders the viewer's report and joins the texts of all pages, one per line.
    const auto doc = viewer.CRViewer1->reportSource()->render();
    QStringList texts;
    for (int page = 0; page < doc->pageCount(); ++page)
        texts += doc->pageTexts(page);
    return texts.join(u'\n');
}

bool Road::closeViewer(frmReportViewer &viewer)
{
    // The QPointer empties only when the viewer is destroyed, so closing must delete the viewer
    // and not just hide it.
    const QPointer<frmReportViewer> open(&viewer);
    auto *sub = qobject_cast<QMdiSubWindow *>(viewer.parentWidget());
    if (sub)
        sub->close();
    if (!QTest::qWaitFor([&open] { return open.isNull(); }, 30000)) {
        QTest::qFail(qPrintable(QStringLiteral("the preview \"%1\" did not close").arg(viewer.windowTitle())), __FILE__, __LINE__);
        return false;
    }
    return true;
}

int Road::printed() const
{
    // Counts the PDF files in the print folder that NURSERY_PRINT_DIR points the program to.
    return int(QDir(m_prints.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
}

QStringList Road::diagnosticLines() const
{
    QFile f(QDir(m_files.path()).filePath(QStringLiteral("diagnostic.log")));
    // A log the program never wrote gives an empty list, which verifyClean counts as clean.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void Road::verifyClean() const
{
    // Both scripts must have met every expectation before the log and the windows are checked.
    m_boxes->verifyDone();
    m_modals->verifyDone();
    const QStringList lines = diagnosticLines();
    if (!lines.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("the diagnostic log has: ") + lines.join(QStringLiteral(" | "))), __FILE__, __LINE__);
    QStringList left = openWindows();
    // removeAll drops every copy of each name in m_leaves, so one listed name covers several
    // windows of that class.
    for (const QString &meant : m_leaves)
        left.removeAll(meant);
    if (!left.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("the road left open: ") + left.join(QStringLiteral(", "))), __FILE__, __LINE__);
}

QStringList Road::openWindows() const
{
    QStringList open;
    if (!m_main || !m_main->isVisible())
        return open;
    // the ward list and the chart are the ward's working windows: they stay open as the nurse works
    for (QMdiSubWindow *sub : m_main->mdiArea->subWindowList())
        if (sub->isVisible() && sub->widget() && !qobject_cast<frmSearch *>(sub->widget()) && !qobject_cast<frmFinal *>(sub->widget()))
            open << bareClass(sub->widget());
    // Top-level dialogs, and widgets whose class name starts with frm, count as left open; the
    // main window does not.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != m_main.get() && (qobject_cast<QDialog *>(w) || bareClass(w).startsWith(QLatin1String("frm"))))
            open << bareClass(w);
    return open;
}

bool Road::choosePage(frmFinal &chart, int page)
{
    return chooseTab(*chart.tabSSTab1, page);
}

bool Road::chooseTab(QTabWidget &tabs, int page)
{
    QTabBar *bar = tabs.tabBar();
    // A disabled or hidden tab returns false without failing the test; the caller decides.
    if (!bar->isEnabled() || !bar->isTabVisible(page))
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    return tabs.currentIndex() == page;
}

void Road::closeBox(QWidget &window)
{
    // Closes the window as its title bar's close would, with no check of the result.
    window.close();
}

void Road::tick(QAbstractButton &box)
{
    // Clicks 6 pixels from the left edge at half height, on the indicator rather than the label.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
}

testsupport::ModalScript::Action Road::signInByKeys(const QString &user, const QString &password)
{
    // Checks that the focus starts on txtUserID and that Return moves it on to txtAccessCode.
    return [user, password](QDialog &d) {
        QVERIFY(focusInside(d));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtUserID"));
        QVERIFY(keys(user) && key(Qt::Key_Return));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtAccessCode"));
        QVERIFY(keys(password) && key(Qt::Key_Return));
    };
}

testsupport::ModalScript::Action Road::signIn(const QString &reason, const QString &user, const QString &password)
{
    return [reason, user, password](QDialog &d) {
        // The reason is typed only when one is given.
        if (!reason.isEmpty()) {
            auto *box = d.findChild<QTextEdit *>(QStringLiteral("txtRemarks"));
            QVERIFY(reachable(box));
            box->setFocus();
            QTest::keyClicks(box, reason);
        }
        QVERIFY(type(d, QStringLiteral("txtUserID"), user));
        // Return goes to whichever widget holds the focus after the typing, as the nurse's key
        // would.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        QVERIFY(type(d, QStringLiteral("txtAccessCode"), password));
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    };
}

QString Road::lockPath() const
{
    return QDir(m_files.path()).filePath(QStringLiteral("station.lock"));
}

bool Road::tick(ui::TickList &list, const QString &name, testsupport::ModalScript::Action remarks)
{
    // When no remarks action is given, the remarks window is closed with Command1.
    if (!remarks)
        remarks = [](QDialog &d) { QVERIFY(click(d, QStringLiteral("Command1"))); };
    for (int i = 0; i < list.count(); ++i) {
        // The first line starting with `name` is used, so a shorter name matches a longer line.
        if (!list.itemText(i).startsWith(name))
            continue;
        // The remarks window is expected before the click because ticking may open it. The action
        // is moved into the script, so only one window is answered.
        m_modals->expect("frmRemarks", std::move(remarks));
        list.scrollToItem(list.item(i));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(i)).center());
        // Returns whether the line ended up ticked once any remarks window was answered.
        return list.isTicked(i);
    }
    QTest::qFail(qPrintable(QStringLiteral("no line %1 in %2").arg(name, list.objectName())), __FILE__, __LINE__);
    return false;
}

void Road::freshScripts()
{
    // the old script puts back the handler of unexpected boxes as it goes: it goes first
    m_boxes.reset();
    m_boxes = std::make_unique<testsupport::MessageScript>();
    m_modals.reset();
    m_modals = std::make_unique<testsupport::ModalScript>();
    // As in the constructor, the new window script is strict.
    m_modals->setStrict(true);
}

frmFinal *Road::viewClinicalResults(const QString &idNum)
{
    // Returns null without failing the test whenever a step cannot be taken.
    if (!showWard(false))
        return nullptr;
    frmSearch &list = frmSearch::instance();
    const int row = findRow(*list.MSHFlexList, idNum);
    if (row < 0)
        return nullptr;
    clickCell(*list.MSHFlexList, row, 1);
    auto *link = list.findChild<QLabel *>(QStringLiteral("lblProcedures_1"));
    // The clinical results are opened through the lblProcedures_1 label, which must be enabled.
    if (!link || !link->isEnabled())
        return nullptr;
    QTest::mouseClick(link, Qt::LeftButton);
    // Unlike chartLoaded, this wait does not require the patient's name.
    if (!QTest::qWaitFor([&] { return frmFinal::isLoaded() && frmFinal::instance().isVisible()
                                      && frmFinal::instance().txtId->text() == idNum && !frmFinal::instance().Timer1->isActive(); },
                         60000))
        return nullptr;
    return &frmFinal::instance();
}

void Road::typeInEntry(QDialog &entry, const QStringList &texts)
{
    auto *editor = entry.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
    QVERIFY(editor);
    for (const QString &text : texts) {
        // The editor must still be showing for every text. An empty text presses only Return.
        QVERIFY2(editor->isVisible(), qPrintable(QStringLiteral("no editor for \"%1\"").arg(text)));
        if (!text.isEmpty())
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
}

testsupport::ModalScript::Action Road::pickSupply(const QString &name)
{
    return [name](QDialog &list) {
        auto *grid = list.findChild<ui::FlexGrid *>(QStringLiteral("grdItems"));
        QVERIFY(grid);
        const int row = findRow(*grid, name);
        QVERIFY2(row > 0, qPrintable(name + QStringLiteral(" is not in the list")));
        // The wanted supply is picked by clicking its row's last column.
        clickCell(*grid, row, grid->Cols() - 1);
        QVERIFY(click(list, QStringLiteral("cmdOK")));
    };
}

testsupport::ModalScript::Action Road::psiReading(const QString &tank, const QString &initial, const QString &last)
{
    return [tank, initial, last](QDialog &d) {
        // Each of the three boxes is typed in and confirmed with Return, in this order.
        for (const auto &[box, text] : {std::pair{"txtTank", tank}, std::pair{"txtInitial", initial}, std::pair{"txtLast", last}}) {
            QVERIFY(type(d, QLatin1String(box), text));
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        }
        // The lblExit1 label saves the reading when it is clicked.
        auto *save = d.findChild<QWidget *>(QStringLiteral("lblExit1"));
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
    };
}

} // namespace roads
