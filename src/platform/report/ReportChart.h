#pragma once
// A report's line chart: its points read from the detail rows, and drawn into the page.
#include "platform/report/ReportDefinition.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace db { class Recordset; }

namespace report {

struct ChartData {
    QString title;
    QString format;        // of the dates along the x axis
    bool dates = true;     // x in days since 1970; otherwise the field's numbers
    QList<QPointF> points; // ordered by x
};

// The points of field `yIndex` over field `xIndex`. The x field is dates unless its first
// value is a number; rows whose y is not a number ("Positive") or whose x is empty are left out.
ChartData chartPoints(const Chart &chart, const db::Recordset &rs, int xIndex, int yIndex);

struct ChartStyle {
    QFont text, bold, small;
    double pad = 0, vpad = 0; // layout units
};

// Draws the chart into `area` (layout units): title, value and date labels, the line and a
// mark on each point; with no point, a note saying so.
void paintChart(QPainter &painter, const ChartData &chart, const QRectF &area, const ChartStyle &style);

} // namespace report
