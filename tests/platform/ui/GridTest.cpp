#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Units.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using ui::FlexGrid;

namespace {
// The ward list's layout: blanks inside headings, hidden columns, a heading-less column 0.
const QString kWardLayout = QStringLiteral(
    "  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     |<Discharged Date    "
    "|<Billing Date       |||<Room ID   |Birthdate      ");

QStringList rowTexts(const FlexGrid &g, int row)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c) out << g.TextMatrix(row, c);
    return out;
}

bool isEmptyGrid(const FlexGrid &g) { return g.Rows() == 2 && g.TextMatrix(1, 1).isEmpty(); }

// What a column table tells a grid it lays out: the field of each column, column 0's first.
void nameFields(FlexGrid &g, const QStringList &fields) { g.setColumnFields(fields); }
} // namespace

class GridTest : public QObject {
    Q_OBJECT
private slots:
    void layoutStringSetsHeadingsAlignmentAndWidths()
    {
        FlexGrid g;
        g.setFormatString(kWardLayout);
        QCOMPARE(g.Cols(), 11);
        QCOMPARE(g.TextMatrix(0, 0), QStringLiteral("  "));
        QCOMPARE(g.TextMatrix(0, 3), QStringLiteral(" Patient Name                    "));
        QCOMPARE(g.TextMatrix(0, 10), QStringLiteral("Birthdate      "));
        QCOMPARE(g.ColAlignment(1), Qt::Alignment(Qt::AlignLeft));
        QCOMPARE(g.ColAlignment(10), Qt::Alignment());
        // the blanks of a heading widen its column
        QVERIFY(g.ColWidth(3) > 2 * g.ColWidth(1));

        g.setFormatString(QStringLiteral("^C|>R|<L"));
        QCOMPARE(g.Cols(), 3);
        QCOMPARE(g.CellAlignment(1, 0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(g.CellAlignment(1, 1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(g.view()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("L"));
    }

    void hiddenColumnsByWidth_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("0 hides") << 0 << true;
        QTest::newRow("1 hides") << 1 << true;
        QTest::newRow("80 shows a sliver") << 80 << false;
        QTest::newRow("1440 is an inch") << 1440 << false;
    }
    void hiddenColumnsByWidth()
    {
        QFETCH(int, twips);
        QFETCH(bool, hidden);
        FlexGrid g;
        g.setCols(4);
        g.setColWidth(2, twips);
        g.setColWidth(0, twips);
        QCOMPARE(g.view()->isColumnHidden(1), hidden);
        QCOMPARE(g.view()->verticalHeader()->isVisibleTo(&g), !hidden);
        QCOMPARE(g.ColWidth(2), twips);
        if (twips == 1440)
            QCOMPARE(g.view()->horizontalHeader()->sectionSize(1), g.logicalDpiX());
        // a hidden column takes no room: the next one starts where it would have
        g.resize(800, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.ColPos(3) == g.ColPos(2), hidden);
    }

    void addRemoveClearKeepTheEmptyGridRule()
    {
        FlexGrid g;
        g.setFormatString(QStringLiteral("|<Code|<Name"));
        QVERIFY(isEmptyGrid(g));

        g.AddItem(QStringLiteral("1\tA1\tAlpha"));
        g.AddItem(QStringLiteral("2\tB2\tBeta\textra cell ignored"));
        g.AddItem(QStringLiteral("0\tZ0"), 1); // inserted before row 1
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(rowTexts(g, 1), QStringList({"0", "Z0", ""}));
        QCOMPARE(rowTexts(g, 2), QStringList({"", "", ""})); // the blank row the layout left
        QCOMPARE(rowTexts(g, 4), QStringList({"2", "B2", "Beta"}));

        g.RemoveItem(2);
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.TextMatrix(2, 1), QStringLiteral("A1"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.RemoveItem(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.TextMatrix(4, 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.AddItem(QStringLiteral("x"), 0));

        g.setCellBackColor(1, 1, ui::RGB(255, 0, 0));
        g.Clear();
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.Cols(), 3);
        QCOMPARE(g.TextMatrix(0, 1), QString());          // headings go too
        QCOMPARE(g.CellBackColor(1, 1), ui::SysColor::Window); // and the formatting
        g.setRows(2);
        QVERIFY(isEmptyGrid(g));

        // removing the only data row empties it instead
        g.setTextMatrix(1, 1, QStringLiteral("X"));
        g.RemoveItem(1);
        QVERIFY(isEmptyGrid(g));
        g.setRows(0);
        QVERIFY(isEmptyGrid(g));

        // growing adds blank rows and columns; shrinking drops them
        g.setTextMatrix(1, 2, QStringLiteral("keep"));
        g.setRows(5);
        g.setCols(6);
        QCOMPARE(g.TextMatrix(4, 5), QString());
        g.setCols(3);
        g.setRows(2);
        QCOMPARE(rowTexts(g, 1), QStringList({"", "", "keep"}));
    }

    // Texts and looks are kept per row, apart from each other: editing one cell, or the
    // look of one cell inside a run of like cells, must leave its neighbours as they were.
    void cellsKeepTheirOwnTextAndLook()
    {
        FlexGrid g;
        g.setFormatString(QStringLiteral("|A|B|C|D|E"));
        g.AddItem(QStringLiteral("\tone\ttwo\tthree\tfour\tfive"), 1);
        g.setTextMatrix(1, 2, QStringLiteral("TWO, LONGER"));
        g.setTextMatrix(1, 4, QString());
        QCOMPARE(rowTexts(g, 1), QStringList({"", "one", "TWO, LONGER", "three", "", "five"}));
        g.setTextMatrix(2, 5, QStringLiteral("far right"));
        QCOMPARE(rowTexts(g, 2), QStringList({"", "", "", "", "", "far right"}));

        const ui::OleColor band = ui::RGB(235, 245, 255);
        for (int c = 1; c < g.Cols(); ++c)
            g.setCellBackColor(1, c, band);
        g.setCellBackColor(1, 3, ui::RGB(255, 0, 0));
        g.setCellFontBold(1, 3, true);
        QPixmap pic(8, 8);
        pic.fill(Qt::green);
        g.setCellPicture(1, 5, pic);
        QStringList looks;
        for (int c = 0; c < g.Cols(); ++c)
            looks << QStringLiteral("%1%2%3").arg(g.CellBackColor(1, c)).arg(g.CellFontBold(1, c) ? "b" : "").arg(g.CellPicture(1, c).isNull() ? "" : "p");
        const QString b = QString::number(band);
        QCOMPARE(looks, QStringList({QString::number(ui::SysColor::ButtonFace), b, b, QString::number(ui::RGB(255, 0, 0)) + "b", b, b + "p"}));
        QCOMPARE(g.CellPicture(1, 5).cacheKey(), pic.cacheKey());
        QCOMPARE(g.CellBackColor(2, 3), ui::SysColor::Window); // the next row is untouched

        g.setCellFontBold(1, 3, false);
        g.setCellBackColor(1, 3, band);
        QVERIFY(!g.CellFontBold(1, 3));
        QCOMPARE(g.CellBackColor(1, 4), band);
        QCOMPARE(rowTexts(g, 1).at(3), QStringLiteral("three")); // looks never touch the text

        g.setCols(3); // dropped columns come back blank and plain
        g.setCols(6);
        QCOMPARE(rowTexts(g, 1), QStringList({"", "one", "TWO, LONGER", "", "", ""}));
        QCOMPARE(g.CellBackColor(1, 4), ui::SysColor::Window);
        QVERIFY(g.CellPicture(1, 5).isNull());
        QCOMPARE(g.CellBackColor(1, 2), band);
    }

    // Records fill their named columns from column 1; a heading-less column takes its field's
    // name; the layout's widths stay; no record leaves one blank row.
    void recordsetFillsColumnsFromOne()
    {
        db::Recordset rs({"HospNum", "IdNum", "Name"},
                         {{QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("ANA")},
                          {QStringLiteral("H2"), QVariant(), 12.5}});
        FlexGrid g;
        g.setFormatString(QStringLiteral(" |<Hospital #||<Name"));
        nameFields(g, {"", "HospNum", "IdNum", "Name"});
        g.setColWidth(2, 1);
        g.setDataSource(rs);
        rs.Close();
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.Cols(), 4);
        QCOMPARE(rowTexts(g, 0), QStringList({" ", "Hospital #", "IdNum", "Name"}));
        QCOMPARE(rowTexts(g, 2), QStringList({"", "H2", "", "12.5"}));
        QCOMPARE(g.ColWidth(2), 1); // the layout's widths stay
        QVERIFY(g.view()->isColumnHidden(1));

        g.setDataSource(db::Recordset({"HospNum", "IdNum", "Name"}, {}));
        QVERIFY(isEmptyGrid(g));
        QCOMPARE(g.Cols(), 4);
    }

    // A long list: rows added a part at a time, each formatted once when first read, and
    // coloured by a rule wherever a cell has no colour of its own.
    void longListFormatsAndColoursOnDemand()
    {
        using ui::RGB;
        FlexGrid g;
        g.setFormatString(QStringLiteral(" |<Name|<Date"));
        nameFields(g, {"", "Name", "Date"});
        int formatted = 0;
        g.setColFormat(2, [&formatted](const QString &t) {
            ++formatted;
            return QStringLiteral("<%1>").arg(t);
        });
        g.setDataSource(db::Recordset({"Name", "Date"}, {{QStringLiteral("ANA"), QStringLiteral("d1")},
                                                          {QStringLiteral("BEN"), QStringLiteral("d2")}}),
                        FlexGrid::Headings::Keep);
        g.setRowColours([](int r) {
            return FlexGrid::RowColours{r % 2 ? RGB(0, 0, 255) : ui::SysColor::WindowText, r % 2 ? RGB(255, 255, 255) : RGB(1, 2, 3)};
        });
        g.addDataSource(db::Recordset({"Name", "Date"}, {{QStringLiteral("CID"), QStringLiteral("d3")},
                                                          {QStringLiteral("DEL"), QVariant()}}));
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("Date"));
        QCOMPARE(formatted, 0);
        QCOMPARE(rowTexts(g, 3), QStringList({"", "CID", "<d3>"}));
        QCOMPARE(g.TextMatrix(3, 2), QStringLiteral("<d3>"));
        QCOMPARE(formatted, 1); // once per row, however often it is read
        QCOMPARE(g.TextMatrix(4, 2), QStringLiteral("<>"));
        g.setTextMatrix(1, 2, QStringLiteral("typed")); // what is written is kept as written
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("typed"));
        const QAbstractItemModel *m = g.view()->model();
        QCOMPARE(m->data(m->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("<d2>"));

        QCOMPARE(g.CellForeColor(3, 1), RGB(0, 0, 255));
        QCOMPARE(g.CellBackColor(4, 2), RGB(1, 2, 3));
        QCOMPARE(m->data(m->index(2, 0), Qt::BackgroundRole).value<QColor>(), ui::toQColor(RGB(255, 255, 255)));
        g.setCellBackColor(4, 2, RGB(9, 9, 9)); // a cell's own colour wins
        QCOMPARE(g.CellBackColor(4, 2), RGB(9, 9, 9));
        QCOMPARE(g.CellBackColor(4, 1), RGB(1, 2, 3));
        QCOMPARE(g.CellBackColor(0, 1), ui::SysColor::ButtonFace); // the fixed row keeps its own
        g.Clear();
        QCOMPARE(g.CellBackColor(3, 1), ui::SysColor::Window);
    }

    // Records read again go in before a row of a list that stays, formatted as the rest; a
    // row rule may leave a colour to the grid.
    void recordsInsertedInPlace()
    {
        using ui::RGB;
        FlexGrid g;
        g.setFormatString(QStringLiteral(" |<Name|>Amount"));
        nameFields(g, {"", "Name", "Amount"});
        g.setColFormat(2, [](const QString &t) { return t + QStringLiteral(".00"); });
        const QStringList fields{"Name", "Amount"};
        g.setDataSource(db::Recordset(fields, {{QStringLiteral("ANA"), 1}, {QStringLiteral("DEL"), 4}}), FlexGrid::Headings::Keep);
        g.addDataSource(db::Recordset(fields, {{QStringLiteral("BEN"), 2}, {QStringLiteral("CID"), 3}}), 2);
        g.addDataSource(db::Recordset(fields, {{QStringLiteral("EVA"), 5}}), g.Rows()); // before the end: after the last
        QCOMPARE(g.Rows(), 6);
        for (int r = 1; r < g.Rows(); ++r)
            QCOMPARE(rowTexts(g, r), QStringList({"", QStringList{"ANA", "BEN", "CID", "DEL", "EVA"}[r - 1], QStringLiteral("%1.00").arg(r)}));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.addDataSource(db::Recordset(fields, {}), 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.addDataSource(db::Recordset(fields, {}), 7));

        g.setRowColours([](int r) { return FlexGrid::RowColours{std::nullopt, r == 2 ? std::optional(RGB(1, 2, 3)) : std::nullopt}; });
        QCOMPARE(g.CellBackColor(2, 1), RGB(1, 2, 3));
        QCOMPARE(g.CellBackColor(1, 1), ui::SysColor::Window);
        QCOMPARE(g.CellForeColor(2, 1), ui::SysColor::WindowText);
        const QAbstractItemModel *m = g.view()->model();
        QVERIFY(!m->data(m->index(0, 0), Qt::BackgroundRole).isValid());
        QVERIFY(!m->data(m->index(1, 0), Qt::ForegroundRole).isValid());
    }

    // The entry grids hide their editor and add a row on leaving a cell, and place it on
    // entering: leaving must come first, with Row/Col still naming the old cell.
    void leaveCellComesBeforeEnterCell()
    {
        FlexGrid g;
        g.setFormatString(QStringLiteral("|A|B|C"));
        g.setRows(4);
        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QStringList log;
        connect(&g, &FlexGrid::LeaveCell, [&] {
            log << QStringLiteral("leave %1,%2").arg(g.Row()).arg(g.Col());
            if (g.Rows() < 6) g.AddItem(QString()); // a handler changing the grid fires nothing more
        });
        connect(&g, &FlexGrid::EnterCell, [&] { log << QStringLiteral("enter %1,%2").arg(g.Row()).arg(g.Col()); });
        connect(&g, &FlexGrid::RowColChange, [&] { log << QStringLiteral("change"); });
        connect(&g, &FlexGrid::Click, [&] { log << QStringLiteral("click"); });

        QTest::keyClick(g.view(), Qt::Key_Down);
        QCOMPARE(log, QStringList({"leave 1,1", "enter 2,1", "change"}));
        log.clear();
        const QRect cell = g.view()->visualRect(g.view()->model()->index(2, 2));
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(log, QStringList({"leave 2,1", "enter 3,3", "change", "click"}));
        log.clear();
        g.setRow(1); // from code: silent
        g.setCol(2);
        QVERIFY(log.isEmpty());
        QCOMPARE(g.view()->currentIndex(), g.view()->model()->index(0, 1));
        QTest::keyClick(&g, Qt::Key_Right); // keys sent to the grid reach its table
        QCOMPARE(log, QStringList({"leave 1,2", "enter 1,3", "change"}));
    }

    // The pick comes by mouse and by keys alike: the arrows bring the nurse to a row, Enter or
    // Space picks it; a grid that picks keeps Enter for itself in a form where Enter moves on,
    // and one that does not pick lets Enter move on as before.
    void picksByClickEnterAndSpace()
    {
        QWidget form;
        auto *picking = new FlexGrid(&form);
        auto *plain = new FlexGrid(&form);
        auto *after = new QLineEdit(&form);
        for (FlexGrid *g : {picking, plain}) {
            g->setFormatString(QStringLiteral("|A|B"));
            g->setRows(4);
        }
        picking->setGeometry(0, 0, 300, 150);
        plain->setGeometry(0, 160, 300, 150);
        after->setGeometry(0, 320, 100, 20);
        ui::Keys &keys = ui::Keys::of(&form);
        keys.setPreview(true);
        keys.setEnterAsTab(true);
        QList<int> picked;
        connect(picking, &FlexGrid::Picked, [&] { picked << picking->Row(); });
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        picking->view()->setFocus();
        QTest::keyClick(picking->view(), Qt::Key_Down);
        QVERIFY(picked.isEmpty()); // moving is not picking
        QTest::keyClick(picking->view(), Qt::Key_Return);
        QTest::keyClick(picking->view(), Qt::Key_Down);
        QTest::keyClick(picking->view(), Qt::Key_Space);
        QTest::keyClick(picking->view(), Qt::Key_Enter, Qt::KeypadModifier);
        const QRect first = picking->view()->visualRect(picking->view()->model()->index(0, 1));
        QTest::mouseClick(picking->view()->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(picked, QList<int>({2, 3, 3, 1}));
        QVERIFY(picking->view()->hasFocus());

        plain->view()->setFocus();
        QTest::keyClick(plain->view(), Qt::Key_Return);
        QVERIFY(!plain->view()->hasFocus()); // moved on
        QCOMPARE(picked.size(), 4);
    }

    // A grid's table is made when the grid first shows: one on a frame never shown costs no
    // table. What was set before comes with the table, and it stands where one made with
    // the grid would: under the editor laid over it, next in the tab order.
    void tableMadeWhenShownKeepsWhatWasSet()
    {
        QWidget form;
        auto *before = new QLineEdit(&form);
        auto *g = new FlexGrid(&form);
        auto *after = new QLineEdit(&form);
        auto *hiddenFrame = new QWidget(&form);
        auto *unseen = new FlexGrid(hiddenFrame);
        hiddenFrame->hide();
        auto *editor = new QLineEdit(g);
        before->setGeometry(0, 0, 100, 24);
        g->setGeometry(0, 30, 500, 200);
        after->setGeometry(0, 240, 100, 24);
        g->setFormatString(QStringLiteral("|<Code|<Description"));
        g->setColWidth(2, 3000);
        g->setRows(4);
        g->setSelectionMode(FlexGrid::Selection::ByRow);
        g->setBackColorSel(ui::RGB(0, 0, 128));
        g->setRow(3);
        g->placeOver(editor, 1, 1); // before it shows: where the cell will lie, inside the frame
        const int frame = QTableView().frameWidth();
        QCOMPARE(editor->geometry().topLeft(),
                 QPoint(frame + ui::twipsToPixelsX(g->ColWidth(0), g), frame + ui::twipsToPixelsY(g->RowHeight(0), g)));
        QVERIFY(!g->findChild<QTableView *>());

        form.resize(520, 280);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTableView *table = g->findChild<QTableView *>();
        QVERIFY(table);
        QVERIFY(table->isVisible());
        QCOMPARE(table->geometry(), g->rect());
        QVERIFY(!unseen->findChild<QTableView *>());
        QCOMPARE(table->horizontalHeader()->sectionSize(1), ui::twipsToPixelsX(3000, g));
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->palette().color(QPalette::Highlight), QColor(0, 0, 128));
        QCOMPARE(table->currentIndex(), table->model()->index(2, 0));
        g->placeOver(editor, 1, 1);
        QCOMPARE(form.childAt(editor->geometry().center() + g->pos()), editor);

        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), table);
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
    }

    void cellFormattingAndEditorPlacement()
    {
        QWidget form;
        auto *g = new FlexGrid(&form);
        auto *editor = new QLineEdit(&form);
        g->setGeometry(20, 30, 500, 200);
        g->setFormatString(QStringLiteral("|<Code|<Description"));
        g->setColWidth(0, 200);
        g->setRows(3);
        g->setCellBackColor(1, 1, 16704197);
        g->setCellForeColor(1, 2, ui::RGB(0, 0, 255));
        g->setCellFontUnderline(2, 1, true);
        const QAbstractItemModel *m = g->view()->model();
        QCOMPARE(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(197, 226, 254));
        QCOMPARE(m->data(m->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
        QVERIFY(m->data(m->index(1, 0), Qt::FontRole).value<QFont>().underline());
        QCOMPARE(g->CellForeColor(1, 2), ui::RGB(0, 0, 255));
        QCOMPARE(g->CellForeColor(1, 1), ui::SysColor::WindowText);

        form.resize(600, 300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        g->placeOver(editor, 2, 2);
        const QRect cell = g->cellRect(2, 2);
        QCOMPARE(editor->geometry(), QRect(cell.topLeft() + QPoint(20, 30), cell.size()));
        QCOMPARE(g->view()->viewport()->mapTo(&form, g->view()->visualRect(m->index(1, 1)).topLeft()),
                 editor->geometry().topLeft());
        QVERIFY(g->ColPos(2) > g->ColPos(1));
        QVERIFY(g->RowPos(2) > g->RowPos(1));
        g->setRow(2);
        QCOMPARE(g->CellHeight(), g->RowHeight(2));
    }

    // Widths worked out from the grid's width while the form is still being built are worked
    // out again with the real width once the grid shows; a column whose width cannot hold a
    // text shows as wide as the text, its given width kept; hidden columns stay hidden.
    void widthsFollowTheRealWidthAndNeverCutAText()
    {
        QWidget form;
        auto *g = new FlexGrid(&form);
        g->resize(100, 200); // as laid out before the form has its size
        g->setFormatString(QStringLiteral("|<CODE|<DESCRIPTION|<HIDDEN"));
        g->setWidthRule([g] {
            const int w = ui::pixelsToTwipsX(g->width(), g);
            g->setColWidth(1, w / 4);
            g->setColWidth(2, w / 2);
        });
        g->setColWidth(3, 0);
        QCOMPARE(g->ColWidth(2), ui::pixelsToTwipsX(100, g) / 2);
        g->setRows(2);
        g->setTextMatrix(1, 1, QStringLiteral("LBCHELB004 COMPLETE"));
        g->setTextMatrix(1, 3, QStringLiteral("never shown"));
        form.resize(820, 300);
        g->setGeometry(10, 10, 800, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(g->ColWidth(2), ui::pixelsToTwipsX(800, g) / 2);
        const QHeaderView *heads = g->view()->horizontalHeader();
        QCOMPARE(heads->sectionSize(1), ui::twipsToPixelsX(g->ColWidth(2), g));

        g->setColWidth(1, 200); // far too narrow for its code
        QTRY_VERIFY(heads->sectionSize(0) >= g->view()->sizeHintForIndex(g->view()->model()->index(0, 0)).width());
        QCOMPARE(g->ColWidth(1), 200);
        QVERIFY(g->view()->isColumnHidden(2));
    }
};

// Fixed columns beyond 0 look like the fixed column; the grid's background colour fills the
// other cells that have none of their own.
class GridFixedColsTest : public QObject {
    Q_OBJECT
private slots:
    void fixedColumnsAndBackground()
    {
        ui::FlexGrid g;
        g.setCols(4);
        g.setRows(3);
        QCOMPARE(g.FixedCols(), 1);
        g.setFixedCols(2);
        g.setBackColor(ui::RGB(255, 192, 192));
        g.setCellBackColor(2, 3, ui::RGB(0, 0, 255));
        QAbstractItemModel *m = g.view()->model();
        auto back = [m](int row, int col) { return m->index(row - 1, col - 1).data(Qt::BackgroundRole).value<QColor>(); };
        QCOMPARE(back(1, 1), g.palette().color(QPalette::Button));
        QCOMPARE(back(1, 2), QColor(255, 192, 192));
        QCOMPARE(back(2, 3), QColor(0, 0, 255));
        g.setFixedCols(0);
        QCOMPARE(g.FixedCols(), 1);
        QCOMPARE(back(1, 1), QColor(255, 192, 192));
    }

    // Cell (0, 0), where the fixed column's heading stands ("EXAMINATION" over the exams),
    // shows its text, and shows it changed.
    void theCornerShowsItsHeading()
    {
        ui::FlexGrid g;
        g.setCols(3);
        g.setRows(3);
        g.setColWidth(0, 2400);
        g.setTextMatrix(1, 0, QStringLiteral("HEMATOLOGY"));
        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        auto *corner = g.view()->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(corner);
        const QImage blank = corner->grab().toImage();
        g.setTextMatrix(0, 0, QStringLiteral("EXAMINATION"));
        QTRY_VERIFY(corner->grab().toImage() != blank);
        g.setTextMatrix(0, 0, QString());
        QTRY_COMPARE(corner->grab().toImage(), blank);
    }
};

NURSERY_TEST(GridTest)
NURSERY_TEST(GridFixedColsTest)
#include "GridTest.moc"
