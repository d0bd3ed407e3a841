#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"
#include "support/TestRegistry.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QTableView>
#include <QTest>

using ui::FlexGrid;

namespace {
// The form on screen with the grid 600 pixels wide, its events done.
bool shown(QWidget &form, FlexGrid &g)
{
    form.resize(640, 300);
    g.setGeometry(0, 0, 600, 250);
    form.show();
    const bool exposed = QTest::qWaitForWindowExposed(&form);
    QCoreApplication::processEvents();
    return exposed;
}
} // namespace

// Columns laid out wider than a grid, by a few pixels of frame and scroll bar or by twice its
// width, give back what they hold beyond their texts, so the list does not scroll sideways and
// its last column (a Status) stays in view; only texts wider together than the grid scroll,
// and no text is cut for the fit.
class GridFitTest : public QObject {
    Q_OBJECT
private slots:
    void outerWidthColumnsFitTheViewport_data()
    {
        QTest::addColumn<int>("rows");    // enough for a vertical scroll bar, or not
        QTest::addColumn<double>("share"); // the columns' total against the grid's outer width
        QTest::addColumn<int>("textLength"); // of the descriptions
        QTest::addColumn<bool>("sideways");
        QTest::newRow("outer width, scroll bar") << 40 << 1.0 << 10 << false;
        QTest::newRow("outer width, no scroll bar") << 2 << 1.0 << 10 << false;
        QTest::newRow("twice the width") << 40 << 2.0 << 10 << false;
        QTest::newRow("texts wider than the grid") << 40 << 1.0 << 120 << true;
    }
    void outerWidthColumnsFitTheViewport()
    {
        QFETCH(int, rows);
        QFETCH(double, share);
        QFETCH(int, textLength);
        QFETCH(bool, sideways);
        QWidget form;
        auto *g = new FlexGrid(&form);
        // laid out before the grid has its size, as the windows do
        g->setGeometry(0, 0, 100, 100);
        g->setFormatString(QStringLiteral("|<Code|<Description|<Status"));
        g->setColWidth(0, 0);
        g->setWidthRule([g, share] {
            const int w = int(ui::pixelsToTwipsX(g->width(), g) * share);
            g->setColWidth(1, w / 4);
            g->setColWidth(2, w / 2);
            g->setColWidth(3, w - w / 4 - w / 2);
        });
        g->setRows(rows);
        for (int r = 1; r < rows; ++r) {
            g->setTextMatrix(r, 1, QStringLiteral("LB%1").arg(r));
            g->setTextMatrix(r, 2, QString(textLength, u'W'));
            g->setTextMatrix(r, 3, QStringLiteral("POSTED"));
        }
        QVERIFY(shown(form, *g));
        const QTableView *view = g->view();
        const QAbstractItemView *cells = view; // its measure of a column's texts is public there
        const QHeaderView *heads = view->horizontalHeader();
        QCOMPARE(view->horizontalScrollBar()->isVisible(), sideways);
        for (int c = 0; c < 3; ++c)
            QVERIFY(heads->sectionSize(c) >= qMax(cells->sizeHintForColumn(c), heads->sectionSizeHint(c)));
        if (sideways)
            return;
        QVERIFY2(heads->length() <= view->viewport()->width(),
                 qPrintable(QStringLiteral("%1 of %2 px").arg(heads->length()).arg(view->viewport()->width())));
        QCOMPARE(heads->sectionViewportPosition(2) + heads->sectionSize(2), heads->length()); // Status whole, at the end
        // the given widths stay as given; a grid grown wide enough shows them again
        QCOMPARE(g->ColWidth(2), int(ui::pixelsToTwipsX(600, g) * share) / 2);
        const int given = ui::twipsToPixelsX(g->ColWidth(2), g);
        g->setWidthRule({});
        g->resize(int(700 * share), 250);
        QCoreApplication::processEvents();
        QCOMPARE(heads->sectionSize(1), given);
    }

    // The grid measures the rows in view and each column's longest texts, never every row: the
    // longest text far below the view has its room at once, and one wider than its length
    // tells (wide letters below narrow ones) gets it once it is scrolled into view.
    void textsBelowTheViewAreNeverCut()
    {
        QWidget form;
        auto *g = new FlexGrid(&form);
        g->setFormatString(QStringLiteral("|<Code|<Description"));
        g->setColWidth(0, 0);
        const int rows = 400;
        g->setRows(rows);
        for (int r = 1; r < rows; ++r) {
            g->setTextMatrix(r, 1, QString(12, u'i'));
            g->setTextMatrix(r, 2, QStringLiteral("x"));
        }
        g->setTextMatrix(rows - 1, 1, QString(10, u'W'));
        g->setTextMatrix(rows - 2, 2, QString(60, u'M'));
        QVERIFY(shown(form, *g));
        const QTableView *view = g->view();
        const QHeaderView *heads = view->horizontalHeader();
        auto need = [view](int row, int col) { return view->sizeHintForIndex(view->model()->index(row - 1, col - 1)).width(); };
        QVERIFY(heads->sectionSize(1) >= need(rows - 2, 2));
        g->setTopRow(rows - 5);
        QCoreApplication::processEvents();
        QVERIFY(heads->sectionSize(0) >= need(rows - 1, 1));
    }
};

NURSERY_TEST(GridFitTest)
#include "GridFitTest.moc"
