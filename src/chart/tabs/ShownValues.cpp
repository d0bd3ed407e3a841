/*
 * Walks every FlexGrid, QTextEdit and QPlainTextEdit descendant of a page and empties it.
 */
#include "chart/tabs/ShownValues.h"
#include "platform/ui/FlexGrid.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>

namespace {

// The headings stay; the rows' texts, colours and pictures go.
void blankDataRows(ui::FlexGrid &grid)
{
    // The headings are saved before Clear and written back after it; setRows(2) leaves row 0 for
    // them plus one blank data row.
    QStringList headings;
    for (int col = 0; col < grid.Cols(); ++col)
        headings << grid.TextMatrix(0, col);
    grid.Clear();
    grid.setRows(2);
    for (int col = 0; col < grid.Cols(); ++col)
        grid.setTextMatrix(0, col, headings[col]);
}

} // namespace

void blankShownValues(QWidget &page)
{
    for (ui::FlexGrid *grid : page.findChildren<ui::FlexGrid *>())
        blankDataRows(*grid);
    for (QTextEdit *memo : page.findChildren<QTextEdit *>())
        memo->clear();
    for (QPlainTextEdit *memo : page.findChildren<QPlainTextEdit *>())
        memo->clear();
}
