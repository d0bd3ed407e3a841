#pragma once
#include <QRectF>
#include <QString>

class QPainter;

namespace agent {

// One frame of a figure, drawn in code: no picture files to ship or lose.
struct Pose {
    double phase = 0;      // seconds since shown; drives the idle bob and sparkles
    double raise = 0;      // 0 arms down ... 1 arms up (the announcement)
    bool mouthOpen = false;
    bool blink = false;
};

void drawFigure(QPainter &p, const QRectF &box, const QString &name, const Pose &pose);

} // namespace agent
