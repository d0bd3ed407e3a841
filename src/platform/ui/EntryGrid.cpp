/*
 * Drives an entry grid: one QLineEdit floats over the FlexGrid's current cell, and key presses,
 * clicks and scrolling carry it from cell to cell, while the window's EntryGridWindow callbacks
 * decide locks, row completeness and what Enter does. The constructor wires the grid's LeaveCell,
 * EnterCell, Click and Scroll signals and several event filters, so the editor and its optional
 * side control (look-up button or up-down arrows) follow the cell's geometry and the Tab order.
 * Moving keys pass from KeyDown to move, which snapshots every cell, the position and the row
 * counter and restores them if a window step throws. Entering a cell runs EnterCell, PutTextBox,
 * place and placeSide in that order; leaving runs leaveCell, which may commit the text and offer
 * the row to AddNextRow.
 */
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormOf.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBoxes.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

// The length given to the editor for a column with no rule, or with a maxLength of zero or less.
constexpr int kNoLimit = 32767;
// Converted with the grid's scale on each use, so place narrows the editor by the same pixel width
// that placeSide gives the side control.
constexpr int kFindTwips = 300; // the look-up button's and the up-down control's width

// The look-up button shows and hides with the editor it stands beside.
class EditorShown : public QObject {
public:
    EditorShown(QObject *parent, std::function<void()> onChange) : QObject(parent), m_onChange(std::move(onChange)) {}
    // Returns false so the editor still handles every event; any show or hide, whether its own or
    // one made through its parent, reruns the callback, which shows or hides the side control to
    // match.
    bool eventFilter(QObject *, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::ShowToParent || t == QEvent::HideToParent || t == QEvent::Show || t == QEvent::Hide)
            m_onChange();
        return false;
    }

private:
    std::function<void()> m_onChange;
};

// Builds one arrow of the up-down control; the Ignored size policies let the vertical layout split
// the control's height between the two buttons, whatever their size hints.
QToolButton *arrow(QWidget *parent, const char *name, Qt::ArrowType type)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setArrowType(type);
    b->setFocusPolicy(Qt::NoFocus); // the editor keeps the focus while the nurse steps
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return b;
}

// Focus-in sets the editor's length again, as the cell may have changed while it was away.
class FocusWatch : public QObject {
public:
    FocusWatch(QObject *parent, std::function<void()> onFocus) : QObject(parent), m_onFocus(std::move(onFocus)) {}
    // Only FocusIn runs the callback; returning false lets the watched widget take the focus as
    // usual.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_onFocus();
        return false;
    }

private:
    std::function<void()> m_onFocus;
};

// Runs its callback after a move, resize or show of the widget it watches; the constructor
// installs it on the grid, the view's viewport and the form, so the editor is laid over its cell
// again whenever any of them changes geometry.
class FollowGrid : public QObject {
public:
    FollowGrid(QObject *parent, std::function<void()> onMove) : QObject(parent), m_onMove(std::move(onMove)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show)
            m_onMove();
        return false;
    }

private:
    std::function<void()> m_onMove;
};

// Tab and Shift+Tab on the grid or its editor leave the grid for the next (previous) control
// the nurse can reach, not for the editor or the table under it.
class GridTabLeaves : public QObject {
public:
    GridTabLeaves(QObject *parent, FlexGrid *grid, QWidget *editor, std::vector<QWidget *> group)
        : QObject(parent), m_grid(grid), m_editor(editor), m_group(std::move(group))
    {
    }
    // Installed on both the editor and the grid's view. When the view gets the focus by Tab or
    // Shift+Tab while the editor is shown, the focus is handed to the editor through a queued
    // call, after the view has finished its own focus handling; the lambda checks again that the
    // editor is still shown.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn && o == m_grid->view() && !m_editor->isHidden()) {
            // coming in by Tab, the nurse types into the cell at once
            const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
            if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason)
                QMetaObject::invokeMethod(m_editor, [editor = m_editor] { if (!editor->isHidden()) editor->setFocus(Qt::TabFocusReason); }, Qt::QueuedConnection);
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool back = k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier));
        // Only Tab or Backtab with no modifier other than Shift is taken; Shift+Tab may arrive as
        // Key_Backtab or as Key_Tab with Shift, so both count as backward.
        if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) || (k->modifiers() & ~Qt::ShiftModifier))
            return false;
        // A neighbour found consumes the key; with none, the key goes on to the widget as usual.
        if (QWidget *next = neighbour(!back)) {
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
        return false;
    }

private:
    // The group holds the grid, the editor and the two side controls, either of which may be null;
    // a widget inside any of them counts as in the group.
    bool inGroup(const QWidget *w) const
    {
        for (const QWidget *g : m_group)
            if (g && (w == g || g->isAncestorOf(w)))
                return true;
        return false;
    }
    // Walks the focus chain forward from the editor, the grid's last stop, or backward from the
    // grid, stopping after a full turn back to the start. It returns the first widget outside the
    // group and inside the same form that is visible, enabled, takes Tab focus and has no focus
    // proxy; nullptr when none qualifies.
    QWidget *neighbour(bool forward) const
    {
        QWidget *start = forward ? m_editor : static_cast<QWidget *>(m_grid);
        // within the grid's own form: the work area's other windows are not its neighbours
        const QWidget &form = formOf(*m_editor);
        for (QWidget *w = forward ? start->nextInFocusChain() : start->previousInFocusChain(); w && w != start;
             w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
            if (!inGroup(w) && form.isAncestorOf(w) && w->isVisible() && w->isEnabled()
                && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                return w;
        }
        return nullptr;
    }
    FlexGrid *m_grid;
    QWidget *m_editor;
    std::vector<QWidget *> m_group;
};

// Return and the key codes from End through Down are the moving keys that KeyDown takes from the
// editor and hands to move.
bool isMovingKey(int key)
{
    return key == KeyCode::Return || (key >= KeyCode::End && key <= KeyCode::Down);
}

// PageUp through Down without Left and Right: the keys that, with movesOnGridFocus, hide the
// editor and wait for the grid's focus.
bool isRequestKey(int key)
{
    return key >= KeyCode::PageUp && key <= KeyCode::Down && key != KeyCode::Left && key != KeyCode::Right;
}

} // namespace

EntryGrid::EntryGrid(QWidget *form, FlexGrid *grid, QLineEdit *editor, QLabel *prompt, const ColumnTable &table,
                     EntryGridWindow &window, Setup setup)
    : QObject(form), m_grid(grid), m_editor(editor), m_prompt(prompt), m_table(table), m_window(window),
      m_setup(std::move(setup))
{
    // Maps each grid column to its EntryColumn rule, nullptr where there is none; the pointers
    // point into m_setup.columns, which is already initialised at this point and is not resized
    // afterwards.
    m_byCol.assign(size_t(table.count()), nullptr);
    for (const EntryColumn &c : m_setup.columns)
        m_byCol[size_t(table.col(c.key))] = &c;
    // A bound of zero or less is taken as three columns before the end: with 10 table columns,
    // both bounds become 7.
    if (m_setup.endBound <= 0)
        m_setup.endBound = table.count() - 3;
    if (m_setup.leaveBound <= 0)
        m_setup.leaveBound = table.count() - 3;

    m_editor->hide();
    // The side controls are children of the editor's parent rather than of the editor, so they sit
    // beside it; both start hidden until placeSide shows them.
    if (m_setup.findCol >= 0) {
        m_find = new QPushButton(QStringLiteral("..."), m_editor->parentWidget());
        m_find->setObjectName(QStringLiteral("cmdFind"));
        m_find->hide();
        connect(m_find, &QPushButton::clicked, this, &EntryGrid::FindClicked);
    }
    if (m_setup.upDownCol >= 0) {
        m_upDown = new QWidget(m_editor->parentWidget());
        m_upDown->setObjectName(QStringLiteral("UpDown"));
        auto *arrows = new QVBoxLayout(m_upDown);
        arrows->setContentsMargins(0, 0, 0, 0);
        arrows->setSpacing(0);
        QToolButton *up = arrow(m_upDown, "UpDown_Up", Qt::UpArrow);
        QToolButton *down = arrow(m_upDown, "UpDown_Down", Qt::DownArrow);
        arrows->addWidget(up);
        arrows->addWidget(down);
        m_upDown->hide();
        connect(up, &QToolButton::clicked, this, [this] { emit UpDownClicked(1); });
        connect(down, &QToolButton::clicked, this, [this] { emit UpDownClicked(-1); });
    }
    if (m_find || m_upDown)
        m_editor->installEventFilter(new EditorShown(this, [this] { placeSide(); }));
    // the editor is the grid's in the tab order: right after its table
    QWidget::setTabOrder(m_grid->view(), m_editor);
    // The widgets Tab must jump past as one stop; m_find and m_upDown may still be nullptr, which
    // inGroup skips.
    auto *tabLeaves = new GridTabLeaves(this, m_grid, m_editor, {m_grid, m_editor, m_find, m_upDown});
    m_editor->installEventFilter(tabLeaves);
    m_grid->view()->installEventFilter(tabLeaves);
    // With movesOnGridFocus, a key that hid the editor and focused the grid is finished here once
    // the view has the focus.
    if (m_setup.movesOnGridFocus)
        m_grid->view()->installEventFilter(new FocusWatch(this, [this] { runMoveRequest(); }));
    // LeaveCell commits or drops the editor's text; EnterCell and Click both run the cell-entry
    // steps.
    connect(m_grid, &FlexGrid::LeaveCell, this, &EntryGrid::leaveCell);
    connect(m_grid, &FlexGrid::EnterCell, this, &EntryGrid::EnterCell);
    connect(m_grid, &FlexGrid::Click, this, &EntryGrid::EnterCell);
    // the editor follows its cell when the rows scroll
    connect(m_grid, &FlexGrid::Scroll, this, [this] {
        if (!m_editor->isHidden())
            place(m_grid->Col(), m_grid->Row());
    });
    // and when the form's layout moves or sizes the grid
    auto *follow = new FollowGrid(this, [this] {
        if (!m_editor->isHidden())
            place(m_grid->Col(), m_grid->Row());
    });
    m_grid->installEventFilter(follow);
    m_grid->view()->viewport()->installEventFilter(follow); // headers shown or hidden
    // and when a column widens to a text
    connect(m_grid->view()->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!m_editor->isHidden())
            place(m_grid->Col(), m_grid->Row());
    });
    form->installEventFilter(follow);
    connect(m_editor, &QLineEdit::textChanged, this, &EntryGrid::showPrompt);
    // Each time the editor gets the focus, its length is set again from the current column and a
    // whole-text selection is kept.
    m_editor->installEventFilter(new FocusWatch(this, [this] { setLengthKeepingSelection(MaxLength(m_grid->Col())); }));

    // Key-down routes moving keys through KeyDown; key-press passes characters typed in columns
    // that are not numbers through the window's filter, whose 0 drops them.
    Keys &keys = Keys::of(m_editor);
    keys.onKeyDown([this](int &key, int) { KeyDown(key); });
    keys.onKeyPress([this](int &ascii) {
        // a number cell takes what is typed; Enter weighs it (numberAccepted)
        if (!IsNumeric(m_grid->Col()))
            ascii = m_window.FilterChar(ascii);
    });
    // Preview on the form lets F3 reach DeleteRow wherever the focus is in the window; clearing
    // the key consumes it.
    Keys &formKeys = Keys::of(form);
    formKeys.setPreview(true);
    formKeys.onKeyDown([this](int &key, int) {
        if (key == KeyCode::F(3)) {
            key = 0;
            m_window.DeleteRow();
        }
    });
}

// The table rebuilds the grid's columns, then the rows are cut to the heading and one empty data
// row, the counter restarts at 1 and row 1's height becomes every row's minimum. The editor is
// hidden first, so EnterCell lays it over the code cell afresh.
void EntryGrid::Reset()
{
    m_table.apply(*m_grid);
    m_grid->setRows(2);
    for (int c = 0; c < m_grid->Cols(); ++c)
        m_grid->setTextMatrix(1, c, QString());
    m_rowCounter = 1;
    if (!m_setup.ownFirstColumn)
        m_grid->setTextMatrix(1, 0, rowNumber(1));
    m_grid->setRow(1);
    m_grid->setCol(m_setup.codeCol);
    m_grid->setRowHeightMin(m_grid->RowHeight(1));
    m_editor->hide();
    EnterCell();
}

// Returns kNoLimit for a column out of range, without a rule, or with maxLength zero or less.
int EntryGrid::MaxLength(int col) const
{
    const EntryColumn *c = col >= 0 && col < int(m_byCol.size()) ? m_byCol[size_t(col)] : nullptr;
    return c && c->maxLength > 0 ? c->maxLength : kNoLimit;
}

// False for a column out of range or without a rule.
bool EntryGrid::IsNumeric(int col) const
{
    const EntryColumn *c = col >= 0 && col < int(m_byCol.size()) ? m_byCol[size_t(col)] : nullptr;
    return c && c->numeric;
}

void EntryGrid::PutTextBox(int col, int row)
{
    if (m_window.IsLockedColumn(col))
        return;
    // until an item is on the row only its code can be typed
    if (m_setup.itemCol >= 0 && m_grid->TextMatrix(row, m_setup.itemCol).isEmpty() && col > m_setup.codeCol)
        return;
    if (!m_window.TakesEditor(row, col))
        return;
    // The geometry is set before the editor is raised above the grid and shown; the cell's text is
    // then loaded and selected whole, so the first key typed replaces it.
    place(col, row);
    m_editor->raise();
    m_editor->show();
    m_editor->setText(m_grid->TextMatrix(row, col));
    m_editor->selectAll();
    showPrompt();
}

// Takes the cell's rectangle in grid coordinates, moves it by the twip offsets and adds
// offsets.width to its width (negative by default), never going below zero; the side control's
// column loses kFindTwips more, the width the control takes.
void EntryGrid::place(int col, int row)
{
    QRect r = m_grid->cellRect(row, col);
    r.translate(twipsToPixelsX(m_setup.offsets.left, m_grid), twipsToPixelsY(m_setup.offsets.top, m_grid));
    r.setWidth(std::max(0, r.width() + twipsToPixelsX(m_setup.offsets.width, m_grid)));
    if ((m_find && col == m_setup.findCol) || (m_upDown && col == m_setup.upDownCol))
        r.setWidth(std::max(0, r.width() - twipsToPixelsX(kFindTwips, m_grid)));
    QWidget *parent = m_editor->parentWidget();
    // The rectangle is mapped into the editor's parent, which need not be the grid; an editor
    // without a parent is placed in screen coordinates.
    const QPoint topLeft = parent ? m_grid->mapTo(parent, r.topLeft()) : m_grid->mapToGlobal(r.topLeft());
    m_editor->setGeometry(QRect(topLeft, r.size()));
    placeSide();
}

void EntryGrid::placeSide()
{
    // Each side control shows only while the editor is visible and the current column is its own;
    // it sits just right of the editor's right edge, as tall as the editor and kFindTwips wide.
    const std::pair<QWidget *, int> sides[] = {{m_find, m_setup.findCol}, {m_upDown, m_setup.upDownCol}};
    for (const auto &[side, col] : sides) {
        if (!side)
            continue;
        if (m_editor->isHidden() || m_grid->Col() != col) {
            side->hide();
            continue;
        }
        const QRect e = m_editor->geometry();
        side->setGeometry(e.right() + 1, e.top(), twipsToPixelsX(kFindTwips, m_grid), e.height());
        side->raise();
        side->show();
    }
}

void EntryGrid::setLengthKeepingSelection(int length)
{
    // QLineEdit::setMaxLength sets the text again, which drops the selection: the cell's text,
    // selected on entering the cell, would then be typed after instead of replaced
    if (m_editor->maxLength() == length)
        return;
    // Only a selection covering the whole text is restored; the early return above leaves any
    // selection untouched when the length is unchanged.
    const bool all = m_editor->hasSelectedText() && m_editor->selectedText() == m_editor->text();
    m_editor->setMaxLength(length);
    if (all)
        m_editor->selectAll();
}

void EntryGrid::EnterCell()
{
    // Row 0 is the heading and a negative column means none, so both end the entry at once.
    const int row = m_grid->Row(), col = m_grid->Col();
    if (row < 1 || col < 0)
        return;
    // CanEnterCell runs before anything else, so a window can set its locks for the row first; a
    // refusal hides the editor.
    if (!m_window.CanEnterCell()) {
        m_editor->hide();
        return;
    }
    // The selection setMaxLength drops is made again by the selectAll below; focus follows only
    // when PutTextBox actually showed the editor.
    m_editor->setMaxLength(MaxLength(col));
    m_editor->setText(m_grid->TextMatrix(row, col));
    m_editor->selectAll();
    PutTextBox(col, row);
    if (!m_editor->isHidden())
        m_editor->setFocus();
}

void EntryGrid::leaveCell()
{
    // The callback sees the editor's text before it is committed or dropped.
    if (!m_editor->isHidden() && m_setup.beforeLeavingCell)
        m_setup.beforeLeavingCell();
    if (!m_editor->isHidden() && m_setup.commitOnLeave && m_editor->text() != m_grid->TextMatrix(m_grid->Row(), m_grid->Col())) {
        // kept as Enter keeps it: a number weighed first (a refused one is told), a failure reported
        const Snapshot before = snapshot();
        // A throw from the number check or EnterStep puts back the snapshot taken just before it,
        // and the window reports the failure.
        try {
            // When the number is refused, a message has been shown and nothing is entered; the
            // editor is still hidden and cleared below.
            if (numberAccepted(m_grid->Col()))
                m_window.EnterStep(m_grid->Col());
        } catch (const std::exception &e) {
            restore(before);
            m_window.ReportFailure(e);
        }
    }
    // otherwise text typed but not confirmed is dropped
    m_editor->hide();
    m_editor->clear();
    const int row = m_grid->Row();
    // Leaving a column below leaveBound on a complete data row offers the row to AddNextRow, which
    // checks again by its own rules.
    if (row >= 1 && m_grid->Col() < m_setup.leaveBound && m_window.IsRowComplete(row))
        AddNextRow(row);
}

QString EntryGrid::rowNumber(int n) const
{
    return m_setup.signedRowNumbers ? u' ' + QString::number(n) : QString::number(n);
}

// MayAddRow is checked first. With fewer than three grid rows, only `row` must be complete;
// otherwise the last row must be too. Example: Rows 4 and row 2 left, with rows 2 and 3 complete:
// Rows becomes 5 and the new row 4 gets the incremented counter as its number.
void EntryGrid::AddNextRow(int row)
{
    const int rows = m_grid->Rows();
    if (!m_window.MayAddRow())
        return;
    const bool ready = rows < 3 ? m_window.IsRowComplete(row) : m_window.IsRowComplete(rows - 1) && m_window.IsRowComplete(row);
    if (!ready)
        return;
    ++m_rowCounter;
    m_grid->setRows(rows + 1);
    if (!m_setup.ownFirstColumn)
        m_grid->setTextMatrix(rows, 0, rowNumber(m_rowCounter));
}

// Without keepFirstRow, a row is removed only if it is not the last and at least two data rows
// exist; otherwise its cells from column 1 are emptied and column 0 keeps its number. Example:
// Rows 4 with row 3 current: row 3 is the last, so it is emptied rather than removed.
void EntryGrid::ClearCurrentRow()
{
    m_editor->clear();
    const int row = m_grid->Row();
    const bool remove = m_setup.keepFirstRow ? row > 1 : row != m_grid->Rows() - 1 && m_grid->Rows() > 2;
    if (remove) {
        m_grid->RemoveItem(row);
    } else {
        for (int c = 1; c < m_grid->Cols(); ++c)
            m_grid->setTextMatrix(row, c, QString());
    }
    Go(m_grid->Rows() - 1, m_setup.codeCol);
}

// A complete row is offered to AddNextRow before the move, so the next row exists when the last
// editable column sends the entry down; on the last row the entry stays on that row's code cell.
void EntryGrid::Advance(int col)
{
    const int row = m_grid->Row();
    if (m_window.IsRowComplete(row) && m_window.AddsRowAfterEnter(col))
        AddNextRow(row);
    if (col == m_window.LastEditableColumn()) {
        Go(row < m_grid->Rows() - 1 ? row + 1 : row, m_setup.codeCol);
        return;
    }
    int next = col + 1;
    if (m_setup.advanceBound > 0) {
        while (next <= m_setup.advanceBound && m_window.IsLockedColumn(next))
            ++next;
        // no unlocked column within the bound: the current cell stays
        Go(row, next <= m_setup.advanceBound ? next : col);
        return;
    }
    // Without advanceBound, locked columns are skipped up to the grid's last column, and the walk
    // stops there even when that column is locked.
    while (next < m_grid->Cols() - 1 && m_window.IsLockedColumn(next))
        ++next;
    Go(row, next);
}

// Column 0 holds the row number and is not counted; cells of only blanks count as empty.
bool EntryGrid::RowHasData(int row) const
{
    for (int c = 1; c < m_grid->Cols(); ++c)
        if (!m_grid->TextMatrix(row, c).trimmed().isEmpty())
            return true;
    return false;
}

// With two or more data rows the current row is removed and the editor takes the text of whichever
// cell is current afterwards; with one data row, that row's cells from column 1 are emptied
// instead.
void EntryGrid::DeleteCurrentRow()
{
    const int row = m_grid->Row();
    if (m_grid->Rows() > 2) {
        m_grid->RemoveItem(row);
        m_editor->setText(m_grid->TextMatrix(m_grid->Row(), m_grid->Col()));
    } else {
        m_editor->clear();
        for (int c = 1; c < m_grid->Cols(); ++c)
            m_grid->setTextMatrix(row, c, QString());
    }
    m_editor->hide();
    for (int r = 1; r < m_grid->Rows() && !m_setup.ownFirstColumn; ++r)
        m_grid->setTextMatrix(r, 0, QString::number(r));
    // the next row added takes the number after the last one, never one already shown
    m_rowCounter = m_grid->Rows() - 1;
}

// EnterCell runs even when the cell is unchanged and reloads the cell's text into the editor; that
// is how Left, Right and an Up or Down that cannot move bring the text back.
void EntryGrid::Go(int row, int col)
{
    if (row != m_grid->Row() || col != m_grid->Col()) {
        // the editor leaves its old cell before the new one is entered
        m_editor->hide();
        m_grid->setRow(row);
        m_grid->setCol(col);
    }
    EnterCell();
}

void EntryGrid::KeyDown(int &key)
{
    if (m_setup.movesOnGridFocus && isRequestKey(key)) {
        // If the grid's FocusIn already ran runMoveRequest during setFocus, m_moveRequest is 0 by
        // the check below, so the move is not made twice.
        m_moveRequest = key;
        key = 0;
        m_editor->hide();
        m_grid->setFocus();
        // a window not active gets no focus event: the move is made at once
        if (m_moveRequest)
            runMoveRequest();
        return;
    }
    // Any key that is not a moving key goes on to the editor untouched.
    if (!isMovingKey(key))
        return;
    // The key is saved, then cleared so the editor does not act on it as well.
    const int k = key;
    key = 0;
    move(k, false);
}

void EntryGrid::runMoveRequest()
{
    // std::exchange clears the pending key before the move, so a later focus event or the direct
    // call in KeyDown finds nothing left to run.
    if (const int k = std::exchange(m_moveRequest, 0))
        move(k, true);
}

// On any std::exception from BeforeMovingKey, MoveRequest or the dispatch, the grid is put back to
// the snapshot before the window reports it. MoveRequest is asked only for a requested move; when
// it declines, or the key came straight from the editor, dispatch makes the move.
void EntryGrid::move(int key, bool request)
{
    const Snapshot before = snapshot();
    try {
        m_window.BeforeMovingKey();
        if (!(request && m_window.MoveRequest(key)))
            dispatch(key);
    } catch (const std::exception &e) {
        restore(before);
        m_window.ReportFailure(e);
    }
}

void EntryGrid::dispatch(int key)
{
    const int row = m_grid->Row();
    int col = m_grid->Col();
    switch (key) {
    case KeyCode::Return:
        // A number column's text must pass numberAccepted first; EnterStep then decides whether
        // Advance follows.
        if (!numberAccepted(col))
            return;
        if (m_window.EnterStep(col))
            Advance(col);
        else if (!m_editor->isHidden())
            m_editor->selectAll(); // a refused value: the next key replaces it, never adds to it
        return;
    // Home steps one column left, skipping locked columns but stopping at codeCol. Example with
    // codeCol 1, at column 4 with column 3 locked: it lands on 2.
    case KeyCode::Home:
        if (col > m_setup.codeCol) {
            --col;
            while (col > m_setup.codeCol && m_window.IsLockedColumn(col))
                --col;
        }
        Go(row, col);
        return;
    // Example with endBound 7, at column 5 with columns 6 and 7 locked: `to` stops at 7, which is
    // locked, so the entry stays on 5.
    case KeyCode::End: {
        int to = col;
        if (to < m_setup.endBound) {
            ++to;
            while (to < m_setup.endBound && m_window.IsLockedColumn(to))
                ++to;
        }
        // no unlocked column before the bound: the editor stays where it is
        Go(row, m_window.IsLockedColumn(to) ? col : to);
        return;
    }
    case KeyCode::Up:
    case KeyCode::Down: {
        // Up stops at row 1 and Down at the last row; an unchanged row skips CanMoveTo and still
        // reruns the cell entry.
        const int to = key == KeyCode::Up ? (row > 1 ? row - 1 : row) : (row < m_grid->Rows() - 1 ? row + 1 : row);
        if (to == row || m_window.CanMoveTo(to, col))
            Go(to, col);
        return;
    }
    default: // Left and Right do not move; the cell's text comes back
        Go(row, col);
        return;
    }
}

// A number cell's text as typed: digits with one point at most, thousands grouped as a cell
// shows them, or a fraction, which the window's own step weighs.
static bool isCellNumber(const QString &text)
{
    // Besides plain decimals, it accepts a first group of one to three digits followed by comma
    // groups of exactly three digits, with an optional point and decimals, as in 1,250.5, and a
    // whole-number fraction such as 3/4; the text is trimmed first.
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]*)?$"));
    static const QRegularExpression fraction(QStringLiteral("^[0-9]+/[0-9]+$"));
    const QString t = text.trimmed();
    return isNumberText(t, NumberKind::Decimal) || grouped.match(t).hasMatch() || fraction.match(t).hasMatch();
}

// What the column's number is called in a refusal: "a quantity", "an amount".
static QString numberNoun(const char *key)
{
    // Tested in this order on the lowercased key, so a key holding both "amount" and a q gives an
    // amount; any other key with a q gives a quantity.
    const QString k = QString::fromLatin1(key).toLower();
    if (k.contains(QLatin1String("price")))
        return QStringLiteral("a price");
    if (k.contains(QLatin1String("amount")) || k.contains(QLatin1String("fee")))
        return QStringLiteral("an amount");
    if (k.contains(QLatin1String("q")))
        return QStringLiteral("a quantity");
    return QStringLiteral("a number");
}

QString NotANumberText(const QString &typed, const char *key)
{
    return QStringLiteral("%1 is not %2.").arg(typed.trimmed(), numberNoun(key));
}

bool EntryGrid::numberAccepted(int col)
{
    // A hidden editor or a column that is not numeric always passes; IsNumeric being true also
    // ensures m_byCol has a rule for the column, whose key names the noun below.
    if (!IsNumeric(col) || m_editor->isHidden() || isCellNumber(m_editor->text()))
        return true;
    // never a silent drop: the text stays as typed, selected for its correction
    MsgBox(NotANumberText(m_editor->text(), m_byCol[size_t(col)]->key), Buttons::OK, Icon::Information, kNotification);
    // The message box has taken the focus, so it is handed back to the editor and the whole text
    // selected.
    m_editor->setFocus();
    m_editor->selectAll();
    return false;
}

void EntryGrid::showPrompt()
{
    // Runs on each text change and each PutTextBox; a null label, or a column without a rule or a
    // prompt, leaves the label's text as it was.
    const int col = m_grid->Col();
    const EntryColumn *c = col >= 0 && col < int(m_byCol.size()) ? m_byCol[size_t(col)] : nullptr;
    if (m_prompt && c && !c->prompt.isEmpty())
        m_prompt->setText(c->prompt);
}

EntryGrid::Snapshot EntryGrid::snapshot() const
{
    // Copies every row, the heading included, across all columns; only the text is recorded.
    Snapshot s{m_grid->Rows(), m_grid->Row(), m_grid->Col(), m_rowCounter, {}};
    s.cells.reserve(size_t(s.rows));
    for (int r = 0; r < s.rows; ++r) {
        QStringList row;
        for (int c = 0; c < m_grid->Cols(); ++c)
            row << m_grid->TextMatrix(r, c);
        s.cells.push_back(row);
    }
    return s;
}

void EntryGrid::restore(const Snapshot &s)
{
    // The row count is set first, so removed rows come back and added ones go; each row writes no
    // more columns than both the grid and the saved row have.
    m_grid->setRows(s.rows);
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < m_grid->Cols() && c < s.cells[size_t(r)].size(); ++c)
            m_grid->setTextMatrix(r, c, s.cells[size_t(r)][c]);
    m_grid->setRow(s.row);
    m_grid->setCol(s.col);
    m_rowCounter = s.rowCounter;
}

} // namespace ui
