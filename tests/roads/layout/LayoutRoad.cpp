#include "billing/SaveQuestion.h"
#include "chart/frmFinal.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/orders/SendRequestsTab.h"
#include "platform/agent/Agent.h"
#include "platform/agent/Placement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TickList.h"
#include "roads/NoticeSteps.h"
#include "roads/RoadTest.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/report/ReportViewer.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "platform/db/Connection.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QScrollBar>
#include <QLineEdit>
#include <QLabel>
#include <QGroupBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QDialog>
#include <QDir>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QHash>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace {

QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Whether all of `w` can be seen inside `area` (screen coordinates): no parent cuts it, but a
// scroll area (the work area's MDI frame aside) may hold it out of view, the nurse scrolling
// to it, when the scroll area itself is whole.
bool whole(const QWidget *w, const QRect &area)
{
    const QRect full = onScreen(w);
    QRect seen = full;
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        const auto *scroll = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (scroll && p == scroll->viewport() && !qobject_cast<const QMdiArea *>(scroll))
            return whole(scroll, area);
        seen &= onScreen(p);
        if (p->isWindow())
            break;
    }
    return (seen & area) == full;
}

// The texts of `grid` its columns cut: headings and the first rows, measured as the view
// draws them.
QStringList cutTexts(const ui::FlexGrid &grid)
{
    QStringList cut;
    const QTableView *view = grid.view();
    const QHeaderView *heads = view->horizontalHeader();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const int width = heads->sectionSize(c);
        const QString heading = view->model()->headerData(c, Qt::Horizontal).toString();
        if (heads->sectionSizeHint(c) > width)
            cut << QStringLiteral("heading \"%1\"").arg(heading);
        for (int r = 0; r < qMin(view->model()->rowCount(), 100); ++r) {
            const QModelIndex i = view->model()->index(r, c);
            if (!i.data().toString().isEmpty() && view->sizeHintForIndex(i).width() > width)
                cut << QStringLiteral("\"%1\"").arg(i.data().toString());
        }
    }
    return cut;
}

// The captions and filled boxes of `form` whose text is cut: a label or a frame's title
// narrower than its text, a tab narrower than its caption, a read-only box narrower than its
// value without the whole value as its tooltip; and the lists that scroll sideways.
QStringList unreadable(const QWidget &form)
{
    QStringList cut;
    for (const QLabel *l : form.findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text()))
            continue;
        int widest = 0; // a caption of several lines is as wide as its widest
        for (const QString &line : l->text().remove(u'&').split(u'\n'))
            widest = qMax(widest, l->fontMetrics().horizontalAdvance(line));
        if (widest > l->contentsRect().width())
            cut << QStringLiteral("caption \"%1\"").arg(l->text());
    }
    // a caption a box of its own frame lies over, so the box's value prints over its words
    for (const QLabel *l : form.findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty() || !(l->alignment() & Qt::AlignLeft) || Qt::mightBeRichText(l->text()))
            continue;
        const int wide = std::min(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(QString(l->text()).remove(u'&')));
        const QRect words(l->geometry().topLeft() + l->contentsRect().topLeft(), QSize(wide, l->contentsRect().height()));
        for (const QLineEdit *e : l->parentWidget()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
            if (e->isVisible() && (e->geometry() & words).width() > 1)
                cut << QStringLiteral("caption \"%1\" under box %2").arg(l->text(), e->objectName());
    }
    for (const QGroupBox *g : form.findChildren<QGroupBox *>())
        if (g->isVisible() && !g->title().isEmpty() && g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width())
            cut << QStringLiteral("frame \"%1\"").arg(g->title());
    for (const QTabBar *t : form.findChildren<QTabBar *>())
        for (int i = 0; t->isVisible() && i < t->count(); ++i)
            if (t->isTabVisible(i) && !t->tabText(i).isEmpty()
                && t->tabRect(i).width() < t->fontMetrics().horizontalAdvance(QString(t->tabText(i)).remove(u'&'))
                                               + t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t))
                cut << QStringLiteral("tab \"%1\"").arg(t->tabText(i));
    for (const QLineEdit *e : form.findChildren<QLineEdit *>()) {
        if (!e->isVisible() || !e->isReadOnly() || e->text().isEmpty() || e->echoMode() != QLineEdit::Normal)
            continue;
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).width() - 4;
        if (e->fontMetrics().horizontalAdvance(e->text()) > room && e->toolTip() != e->text())
            cut << QStringLiteral("box %1 \"%2\"").arg(e->objectName(), e->text());
        // a box running out of its frame is cut there, with no ellipsis
        else if (!e->parentWidget()->rect().contains(e->geometry()))
            cut << QStringLiteral("box %1 \"%2\" beyond its frame").arg(e->objectName(), e->text());
    }
    return cut;
}

// The lists whose design shows more columns than the window is wide, so that they scroll
// sideways by design, by window and list, with the reason.
const QHash<QString, QHash<QString, QString>> &widerByDesign()
{
    // the catalogue's fixed-layout line: the exam name padded to 45, then the department,
    // section and exam codes up to position 59
    static const QString examLines = QStringLiteral("its lines are the catalogue's fixed-layout text, 59 characters");
    static const QString radiologyLists = QStringLiteral("its last column is the interpretation, shown whole in the box beside it");
    static const QHash<QString, QHash<QString, QString>> lists = {
        {QStringLiteral("frmFinal"),
         {{QStringLiteral("lstListLaboratory"), examLines},
          {QStringLiteral("lstListXray"), examLines},
          {QStringLiteral("lstListUltra"), examLines},
          // 11 columns: 3000 + 2000 + 2000 twips and fractions of the grid's width W adding
          // up to more than W
          {QStringLiteral("mshflexProcessed_0"), QStringLiteral("the request grids' columns add up to more than the grid")},
          {QStringLiteral("mshflexProcessed_1"), QStringLiteral("the request grids' columns add up to more than the grid")},
          {QStringLiteral("mshflexProcessed_2"), QStringLiteral("the request grids' columns add up to more than the grid")},
          // 14,000 twips of columns, the last holding the whole interpretation the box beside shows
          {QStringLiteral("mshflexXray"), radiologyLists},
          {QStringLiteral("mshflexUltra"), radiologyLists},
          {QStringLiteral("mshflexCT"), radiologyLists}}},
    };
    return lists;
}

// The lists of `form` (a `window`) that scroll sideways where the design shows them whole.
QStringList sidewaysLists(const QWidget &form, const QString &window)
{
    QStringList lists;
    for (const QAbstractItemView *v : form.findChildren<QAbstractItemView *>()) {
        // a list another frame covers, shown in its place, is not seen
        if (!v->isVisible() || !v->horizontalScrollBar()->isVisible() || v->visibleRegion().isEmpty())
            continue;
        const QString list = qobject_cast<const ui::FlexGrid *>(v->parentWidget()) ? v->parentWidget()->objectName() : v->objectName();
        // a table scrolls by column: its scroll bar counts columns, its heading pixels
        const auto *table = qobject_cast<const QTableView *>(v);
        const int wide = table ? table->horizontalHeader()->length() : v->horizontalScrollBar()->maximum() + v->viewport()->width();
        const QString measure = QStringLiteral("%1 (%2 of %3 px)").arg(list).arg(wide).arg(v->viewport()->width());
        if (!widerByDesign().value(window).contains(list))
            lists << measure;
    }
    return lists;
}

// The controls and filled boxes of `form` the assistant's figures or balloons stand over.
QStringList underTheAssistant(const QWidget &form, const QWidget &main)
{
    QStringList under;
    for (const QWidget *a : main.findChildren<QWidget *>()) {
        if (!a->isVisible() || !a->objectName().startsWith(QLatin1String("agent_")))
            continue;
        const QRect over = onScreen(a);
        for (const QWidget *w : form.findChildren<QWidget *>()) {
            if (!w->isVisible())
                continue;
            if (const auto *view = qobject_cast<const QAbstractItemView *>(w)) {
                // a list's headings and lines, measured as the assistant measures them; its
                // empty stretch is free to stand on
                const QList<QRect> parts = agent::shownParts(view);
                const bool covered = std::any_of(parts.cbegin(), parts.cend(), [&](const QRect &part) {
                    return QRect(view->mapToGlobal(part.topLeft()), part.size()).intersects(over);
                });
                if (covered)
                    under << QStringLiteral("the lines of %1 under %2").arg(view->parentWidget()->objectName(), a->objectName());
                continue;
            }
            // a text box is ground the nurse writes on, empty or not
            const bool control = qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
                                 || qobject_cast<const QComboBox *>(w) || qobject_cast<const QTextEdit *>(w)
                                 || qobject_cast<const QPlainTextEdit *>(w);
            if (control && onScreen(w).intersects(over))
                under << QStringLiteral("%1 under %2").arg(w->objectName(), a->objectName());
        }
    }
    return under;
}

// Whether `window` (a class) is a list the nurse picks a line from: a search, a picker, a list.
bool pickList(const QString &window)
{
    const QString name = window.section(QStringLiteral("::"), -1);
    return name.contains(QLatin1String("Search")) || name.contains(QLatin1String("Picker")) || name.contains(QLatin1String("List"));
}

// The shown columns of `grid` that hold values under a blank heading.
QStringList headlessColumns(const ui::FlexGrid &grid)
{
    QStringList headless;
    const QTableView *view = grid.view();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->isColumnHidden(c) || view->columnWidth(c) <= 1
            || !view->model()->headerData(c, Qt::Horizontal).toString().trimmed().isEmpty())
            continue;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            if (!view->model()->index(r, c).data().toString().trimmed().isEmpty()) {
                headless << QStringLiteral("column %1 (\"%2\")").arg(c + 1).arg(view->model()->index(r, c).data().toString());
                break;
            }
    }
    return headless;
}

// The faults of `form` the layout check finds: buttons and grids not whole inside `area`, a
// grid's text cut, a pick list's column without a heading, a caption, tab or filled box cut, a list scrolling sideways.
QStringList faults(const QWidget &form, const QRect &area)
{
    QStringList found;
    for (const QAbstractButton *b : form.findChildren<QAbstractButton *>())
        if (b->isVisible() && !whole(b, area))
            found << QStringLiteral("button %1 \"%2\" is cut").arg(b->objectName(), b->text());
    for (const ui::FlexGrid *g : form.findChildren<ui::FlexGrid *>()) {
        if (!g->isVisible())
            continue;
        if (!whole(g, area))
            found << QStringLiteral("grid %1 is cut").arg(g->objectName());
        if (const QStringList cut = cutTexts(*g); !cut.isEmpty())
            found << QStringLiteral("grid %1 cuts ").arg(g->objectName()) + cut.join(u',');
        // a pick list heads every column it shows, so the nurse knows what she picks by
        if (!pickList(QLatin1String(form.metaObject()->className())))
            continue;
        if (const QStringList headless = headlessColumns(*g); !headless.isEmpty())
            found << QStringLiteral("grid %1 has no heading over ").arg(g->objectName()) + headless.join(u',');
    }
    found << unreadable(form);
    // a report's pages fit the viewer's width: no column lies off to the right
    for (const QGraphicsView *pages : form.findChildren<QGraphicsView *>())
        if (pages->isVisible() && pages->horizontalScrollBar()->isVisible())
            found << QStringLiteral("the pages of %1 scroll sideways").arg(pages->parentWidget()->objectName());
    const QString name = QLatin1String(form.metaObject()->className());
    if (const QStringList sideways = sidewaysLists(form, name); !sideways.isEmpty())
        found << QStringLiteral("lists scrolling sideways: ") + sideways.join(QStringLiteral(", "));
    return found;
}

void checkWhole(const QWidget &form, const QRect &area)
{
    // painted once, as the nurse sees it: a list settles its scroll bars as it paints
    const QPixmap shot = form.window()->grab();
    // NURSERY_TEST_SHOTS: a folder where each row's window is kept as a picture to look at
    if (const QString shots = qEnvironmentVariable("NURSERY_TEST_SHOTS"); !shots.isEmpty() && QTest::currentDataTag())
        shot.save(QDir(shots).filePath(QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"))
                                       + u'-' + QString::number(form.screen()->size().width()) + QStringLiteral(".png")));
    const QStringList found = faults(form, area);
    QVERIFY2(found.isEmpty(), qPrintable(QLatin1String(form.metaObject()->className()) + QStringLiteral(": ") + found.join(QStringLiteral("; "))));
}

// The windows the program shows while it starts, before any road step (the log-in, the
// splash), looked at as they show: their faults by class.
class StartWindows : public QObject {
public:
    StartWindows() { qApp->installEventFilter(this); }
    ~StartWindows() override { qApp->removeEventFilter(this); }
    QHash<QString, QStringList> seen;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType() || !static_cast<QWidget *>(o)->isWindow())
            return false;
        const auto *w = static_cast<QWidget *>(o);
        const QString name = QLatin1String(w->metaObject()->className());
        if (!name.section(QStringLiteral("::"), -1).startsWith(QLatin1String("frm")) || seen.contains(name))
            return false;
        // a window lays itself out before it is shown
        const QStringList found = faults(*w, w->screen()->availableGeometry());
        seen.insert(name, found);
        return false;
    }
};

// Clicks (twice when `twice`) the line of a list or grid under `window` holding `text`; in a
// grid, "#<n>" is its row n, and "@<c>" after it clicks column c of the line.
void pickLine(QWidget &window, const QString &list, const QString &text, bool twice)
{
    if (auto *grid = window.findChild<ui::FlexGrid *>(list)) {
        const QString line = text.section(u'@', 0, 0);
        const int col = text.contains(u'@') ? text.section(u'@', 1).toInt() : 1;
        const int row = line.startsWith(u'#') ? line.mid(1).toInt() : roads::Road::findRow(*grid, line);
        QVERIFY2(row > 0, qPrintable(QStringLiteral("no line %1 in %2").arg(text, list)));
        if (twice)
            roads::Road::doubleClick(*grid, row, col);
        else
            roads::Road::clickCell(*grid, row, col);
        return;
    }
    auto *view = window.findChild<QAbstractItemView *>(list);
    QVERIFY2(view, qPrintable(list));
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    QModelIndex at = found.value(0);
    for (int c = 1; !at.isValid() && c < view->model()->columnCount(); ++c)
        at = view->model()->match(view->model()->index(0, c), Qt::DisplayRole, text, 1, Qt::MatchExactly).value(0);
    QVERIFY2(at.isValid(), qPrintable(QStringLiteral("no line %1 in %2").arg(text, list)));
    view->scrollTo(at);
    const QPoint p = view->visualRect(at).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, p);
}

// Does in `window` what a hop of a row's way names, ";" between steps: click:<button>,
// tick:<box>, enter:<text>,... (typed into the entry editor, each with Enter),
// type:<box>=<text> (typed, then Enter), fill:<box>=<text> (typed only), pick:<list>=<text> and open:<list>=<text> (a click
// and a double-click on the line holding the text), tab:<tabs>=<n>, key:F<n> (on the focused
// control), cell:<grid>=<row>,<col> (a click on the cell), popup:<grid>=<row>,<col>,<item>
// (the cell's right-click menu and its item by name), signIn (the sign-in typed),
// line:<list>=<text> (a tick list's line clicked),
// clear (the entry editor emptied with Backspace), yes:<text>, no:<text> and ok:<text> (the next box
// holding the text answered).
void act(roads::Road &road, QWidget &window, const QString &actions)
{
    for (const QString &action : actions.split(u';')) {
        const QString verb = action.section(u':', 0, 0);
        const QString what = action.section(u':', 1);
        const QString name = what.section(u'=', 0, 0);
        const QString value = what.section(u'=', 1);
        if (verb == QLatin1String("click")) {
            QVERIFY(roads::Road::click(window, what));
        } else if (verb == QLatin1String("tick")) {
            auto *box = window.findChild<QAbstractButton *>(what);
            QVERIFY2(box, qPrintable(what));
            roads::Road::tick(*box);
        } else if (verb == QLatin1String("enter")) {
            auto *editor = window.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
            QVERIFY2(editor, "no entry editor");
            for (const QString &text : what.split(u',')) {
                QVERIFY2(editor->isVisible(), qPrintable(QStringLiteral("no editor for \"%1\"").arg(text)));
                editor->setFocus();
                QTest::keyClicks(editor, text);
                QTest::keyClick(editor, Qt::Key_Return);
            }
        } else if (verb == QLatin1String("clear")) {
            auto *editor = window.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
            QVERIFY2(editor, "no entry editor");
            for (int i = 0; i < 20 && !editor->text().isEmpty(); ++i)
                QTest::keyClick(editor, Qt::Key_Backspace);
        } else if (verb == QLatin1String("line")) {
            // the remarks dialog a tick opens is a hop of the way
            auto *list = window.findChild<ui::TickList *>(name);
            QVERIFY2(list, qPrintable(what));
            int i = 0;
            while (i < list->count() && !list->itemText(i).startsWith(value))
                ++i;
            QVERIFY2(i < list->count(), qPrintable(QStringLiteral("no line ") + what));
            list->scrollToItem(list->item(i));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
        } else if (verb == QLatin1String("yes")) {
            road.boxes().yes(what);
        } else if (verb == QLatin1String("no")) {
            road.boxes().no(what);
        } else if (verb == QLatin1String("ok")) {
            road.boxes().ok(what);
        } else if (verb == QLatin1String("fill")) {
            QVERIFY(roads::Road::type(window, name, value));
        } else if (verb == QLatin1String("type")) {
            QVERIFY(roads::Road::type(window, name, value));
            QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        } else if (verb == QLatin1String("pick") || verb == QLatin1String("open")) {
            pickLine(window, name, value, verb == QLatin1String("open"));
        } else if (verb == QLatin1String("cell")) {
            auto *grid = window.findChild<ui::FlexGrid *>(name);
            QVERIFY2(grid, qPrintable(what));
            roads::Road::clickCell(*grid, value.section(u',', 0, 0).toInt(), value.section(u',', 1).toInt());
        } else if (verb == QLatin1String("popup")) {
            auto *grid = window.findChild<ui::FlexGrid *>(name);
            const QStringList at = value.split(u',');
            QVERIFY2(grid && at.size() == 3, qPrintable(what));
            // the menu runs its own loop: its item is clicked from inside it
            QTimer::singleShot(0, &window, [&window, item = at[2]] {
                QMenu *menu = nullptr;
                const auto shown = [&] {
                    for (QMenu *m : window.findChildren<QMenu *>())
                        if (m->isVisible())
                            menu = m;
                    return menu != nullptr;
                };
                if (!QTest::qWaitFor(shown, 60000))
                    return;
                for (QAction *a : menu->actions())
                    if (a->objectName() == item)
                        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                if (menu->isVisible())
                    menu->close(); // no such item: the row fails on the window that never comes
            });
            const QPoint p = grid->view()->viewport()->mapFrom(grid, grid->cellRect(at[0].toInt(), at[1].toInt()).center());
            QTest::mouseClick(grid->view()->viewport(), Qt::RightButton, {}, p);
        } else if (verb == QLatin1String("tab")) {
            auto *tabs = window.findChild<QTabWidget *>(name);
            QVERIFY2(tabs && roads::Road::chooseTab(*tabs, value.toInt()), qPrintable(what));
        } else if (verb == QLatin1String("key")) {
            QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key(Qt::Key_F1 + what.mid(1).toInt() - 1));
        } else if (verb == QLatin1String("signIn")) {
            roads::Road::signIn()(static_cast<QDialog &>(window));
        } else {
            QFAIL(qPrintable(QStringLiteral("no such step: ") + action));
        }
        if (QTest::currentTestFailed())
            return;
    }
}

QWidget *activeChild(roads::Road &road)
{
    QMdiSubWindow *sub = road.main().mdiArea->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

} // namespace

// Every window a nurse reaches from the main window and the chart, opened by its real opener
// in a main window as large as the ward screen (1366 x 768; 1280 x 720 in the entries named
// so), with the demo hospital's data in its lists: its buttons and grids whole on screen or in a scroll area,
// no heading, code, date or amount of the demo hospital cut in a grid, no caption, tab or
// filled box cut, no list scrolling sideways, and nothing of it under the assistant.
class LayoutRoad : public roads::RoadTest {
    Q_OBJECT

public:
    LayoutRoad() : LayoutRoad(QString(), hospital()) {}

protected:
    // The settings that show windows the demo hospital keeps hidden are on.
    static std::function<void(db::Connection &)> hospital()
    {
        return [](db::Connection &c) {
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsAllowPostReturnMedicinesInNursery = 1, "
                                     "isAllowEditAmount = 1, UseICDNurseDischarge = 1"));
            c.Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET AdmMedsAdvQty = 1"));
            for (const char *key : {"NICUShowStocksMonitoring", "NICUSupervisorEditAmountPostCharge"})
                c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {QLatin1String(key)});
        };
    }

    // A hospital set up as `hospital` does, whose windows are the rows of the table's part
    // `variant`: the windows only another client's or another setting's program shows.
    LayoutRoad(QString variant, std::function<void(db::Connection &)> hospital)
        : RoadTest(std::move(hospital)), m_variant(std::move(variant))
    {
    }

private:

    // Brings the program to where `opener` is pressed, and presses it:
    //   toolbar:<key>, menu:<item> (the baby's ward row picked first, when given),
    //   notice:<button> (once its poll shows it), agent:<name> (once the character shows),
    //   page:<n> (the chart's page), chart:<n> (its button cmdNextPatient_<n>),
    //   chart:Precautions, key:F<n>.
    bool press(const QString &opener, const QString &baby)
    {
        const QString kind = opener.section(u':', 0, 0);
        const QString what = opener.section(u':', 1);
        if (kind == QLatin1String("toolbar"))
            return m_road->toolbar(what);
        if (kind == QLatin1String("notice"))
            return roads::pressNotice(*m_road, what);
        if (kind == QLatin1String("agent"))
            return roads::pressAgent(*m_road, what);
        if (kind == QLatin1String("menu")) {
            if (!baby.isEmpty()) {
                if (!m_road->showWard(false))
                    return false;
                ui::FlexGrid &list = *frmSearch::instance().MSHFlexList;
                const int row = roads::Road::findRow(list, baby);
                if (row < 0)
                    return false;
                roads::Road::clickCell(list, row, 1);
            }
            return m_road->menu(qPrintable(what));
        }
        frmFinal *chart = m_road->openChart(baby);
        if (!chart)
            return false;
        if (kind == QLatin1String("page"))
            return roads::Road::choosePage(*chart, what.toInt());
        if (kind == QLatin1String("key")) {
            QTest::keyClick(chart->txtPatient, Qt::Key(Qt::Key_F1 + what.mid(1).toInt() - 1));
            return true;
        }
        if (what == QLatin1String("Precautions"))
            return roads::Road::click(*chart, QStringLiteral("cmdPrecautions"));
        return roads::Road::click(*chart, QStringLiteral("cmdNextPatient_") + what);
    }

    // What the nurse does on the window before it is looked at: "order" ticks an exam, so the
    // orders grid holds a row; "note" shows the first past note.
    void fill(const QString &step)
    {
        frmFinal &chart = frmFinal::instance();
        if (step == QLatin1String("order")) {
            QVERIFY(m_road->tick(*chart.sendRequests->lstListXray, QStringLiteral("Chest pa lateral")));
            QVERIFY(chart.mshflexOrders->TextMatrix(1, 2).startsWith(QLatin1String("XR")));
        } else if (step == QLatin1String("note")) {
            NurseNotesTab &notes = *chart.nurseNotes;
            QTRY_VERIFY(notes.mshflexPrevNotes->isEnabled());
            roads::Road::clickCell(*notes.mshflexPrevNotes, 1, 1);
            QTRY_VERIFY(!notes.txtPrevNotes->toPlainText().isEmpty());
            // a shown note reads in the normal colour: read-only, not disabled
            QVERIFY(notes.txtPrevNotes->isReadOnly());
            QVERIFY(notes.txtPrevNotes->isEnabled());
        }
    }

    // Undoes what fill() left that would stay in the way of the next window.
    void unfill(const QString &step)
    {
        if (step != QLatin1String("order"))
            return;
        // untick with a click: the order goes, no remarks asked
        SendRequestsTab &tab = *frmFinal::instance().sendRequests;
        for (ui::TickList *list : {tab.lstListXray, tab.lstListLaboratory})
            for (int i = 0; i < list->count(); ++i)
                if (list->isTicked(i)) {
                    list->scrollToItem(list->item(i));
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                    QVERIFY(!list->isTicked(i));
                }
    }

    // Closes a window of the work area the row opened, as the nurse leaves it; the ward list
    // and the chart stay.
    void leave(QWidget &form)
    {
        const QString window = QLatin1String(form.metaObject()->className());
        if (window == QLatin1String("frmReportViewer")) {
            QVERIFY(roads::Road::closeViewer(static_cast<frmReportViewer &>(form)));
            return;
        }
        // the billing windows ask before they go
        static const QHash<QString, QString> leave = {
            {QStringLiteral("frmCharge"), QStringLiteral("Are you sure you want to leave Post Charges?")},
            {QStringLiteral("frmCashAssessment"), QStringLiteral("Are you sure you want to leave Cash Assessment Entry?")},
            {QStringLiteral("frmRecievable"), QStringLiteral("Are you sure you want to leave Receivable Entry?")},
        };
        if (!leave.contains(window))
            return;
        m_road->boxes().yes(leave.value(window));
        QVERIFY(roads::Road::click(form, QStringLiteral("Command1_2")));
        // the full-size child that comes forward again is full size
        QTRY_VERIFY(activeChild(*m_road) && activeChild(*m_road) != &form);
        QVERIFY(m_road->main().mdiArea->activeSubWindow()->isMaximized());
    }

    QString m_variant;
    QHash<QString, QStringList> m_startFaults; // the windows of the start, by class

private slots:
    void cleanup()
    {
        // a failed row leaves no script behind for the next
        if (m_road->modals().pending() || m_road->boxes().pending())
            m_road->freshScripts();
    }

    void initTestCase()
    {
        {
            StartWindows start;
            RoadTest::initTestCase();
            m_startFaults = start.seen;
        }
        // the whole ward screen: 1366 x 768, or 1280 x 720 in the entries so named
        mdiOrMenu &main = m_road->main();
        main.showNormal();
        const QRect screen = main.screen()->availableGeometry();
        main.setGeometry(screen);
        QTRY_COMPARE(main.size(), screen.size());
    }

    // The save question of a sixty-line charge slip stands whole on the ward screen: its
    // words name the baby, the number of lines and the total, the lines scroll in a list, and
    // Yes and No are in reach.
    void sixtyLineSaveQuestionFits()
    {
        if (!m_variant.isEmpty())
            QSKIP("the question is the same for every client");
        std::vector<ChargeLine> lines(60);
        for (int i = 0; i < 60; ++i) {
            lines[size_t(i)].description = QStringLiteral("NURSING CARE, LEVEL %1 OF THE NEWBORN INTENSIVE CARE UNIT").arg(i + 1);
            lines[size_t(i)].item = QStringLiteral("NU%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            lines[size_t(i)].quantity = db::Quantity::read(QStringLiteral("1"));
            lines[size_t(i)].unitPrice = lines[size_t(i)].amount = db::Money::parse(QStringLiteral("350.00"));
        }
        const QRect screen = m_road->main().screen()->availableGeometry();
        QString words;
        QStringList cut;
        int listed = 0;
        m_road->modals().expect("QDialog", [&](QDialog &box) {
            QTRY_VERIFY(box.isVisible());
            words = box.findChild<QLabel *>(QStringLiteral("lblText"))->text();
            const auto *list = box.findChild<QListWidget *>(QStringLiteral("lstLines"));
            listed = list->count();
            for (QWidget *w : std::initializer_list<QWidget *>{&box, box.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Yes),
                                                               box.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::No),
                                                               const_cast<QListWidget *>(list)})
                if (!whole(w, screen))
                    cut << w->objectName() + u'/' + QLatin1String(w->metaObject()->className());
            QTest::mouseClick(box.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::No), Qt::LeftButton);
        });
        ui::setMessageHandler({}); // the real box: the road's script would answer it unseen
        const bool yes = AskChargesToVerify(QStringLiteral("Please verify that the items entered are true and correct. \n\rDo you want to "
                                                           "proceed in saving these charges?"),
                                            QStringLiteral("NAVARRO, BABY BOY (126005)"), lines);
        m_road->freshScripts();
        QVERIFY(!yes);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u' ')));
        QVERIFY2(words.contains(QStringLiteral("Charges of NAVARRO, BABY BOY (126005): 60 lines, total 21,000.00")), qPrintable(words));
        QCOMPARE(listed, 60);
    }

    void everyWindowWholeAndReadable_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("baby");
        QTest::addColumn<QString>("asks");   // "signIn": the sign-in first; "password": the password box
        // the dialogs on the way, " > " between: "<class>|<what is done in it>" (see act()); a
        // first "@<class>|..." is a window of the work area
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("window"); // the form's class
        QTest::addColumn<bool>("modal");
        // see fill(); for a dialog, what is done in it (see act(), a step with ":") before it is looked at
        QTest::addColumn<QString>("step");
        if (m_variant.isEmpty()) {
            QTest::newRow("log-in") << "start" << "" << "" << "" << "components::frmLogIn" << true << "";
            QTest::newRow("splash") << "start" << "" << "" << "" << "frmSplash" << true << "";
            QTest::newRow("ward list") << "toolbar:Open" << "" << "" << "" << "frmSearch" << false << "";
            QTest::newRow("chart, Send Requests with an order") << "page:0" << "126001" << "" << "" << "frmFinal" << false << "order";
            QTest::newRow("chart, Nurses Activity Request") << "page:1" << "126001" << "" << "" << "frmFinal" << false << "";
            QTest::newRow("chart, View Results") << "page:2" << "126001" << "" << "" << "frmFinal" << false << "";
            QTest::newRow("chart, Vital Signs") << "page:3" << "126001" << "" << "" << "frmFinal" << false << "";
            QTest::newRow("chart, Nurses Notes with a note shown") << "page:4" << "126001" << "" << "" << "frmFinal" << false << "note";
            QTest::newRow("chart, Patient Profile") << "page:5" << "126001" << "" << "" << "frmFinal" << false << "";
            QTest::newRow("chart, Clinical Summary") << "page:6" << "126001" << "" << "" << "frmFinal" << false << "";
            QTest::newRow("chart, Schedule Operation") << "page:7" << "126001" << "" << "" << "frmFinal" << false << "";
            QTest::newRow("chart, Post Charges") << "chart:5" << "126001" << "" << "" << "frmCharge" << false << "";
            QTest::newRow("chart, Pharmacy") << "chart:1" << "126001" << "" << "" << "frmPharmacyRequest" << true << "";
            QTest::newRow("chart, F6 pharmacy entry") << "key:F6" << "126001" << "" << "" << "frmPHEntry" << true << "";
            QTest::newRow("chart, F7 central supply entry") << "key:F7" << "126001" << "" << "" << "frmCSREntry" << true << "";
            QTest::newRow("chart, Add Additional Doctors") << "chart:10" << "126001" << "" << "" << "frmDoctors" << true << "";
            QTest::newRow("New Born Entry") << "toolbar:Entry" << "" << "" << "" << "frmNewBornEntry" << true << "";
            QTest::newRow("Personal Info") << "menu:mnuInfo" << "126001" << "" << "" << "frmInfo" << true << "";
            QTest::newRow("User Logs") << "menu:mnuUserLog" << "" << "" << "" << "frmUserLogs" << true << "";
            QTest::newRow("User Settings") << "menu:mnuUser" << "" << "password" << "" << "frmUserRights" << true << "";
            QTest::newRow("Program Settings") << "menu:mnuPSettings" << "" << "signIn" << "" << "frmSettings" << true << "";
            QTest::newRow("report period") << "menu:mnuAudit" << "" << "" << "" << "frmReport" << true << "";
            QTest::newRow("report month") << "menu:mnuCensus" << "" << "" << "" << "frmReportDate" << true << "";
            QTest::newRow("chart, Clinical Assessment") << "chart:11" << "126003" << "" << "" << "frmAssessmentClinical" << true << "";
            QTest::newRow("chart, Cash Assessment") << "chart:7" << "126003" << "" << "" << "frmCashAssessment" << false << "";
            QTest::newRow("Receivable") << "menu:mnuRecvbles" << "" << "" << "" << "frmRecievable" << false << "";
            QTest::newRow("Receivable with a patient picked") << "menu:mnuRecvbles" << "" << ""
                << "@frmRecievable|click:Command1_3 > frmSearchRecievable|type:txtSearch_2=126006;open:MSHFlexList=126006"
                << "frmRecievable" << false << "";
            // a landscape page: its last column, the amount, in view without a sideways scroll
            QTest::newRow("Income Report (Detailed)") << "menu:mnuDetailed" << "" << "" << "frmReport|click:cmdOption_0"
                << "frmReportViewer" << false << "page:Admission No.,Amount";
            QTest::newRow("chart, Administered Medicines") << "chart:9" << "126005" << "signIn" << "" << "frmAdministeredMeds" << true << "";
            // the doses of a medicine listed, one with remarks
            QTest::newRow("chart, Administered Medicines with a dose's remarks") << "chart:9" << "126001" << "signIn" << ""
                << "frmAdministeredMeds" << true << "pick:MSHFlexList=AMPICILLIN 250MG VIAL@2";
            QTest::newRow("chart, discharge sheet") << "chart:12" << "126014" << "" << "" << "frmDCRInstructionMedicationSheet" << true << "";
            QTest::newRow("List Discharge Notices") << "menu:mnuListDischargeNotice" << "" << "" << "" << "frmDischargeNotice" << true << "";
            // the chart's smaller dialogs
            QTest::newRow("chart, Height and Weight") << "chart:0" << "126001" << "" << "" << "frmHtWt" << true << "";
            QTest::newRow("chart, Change Diet") << "chart:3" << "126001" << "" << "" << "frmPostDiet" << true << "";
            QTest::newRow("chart, Precautions") << "chart:Precautions" << "126001" << "" << "" << "frmPrecautions" << true << "";
            QTest::newRow("chart, F8 discharge menu") << "key:F8" << "126001" << "" << "" << "frmDischargeMenu" << true << "";
            QTest::newRow("chart, F10 diagnosis code") << "key:F10" << "126001" << "" << "" << "components::frmCodeSearch" << true << "";
            QTest::newRow("chart, Send Discharge Order") << "chart:6" << "126009" << "" << "" << "frmHBPSCaseRate" << true << "";
            // the main window's other windows
            QTest::newRow("Reports > New Born Admission Requests") << "menu:mnuNewBornRequests" << "" << "" << "" << "frmNewBornRequests" << true << "";
            QTest::newRow("Print Data Sheet") << "menu:mnuPrintDSheet" << "126001" << "" << "" << "frmReportMedicationsheet" << true << "";
            QTest::newRow("Request Status preview") << "menu:mnuRS" << "126001" << "" << "" << "frmReportViewer" << false << "";
            QTest::newRow("Fluid Input and Output") << "menu:mnuFluidIO" << "126001" << "" << "" << "frmFluid" << true << "";
            QTest::newRow("Stocks Monitoring") << "menu:mnuStocksMonitoring" << "" << "" << "" << "frmStockMonitoring" << true << "";
            QTest::newRow("patients ready for discharge") << "notice:cmdDischarge" << "" << "" << "" << "frmDischargeComm" << true << "";
            QTest::newRow("claim slips") << "notice:cmdClaimSlip" << "" << "" << "" << "frmClaimBillSLip" << true << "";
        } else if (m_variant == QLatin1String("dialogs")) {
            // the chart's request windows
            QTest::newRow("chart, laboratory request entry") << "page:0" << "126001" << ""
                << "@frmFinal|click:cmdLabMore" << "frmRequest" << true << "";
            QTest::newRow("chart, laboratory request remarks") << "page:0" << "126001" << ""
                << "@frmFinal|click:cmdLabMore > frmRequest|enter:LB020" << "frmRemarks" << true << "";
            // an exam of two specimens: their pop-up shows over the remarks, the Enter button below it
            QTest::newRow("chart, laboratory request remarks with specimens") << "page:0" << "126002" << ""
                << "@frmFinal|click:cmdLabMore > frmRequest|enter:LB005" << "frmRemarks" << true << "";
            // a part of the exams' names: the pick list of the laboratory exams holding it
            QTest::newRow("chart, laboratory exam pick list") << "page:0" << "126001" << ""
                << "@frmFinal|click:cmdLabMore > frmRequest|enter:BLOOD" << "components::frmCodeSearch" << true << "";
            QTest::newRow("chart, heart station picker") << "page:0" << "126001" << ""
                << "@frmFinal|line:lstListOthers=HEART STATION" << "frmExamPicker" << true << "";
            QTest::newRow("chart, Schedule request status") << "page:7" << "126002" << ""
                << "@frmFinal|click:cmdSaveSchedule_3" << "frmScheduleRequestStatus" << true << "";
            QTest::newRow("chart, pharmacy returns") << "chart:1" << "126005" << ""
                << "frmPharmacyRequest|click:cmdRequest_3" << "frmReturn" << true << "";
            QTest::newRow("chart, returns' posted list") << "chart:1" << "126005" << ""
                << "frmPharmacyRequest|click:cmdRequest_3 > frmReturn|click:cmdPosted" << "frmListPosted" << true << "";
            QTest::newRow("chart, sign-in") << "chart:9" << "126001" << "" << "" << "frmTransaction_UserValidation" << true << "";
            QTest::newRow("chart, transcription") << "chart:1" << "126001" << ""
                << "frmPharmacyRequest|click:cmdRequest_0" << "frmTranscription" << true << "";
            QTest::newRow("chart, transcriptions' list") << "chart:1" << "126001" << ""
                << "frmPharmacyRequest|click:cmdRequest_0 > frmTranscription|click:cmdListTranscription" << "frmTranscriptionStatus" << true << "";
            QTest::newRow("chart, returns' issued medicines") << "chart:1" << "126005" << ""
                << "frmPharmacyRequest|click:cmdRequest_3 > frmReturn|enter:" << "components::frmIssuedItems" << true << "";
            QTest::newRow("chart, request reprint") << "chart:1" << "126001" << ""
                << "frmPharmacyRequest|click:cmdRequest_4" << "frmRequestReprint" << true << "";
            QTest::newRow("chart, room list with its occupants") << "key:F8" << "126001" << ""
                << "frmDischargeMenu|tab:SSTab1=1;type:txtNewRoom=" << "components::frmCodeSearch" << true << "";
            QTest::newRow("chart, requesting doctor") << "page:0" << "126001" << ""
                << "@frmFinal|line:lstListXray=Chest pa lateral;click:cmdSave > frmRemarks|click:Command1 > frmTransaction_UserValidation|signIn"
                << "frmRequestingDoctor" << true << "order";
            QTest::newRow("chart, unsent orders") << "page:0" << "126001" << ""
                << "@frmFinal|line:lstListLaboratory=C-reactive protein;click:cmdExit > frmRemarks|click:Command1" << "frmMessage" << true << "order";
            QTest::newRow("chart, home care plans") << "chart:12" << "126014" << ""
                << "frmDCRInstructionMedicationSheet|tab:tabDcr=2;type:txtSearch=HCP" << "frmSearchHCP" << true << "";
            QTest::newRow("chart, case rate's diagnosis message") << "chart:6" << "126012" << ""
                << "frmHBPSCaseRate|cell:mshflxICD=2,1;type:txtDiagEntry=p2" << "frmCustomMessage" << true << "";
            // a result whose interpretation shows in the box beside its list
            QTest::newRow("chart, ultrasound result") << "page:2" << "126015" << ""
                << "@frmFinal|tab:tabSSTab2=1;pick:mshflexUltra=US-0041" << "frmFinal" << false << "";
            QTest::newRow("chart, laboratory result viewer") << "page:2" << "126001" << ""
                << "@frmFinal|tab:tabSSTab2=3;pick:mshflexLab=LR-1001;click:cmdLabView_1" << "components::frmLabResultViewer" << true << "";
            QTest::newRow("chart, case rate's procedure description") << "chart:6" << "126012" << ""
                << "frmHBPSCaseRate|popup:mshflxICD=1,1,mnuEditRVS" << "frmSpecificProcedure" << true << "";
            // Post Charges' dialogs
            QTest::newRow("Post Charges, doctor's fee") << "chart:5" << "126001" << ""
                << "@frmCharge|enter:DR,D001" << "frmDoctorsFee" << true << "";
            QTest::newRow("Post Charges, drug list") << "chart:5" << "126001" << ""
                << "@frmCharge|enter:PH,PARACETA" << "components::frmDrugList" << true << "";
            QTest::newRow("Post Charges, supervisor's code") << "chart:5" << "126001" << ""
                << "@frmCharge|enter:NU,NU01;clear;enter:1;clear;enter:999" << "frmSupervisorAccessCode" << true << "";
            QTest::newRow("Clinical Assessment, item remarks") << "chart:11" << "126003" << ""
                << "frmAssessmentClinical|enter:ox,OX001" << "frmClinicalAssessmentRemarks" << true << "";
            QTest::newRow("Receivable, search") << "menu:mnuRecvbles" << "" << ""
                << "@frmRecievable|click:Command1_3" << "frmSearchRecievable" << true << "";
            QTest::newRow("Receivable, search with patients listed") << "menu:mnuRecvbles" << "" << ""
                << "@frmRecievable|click:Command1_3" << "frmSearchRecievable" << true << "type:txtSearch_0=S";
            QTest::newRow("New Born Entry, admission types") << "toolbar:Entry" << "" << ""
                << "frmNewBornEntry|type:txtAdmissionType_0=1" << "frmSearcher" << true << "";
            QTest::newRow("Change Maintained Room") << "menu:mnuChange" << "126008" << "" << "" << "frmMaintainedRoom" << true << "";
            QTest::newRow("Cancel Maintained Room") << "menu:mnuCancel" << "126008" << "" << "" << "frmCancelMaintainedRoom" << true << "";
            QTest::newRow("chart, case rate's specific diagnosis") << "chart:6" << "126012" << ""
                << "frmHBPSCaseRate|cell:mshflxICD=2,1;type:txtDiagEntry=p22.0;popup:mshflxICD=2,1,mnuCase1;click:Command1_2"
                << "frmSpecificDiagnosis|open:flxDiagnoses=#1;click:cmdOk" << true << "";
            QTest::newRow("Post Charges, doctors' meals") << "chart:5" << "126001" << ""
                << "@frmCharge|enter:NR,NR03,1" << "frmMeals|fill:txtAmount=150;click:cmdOK" << true << "";
            QTest::newRow("Clinical Assessment, PSI reading") << "chart:11" << "126003" << ""
                << "frmAssessmentClinical|yes:Is this a PSI Oxygen?;enter:ox,OX001,1 > frmClinicalAssessmentRemarks|click:cmdOption"
                << "frmPSIReading" << true << "";
            QTest::newRow("Administered Medicines, quantity") << "chart:9" << "126001" << "signIn"
                << "frmAdministeredMeds|pick:MSHFlexList=AMPICILLIN 250MG VIAL@2;click:cmdAdvQty" << "frmMedQuantity" << true << "";
            // the sign-in stays open under the remarks; closed bare, it asks whether to try again
            QTest::newRow("chart, cancellation remarks") << "page:1" << "126001" << ""
                << "@frmFinal|yes:Are you sure you want to revoke;open:mshflexProcessed_1=#1 > frmTransaction_UserValidation|ok:Please enter reason of cancellation.;signIn;click:Command1;no:Request was not cancelled!"
                << "frmCMRemarks" << true << "";
            QTest::newRow("User Logs, users") << "menu:mnuUserLog" << "" << ""
                << "frmUserLogs|tick:Option1_1;click:cmdSearch" << "frmUser" << true << "";
            // the dialogs behind the main window's windows
            QTest::newRow("a notice's clearance") << "menu:mnuListDischargeNotice" << "" << ""
                << "frmDischargeNotice|pick:lvwRequest=126014;click:cmdSelect" << "frmClearPatient" << true << "";
            QTest::newRow("New Born Entry, mothers") << "toolbar:Entry" << "" << ""
                << "frmNewBornEntry|type:txtMother=ZZZ" << "frmSearchCurrentPatients" << true << "";
        } else if (m_variant == QLatin1String("demo")) {
            QTest::newRow("chart, Send Discharge Order") << "chart:6" << "126009" << "" << "" << "frmHBPSCaseRate" << true << "";
        } else if (m_variant == QLatin1String("TIB")) {
            QTest::newRow("Nursery LogBook") << "menu:mnuLogbook" << "" << "" << "" << "frmPatientIndex" << true << "";
            QTest::newRow("View Packages") << "menu:mnuPackages" << "" << "" << "" << "frmListPackage" << true << "";
            QTest::newRow("Reprint Laboratory Request Forms") << "menu:mnuReprintLab" << "126001" << "" << "" << "frmReprintLabForm" << true << "";
            QTest::newRow("chart, discharge order without case rates") << "chart:6" << "126016" << "" << "" << "frmHBPS" << true << "";
            QTest::newRow("chart, newer discharge sheet") << "chart:12" << "126014" << "" << "" << "frmDCRInstructionMedicationSheetNew" << true << "";
            QTest::newRow("chart, pharmacy entry with dosage") << "chart:1" << "126001" << ""
                << "frmPharmacyRequest|click:cmdRequest_1" << "frmPHEntrywithDosage" << true << "";
            QTest::newRow("chart, laboratory exam for the history") << "page:2" << "126001" << ""
                << "@frmFinal|tab:tabSSTab2=3;click:cmdTabular;click:cmdPrintTab > frmReport|click:cmdOption_0" << "results::frmSelectLabExam" << true << "";
        } else if (m_variant == QLatin1String("LUF")) {
            QTest::newRow("results to print") << "notice:cmdCommunication" << "" << "" << "" << "results::frmAutoPrint" << true << "";
            QTest::newRow("chart, pharmacy entry with route") << "chart:1" << "126001" << ""
                << "frmPharmacyRequest|click:cmdRequest_1" << "frmPHEntrywithRouting" << true << "";
        } else if (m_variant == QLatin1String("KY")) {
            QTest::newRow("Inventory Monitoring, location") << "menu:mnuInventoryMonitoring" << "" << "" << "" << "frmLocation" << true << "";
        } else if (m_variant == QLatin1String("returns")) {
            QTest::newRow("chart, pending returns") << "chart:1" << "126005" << ""
                << "frmPharmacyRequest|click:cmdRequest_3 > frmReturn|click:cmdRevoke" << "frmPendingReturnedItems" << true << "";
        } else if (m_variant == QLatin1String("PARD")) {
            QTest::newRow("Post Charges, CDF") << "chart:5" << "126001" << "" << "@frmCharge|click:cmdCDF" << "frmCdfViewing" << true << "";
        }
    }
    void everyWindowWholeAndReadable()
    {
        QFETCH(QString, opener);
        QFETCH(QString, baby);
        QFETCH(QString, asks);
        QFETCH(QString, way);
        QFETCH(QString, window);
        QFETCH(bool, modal);
        // a dialog that comes back when closed bare is left as the nurse leaves it
        const QString closing = window.section(u'|', 1);
        window = window.section(u'|', 0, 0);
        QFETCH(QString, step);
        if (opener == QLatin1String("start")) {
            QVERIFY2(m_startFaults.contains(window), "the window did not show at the start");
            const QStringList found = m_startFaults.value(window);
            QVERIFY2(found.isEmpty(), qPrintable(window + QStringLiteral(": ") + found.join(QStringLiteral("; "))));
            return;
        }
        QStringList hops = way.isEmpty() ? QStringList() : way.split(QStringLiteral(" > "));
        // a window of the work area the way starts from, before its dialogs
        const QString from = !hops.isEmpty() && hops.first().startsWith(u'@') ? hops.takeFirst().mid(1) : QString();
        if (asks == QLatin1String("signIn"))
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        else if (asks == QLatin1String("password"))
            m_road->boxes().type(QStringLiteral("nicu"));
        bool looked = false;
        const auto scriptDialogs = [&] {
            for (const QString &hop : hops) {
                const QString action = hop.section(u'|', 1);
                m_road->modals().expect(qPrintable(hop.section(u'|', 0, 0)), [this, action](QDialog &d) { act(*m_road, d, action); }).leavesOpen();
            }
            if (!modal)
                return;
            m_road->modals().expect(qPrintable(window), [&looked, &closing, &step, this](QDialog &d) {
                if (step.contains(u':')) // a named step is the work area's (see fill())
                    act(*m_road, d, step);
                QCoreApplication::processEvents(); // the grids measure their texts
                const QRect screen = d.screen()->availableGeometry();
                QVERIFY2(screen.contains(d.frameGeometry()), "the dialog is not wholly on screen");
                const QWidget *over = d.parentWidget() ? d.parentWidget()->window() : &m_road->main();
                // centred, unless the form keeps a place of its own
                QVERIFY2(d.testAttribute(Qt::WA_Moved) || (d.frameGeometry().center() - over->frameGeometry().center()).manhattanLength() <= 8,
                         qPrintable(QStringLiteral("the dialog is not centred over its window: %1,%2 %3x%4 over %5,%6 %7x%8").arg(d.frameGeometry().x()).arg(d.frameGeometry().y()).arg(d.width()).arg(d.height()).arg(over->frameGeometry().x()).arg(over->frameGeometry().y()).arg(over->width()).arg(over->height())));
                checkWhole(d, onScreen(&d));
                looked = true;
                if (!closing.isEmpty())
                    act(*m_road, d, closing);
            }).leavesOpen(); // the row looks at the window; the script closes it
        };
        if (from.isEmpty())
            scriptDialogs();
        QVERIFY(press(opener, baby));
        QWidget *form = nullptr;
        if (!from.isEmpty()) {
            const QString fromClass = from.section(u'|', 0, 0);
            QTRY_VERIFY((form = activeChild(*m_road)) && QLatin1String(form->metaObject()->className()) == fromClass);
            scriptDialogs();
            act(*m_road, *form, from.section(u'|', 1));
            if (QTest::currentTestFailed())
                return;
        }
        if (modal) {
            QTRY_COMPARE(m_road->modals().pending(), 0);
            QVERIFY(looked);
            if (!step.contains(u':'))
                unfill(step);
            if (form)
                leave(*form);
            return;
        }
        QTRY_VERIFY((form = activeChild(*m_road)) && QLatin1String(form->metaObject()->className()) == window);
        if (window != QLatin1String("frmCharge")) // beside the chart at its own size; the others full size
            QVERIFY(m_road->main().mdiArea->activeSubWindow()->isMaximized());
        if (step.startsWith(QLatin1String("page:"))) {
            // the printed page holds the columns the row names
            auto &viewer = static_cast<frmReportViewer &>(*form);
            QTRY_VERIFY(viewer.CRViewer1->isLoaded());
            const QString text = roads::Road::pagesText(viewer);
            for (const QString &part : step.mid(5).split(u','))
                QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" is not on the page: ") + text.left(2000)));
        } else {
            fill(step);
        }
        QCoreApplication::processEvents();
        checkWhole(*form, onScreen(m_road->main().mdiArea->viewport()));
        // the assistant is placed for the window as it stands now, not on its watch's next tick,
        // so a slow machine sees the same place; a list that fills a moment later (a report's
        // group tree) has it placed again, as its watch would
        QStringList covered;
        const auto placedClear = [&] {
            if (agent::Agent *a = m_road->main().Agent1)
                a->placeNow();
            covered = underTheAssistant(*form, m_road->main());
            return covered.isEmpty();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(placedClear(), qPrintable(window + QStringLiteral(": ") + covered.join(QStringLiteral(", "))), 10000);
        unfill(step);
        leave(*form);
    }

    // Post Charges maximised by the nurse, Receivable Update opened from the menu and left
    // with Exit, Yes: Post Charges comes back maximised and whole, not cut at the bottom.
    void aClosedWindowLeavesTheOthersAsTheyWere()
    {
        if (!m_variant.isEmpty())
            QSKIP("walked on the main table's hospital");
        QVERIFY(press(QStringLiteral("chart:5"), QStringLiteral("126001")));
        QWidget *charge = nullptr;
        QTRY_VERIFY((charge = activeChild(*m_road)) && QLatin1String(charge->metaObject()->className()) == QLatin1String("frmCharge"));
        QMdiSubWindow *sub = m_road->main().mdiArea->activeSubWindow();
        // its title bar's maximise button (the title bar is the window system's)
        sub->showMaximized();
        QTRY_VERIFY(sub->isMaximized());
        QHash<QMdiSubWindow *, Qt::WindowStates> before;
        for (QMdiSubWindow *w : m_road->main().mdiArea->subWindowList())
            before.insert(w, w->windowState() & ~Qt::WindowActive);

        QVERIFY(press(QStringLiteral("menu:mnuRecvbles"), QString()));
        QWidget *receivable = nullptr;
        QTRY_VERIFY((receivable = activeChild(*m_road)) && QLatin1String(receivable->metaObject()->className()) == QLatin1String("frmRecievable"));
        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Receivable Entry?"));
        QVERIFY(roads::Road::click(*receivable, QStringLiteral("Command1_2")));
        QTRY_COMPARE(activeChild(*m_road), charge);
        QTRY_VERIFY(sub->isMaximized());
        for (QMdiSubWindow *w : m_road->main().mdiArea->subWindowList())
            QVERIFY2(!before.contains(w) || (w->windowState() & ~Qt::WindowActive) == before.value(w), qPrintable(w->widget()->objectName()));
        QCoreApplication::processEvents();
        checkWhole(*charge, onScreen(m_road->main().mdiArea->viewport()));
        leave(*charge);
    }
};

// The dialogs the main window's and the chart's windows open, on the same hospital.
class LayoutRoadDialogs : public LayoutRoad {
    Q_OBJECT
public:
    LayoutRoadDialogs() : LayoutRoad(QStringLiteral("dialogs"), hospital()) {}
};

// The windows of another client's program: the nursery log book and the packages (TIB), the
// discharge order without case rates, the newer discharge sheet, the pharmacy entry with
// dosage, the laboratory history's exam pick and the laboratory form reprint, each shown by
// its setting.
class LayoutRoadTIB : public LayoutRoad {
    Q_OBJECT
public:
    LayoutRoadTIB()
        : LayoutRoad(QStringLiteral("TIB"), [](db::Connection &c) {
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'TIB'"));
            c.Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET DOrderCaseRate = 0"));
            for (const char *key : {"NewDischargeMedication", "NurseShowDosage", "HistoricalUseLabFormat", "LabTabularSelection", "NICUShowReprintLab"})
                c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {QLatin1String(key)});
        })
    {
    }
};

// The results to print (LUF) and the pharmacy entry with route.
class LayoutRoadLUF : public LayoutRoad {
    Q_OBJECT
public:
    LayoutRoadLUF()
        : LayoutRoad(QStringLiteral("LUF"), [](db::Connection &c) {
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'LUF'"));
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('NurseShowRoute', '1', '1')"));
        })
    {
    }
};

// The CDF bill summary (PARD).
class LayoutRoadPARD : public LayoutRoad {
    Q_OBJECT
public:
    LayoutRoadPARD()
        : LayoutRoad(QStringLiteral("PARD"), [](db::Connection &c) {
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'PARD'"));
        })
    {
    }
};

// The location a report of client KY asks for.
class LayoutRoadKY : public LayoutRoad {
    Q_OBJECT
public:
    LayoutRoadKY()
        : LayoutRoad(QStringLiteral("KY"), [](db::Connection &c) {
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'KY'"));
        })
    {
    }
};

// The pending returns, shown where returns go to the pharmacy as requests.
class LayoutRoadReturns : public LayoutRoad {
    Q_OBJECT
public:
    LayoutRoadReturns()
        : LayoutRoad(QStringLiteral("returns"), [](db::Connection &c) {
            hospital()(c);
            c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('NoDirectReturnSupplies', '1', '1')"));
        })
    {
    }
};

// The case-rate order in the demo hospital exactly as it is created: its procedures' grid
// shows, no diagnosis frame over it.
class LayoutRoadDemo : public LayoutRoad {
    Q_OBJECT
public:
    LayoutRoadDemo() : LayoutRoad(QStringLiteral("demo"), {}) {}
};

NURSERY_TEST(LayoutRoad)
NURSERY_TEST(LayoutRoadDemo)
NURSERY_TEST(LayoutRoadDialogs)
NURSERY_TEST(LayoutRoadTIB)
NURSERY_TEST(LayoutRoadLUF)
NURSERY_TEST(LayoutRoadPARD)
NURSERY_TEST(LayoutRoadKY)
NURSERY_TEST(LayoutRoadReturns)
#include "LayoutRoad.moc"
