#pragma once
// The cells of a report's cross-tab, gathered from its detail rows before they are laid out.
#include "platform/report/ReportDefinition.h"

#include <QList>
#include <QStringList>
#include <vector>

namespace db { class Recordset; }

namespace report {

struct CrossTabCells {
    QStringList across; // headings of the across columns, in print order
    struct Line {
        int firstRow;                   // the detail row that opened the line
        std::vector<QStringList> cells; // per across column, its values in query order
    };
    std::vector<Line> lines;
};

// One line per distinct set of the `keyIndex` fields, in the order the query first gives them;
// one across column per value of field `acrossIndex`: a day for dates, in date order, other
// values in the order the query first gives them. Empty values add nothing to a cell.
CrossTabCells crossTabCells(const CrossTab &crossTab, const db::Recordset &rs, const QList<int> &keyIndex, int acrossIndex,
                            int valueIndex);

} // namespace report
