#pragma once
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QDialog;
class QMenu;
class QTabWidget;
class QWidget;
class frmFinal;
class frmReportViewer;
class mdiOrMenu;
namespace db { class Connection; }
namespace ui { class FlexGrid; class TickList; }

class QToolButton;

namespace roads {

// The started program, as main() starts it: the real components and windows installed, the
// real main window and its start-up, the log-in dialog answered with key clicks, on a hospital
// made as `nursery --create-hospital --demo` makes it. One road's whole errand runs on one
// Road, whose message and modal scripts stay installed throughout: a box or modal form the
// road did not expect fails it, and so does any line the program writes to the diagnostic log
// (checked by finish()). Prints go to PDF files in printDir().
class Road {
public:
    // `hospital`, when given, changes the demo hospital before the program starts: for a road
    // whose opener a setting shows.
    explicit Road(const QString &user = QStringLiteral("N001"), const QString &password = QStringLiteral("nicu"),
                  const std::function<void(db::Connection &)> &hospital = {});
    ~Road();
    Road(const Road &) = delete;
    Road &operator=(const Road &) = delete;

    // False (with the test failed) when the program did not start, log in and show its ward list.
    bool started() const { return m_started; }

    mdiOrMenu &main() const;
    // The program's own connection: the rows it wrote, read back.
    db::Connection &conn() const;
    // A connection of another workstation to the same hospital; it outlives the program's own.
    std::unique_ptr<db::Connection> anotherStation() const;
    // Another workstation as the program's is, its own log-in role, with `user` signed in on
    // its session (the server takes a workstation's writes only so), named `host`.
    static std::unique_ptr<db::Connection> stationWithNurse(const QString &host = QStringLiteral("WS-OTHER"),
                                                            const QString &user = QStringLiteral("N001"),
                                                            const QString &password = QStringLiteral("nicu"));
    // PostgreSQL: a workstation whose role holds the program's grants alone (TestDatabase::
    // openAsWorkstation); SQLite: anotherStation.
    std::unique_ptr<db::Connection> grantedStation() const;
    testsupport::MessageScript &boxes() { return *m_boxes; }
    testsupport::ModalScript &modals() { return *m_modals; }
    QString printDir() const { return m_prints.path(); }

    // The menu item named `name` clicked through the menu bar and the menus that hold it, as
    // the nurse opens them. False (test failed) when the item or a menu on its way is hidden
    // or shut.
    bool menu(const char *name);
    // A click on `item` of the open pop-up `menu` (a grid's right-click menu).
    static bool choose(QMenu &menu, QAction *item);
    // The main toolbar's button by its key (Open, Entry, Report, Exit, Build), clicked.
    bool toolbar(const QString &key);
    // The item `item` of the drop-down of the toolbar's button `key`: the button's arrow
    // clicked, then the item. False (test failed) when either cannot be.
    bool toolbarMenu(const QString &key, QAction *item);
    // A notice button of the main toolbar, shown by its poll, clicked: through the toolbar's
    // extension when the toolbar is too narrow for it. False (test failed) when it cannot be.
    bool notice(QToolButton &button);
    // A button found by object name under `within`, visible and enabled, clicked with the mouse.
    static bool click(QWidget &within, const QString &name);
    // Types `text` into the widget found by object name under `within` (focus first).
    static bool type(QWidget &within, const QString &name, const QString &text);
    // Keys alone, as a nurse whose hands never leave the keyboard presses them: `text` typed
    // into whatever holds the focus; a key (with its modifiers) pressed there. False (test
    // failed) when nothing holds the focus.
    static bool keys(const QString &text);
    static bool key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Tab pressed until the focus is on the widget named `name` (a round of the window's
    // controls at most). False (test failed) when it is never reached.
    static bool tabTo(const QString &name);
    // Down (or Up) pressed on the list holding the focus until its current row is `row`, in the
    // grid's numbering. False (test failed) when the row is never reached.
    static bool arrowTo(ui::FlexGrid &grid, int row);
    // The widget holding the focus, the window under a dialog that closed active again first
    // (as the window system makes it); nullptr (test failed) when none.
    static QWidget *focused();
    // Waits for the focus to be on `w` or a widget inside it. False (test failed) when it is not.
    static bool focusInside(const QWidget &w);
    // The ward list holding the focus, its arrows to the admission's row and Enter: the chart,
    // its header in, or nullptr (test failed).
    frmFinal *openChartByKeys(const QString &idNum);
    // frmTransaction_UserValidation answered with keys alone: the code where the focus
    // stands, Enter, the password, Enter.
    static testsupport::ModalScript::Action signInByKeys(const QString &user = QStringLiteral("N001"),
                                                         const QString &password = QStringLiteral("nicu"));
    // A mouse click into `box`, as the nurse puts the cursor there: a text area's page, a line
    // box (its cursor then at the end, with End); a drop-down's list that opens is closed with
    // Escape, the choice unchanged.
    static void clickInto(QWidget &box);
    // Mouse double-click on the cell (row, col) of `grid`, in the grid's numbering (row 0 and
    // column 0 fixed).
    static void doubleClick(ui::FlexGrid &grid, int row, int col);
    static void clickCell(ui::FlexGrid &grid, int row, int col);
    // The first row of `grid` holding `text` in any column; -1 when none.
    static int findRow(const ui::FlexGrid &grid, const QString &text);

    // The ward list open on "All Patients" when `all`, else "NICU Patients".
    bool showWard(bool all);
    // Double-clicks the admission's row of the ward list (the list shown first); the chart for
    // it, its header loaded. nullptr (test failed) when the row or the chart did not come.
    frmFinal *openChart(const QString &idNum, bool allPatients = false);

    // The report previews now open in the work area, oldest first, each loaded.
    QList<frmReportViewer *> previews() const;
    // Every page's text of `viewer`'s report, one text a line.
    static QString pagesText(frmReportViewer &viewer);
    // Closes `viewer`'s frame as the nurse does; false (test failed) when it stays.
    static bool closeViewer(frmReportViewer &viewer);
    // How many PDF files the prints have made so far.
    int printed() const;

    // The lines the program wrote to the diagnostic log during the road.
    QStringList diagnosticLines() const;
    // Checks what a road ends on: every scripted box and form shown, the log empty, and, while
    // the program runs, no window open beside the working windows but those the road said it
    // leaves.
    void verifyClean() const;
    // The road means to end with `window` (a class name) still open; the program's closing
    // closes it.
    void leaves(const QString &window) { m_leaves << window; }
    // The windows open beside the main window and its working windows (the ward list and the
    // chart), by class name: children of the work area, dialogs and forms of their own.
    QStringList openWindows() const;
    // Fresh message and modal scripts: what a failed row of a table still expected is dropped,
    // so the next row starts clean.
    void freshScripts();

    // The chart's page `page` chosen with a click on its tab, as the nurse does. False when the
    // tab is shut or hidden, or the page did not come.
    static bool choosePage(frmFinal &chart, int page);
    // The page `page` of `tabs` chosen with a click on its tab. False when it did not come.
    static bool chooseTab(QTabWidget &tabs, int page);
    // The window's close box, as the nurse clicks it (the title bar is the window system's).
    static void closeBox(QWidget &window);
    // A click on a check box's square or an option's circle, where the nurse ticks it (a click
    // beside a short caption would miss it).
    static void tick(QAbstractButton &box);
    // The sign-in of frmTransaction_UserValidation typed as the nurse types it: the reason when
    // one is asked (a cancellation's, a revoke's), the code, Enter, the password, Enter.
    static testsupport::ModalScript::Action signIn(const QString &reason = QString(),
                                                   const QString &user = QStringLiteral("N001"),
                                                   const QString &password = QStringLiteral("nicu"));
    // The workstation's single-copy lock file, held while the program runs.
    QString lockPath() const;
    // Clicks the line of `list` whose text starts with `name`, its remarks dialog answered by
    // `remarks` (by default entered as it stands). Whether the line is ticked afterwards.
    bool tick(ui::TickList &list, const QString &name, testsupport::ModalScript::Action remarks = {});
    // The ward list's "View Clinical Results" on the admission's row: the chart, its header
    // in, or nullptr (test failed).
    frmFinal *viewClinicalResults(const QString &idNum);
    // Each text typed into an entry window's editor (txtEntry) with key clicks and confirmed
    // with Enter; "" is Enter alone.
    static void typeInEntry(QDialog &entry, const QStringList &texts);
    // The supply pick list (frmDrugList) answered with a click on the line holding `name`, then OK.
    static testsupport::ModalScript::Action pickSupply(const QString &name);
    // frmPSIReading typed as the nurse types it: tank, initial and last reading, each with
    // Enter, then its Save.
    static testsupport::ModalScript::Action psiReading(const QString &tank, const QString &initial, const QString &last);

private:
    // The chart of `idNum` once its opening loaded the header; nullptr (test failed) when not.
    frmFinal *chartLoaded(const QString &idNum);
    QTemporaryDir m_files; // lock, diagnostic log
    QTemporaryDir m_prints;
    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<testsupport::MessageScript> m_boxes;
    std::unique_ptr<testsupport::ModalScript> m_modals;
    std::unique_ptr<mdiOrMenu> m_main;
    bool m_started = false;
    QStringList m_leaves;
};

} // namespace roads
