/*
 * Reads a line chart's points from a recordset's detail rows and paints them into a page area.
 * chartPoints decides once whether the x field holds dates or numbers, turns each usable row into
 * a point (dates become fractional days since kEpoch) and sorts the points by x. paintChart takes
 * that ChartData, pads its value ranges, and maps points into the area through a plot rectangle
 * that leaves room for the labels. It then draws five grid lines with labels on each axis, the
 * polyline, and a round mark on each point. Both functions use kEpoch, so x values turn back into
 * the dates they came from.
 */
#include "platform/report/ReportChart.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// The shared base of the date axis: chartPoints turns dates into days from it, and xLabel turns
// days back into dates from it.
const QDateTime kEpoch(QDate(1970, 1, 1), QTime(0, 0));

} // namespace

ChartData chartPoints(const Chart &chart, const db::Recordset &rs, int xIndex, int yIndex)
{
    ChartData data;
    data.title = chart.title;
    data.format = chart.format;
    const auto &rows = rs.rows();
    for (const QVariantList &row : rows)
        if (!row[xIndex].isNull()) {
            bool number = false;
            row[xIndex].toString().trimmed().toDouble(&number);
            data.dates = !number;
            break;
        }
    for (const QVariantList &row : rows) {
        bool ok = false;
        // A y whose text is not a number, such as "Positive", gives no point, so text results
        // leave gaps rather than zeros.
        const double y = row[yIndex].toString().trimmed().toDouble(&ok);
        if (!ok || row[yIndex].isNull())
            continue;
        double x = 0;
        if (data.dates) {
            const QDateTime dt = db::parseStoredDateTime(row[xIndex]);
            if (!dt.isValid())
                continue;
            // Milliseconds become fractional days: 36 hours after the epoch is 129600000 /
            // 86400000 = 1.5.
            x = double(kEpoch.msecsTo(dt)) / 86400000.0;
        } else {
            x = row[xIndex].toString().trimmed().toDouble(&ok);
            if (!ok)
                continue;
        }
        data.points << QPointF(x, y);
    }
    // stable_sort keeps rows that share an x in query order, so the polyline joins them in the
    // order the query gives them.
    std::stable_sort(data.points.begin(), data.points.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    return data;
}

void paintChart(QPainter &p, const ChartData &chart, const QRectF &area, const ChartStyle &m)
{
    const QFontMetricsF fm(m.small);
    const double lineBold = QFontMetricsF(m.bold).height();
    const QColor ink(Qt::black), grid(0xc8, 0xc8, 0xc8), line(0x1f, 0x4e, 0x99), mark(0xc0, 0x10, 0x10);
    p.save();
    double top = area.top();
    if (!chart.title.isEmpty()) {
        p.setFont(m.bold);
        p.setPen(ink);
        p.drawText(QRectF(area.left(), top, area.width(), lineBold), int(Qt::AlignHCenter | Qt::AlignTop), chart.title);
        top += lineBold + m.vpad;
    }
    if (chart.points.isEmpty()) {
        p.setFont(m.text);
        p.setPen(ink);
        p.drawText(QRectF(area.left(), top, area.width(), area.bottom() - top), int(Qt::AlignCenter),
                   QStringLiteral("No values to chart"));
        p.restore();
        return;
    }
    double xMin = chart.points.front().x(), xMax = chart.points.back().x();
    double yMin = chart.points.front().y(), yMax = yMin;
    for (const QPointF &pt : chart.points) {
        yMin = std::min(yMin, pt.y());
        yMax = std::max(yMax, pt.y());
    }
    // Equal x values would make the divisor in `at` zero; widening by half a unit each side
    // centres them, so 10..10 becomes 9.5..10.5.
    if (xMax - xMin < 1e-9) {
        xMin -= 0.5;
        xMax += 0.5;
    }
    // A flat y range takes a span of 10% of |y|, at least 1: with every y at 50 the span is 5,
    // giving 49.5..50.5. A real range gets 10% of its span added at each end, so 0..100 becomes
    // -10..110.
    const double ySpan = yMax - yMin < 1e-9 ? std::max(1.0, std::abs(yMax) * 0.1) : yMax - yMin;
    yMin -= ySpan * 0.1;
    yMax += ySpan * 0.1;

    constexpr int kTicks = 5;
    // Labels are spread evenly over the padded range with 4 significant digits; the C locale
    // always writes a dot as the decimal point.
    auto yLabel = [&](int i) { return QLocale::c().toString(yMin + (yMax - yMin) * i / (kTicks - 1), 'g', 4); };
    auto xLabel = [&](double x) {
        if (!chart.dates)
            return QLocale::c().toString(x, 'g', 6);
        // Reverses the conversion in chartPoints, rounded to whole milliseconds.
        const QDateTime dt = kEpoch.addMSecs(qint64(std::llround(x * 86400000.0)));
        return formatValue(dt.date(), chart.format.isEmpty() ? QStringLiteral("MM/dd/yyyy") : chart.format);
    };
    double labelWidth = 0;
    for (int i = 0; i < kTicks; ++i)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(yLabel(i)));
    // The left edge leaves room for the widest y label plus two pads, and the right edge leaves
    // half the last x label so that label can centre on the corner. The top leaves half a text
    // line for the top y label, and the bottom leaves 2.5 lines for the x labels.
    const QRectF plot(area.left() + labelWidth + 2 * m.pad, top + fm.height() / 2,
                      area.width() - labelWidth - 2 * m.pad - fm.horizontalAdvance(xLabel(xMax)) / 2,
                      area.bottom() - top - 2.5 * fm.height());
    auto at = [&](const QPointF &v) {
        return QPointF(plot.left() + (v.x() - xMin) / (xMax - xMin) * plot.width(),
                       plot.bottom() - (v.y() - yMin) / (yMax - yMin) * plot.height());
    };

    p.setFont(m.small);
    // Each step draws one grid line with its y label and one x label at the same fraction of the
    // axis, so the x labels are evenly spaced values, not the data points.
    for (int i = 0; i < kTicks; ++i) {
        const double y = plot.bottom() - plot.height() * i / (kTicks - 1);
        p.setPen(QPen(grid, 3));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(ink);
        p.drawText(QRectF(area.left(), y - fm.height() / 2, labelWidth + m.pad, fm.height()),
                   int(Qt::AlignRight | Qt::AlignVCenter), yLabel(i));
        const double x = plot.left() + plot.width() * i / (kTicks - 1);
        const QString label = xLabel(xMin + (xMax - xMin) * i / (kTicks - 1));
        const double w = fm.horizontalAdvance(label);
        // below the half line of the lowest value's label
        p.drawText(QRectF(x - w / 2 - m.pad, plot.bottom() + fm.height() / 2 + m.vpad, w + 2 * m.pad, fm.height()),
                   int(Qt::AlignHCenter | Qt::AlignTop), label);
    }
    p.setPen(QPen(ink, 6));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());

    // The marks are drawn after the line so they sit on top of it; their radius of 30 is in layout
    // units, like the pen widths.
    QPolygonF path;
    for (const QPointF &pt : chart.points)
        path << at(pt);
    p.setPen(QPen(line, 10));
    p.drawPolyline(path);
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    for (const QPointF &pt : path)
        p.drawEllipse(pt, 30, 30);
    p.restore();
}

} // namespace report
