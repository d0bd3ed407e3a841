/*
 * Gathers a cross-tab's cells from the detail rows in two passes. The first pass gives each row a
 * line, keyed by its key fields joined with a separator, and an across column, keyed by the day
 * for dates or by the formatted value otherwise; it records both for the row in `placed`. Once
 * every column is known, the columns are ordered with days first in date order and the other
 * values after them. The second pass then appends each row's non-empty formatted value to its
 * cell, so several rows for one cell keep their query order.
 */
#include "platform/report/ReportCrossTab.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <numeric>

namespace report {

CrossTabCells crossTabCells(const CrossTab &crossTab, const db::Recordset &rs, const QList<int> &keyIndex, int acrossIndex,
                            int valueIndex)
{
    struct Across {
        QString label;
        QDate day; // valid for a date
    };
    std::vector<Across> across;
    QHash<QString, int> acrossOf;
    CrossTabCells out;
    QHash<QString, int> lineOf;
    std::vector<std::pair<int, int>> placed; // per row: its line and across column
    const auto &rows = rs.rows();
    for (int r = 0; r < int(rows.size()); ++r) {
        const QVariantList &row = rows[r];
        QString key;
        for (int i : keyIndex)
            key += formatValue(row[i], QString()) + QChar(0x1f);
        auto line = lineOf.find(key);
        if (line == lineOf.end()) {
            line = lineOf.insert(key, int(out.lines.size()));
            out.lines.push_back({r, {}});
        }
        // a text without a dash ("12:30", "N001") is no date, though a time would parse as one
        const QVariant &a = row[acrossIndex];
        // Only a text value without a dash skips date parsing; values of other types always go
        // through parseStoredDateTime.
        const QDateTime dt = a.typeId() == QMetaType::QString && !a.toString().contains(u'-') ? QDateTime()
                                                                                               : db::parseStoredDateTime(a);
        const Across col{dt.isValid() ? formatValue(dt.date(), crossTab.format.isEmpty() ? QStringLiteral("MM/dd/yyyy")
                                                                                         : crossTab.format)
                                      : formatValue(a, crossTab.format),
                         dt.isValid() ? dt.date() : QDate()};
        // Dates are keyed by their day, so readings at 08:00 and 20:00 on the same day share one
        // column.
        const QString acrossKey = col.day.isValid() ? col.day.toString(Qt::ISODate) : col.label;
        auto at = acrossOf.find(acrossKey);
        if (at == acrossOf.end()) {
            at = acrossOf.insert(acrossKey, int(across.size()));
            across.push_back(col);
        }
        placed.emplace_back(*line, *at);
    }
    // days in order, then the other values as the query first gives them
    std::vector<int> order(across.size());
    std::iota(order.begin(), order.end(), 0);
    // Days sort before other values and in ascending order among themselves; two non-dates compare
    // equal, so stable_sort keeps the order in which they were first seen.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (across[a].day.isValid() != across[b].day.isValid())
            return across[a].day.isValid();
        return across[a].day.isValid() && across[a].day < across[b].day;
    });
    // Maps a column's first-seen index to its print position; the second pass uses it because the
    // order is known only after every row has been read.
    std::vector<int> position(across.size());
    for (int i = 0; i < int(order.size()); ++i) {
        position[order[i]] = i;
        out.across << across[order[i]].label;
    }
    for (CrossTabCells::Line &l : out.lines)
        l.cells.resize(across.size());
    for (int r = 0; r < int(rows.size()); ++r) {
        const QString v = formatValue(rows[r][valueIndex], QString());
        if (!v.isEmpty())
            out.lines[placed[r].first].cells[position[placed[r].second]] << v;
    }
    return out;
}

} // namespace report
