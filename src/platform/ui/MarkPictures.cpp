/*
 * Draws the marks of marked lists as 20 x 18 pictures, each painted once and then served from the
 * shared pixmap cache under a key built from its number.
 */
#include "platform/ui/MarkPictures.h"

#include <QPainter>
#include <QPixmapCache>

namespace ui {

QPixmap markPicture(int index)
{
    // drawn once: lists and legends ask for the same few marks on every opening
    const QString key = QStringLiteral("nursery.mark.%1").arg(index);
    QPixmap p;
    if (QPixmapCache::find(key, &p))
        return p;
    // Every number gets the grey-edged white box; 2 adds the green check, 3 the red cross, and any
    // other number leaves the box empty.
    p = QPixmap(20, 18);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(96, 96, 96), 1));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(2.5, 1.5, 15, 15));
    if (index == 2) {
        g.setPen(QPen(QColor(0, 150, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF{QPointF(5.5, 9), QPointF(8.5, 12.5), QPointF(15, 4.5)});
    } else if (index == 3) {
        g.setPen(QPen(QColor(220, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(6, 5), QPointF(14, 13));
        g.drawLine(QPointF(14, 5), QPointF(6, 13));
    }
    // The painter is ended before the picture is cached, so the cached copy holds the finished
    // drawing.
    g.end();
    QPixmapCache::insert(key, p);
    return p;
}

} // namespace ui
