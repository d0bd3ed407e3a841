#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridFaults.h"
#include "platform/ui/Keys.h"

#include "platform/db/Recordset.h"
#include "platform/ui/NameFit.h"
#include "platform/ui/TextWidths.h"

#include <array>

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QDebug>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ui {

namespace {
constexpr int kDefaultColTwips = 960;

// The room a cell of `view`'s column gives its text.
int textRoom(const QTableView &view, int width)
{
    return width - 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
}

// Paints the names of the columns that may be cut as a name is cut (ui::fitName): the first
// name and any twin mark kept longest. Only the painting cuts: the size a name asks stays
// its whole width.
class NameCutDelegate : public QStyledItemDelegate {
public:
    NameCutDelegate(QTableView &view, const FlexGrid &grid) : QStyledItemDelegate(&view), m_grid(grid) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_painting = true;
        QStyledItemDelegate::paint(painter, option, index);
        m_painting = false;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_painting)
            option->text = m_grid.shownText(index.row() + 1, index.column() + 1);
    }

private:
    const FlexGrid &m_grid;
    mutable bool m_painting = false;
};

// What a few cells carry besides their text. Cells share one copy of each distinct look;
// a picture is a number in the model's picture table, so a look is cheap to copy and hash.
struct CellStyle {
    OleColor fore = 0;
    OleColor back = 0;
    bool hasFore = false;
    bool hasBack = false;
    bool underline = false;
    bool bold = false;
    Qt::Alignment align;
    int picture = 0; // 0: none

    bool operator==(const CellStyle &o) const = default;
};

size_t qHash(const CellStyle &s, size_t seed = 0)
{
    return qHashMulti(seed, s.fore, s.back, s.hasFore, s.hasBack, s.underline, s.bold, int(s.align), s.picture);
}

// From `col` on, up to the next run, the row's cells have look `style`.
struct StyleRun {
    int col;
    int style;
};

// One grid row: the texts end to end in one string, where cell c ends at ends[c]; cells
// past the end of `ends` are empty, so blank columns and rows cost nothing.
struct GridRow {
    QString text;
    std::vector<int> ends;
    std::vector<StyleRun> styles; // by column; a row of one look, as a banded list has, is one run
    bool raw = false;             // as read from a record set: the column formats not applied yet

    QString cell(int c) const
    {
        if (size_t(c) >= ends.size())
            return {};
        const int begin = c == 0 ? 0 : ends[size_t(c) - 1];
        return text.mid(begin, ends[size_t(c)] - begin);
    }
    void setCell(int c, const QString &t)
    {
        if (size_t(c) >= ends.size()) {
            if (t.isEmpty())
                return;
            ends.resize(size_t(c) + 1, int(text.size()));
        }
        const int begin = c == 0 ? 0 : ends[size_t(c) - 1];
        const int delta = int(t.size()) - (ends[size_t(c)] - begin);
        text.replace(begin, ends[size_t(c)] - begin, t);
        for (size_t i = size_t(c); i < ends.size(); ++i)
            ends[i] += delta;
    }
    void append(const QString &t) // the next cell, when building a row from the left
    {
        text += t;
        ends.push_back(int(text.size()));
    }
    void truncate(int cols)
    {
        if (ends.size() > size_t(cols)) {
            ends.resize(size_t(cols));
            text.truncate(cols == 0 ? 0 : ends.back());
        }
        std::erase_if(styles, [cols](const StyleRun &r) { return r.col >= cols; });
        if (!styles.empty() && styles.back().style != 0) // columns added later start plain
            styles.push_back({cols, 0});
    }
    int style(int c) const
    {
        int s = 0;
        for (const StyleRun &r : styles) {
            if (r.col > c)
                break;
            s = r.style;
        }
        return s;
    }
    void setStyle(int c, int s)
    {
        auto it = std::find_if(styles.begin(), styles.end(), [c](const StyleRun &r) { return r.col > c; });
        const int was = it == styles.begin() ? 0 : std::prev(it)->style;
        if (was == s)
            return;
        if (it == styles.end() || it->col != c + 1) // the cells after c keep their look
            it = styles.insert(it, {c + 1, was});
        if (it != styles.begin() && std::prev(it)->col == c)
            (--it)->style = s;
        else
            it = styles.insert(it, {c, s});
        if (std::next(it) != styles.end() && std::next(it)->style == s)
            styles.erase(std::next(it));
        if (it == styles.begin() ? s == 0 : std::prev(it)->style == s)
            styles.erase(it);
    }
};
} // namespace

class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(FlexGrid *g) : QAbstractTableModel(g), m_g(g)
    {
        m_rows.resize(2);
        clearStyles();
    }

    int rows() const { return int(m_rows.size()); }
    int cols() const { return m_cols; }
    QString text(int r, int c) const
    {
        // a column without a format reads the same before its row is formatted
        const GridRow &g = m_rows[size_t(r)];
        if (g.raw && (size_t(c) >= m_colFormat.size() || !m_colFormat[size_t(c)]))
            return g.cell(c);
        return row(r).cell(c);
    }
    // The length of the text as stored (before any column format): measures nothing.
    int textLength(int r, int c) const
    {
        const GridRow &g = m_rows[size_t(r)];
        if (size_t(c) >= g.ends.size())
            return 0;
        return g.ends[size_t(c)] - (c == 0 ? 0 : g.ends[size_t(c) - 1]);
    }
    void setText(int r, int c, const QString &t) { row(r).setCell(c, t); }
    const CellStyle &style(int r, int c) const { return m_styles[size_t(m_rows[size_t(r)].style(c))]; }
    // The cell's own look, with the row colours where it has no colour of its own.
    CellStyle look(int r, int c) const
    {
        CellStyle s = style(r, c);
        if (m_rowColours && r > 0 && c > 0 && (!s.hasFore || !s.hasBack)) {
            const FlexGrid::RowColours rc = m_rowColours(r);
            if (!s.hasFore && rc.fore) { s.fore = *rc.fore; s.hasFore = true; }
            if (!s.hasBack && rc.back) { s.back = *rc.back; s.hasBack = true; }
        }
        return s;
    }
    void setRowColours(std::function<FlexGrid::RowColours(int)> rule) { m_rowColours = std::move(rule); }
    void setColFormat(int c, std::function<QString(const QString &)> format)
    {
        if (size_t(c) >= m_colFormat.size())
            m_colFormat.resize(size_t(c) + 1);
        m_colFormat[size_t(c)] = std::move(format);
    }
    template <typename Change>
    void restyle(int r, int c, Change change)
    {
        CellStyle s = style(r, c);
        change(s);
        m_rows[size_t(r)].setStyle(c, intern(s));
    }
    void clearRow(int r) { m_rows[size_t(r)] = GridRow(); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows() - 1; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_cols - 1; }
    QVariant data(const QModelIndex &i, int role) const override { return cellData(i.row() + 1, i.column() + 1, role); }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        return o == Qt::Horizontal ? cellData(0, s + 1, role) : cellData(s + 1, 0, role);
    }
    Qt::ItemFlags flags(const QModelIndex &) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

    QVariant cellData(int r, int c, int role) const
    {
        if (r >= rows() || c >= m_cols)
            return {};
        if (role == Qt::DisplayRole)
            return text(r, c);
        const CellStyle x = look(r, c);
        switch (role) {
        case Qt::ForegroundRole: return x.hasFore ? QVariant(toQColor(x.fore)) : QVariant();
        case Qt::BackgroundRole:
            if (x.hasBack)
                return toQColor(x.back);
            if (r > 0 && c < m_g->m_fixedCols)
                return m_g->palette().color(QPalette::Button);
            if (r > 0 && m_g->m_backColor)
                return toQColor(*m_g->m_backColor);
            return {};
        case Qt::DecorationRole: return x.picture == 0 ? QVariant() : QVariant(m_pictures[size_t(x.picture)]);
        case Qt::FontRole:
            if (x.underline || x.bold) {
                QFont f = m_g->font();
                f.setUnderline(x.underline);
                f.setBold(x.bold);
                return f;
            }
            return {};
        case Qt::TextAlignmentRole: return int(m_g->CellAlignment(r, c));
        case Qt::ToolTipRole: return cutText(r, c);
        default: return {};
        }
    }

    // The whole text of a cell its column shows cut.
    QVariant cutText(int r, int c) const
    {
        if (r == 0 || !m_g->m_mayCut.contains(c) || !m_g->m_view)
            return {};
        const QString t = text(r, c);
        const int room = textRoom(*m_g->m_view, m_g->m_view->columnWidth(c - 1));
        return m_g->m_view->fontMetrics().horizontalAdvance(t) > room ? QVariant(t) : QVariant();
    }

    // Until its table is made the model is the grid's alone, and the table reads it whole.
    void changed(int r, int c)
    {
        if (!m_g->m_redraw || !m_g->m_view)
            return;
        if (r == 0 && c == 0 && m_g->m_view) {
            if (auto *corner = m_g->m_view->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
                corner->update();
        }
        if (r == 0 && c > 0) emit headerDataChanged(Qt::Horizontal, c - 1, c - 1);
        else if (c == 0 && r > 0) emit headerDataChanged(Qt::Vertical, r - 1, r - 1);
        else if (r > 0 && c > 0) emit dataChanged(index(r - 1, c - 1), index(r - 1, c - 1));
    }
    void changedAll()
    {
        if (!m_g->m_view)
            return;
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 2);
        emit headerDataChanged(Qt::Vertical, 0, rows() - 2);
        emit dataChanged(index(0, 0), index(rows() - 2, m_cols - 2));
    }

    void setRows(int n)
    {
        const int old = rows();
        if (n > old) {
            beginInsertRows({}, old - 1, n - 2);
            m_rows.resize(size_t(n));
            endInsertRows();
        } else if (n < old) {
            beginRemoveRows({}, n - 1, old - 2);
            m_rows.resize(size_t(n));
            endRemoveRows();
        }
    }
    void setCols(int n)
    {
        const int old = m_cols;
        if (n > old) {
            beginInsertColumns({}, old - 1, n - 2);
            m_cols = n; // the new cells are past every row's end: blank already
            endInsertColumns();
        } else if (n < old) {
            beginRemoveColumns({}, n - 1, old - 2);
            for (GridRow &row : m_rows) row.truncate(n);
            m_cols = n;
            endRemoveColumns();
        }
    }
    void insertRows(int at, std::vector<GridRow> rows)
    {
        if (rows.empty())
            return;
        beginInsertRows({}, at - 1, at + int(rows.size()) - 2);
        m_rows.insert(m_rows.begin() + at, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        endInsertRows();
    }
    void insertRow(int at, GridRow row)
    {
        row.truncate(m_cols);
        beginInsertRows({}, at - 1, at - 1);
        m_rows.insert(m_rows.begin() + at, std::move(row));
        endInsertRows();
    }
    void removeRow(int at)
    {
        beginRemoveRows({}, at - 1, at - 1);
        m_rows.erase(m_rows.begin() + at);
        endRemoveRows();
    }
    // The new rows carry text only: any look the old cells had goes with them.
    void replaceAll(std::vector<GridRow> rows, int cols)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_cols = cols;
        clearStyles();
        m_rowColours = nullptr;
        endResetModel();
    }
    void clearCells()
    {
        for (GridRow &row : m_rows) row = GridRow();
        clearStyles();
        m_rowColours = nullptr;
        if (m_g->m_redraw) changedAll();
    }

    QPixmap picture(int r, int c) const { return m_pictures[size_t(style(r, c).picture)]; }
    int pictureNumber(const QPixmap &p)
    {
        if (p.isNull())
            return 0;
        int &n = m_pictureIndex[p.cacheKey()];
        if (n == 0) {
            m_pictures.push_back(p);
            n = int(m_pictures.size()) - 1;
        }
        return n;
    }

private:
    // A row read from a record set is formatted when it is first read, once.
    GridRow &row(int r) const
    {
        GridRow &g = m_rows[size_t(r)];
        if (g.raw) {
            g.raw = false;
            for (size_t c = 0; c < m_colFormat.size(); ++c)
                if (m_colFormat[c] && c < g.ends.size())
                    g.setCell(int(c), m_colFormat[c](g.cell(int(c))));
        }
        return g;
    }
    void clearStyles()
    {
        m_pictures.assign(1, QPixmap());
        m_pictureIndex.clear();
        m_styles.assign(1, CellStyle());
        m_styleIndex.clear();
        m_styleIndex.insert(CellStyle(), 0);
        m_recentStyles.fill(0);
    }
    int intern(const CellStyle &s)
    {
        // a list is coloured a cell after the other, a colour then the next: the looks just
        // given come again, found without hashing
        for (int k : m_recentStyles)
            if (m_styles[size_t(k)] == s)
                return k;
        auto it = m_styleIndex.constFind(s);
        if (it == m_styleIndex.cend()) {
            m_styles.push_back(s);
            it = m_styleIndex.insert(s, int(m_styles.size()) - 1);
        }
        std::rotate(m_recentStyles.rbegin(), m_recentStyles.rbegin() + 1, m_recentStyles.rend());
        m_recentStyles[0] = *it;
        return *it;
    }

    FlexGrid *m_g;
    mutable std::vector<GridRow> m_rows; // mutable: formatted as read
    std::vector<std::function<QString(const QString &)>> m_colFormat; // by column
    std::function<FlexGrid::RowColours(int)> m_rowColours;
    int m_cols = 2;
    std::vector<CellStyle> m_styles; // 0: the plain look
    std::vector<QPixmap> m_pictures; // 0: none
    QHash<qint64, int> m_pictureIndex;
    QHash<CellStyle, int> m_styleIndex;
    std::array<int, 4> m_recentStyles{}; // the looks interned last, the latest first
};

namespace {
// Structural changes move Qt's own current index; the grid's current cell is ours, so the
// view is put back afterwards and no cell event fires for a change made by code.
struct Quiet {
    explicit Quiet(bool &flag) : f(flag), was(flag) { f = true; }
    ~Quiet() { f = was; }
    bool &f;
    bool was;
};
} // namespace

namespace {
// The room a table asks before anything is in it: the same for every grid of a run.
struct TableRoom {
    QSize hint;
    QSize minimum;
    int frame; // the frame's width, around the cells
};
const TableRoom &tableRoom()
{
    static const TableRoom room = [] {
        QTableView probe;
        return TableRoom{probe.sizeHint(), probe.minimumSizeHint(), probe.frameWidth()};
    }();
    return room;
}
} // namespace

FlexGrid::FlexGrid(QWidget *parent) : QWidget(parent), m_model(new FlexGridModel(this))
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    // the table's place: it grows both ways and fills the grid (see resizeEvent); the table
    // itself stays out of the layout, so making it lays nothing out again
    lay->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));

    m_colWidth.assign(2, -1);
    m_colAlign.assign(2, Qt::Alignment());
    m_rowHeight.assign(2, -1);

    // Texts are measured once a run of changes is over, not cell by cell as a grid fills.
    m_fitTimer.setSingleShot(true);
    m_fitTimer.setInterval(0);
    connect(&m_fitTimer, &QTimer::timeout, this, &FlexGrid::fitToText);
    const auto refit = [this] {
        m_fitStale = true;
        m_fitTimer.start();
    };
    connect(m_model, &QAbstractItemModel::dataChanged, this, refit);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, refit);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, refit);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, refit);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, refit);
    connect(m_model, &QAbstractItemModel::modelReset, this, refit);
}

QTableView *FlexGrid::view() const { return &makeView(); }

QTableView &FlexGrid::makeView() const
{
    if (!m_view) {
        buildView();
        settleView();
    }
    return *m_view;
}

void FlexGrid::buildView() const
{
    auto *self = const_cast<FlexGrid *>(this);
    auto *view = new QTableView(self);
    m_view = view;
    view->setModel(m_model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(m_selection == Selection::ByRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    view->setTabKeyNavigation(false); // Tab leaves the grid, as the windows expect
    view->setWordWrap(false);
    if (!m_mayCut.isEmpty())
        view->setTextElideMode(Qt::ElideMiddle);
    view->setItemDelegate(new NameCutDelegate(*view, *this));
    view->setCornerButtonEnabled(false);
    // the corner is cell (0, 0): its heading is painted there (see eventFilter)
    if (auto *corner = view->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
        corner->installEventFilter(self);
    for (QHeaderView *h : {view->horizontalHeader(), view->verticalHeader()}) {
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setMinimumSectionSize(1);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    view->horizontalHeader()->setStretchLastSection(false);
    view->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (m_foreColorSel || m_backColorSel) {
        QPalette p = view->palette();
        if (m_foreColorSel) p.setColor(QPalette::HighlightedText, toQColor(*m_foreColorSel));
        if (m_backColorSel) p.setColor(QPalette::Highlight, toQColor(*m_backColorSel));
        view->setPalette(p);
    }
    view->setUpdatesEnabled(m_redraw);

    // In the table's place, below what the window laid over the grid (cell editors,
    // buttons), and next in the tab order, as if it had been there from the start.
    view->setGeometry(rect());
    view->lower();
    const Qt::FocusPolicy own = focusPolicy();
    if (own != Qt::NoFocus)
        view->setFocusPolicy(own); // as the window set it on the grid
    self->setFocusPolicy(view->focusPolicy()); // the tab order passes over what takes no focus
    QWidget::setTabOrder(self, view);
    self->setFocusPolicy(own);
    self->setFocusProxy(view);

    view->viewport()->installEventFilter(self);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, self, [self](const QModelIndex &cur) {
        if (!self->m_syncing && cur.isValid())
            self->userMoved(cur.row() + 1, cur.column() + 1);
    });
    connect(view, &QTableView::clicked, self, [self] {
        emit self->Click();
        emit self->Picked();
    });
    view->installEventFilter(self);
    if (self->isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::Picked)))
        view->setProperty(kPicksOnEnter, true);
    connect(view, &QTableView::doubleClicked, self, [self] { emit self->DblClick(); });
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, self, [self] {
        if (!self->m_fitStale && self->m_redraw && self->measureRowsInView()) // rows come into view: the widest seen so far
            self->applyColWidths();
        emit self->Scroll();
    });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, self, [self] { emit self->Scroll(); });

    self->applyAllSizes();
    if (isVisible()) // made as the grid shows: shown before the first paint
        view->show();
}

void FlexGrid::settleView() const
{
    auto *self = const_cast<FlexGrid *>(this);
    self->syncCurrent();
    if (m_pendingTopRow >= 1) {
        m_view->scrollTo(m_model->index(m_pendingTopRow - 1, 0), QAbstractItemView::PositionAtTop);
        m_pendingTopRow = 0;
    }
}

QSize FlexGrid::sizeHint() const
{
    return m_view ? m_view->sizeHint() : tableRoom().hint;
}

QSize FlexGrid::minimumSizeHint() const
{
    return m_view ? m_view->minimumSizeHint() : tableRoom().minimum;
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::checkCell(int row, int col, const char *what) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        throw std::out_of_range(QStringLiteral("%1: row %2, column %3 is outside the grid (%4 rows, %5 columns).")
                                    .arg(QLatin1String(what)).arg(row).arg(col).arg(Rows()).arg(Cols()).toStdString());
}

int FlexGrid::Rows() const { return m_model->rows(); }
int FlexGrid::Cols() const { return m_model->cols(); }

void FlexGrid::setRows(int n)
{
    n = qMax(2, n);
    if (n == Rows())
        return;
    {
        Quiet q(m_syncing);
        m_model->setRows(n);
        m_rowHeight.resize(size_t(n), -1);
        if (m_row >= n) m_row = n - 1;
    }
    syncCurrent();
}

void FlexGrid::setCols(int n)
{
    n = qMax(2, n);
    if (n == Cols())
        return;
    const int old = Cols();
    {
        Quiet q(m_syncing);
        m_model->setCols(n);
        m_colWidth.resize(size_t(n), -1);
        m_colAlign.resize(size_t(n), Qt::Alignment());
        if (m_col >= n) m_col = n - 1;
    }
    for (int c = old; c < n; ++c)
        applyColWidth(c);
    syncCurrent();
}

namespace {

// Columns wider together than the room inside the frame and scroll bar would scroll the list
// sideways and hide its last columns (often the status): the widest columns give back what
// they hold beyond their texts (`textPx`, by grid column) until all fit. Texts are never cut
// for it; a list whose texts alone are wider scrolls.
void fitToViewport(QTableView &view, const std::vector<int> &textPx, const QSet<int> &mayCut)
{
    QHeaderView *heads = view.horizontalHeader();
    int over = heads->length() - view.viewport()->width();
    // before it shows, the view has no room of its own to measure
    if (!view.isVisible() || over <= 0)
        return;
    while (over > 0) {
        int widest = -1;
        int spare = 0;
        for (int s = 0; s < heads->count(); ++s) {
            if (view.isColumnHidden(s))
                continue;
            const int need = qMax(size_t(s + 1) < textPx.size() ? textPx[size_t(s + 1)] : 0, heads->sectionSizeHint(s));
            if (heads->sectionSize(s) - need > spare) {
                spare = heads->sectionSize(s) - need;
                widest = s;
            }
        }
        if (widest < 0)
            break;
        const int take = qMin(over, spare);
        heads->resizeSection(widest, heads->sectionSize(widest) - take);
        over -= take;
    }
    // a name cut in the middle still tells babies apart; elsewhere scrolling beats cutting
    for (const int col : mayCut) {
        const int s = col - 1;
        if (over <= 0 || s < 0 || s >= heads->count() || view.isColumnHidden(s))
            continue;
        const int take = qMin(over, heads->sectionSize(s) - heads->sectionSizeHint(s));
        if (take > 0) {
            heads->resizeSection(s, heads->sectionSize(s) - take);
            over -= take;
        }
    }
}

} // namespace

void FlexGrid::setFormatString(const QString &layout, const std::vector<int> &twips)
{
    m_format = layout;
    m_columnFields.clear(); // a column table names them again after its layout
    const QStringList parts = layout.split(u'|');
    setCols(int(parts.size()));
    const QFont headingFont = m_view ? m_view->horizontalHeader()->font() : font();
    for (int c = 0; c < parts.size(); ++c) {
        QString h = parts[c];
        Qt::Alignment a;
        if (h.startsWith(u'<')) a = Qt::AlignLeft;
        else if (h.startsWith(u'>')) a = Qt::AlignRight;
        else if (h.startsWith(u'^')) a = Qt::AlignHCenter;
        if (a) h.remove(0, 1);
        m_colAlign[size_t(c)] = a;
        m_model->setText(0, c, h);
        if (size_t(c) < twips.size()) {
            m_colWidth[size_t(c)] = twips[size_t(c)] < 0 ? -1 : twips[size_t(c)];
        } else {
            // the heading (blanks included) sets the width, as the layouts rely on
            const int px = textWidth(this, headingFont, h) + 8;
            m_colWidth[size_t(c)] = h.isEmpty() ? -1 : pixelsToTwipsX(px, this);
            applyColWidth(c);
        }
    }
    if (!twips.empty())
        applyColWidths(); // a column given back to fit before comes back if it fits now
    if (m_redraw) m_model->changedAll();
}

int FlexGrid::ColWidth(int col) const
{
    checkCell(0, col, "ColWidth");
    const int w = m_colWidth[size_t(col)];
    return w < 0 ? kDefaultColTwips : w;
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCell(0, col, "ColWidth");
    m_colWidth[size_t(col)] = twips < 0 ? -1 : twips;
    applyColWidths(); // a column given back to fit before comes back if it fits now
}

int FlexGrid::defaultRowPixels() const
{
    return qMax(twipsToPixelsY(240, this), QFontMetrics(font()).height() + 4);
}

int FlexGrid::RowHeight(int row) const
{
    checkCell(row, 0, "RowHeight");
    return rowTwips(row, m_rowHeight[size_t(row)] < 0 ? pixelsToTwipsY(defaultRowPixels(), this) : 0);
}

int FlexGrid::rowTwips(int row, int defaultTwips) const
{
    const int h = m_rowHeight[size_t(row)];
    return h == 0 ? 0 : qMax(h < 0 ? defaultTwips : h, m_rowHeightMin);
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkCell(row, 0, "RowHeight");
    m_rowHeight[size_t(row)] = twips < 0 ? -1 : twips;
    applyRowHeight(row);
}

void FlexGrid::setRowHeightMin(int twips)
{
    m_rowHeightMin = qMax(0, twips);
    applyAllSizes();
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    checkCell(0, col, "ColAlignment");
    return m_colAlign[size_t(col)];
}

void FlexGrid::setColAlignment(int col, Qt::Alignment a)
{
    checkCell(0, col, "ColAlignment");
    m_colAlign[size_t(col)] = a & Qt::AlignHorizontal_Mask;
    if (m_redraw) m_model->changedAll();
}

void FlexGrid::applyColWidth(int col)
{
    if (!m_view)
        return;
    int px = twipsToPixelsX(ColWidth(col), this);
    if (px > 0 && size_t(col) < m_textPx.size())
        px = qMax(px, m_textPx[size_t(col)]); // never cut a text
    if (col == 0) {
        m_view->verticalHeader()->setVisible(px > 0);
        m_view->verticalHeader()->setFixedWidth(qMax(px, 1));
        return;
    }
    m_view->setColumnHidden(col - 1, px <= 0);
    if (px > 0)
        m_view->horizontalHeader()->resizeSection(col - 1, px);
}

QString FlexGrid::shownText(int row, int col) const
{
    const QString t = TextMatrix(row, col);
    if (row == 0 || !m_mayCut.contains(col) || !m_view)
        return t;
    return fitName(t, QString(), m_view->fontMetrics(), textRoom(*m_view, m_view->columnWidth(col - 1)));
}

void FlexGrid::setColMayCut(int col)
{
    checkCell(0, col, "ColMayCut");
    m_mayCut.insert(col);
    if (m_view)
        m_view->setTextElideMode(Qt::ElideMiddle);
    applyColWidths();
}

void FlexGrid::setWidthRule(std::function<void()> rule)
{
    m_widthRule = std::move(rule);
    m_ruleWidth = width();
    if (m_widthRule)
        m_widthRule();
}

void FlexGrid::showEvent(QShowEvent *e)
{
    const bool made = !m_view;
    if (made)
        buildView();
    QWidget::showEvent(e);
    if (m_fitStale)
        fitToText(); // before the first paint, so a text is never seen cut
    if (made) // scrolled to the current cell once the columns have their room
        settleView();
}

void FlexGrid::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (m_view)
        m_view->setGeometry(rect());
    if (m_widthRule && width() != m_ruleWidth) {
        m_ruleWidth = width();
        m_widthRule();
    }
}

void FlexGrid::fitToText()
{
    m_fitTimer.stop();
    if (!m_redraw || !isVisible())
        return; // still stale: setRedraw(true) or the next show measures
    makeView();
    m_fitStale = false;
    // Qt's own measure of a column reads up to a thousand rows; a sample does: the rows in
    // view, then each column's longest texts by their length, which costs no measuring. Rows
    // scrolled into view later are measured as they come (fitRowsInView).
    constexpr size_t kLongest = 8;
    const int cols = Cols();
    QHeaderView *heads = m_view->horizontalHeader();
    m_textPx.assign(size_t(cols), 0);
    for (int c = 1; c < cols; ++c)
        m_textPx[size_t(c)] = heads->sectionSizeHint(c - 1);
    std::vector<std::vector<std::pair<int, int>>> longest(static_cast<size_t>(cols)); // per column: length, row
    bool fixedTexts = false;
    for (int r = 1; r < Rows(); ++r) {
        fixedTexts = fixedTexts || m_model->textLength(r, 0) > 0;
        for (int c = 1; c < cols; ++c) {
            const int length = m_model->textLength(r, c);
            auto &top = longest[size_t(c)];
            if (length == 0 || (top.size() == kLongest && length <= top.back().first))
                continue;
            if (top.size() == kLongest)
                top.pop_back();
            top.insert(std::upper_bound(top.begin(), top.end(), std::pair{length, r},
                                        [](const auto &a, const auto &b) { return a.first > b.first; }),
                       {length, r});
        }
    }
    const int grid = m_view->showGrid() ? 1 : 0; // the view's own measure counts its grid line
    for (int c = 1; c < cols; ++c)
        for (const auto &[length, r] : longest[size_t(c)])
            m_textPx[size_t(c)] = qMax(m_textPx[size_t(c)], m_view->sizeHintForIndex(m_model->index(r - 1, c - 1)).width() + grid);
    measureRowsInView();
    // the fixed column is the view's row header: measured only where it shows texts
    if (fixedTexts && m_view->verticalHeader()->isVisible())
        m_textPx[0] = m_view->verticalHeader()->sizeHint().width();
    applyColWidths();
}

bool FlexGrid::measureRowsInView()
{
    const int count = m_model->rowCount();
    if (!m_view || count == 0 || m_textPx.size() != size_t(Cols()))
        return false;
    const int first = qMax(0, m_view->rowAt(0));
    int last = m_view->rowAt(m_view->viewport()->height() - 1);
    if (last < 0) // the rows end above the bottom, or the view has no room yet
        last = qMin(count - 1, first + m_view->viewport()->height() / qMax(1, m_view->verticalHeader()->defaultSectionSize()) + 1);
    const int grid = m_view->showGrid() ? 1 : 0;
    bool grew = false;
    for (int c = 1; c < Cols(); ++c)
        for (int r = first; r <= last; ++r) {
            if (m_model->textLength(r + 1, c) == 0)
                continue;
            const int px = m_view->sizeHintForIndex(m_model->index(r, c - 1)).width() + grid;
            if (px > m_textPx[size_t(c)]) {
                m_textPx[size_t(c)] = px;
                grew = true;
            }
        }
    return grew;
}

void FlexGrid::applyColWidths()
{
    for (int c = 0; c < Cols(); ++c)
        applyColWidth(c);
    if (m_view)
        fitToViewport(*m_view, m_textPx, m_mayCut);
}

void FlexGrid::applyRowHeight(int row)
{
    if (!m_view)
        return;
    const int px = twipsToPixelsY(RowHeight(row), this);
    if (row == 0) {
        m_view->horizontalHeader()->setVisible(px > 0);
        m_view->horizontalHeader()->setFixedHeight(qMax(px, 1));
        return;
    }
    m_view->setRowHidden(row - 1, px <= 0);
    if (px > 0)
        m_view->verticalHeader()->resizeSection(row - 1, px);
}

void FlexGrid::applyAllSizes()
{
    // Rows of the default height take the header's default size, so a long list is never
    // sized row by row; only rows given a height of their own are.
    if (!m_view)
        return;
    const int px = defaultRowPixels();
    m_view->verticalHeader()->setDefaultSectionSize(
        m_rowHeightMin > 0 ? twipsToPixelsY(qMax(pixelsToTwipsY(px, this), m_rowHeightMin), this) : px);
    for (int c = 0; c < Cols(); ++c)
        applyColWidth(c);
    applyRowHeight(0);
    for (int r = 1; r < Rows(); ++r)
        if (m_rowHeight[size_t(r)] >= 0)
            applyRowHeight(r);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col, "TextMatrix");
    return m_model->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col, "TextMatrix");
    m_model->setText(row, col, text);
    m_model->changed(row, col);
}

void FlexGrid::AddItem(const QString &item, int index)
{
    if (index == -1)
        index = Rows();
    if (index < 1 || index > Rows())
        throw std::out_of_range(QStringLiteral("AddItem: row %1 is outside the grid.").arg(index).toStdString());
    GridRow row;
    const QStringList parts = item.split(u'\t');
    for (int c = 0; c < parts.size() && c < Cols(); ++c)
        row.append(parts[c]);
    {
        Quiet q(m_syncing);
        m_model->insertRow(index, std::move(row));
        m_rowHeight.insert(m_rowHeight.begin() + index, -1);
    }
    if (m_rowHeightMin > 0)
        applyRowHeight(index);
    syncCurrent();
}

void FlexGrid::RemoveItem(int row)
{
    checkCell(row, 0, "RemoveItem");
    if (row == 0)
        throw std::out_of_range("RemoveItem: the heading row cannot be removed.");
    if (Rows() == 2) {
        m_model->clearRow(1);
        if (m_redraw) m_model->changedAll();
        return;
    }
    {
        Quiet q(m_syncing);
        m_model->removeRow(row);
        m_rowHeight.erase(m_rowHeight.begin() + row);
        if (m_row >= Rows()) m_row = Rows() - 1;
    }
    syncCurrent();
}

void FlexGrid::Clear()
{
    m_model->clearCells();
}

void FlexGrid::setRow(int row)
{
    checkCell(row, 0, "Row");
    m_row = row;
    syncCurrent();
}

void FlexGrid::setCol(int col)
{
    checkCell(0, col, "Col");
    m_col = col;
    syncCurrent();
}

void FlexGrid::syncCurrent()
{
    if (!m_view)
        return;
    Quiet q(m_syncing);
    QItemSelectionModel *sm = m_view->selectionModel();
    if (m_row >= 1 && m_col >= 1 && m_row < Rows() && m_col < Cols()) {
        const auto flags = QItemSelectionModel::ClearAndSelect |
                           (m_view->selectionBehavior() == QAbstractItemView::SelectRows ? QItemSelectionModel::Rows
                                                                                         : QItemSelectionModel::NoUpdate);
        sm->setCurrentIndex(m_model->index(m_row - 1, m_col - 1), flags);
    } else {
        sm->clear();
    }
}

void FlexGrid::userMoved(int row, int col)
{
    if (row == m_row && col == m_col)
        return;
    {
        Quiet q(m_syncing); // what the handlers change by code must not fire again
        emit LeaveCell();
        m_row = qBound(0, row, Rows() - 1);
        m_col = qBound(0, col, Cols() - 1);
        emit EnterCell();
        emit RowColChange();
    }
    syncCurrent();
}

int FlexGrid::TopRow() const
{
    if (!m_view)
        return m_pendingTopRow >= 1 ? m_pendingTopRow : 1;
    const int r = m_view->rowAt(0);
    return r < 0 ? 1 : r + 1;
}

void FlexGrid::setTopRow(int row)
{
    checkCell(row, 0, "TopRow");
    if (!m_view)
        m_pendingTopRow = row;
    else if (row >= 1)
        m_view->scrollTo(m_model->index(row - 1, 0), QAbstractItemView::PositionAtTop);
}

void FlexGrid::setRedraw(bool on)
{
    if (on == m_redraw)
        return;
    m_redraw = on;
    if (m_view)
        m_view->setUpdatesEnabled(on);
    if (on) {
        m_model->changedAll();
        if (m_view)
            m_view->viewport()->update();
    }
}

#define FLEX_CELL_SETTER(NAME, CHECK, BODY)                 \
    void FlexGrid::NAME                                     \
    {                                                       \
        checkCell(row, col, CHECK);                         \
        m_model->restyle(row, col, [&](CellStyle &x) { BODY; }); \
        m_model->changed(row, col);                         \
    }

FLEX_CELL_SETTER(setCellForeColor(int row, int col, OleColor c), "CellForeColor", x.fore = c; x.hasFore = true)
FLEX_CELL_SETTER(setCellBackColor(int row, int col, OleColor c), "CellBackColor", x.back = c; x.hasBack = true)
FLEX_CELL_SETTER(setCellPicture(int row, int col, const QPixmap &p), "CellPicture", x.picture = m_model->pictureNumber(p))
FLEX_CELL_SETTER(setCellFontUnderline(int row, int col, bool on), "CellFontUnderline", x.underline = on)
FLEX_CELL_SETTER(setCellFontBold(int row, int col, bool on), "CellFontBold", x.bold = on)
FLEX_CELL_SETTER(setCellAlignment(int row, int col, Qt::Alignment a), "CellAlignment", x.align = a)
#undef FLEX_CELL_SETTER

OleColor FlexGrid::CellForeColor(int row, int col) const
{
    checkCell(row, col, "CellForeColor");
    const CellStyle x = m_model->look(row, col);
    return x.hasFore ? x.fore : SysColor::WindowText;
}

OleColor FlexGrid::CellBackColor(int row, int col) const
{
    checkCell(row, col, "CellBackColor");
    const CellStyle x = m_model->look(row, col);
    return x.hasBack ? x.back : (row == 0 || col == 0 ? SysColor::ButtonFace : SysColor::Window);
}

QPixmap FlexGrid::CellPicture(int row, int col) const
{
    checkCell(row, col, "CellPicture");
    return m_model->picture(row, col);
}

bool FlexGrid::CellFontUnderline(int row, int col) const
{
    checkCell(row, col, "CellFontUnderline");
    return m_model->style(row, col).underline;
}

bool FlexGrid::CellFontBold(int row, int col) const
{
    checkCell(row, col, "CellFontBold");
    return m_model->style(row, col).bold;
}

Qt::Alignment FlexGrid::CellAlignment(int row, int col) const
{
    checkCell(row, col, "CellAlignment");
    Qt::Alignment h = m_model->style(row, col).align & Qt::AlignHorizontal_Mask;
    if (!h) h = m_colAlign[size_t(col)];
    if (!h) h = Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

void FlexGrid::setForeColorSel(OleColor c)
{
    m_foreColorSel = c;
    if (!m_view)
        return;
    QPalette p = m_view->palette();
    p.setColor(QPalette::HighlightedText, toQColor(c));
    m_view->setPalette(p);
}

void FlexGrid::setBackColorSel(OleColor c)
{
    m_backColorSel = c;
    if (!m_view)
        return;
    QPalette p = m_view->palette();
    p.setColor(QPalette::Highlight, toQColor(c));
    m_view->setPalette(p);
}

void FlexGrid::setSelectionMode(Selection s)
{
    m_selection = s;
    if (!m_view)
        return;
    m_view->setSelectionBehavior(s == Selection::ByRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    syncCurrent();
}

namespace {
// Field n (0-based) of each record in cell n + 1, one string per row sized once: the grid
// holds no more than the text itself. Formatted when first read.
std::vector<GridRow> recordRows(const db::Recordset &rs, size_t first)
{
    const int n = int(rs.rows().size());
    const int fields = rs.fieldCount();
    std::vector<GridRow> rows(first + size_t(n));
    QStringList texts;
    for (int r = 0; r < n; ++r) {
        const QVariantList &src = rs.rows()[size_t(r)];
        const int k = qMin(fields, int(src.size()));
        texts.resize(k);
        qsizetype length = 0;
        for (int f = 0; f < k; ++f) {
            texts[f] = displayText(src[f]);
            length += texts[f].size();
        }
        GridRow &row = rows[first + size_t(r)];
        row.text.reserve(length);
        row.ends.reserve(size_t(k) + 1);
        row.append(QString());
        for (int f = 0; f < k; ++f)
            row.append(texts[f]);
        row.raw = true;
    }
    return rows;
}
} // namespace

namespace {

// The records with their fields in the grid's column order: each column's field by its name
// (letter case ignored: PostgreSQL lower-cases the names), the fields no column names after
// them in their order. A named field the records lack leaves its column blank, reported as a
// fault of the code; the other columns keep their own fields. Nothing when the records are in
// that order already: a long list is not copied to be shown.
std::optional<db::Recordset> inColumnOrder(const FlexGrid &grid, const db::Recordset &rs)
{
    const QStringList &wantedFields = grid.columnFields();
    if (wantedFields.size() < 2) {
        reportGridFault(QStringLiteral("The list \"%1\" is filled without a column table naming its fields.").arg(grid.objectName()));
        return std::nullopt;
    }
    const QStringList &names = rs.fieldNames();
    std::vector<int> order; // -1: a column whose field is missing
    QStringList missing;
    for (qsizetype c = 1; c < wantedFields.size(); ++c) {
        const QString &wanted = wantedFields[c];
        // a field of that name no column took yet, else the one taken (two columns may show one field)
        int at = -1;
        for (int f = 0; f < names.size(); ++f)
            if (names[f].compare(wanted, Qt::CaseInsensitive) == 0) {
                const bool taken = std::find(order.begin(), order.end(), f) != order.end();
                if (at < 0 || !taken)
                    at = f;
                if (!taken)
                    break;
            }
        if (at < 0)
            missing << QStringLiteral("\"%1\" (column %2)").arg(wanted).arg(c);
        order.push_back(at);
    }
    if (!missing.isEmpty())
        reportGridFault(QStringLiteral("The list \"%1\" has no field %2; its fields: %3.")
                            .arg(grid.objectName(), missing.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))));
    for (int f = 0; f < names.size(); ++f)
        if (std::find(order.begin(), order.end(), f) == order.end())
            order.push_back(f);
    bool same = order.size() == size_t(names.size());
    for (size_t k = 0; same && k < order.size(); ++k)
        same = order[k] == int(k);
    if (same)
        return std::nullopt;
    QStringList orderedNames;
    for (size_t k = 0; k < order.size(); ++k)
        orderedNames << (order[k] >= 0 ? names[order[k]] : wantedFields[qsizetype(k) + 1]);
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    for (const QVariantList &src : rs.rows()) {
        QVariantList row;
        row.reserve(qsizetype(order.size()));
        for (int f : order)
            row << (f >= 0 && f < src.size() ? src[f] : QVariant());
        rows.push_back(std::move(row));
    }
    return db::Recordset(orderedNames, std::move(rows));
}

} // namespace

void FlexGrid::setDataSource(const db::Recordset &records, Headings headings)
{
    const std::optional<db::Recordset> reordered = inColumnOrder(*this, records);
    const db::Recordset &rs = reordered ? *reordered : records;
    // a column table's headings are the form's captions, not the backend's spelling of a field
    // (a column the table leaves without a heading takes the field's name)
    const int named = int(m_columnFields.size());
    const int cols = qMax(2, rs.fieldCount() + 1);
    const int n = int(rs.rows().size());
    const int fields = rs.fieldCount();
    std::vector<GridRow> rows = recordRows(rs, 1);
    if (n == 0)
        rows.resize(2);
    GridRow &head = rows[0];
    head.append(TextMatrix(0, 0));
    for (int c = 1; c < cols; ++c) // the fixed row stays unless replaced
        head.append(headings == Headings::FromFields && c <= fields && (c >= named || TextMatrix(0, c).trimmed().isEmpty())
                        ? rs.fieldNames().at(c - 1)
                    : c < Cols()                                    ? TextMatrix(0, c)
                                                                    : QString());
    {
        Quiet q(m_syncing);
        m_model->replaceAll(std::move(rows), cols);
        m_colWidth.resize(size_t(cols), -1);
        m_colAlign.resize(size_t(cols), Qt::Alignment());
        m_rowHeight.assign(size_t(Rows()), -1);
        m_row = qMin(m_row, Rows() - 1);
        m_col = qMin(m_col, Cols() - 1);
    }
    applyAllSizes();
    syncCurrent();
}

void FlexGrid::addDataSource(const db::Recordset &records, int before)
{
    const std::optional<db::Recordset> reordered = inColumnOrder(*this, records);
    const db::Recordset &rs = reordered ? *reordered : records;
    if (before == -1)
        before = Rows();
    if (before < 1 || before > Rows())
        throw std::out_of_range(QStringLiteral("addDataSource: row %1 is outside the grid.").arg(before).toStdString());
    const int count = int(rs.rows().size());
    {
        Quiet q(m_syncing);
        std::vector<GridRow> rows = recordRows(rs, 0);
        for (GridRow &r : rows)
            r.truncate(Cols());
        m_model->insertRows(before, std::move(rows));
        m_rowHeight.insert(m_rowHeight.begin() + before, size_t(count), -1);
    }
    if (m_rowHeightMin > 0)
        for (int r = before; r < before + count; ++r)
            applyRowHeight(r);
    syncCurrent();
}

void FlexGrid::setColFormat(int col, std::function<QString(const QString &)> format)
{
    checkCell(0, col, "ColFormat");
    m_model->setColFormat(col, std::move(format));
}

void FlexGrid::setRowColours(std::function<RowColours(int row)> rule)
{
    m_model->setRowColours(std::move(rule));
    if (m_redraw) m_model->changedAll();
}

QRect FlexGrid::cellRect(int row, int col) const
{
    checkCell(row, col, "cellRect");
    if (!m_view) {
        // not shown yet, nothing scrolled: the cells lie end to end from the corner
        // (the default row height and the resolution looked up once: a screen look-up each)
        const int defaultTwips = pixelsToTwipsY(defaultRowPixels(), this);
        int left = 0, top = 0;
        for (int c = 0; c < col; ++c)
            left += qMax(0, ColWidth(c));
        for (int r = 0; r < row; ++r)
            top += rowTwips(r, defaultTwips);
        const double dpiX = logicalDpiX() / 1440.0, dpiY = logicalDpiY() / 1440.0;
        const auto px = [](int twips, double perTwip) { return int(std::lround(twips * perTwip)); };
        const int frame = tableRoom().frame;
        return QRect(frame + px(left, dpiX), frame + px(top, dpiY), px(qMax(0, ColWidth(col)), dpiX),
                     px(rowTwips(row, defaultTwips), dpiY));
    }
    const QHeaderView *hh = m_view->horizontalHeader();
    const QHeaderView *vh = m_view->verticalHeader();
    int x, w, y, h;
    if (col == 0) {
        x = vh->isVisible() ? vh->mapTo(this, QPoint(0, 0)).x() : m_view->viewport()->mapTo(this, QPoint(0, 0)).x();
        w = vh->isVisible() ? vh->width() : 0;
    } else {
        x = m_view->viewport()->mapTo(this, QPoint(hh->sectionViewportPosition(col - 1), 0)).x();
        w = m_view->isColumnHidden(col - 1) ? 0 : hh->sectionSize(col - 1);
    }
    if (row == 0) {
        y = hh->isVisible() ? hh->mapTo(this, QPoint(0, 0)).y() : m_view->viewport()->mapTo(this, QPoint(0, 0)).y();
        h = hh->isVisible() ? hh->height() : 0;
    } else {
        y = m_view->viewport()->mapTo(this, QPoint(0, vh->sectionViewportPosition(row - 1))).y();
        h = m_view->isRowHidden(row - 1) ? 0 : vh->sectionSize(row - 1);
    }
    return QRect(x, y, w, h);
}

int FlexGrid::ColPos(int col) const { return pixelsToTwipsX(cellRect(0, col).x(), this); }
int FlexGrid::RowPos(int row) const { return pixelsToTwipsY(cellRect(row, 0).y(), this); }

void FlexGrid::placeOver(QWidget *editor, int row, int col) const
{
    const QRect r = cellRect(row, col);
    const QPoint global = mapToGlobal(r.topLeft());
    const QWidget *p = editor->parentWidget();
    editor->setGeometry(QRect(p ? p->mapFromGlobal(global) : global, r.size()));
    editor->raise();
}

void FlexGrid::keyPressEvent(QKeyEvent *e)
{
    // keys sent to the grid itself go to its table, as when the nurse types on it; a key
    // the table ignores comes back up here and goes on to the form
    if (m_forwardingKey) {
        e->ignore();
        return;
    }
    m_forwardingKey = true;
    QCoreApplication::sendEvent(&makeView(), e);
    m_forwardingKey = false;
}

void FlexGrid::keyReleaseEvent(QKeyEvent *e)
{
    if (m_forwardingKey) {
        e->ignore();
        return;
    }
    m_forwardingKey = true;
    QCoreApplication::sendEvent(&makeView(), e);
    m_forwardingKey = false;
}

void FlexGrid::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&FlexGrid::Picked) && m_view)
        m_view->setProperty(kPicksOnEnter, true);
    QWidget::connectNotify(signal);
}

bool FlexGrid::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_view && e->type() == QEvent::KeyPress) {
        const auto *ke = static_cast<QKeyEvent *>(e);
        const bool pickKey = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter || ke->key() == Qt::Key_Space;
        if (pickKey && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_view->currentIndex().isValid() &&
            isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::Picked))) {
            emit Picked();
            return true;
        }
        // the menu key, or Shift+F10, opens the current cell's menu as a right-click on it does
        const bool menuKey = (ke->key() == Qt::Key_Menu && ke->modifiers() == Qt::NoModifier) ||
                             (ke->key() == Qt::Key_F10 && ke->modifiers() == Qt::ShiftModifier);
        if (menuKey && m_view->currentIndex().isValid() && isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::MouseDown))) {
            m_mouseRow = m_row;
            m_mouseCol = m_col;
            emit MouseDown(Qt::RightButton);
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::Paint && o->parent() == m_view && qobject_cast<QAbstractButton *>(o)) {
        auto *corner = static_cast<QWidget *>(o);
        QStyleOptionHeader head;
        head.initFrom(corner);
        // the corner is a disabled button; its heading reads as the other headings do
        head.state |= QStyle::State_Enabled;
        head.palette.setCurrentColorGroup(m_view->isEnabled() ? QPalette::Active : QPalette::Disabled);
        head.position = QStyleOptionHeader::OnlyOneSection;
        head.text = TextMatrix(0, 0);
        head.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QPainter painter(corner);
        corner->style()->drawControl(QStyle::CE_Header, &head, &painter, corner);
        return true;
    }
    // the room inside the frame is known only once the view is laid out and its scroll bars are settled
    if (o == m_view->viewport() && e->type() == QEvent::Resize) {
        if (!m_fitStale && m_redraw && isVisible())
            measureRowsInView(); // a taller view shows more rows
        applyColWidths();
    }
    if (o == m_view->viewport() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        auto *me = static_cast<QMouseEvent *>(e);
        const QPoint p = me->position().toPoint();
        m_mouseRow = m_view->rowAt(p.y()) + 1;
        m_mouseCol = m_view->columnAt(p.x()) + 1;
        if (e->type() == QEvent::MouseButtonPress)
            emit MouseDown(me->button());
        // only the left button moves the current cell
        if (me->button() != Qt::LeftButton)
            return true;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace ui

namespace ui {

void FlexGrid::setFixedCols(int n)
{
    m_fixedCols = qMax(1, n);
    m_model->changedAll();
}

void FlexGrid::setBackColor(OleColor c)
{
    m_backColor = c;
    m_model->changedAll();
}

} // namespace ui
