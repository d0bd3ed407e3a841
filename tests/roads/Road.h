#pragma once
#include "support/MessageScript.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QAbstractButton;
class QAction;
class QWidget;
class frmFinal;
class mdiOrMenu;
namespace db { class Connection; }
namespace ui { class FlexGrid; }

namespace roads {

// The started program, as main() starts it: the real components and windows installed, the
// real main window and its start-up, the log-in dialog answered with key clicks, on a hospital
// made as `nursery --create-hospital --demo` makes it. One road's whole errand runs on one
// Road, whose message and modal scripts stay installed throughout: a box or modal form the
// road did not expect fails it, and so does any line the program writes to the diagnostic log
// (checked by finish()). Prints go to PDF files in printDir().
class Road {
public:
    explicit Road(const QString &user = QStringLiteral("N001"), const QString &password = QStringLiteral("nicu"));
    ~Road();
    Road(const Road &) = delete;
    Road &operator=(const Road &) = delete;

    // False (with the test failed) when the program did not start, log in and show its ward list.
    bool started() const { return m_started; }

    mdiOrMenu &main() const;
    // The program's own connection: the rows it wrote, read back.
    db::Connection &conn() const;
    testsupport::MessageScript &boxes() { return *m_boxes; }
    testsupport::ModalScript &modals() { return *m_modals; }
    QString printDir() const { return m_prints.path(); }

    // The menu item named `name`, visible and enabled, triggered. False (test failed) otherwise.
    bool menu(const char *name);
    // The main toolbar's button by its key (Open, Entry, Report, Exit, Build), clicked.
    bool toolbar(const QString &key);
    // A button found by object name under `within`, visible and enabled, clicked with the mouse.
    static bool click(QWidget &within, const QString &name);
    // Types `text` into the widget found by object name under `within` (focus first).
    static bool type(QWidget &within, const QString &name, const QString &text);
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

    // The lines the program wrote to the diagnostic log during the road.
    QStringList diagnosticLines() const;
    // Checks what a road ends on: every scripted box and form shown, the log empty.
    void verifyClean() const;
    // Fresh message and modal scripts: what a failed row of a table still expected is dropped,
    // so the next row starts clean.
    void freshScripts();

private:
    QTemporaryDir m_files; // lock, diagnostic log
    QTemporaryDir m_prints;
    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<testsupport::MessageScript> m_boxes;
    std::unique_ptr<testsupport::ModalScript> m_modals;
    std::unique_ptr<mdiOrMenu> m_main;
    bool m_started = false;
};

} // namespace roads
