/*
 * Defines the orders grid's column layout and moves ExamOrderRow fields to and from its cells.
 * Columns 1 to 18 follow the order of fields(), with column 0 a narrow spacer and SUPERVISOR and
 * BYPASSREMARKS after them. AddOrderRow and OrderRowAt both walk fields(), so writing and reading
 * use the same mapping. Row 0 is the header and row 1 always exists, reused for the first order.
 * Lookups return 0 for "not found", which is never a data row.
 */
#include "chart/orders/OrdersGrid.h"
#include "foundation/exams/ExamPrice.h"
#include "foundation/state/RequestGate.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Units.h"

#include <array>
#include <cmath>

namespace {

constexpr int kAmountCol = 5;

// Widths are set by SetUpOrdersGrid; -1 here leaves the grid's default.
const ui::ColumnTable &columns()
{
    // The order must match fields(), since a field's column is its position plus one. The width is
    // 1 for the spacer, 0 for hidden columns and -1 for the default.
    static const ui::ColumnTable table = {
        {"", QStringLiteral(" "), 1, {}},
        {"DEPT", QStringLiteral("DEPT"), -1, Qt::AlignLeft},
        {"CODE", QStringLiteral("CODE"), -1, Qt::AlignLeft},
        {"DESCRIPTION", QStringLiteral("DESCRIPTION                                      "), -1, Qt::AlignLeft},
        {"QTY", QStringLiteral("QTY"), -1, {}},
        {"AMOUNT", QStringLiteral("AMOUNT"), -1, Qt::AlignLeft},
        {"SECTION", QStringLiteral("SECTION"), -1, Qt::AlignLeft},
        {"STAT", QStringLiteral("STAT"), -1, {}},
        {"REMARKS", QStringLiteral("REMARKS"), -1, Qt::AlignLeft},
        {"LIST", QStringLiteral("LIST"), 0, {}},
        {"STRING", QStringLiteral("STRING"), 0, {}},
        {"INDEX", QStringLiteral("INDEX"), 0, {}},
        {"SPECIMEN", QStringLiteral("SPECIMEN"), 0, {}},
        {"TRANSPLANT", QStringLiteral("TRANSPLANT"), 0, {}},
        {"DIALYSIS", QStringLiteral("DIALYSIS"), 0, {}},
        {"AMPICKUP", QString(), 0, {}},
        {"PORTABLE", QString(), 0, {}},
        {"REASON", QString(), -1, {}},
        {"REQUESTINGDOCTOR", QString(), -1, {}},
        {"SUPERVISOR", QString(), 0, {}},
        {"BYPASSREMARKS", QString(), 0, {}},
    };
    return table;
}

// The record's fields in column order, 1 to 18.
template <class Row>
auto fields(Row &o)
{
    // A template so that one list serves both const rows (AddOrderRow) and writable rows
    // (OrderRowAt).
    return std::array{&o.department, &o.code, &o.description, &o.quantity, &o.amount, &o.section,
                      &o.stat, &o.remarks, &o.list, &o.item, &o.index, &o.specimen,
                      &o.transplant, &o.dialysis, &o.amPickUp, &o.portable, &o.reason, &o.requestingDoctor};
}

} // namespace

const ui::ColumnTable &orderColumns()
{
    return columns();
}

void SetUpOrdersGrid(ui::FlexGrid &grid, const std::function<void()> &loadSettings)
{
    const ui::ColumnTable &cols = columns();
    grid.Clear();
    grid.setRedraw(false);
    // The header plus one blank data row, which AddOrderRow fills first.
    grid.setRows(2);
    grid.setCols(cols.count());
    grid.setFormatString(cols.layout());
    // Runs before `gIsShowAmount` is captured, so the amount column follows the settings just
    // loaded.
    loadSettings();
    // the widths follow the grid's own width, so they are worked out again once it has its real one
    const bool showAmount = gIsShowAmount;
    // Worked through with a width of 13000 twips: unit = 1000 + 500 = 1500, and REMARKS = 1000 +
    // 3000 = 4000. DESCRIPTION is column 0's width plus 4000.
    grid.setWidthRule([&grid, showAmount] {
        const ui::ColumnTable &cols = columns();
        const int w = ui::pixelsToTwipsX(grid.width(), &grid);
        const int unit = int(std::lround(w / 13.0 + 500));
        grid.setColWidth(0, 1);
        grid.setColWidth(3, grid.ColWidth(0) + 4000);
        for (int c : {1, 2, 4})
            grid.setColWidth(c, unit);
        // With the amount hidden, the column keeps its text and only its width drops to 0.
        grid.setColWidth(kAmountCol, showAmount ? unit : 0);
        grid.setColWidth(6, unit);
        grid.setColWidth(7, unit);
        grid.setColWidth(8, int(std::lround(w / 13.0 + 3000)));
        // Hides LIST through PORTABLE. REASON and REQUESTINGDOCTOR (17 and 18) are not touched
        // here.
        for (int c = 9; c <= 16; ++c)
            grid.setColWidth(c, 0);
        for (const char *hidden : {"SUPERVISOR", "BYPASSREMARKS"})
            grid.setColWidth(cols.col(hidden), 0);
    });
    // Takes row 1's current height as the minimum for every row.
    grid.setRowHeightMin(grid.RowHeight(1));
    grid.setRedraw(true);
}

int AddOrderRow(ui::FlexGrid &grid, const ExamOrderRow &order)
{
    int row = 1;
    // A blank DEPT in row 1 marks the empty starting row, which is filled in place; otherwise a
    // row is appended at the end.
    if (!columns().text(grid, 1, "DEPT").isEmpty()) {
        grid.setRows(grid.Rows() + 1);
        row = grid.Rows() - 1;
    }
    int col = 1;
    for (const QString *text : fields(order))
        grid.setTextMatrix(row, col++, *text);
    // Only an order entered through the supervisor's STAT bypass carries the bypass: a later
    // save must not note every order as bypassed once a supervisor signed in.
    columns().setText(grid, row, "SUPERVISOR", gStatBypass ? gSupervisorId : QString());
    // Both values come from the globals at the moment of the add, so they stay with this row even
    // after the bypass ends.
    columns().setText(grid, row, "BYPASSREMARKS", gStatBypass ? gValidationRemarks : QString());
    return row;
}

void RepriceOrders(ui::FlexGrid &grid, const QString &rateClass)
{
    const ui::ColumnTable &cols = columns();
    // Rows with a blank amount have no price and are skipped. When no amount is found for the rate
    // class, the old text stays.
    for (int r = 1; r < grid.Rows(); ++r) {
        if (cols.text(grid, r, "AMOUNT").trimmed().isEmpty())
            continue;
        if (const std::optional<db::Money> amount = ReadExamAmount(cols.text(grid, r, "DEPT"), rateClass, cols.text(grid, r, "CODE")))
            cols.setText(grid, r, "AMOUNT", ExamAmountText(*amount));
    }
}

ExamOrderLine OrderLineAt(const ui::FlexGrid &grid, int row)
{
    return {OrderRowAt(grid, row), columns().text(grid, row, "SUPERVISOR"), columns().text(grid, row, "BYPASSREMARKS")};
}

ExamOrderRow OrderRowAt(const ui::FlexGrid &grid, int row)
{
    ExamOrderRow o;
    int col = 1;
    for (QString *text : fields(o))
        *text = grid.TextMatrix(row, col++);
    return o;
}

void RemoveOrderRow(ui::FlexGrid &grid, int row)
{
    grid.RemoveItem(row);
}

int FindOrderRow(const ui::FlexGrid &grid, const QString &department, const QString &code)
{
    const QString dept = department.trimmed(), exam = code.trimmed();
    // An empty code never matches, even if a row's CODE is blank too. The code and department are
    // compared trimmed on both sides.
    if (exam.isEmpty())
        return 0;
    const ui::ColumnTable &cols = columns();
    for (int r = 1; r < grid.Rows(); ++r)
        if (cols.text(grid, r, "CODE").trimmed() == exam && cols.text(grid, r, "DEPT").trimmed() == dept)
            return r;
    return 0;
}

int FindOrderRowByItem(const ui::FlexGrid &grid, const QString &item)
{
    const ui::ColumnTable &cols = columns();
    // Matches STRING exactly, without trimming, and returns the first matching row.
    for (int r = 1; r < grid.Rows(); ++r)
        if (cols.text(grid, r, "STRING") == item)
            return r;
    return 0;
}
