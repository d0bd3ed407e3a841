/*
 * Draws the two assistant figures entirely with QPainter paths and shapes, with no image files.
 * drawFigure fits a 100 x 130 design frame into the caller's box, draws a ground shadow, lifts the
 * figure by an idle bob, then hands off to the genie or merlin drawing. Both drawings share the
 * star, sparkles and face helpers and read the same Pose: raise lifts the arms and fades in
 * sparkles, phase drives the bob, sparkle orbit and smoke sway, and blink and mouthOpen switch the
 * face.
 */
#include "platform/agent/CharacterArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace agent {

namespace {

void star(QPainter &p, QPointF c, double r, const QColor &col)
{
    QPainterPath s;
    // Ten points alternate between the outer radius r and an inner radius of 0.45 r, stepping 36
    // degrees from straight up, so point 0 is the top tip and point 1 an inner notch.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = (i % 2) ? r * 0.45 : r;
        const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        if (i == 0) s.moveTo(pt);
        else s.lineTo(pt);
    }
    s.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawPath(s);
}

void sparkles(QPainter &p, QPointF c, double phase, double strength)
{
    // At raise 0 no sparkles are drawn; above the cut-off the strength also sets their opacity,
    // clamped to 0..1.
    if (strength <= 0.05) return;
    for (int i = 0; i < 6; ++i) {
        // Six stars sit 60 degrees apart and turn together as phase grows, while their distance
        // from the centre wobbles between 4 and 10 units; they alternate between yellow and white.
        const double a = phase * 3.0 + i * M_PI / 3;
        const double d = 7 + 3 * std::sin(phase * 7 + i);
        QColor col = (i % 2) ? QColor(255, 230, 90) : QColor(255, 255, 255);
        col.setAlphaF(qBound(0.0, strength, 1.0));
        star(p, QPointF(c.x() + d * std::cos(a), c.y() + d * std::sin(a)), 2.4, col);
    }
}

void face(QPainter &p, QPointF c, const Pose &pose, const QColor &mouthCol)
{
    p.setPen(QPen(QColor(40, 30, 30), 1.1));
    p.setBrush(QColor(40, 30, 30));
    // A blink draws two short strokes in place of the eye dots.
    if (pose.blink) {
        p.drawLine(QPointF(c.x() - 6, c.y() - 2), QPointF(c.x() - 3, c.y() - 2));
        p.drawLine(QPointF(c.x() + 3, c.y() - 2), QPointF(c.x() + 6, c.y() - 2));
    } else {
        p.drawEllipse(QPointF(c.x() - 4.5, c.y() - 2), 1.4, 1.7);
        p.drawEllipse(QPointF(c.x() + 4.5, c.y() - 2), 1.4, 1.7);
    }
    p.setBrush(mouthCol);
    // Angles are in sixteenths of a degree: the closed mouth is the arc from 200 to 340 degrees,
    // the lower part of the ellipse, which reads as a smile.
    if (pose.mouthOpen)
        p.drawEllipse(QPointF(c.x(), c.y() + 6.5), 2.8, 2.2);
    else
        p.drawArc(QRectF(c.x() - 4, c.y() + 3, 8, 5), 200 * 16, 140 * 16);
}

void drawMerlin(QPainter &p, const Pose &pose)
{
    const QColor robe(48, 62, 150), robeDark(30, 40, 105), skin(242, 205, 165), gold(250, 210, 70);
    // robe
    QPainterPath body;
    body.moveTo(36, 58);
    body.lineTo(64, 58);
    body.quadTo(78, 90, 86, 124);
    body.lineTo(14, 124);
    body.quadTo(22, 90, 36, 58);
    p.setPen(QPen(robeDark, 1.5));
    p.setBrush(robe);
    p.drawPath(body);
    star(p, {30, 104}, 3, gold);
    star(p, {66, 112}, 2.5, gold);
    star(p, {55, 92}, 2, gold);
    // left arm, hanging
    p.setPen(QPen(robeDark, 1.2));
    p.setBrush(robe);
    p.drawRoundedRect(QRectF(24, 64, 10, 30), 5, 5);
    p.setBrush(skin);
    p.drawEllipse(QPointF(29, 96), 4, 4);
    // right arm with the wand: raised for an announcement
    const QPointF shoulder(66, 66);
    // Raise moves the hand in a straight line: at 0 it sits at (78, 90) by the robe, and at 1 it
    // reaches (82, 48) beside the head.
    const QPointF hand(78 + 4 * pose.raise, 90 - 42 * pose.raise);
    p.setPen(QPen(robe, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shoulder, hand);
    // The wand tip stays 22 units above the hand and leans less as the arm rises, so at raise 1 it
    // is at (88, 26).
    const QPointF tip(hand.x() + 10 - 4 * pose.raise, hand.y() - 22);
    p.setPen(QPen(QColor(110, 70, 35), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hand, tip);
    star(p, tip, 4, gold);
    // The sparkles use raise as their strength, so they fade in while the wand is lifted.
    sparkles(p, tip, pose.phase, pose.raise);
    p.setPen(QPen(robeDark, 1));
    p.setBrush(skin);
    p.drawEllipse(hand, 4, 4);
    // head
    p.setPen(QPen(QColor(170, 120, 90), 1));
    p.setBrush(skin);
    p.drawEllipse(QPointF(50, 47), 12, 13);
    // beard
    QPainterPath beard;
    beard.moveTo(38, 48);
    beard.quadTo(40, 74, 50, 86);
    beard.quadTo(60, 74, 62, 48);
    beard.quadTo(50, 58, 38, 48);
    p.setPen(QPen(QColor(200, 200, 210), 1));
    p.setBrush(QColor(248, 248, 252));
    p.drawPath(beard);
    face(p, {50, 48}, pose, QColor(90, 30, 30));
    // hat
    QPainterPath hat;
    hat.moveTo(34, 38);
    hat.quadTo(46, 20, 56, 2);
    hat.quadTo(60, 20, 66, 38);
    hat.closeSubpath();
    p.setPen(QPen(robeDark, 1.5));
    p.setBrush(QColor(60, 80, 185));
    p.drawPath(hat);
    p.drawEllipse(QRectF(28, 34, 44, 8));
    star(p, {52, 24}, 3.2, gold);
    p.setBrush(gold);
    p.setPen(Qt::NoPen);
    QPainterPath moon;
    moon.addEllipse(QPointF(57, 14), 3.2, 3.2);
    QPainterPath bite;
    bite.addEllipse(QPointF(58.6, 13), 2.8, 2.8);
    // Taking a slightly offset circle out of a full one leaves a crescent moon.
    p.drawPath(moon.subtracted(bite));
}

void drawGenie(QPainter &p, const Pose &pose)
{
    const QColor skin(80, 150, 225), skinDark(40, 95, 170), gold(240, 190, 50), vest(150, 40, 120);
    // lamp
    p.setPen(QPen(QColor(160, 115, 20), 1.2));
    p.setBrush(gold);
    QPainterPath lamp;
    lamp.moveTo(26, 116);
    lamp.quadTo(50, 130, 74, 116);
    lamp.quadTo(84, 112, 94, 104);
    lamp.quadTo(82, 118, 72, 122);
    lamp.lineTo(30, 124);
    lamp.quadTo(16, 122, 26, 116);
    p.drawPath(lamp);
    p.drawEllipse(QRectF(40, 110, 20, 6));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(160, 115, 20), 2.5));
    p.drawArc(QRectF(14, 110, 14, 12), 60 * 16, 240 * 16);
    // smoke tail from the lamp to the waist
    QPainterPath tail;
    // The sway shifts the tail's control points by up to 4 units either way, so the smoke drifts
    // as phase advances.
    const double sway = 4 * std::sin(pose.phase * 2.2);
    tail.moveTo(46, 112);
    tail.cubicTo(30 + sway, 104, 66 + sway, 96, 40, 84);
    tail.lineTo(60, 84);
    tail.cubicTo(74 + sway, 98, 44 + sway, 104, 54, 112);
    tail.closeSubpath();
    p.setPen(QPen(skinDark, 1));
    p.setBrush(QColor(120, 180, 240));
    p.drawPath(tail);
    // torso and vest
    QPainterPath torso;
    torso.moveTo(32, 58);
    torso.lineTo(68, 58);
    torso.lineTo(60, 86);
    torso.lineTo(40, 86);
    torso.closeSubpath();
    p.setPen(QPen(skinDark, 1.2));
    p.setBrush(skin);
    p.drawPath(torso);
    p.setBrush(vest);
    p.drawPolygon(QPolygonF({QPointF(32, 58), QPointF(44, 58), QPointF(42, 86), QPointF(40, 86)}));
    p.drawPolygon(QPolygonF({QPointF(56, 58), QPointF(68, 58), QPointF(60, 86), QPointF(58, 86)}));
    p.setBrush(gold);
    p.drawRect(QRectF(39, 82, 22, 5));
    // arms: folded, or thrown up for an announcement
    p.setPen(QPen(skin, 8, Qt::SolidLine, Qt::RoundCap));
    // The genie's arms have only two poses, switching at raise 0.5. In the raised pose the raise
    // is at least 0.5, so the sparkles are always above their cut-off.
    if (pose.raise < 0.5) {
        p.drawLine(QPointF(34, 62), QPointF(40, 74));
        p.drawLine(QPointF(66, 62), QPointF(60, 74));
        p.setPen(QPen(skinDark, 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(38, 72), QPointF(62, 72));
        p.setPen(QPen(skin, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(39, 72), QPointF(61, 72));
        p.setPen(QPen(gold, 3));
        p.drawLine(QPointF(44, 69), QPointF(44, 75));
        p.drawLine(QPointF(56, 69), QPointF(56, 75));
    } else {
        const QPointF lh(18, 34), rh(82, 34);
        p.drawLine(QPointF(34, 62), QPointF(24, 50));
        p.drawLine(QPointF(24, 50), lh);
        p.drawLine(QPointF(66, 62), QPointF(76, 50));
        p.drawLine(QPointF(76, 50), rh);
        sparkles(p, lh, pose.phase, pose.raise);
        // Offsetting the phase by 1 keeps the two hands' sparkles out of step.
        sparkles(p, rh, pose.phase + 1, pose.raise);
    }
    // head, ears and earrings
    p.setPen(QPen(skinDark, 1));
    p.setBrush(skin);
    p.drawEllipse(QPointF(37, 44), 3, 4);
    p.drawEllipse(QPointF(63, 44), 3, 4);
    p.drawEllipse(QPointF(50, 44), 12, 13);
    p.setPen(QPen(gold, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(37, 50), 2, 2);
    p.drawEllipse(QPointF(63, 50), 2, 2);
    face(p, {50, 45}, pose, QColor(30, 30, 60));
    // goatee
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 25, 40));
    p.drawPolygon(QPolygonF({QPointF(47, 55), QPointF(53, 55), QPointF(50, 62)}));
    // turban with a jewel
    p.setPen(QPen(QColor(120, 20, 60), 1.2));
    p.setBrush(QColor(200, 40, 90));
    p.drawEllipse(QRectF(36, 24, 28, 16));
    p.drawEllipse(QRectF(42, 18, 16, 10));
    p.setBrush(gold);
    p.drawEllipse(QPointF(50, 31), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 120));
    p.drawEllipse(QPointF(50, 31), 1.5, 1.5);
}

} // namespace

void drawFigure(QPainter &p, const QRectF &box, const QString &name, const Pose &pose)
{
    // Saving here and restoring at the end returns the caller's pen, brush, transform and hints
    // unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // the drawings use a 100 x 130 frame
    const double s = qMin(box.width() / 100.0, box.height() / 130.0);
    p.translate(box.center().x() - 50 * s, box.bottom() - 130 * s);
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The shadow is drawn before the bob offset, so it stays on the ground while the figure lifts.
    p.drawEllipse(QPointF(50, 126), 34, 4);
    // The offset is -1.5 - 1.5 sin(2.5 phase), so the figure rises between 0 and 3 frame units
    // above its rest position.
    p.translate(0, -1.5 - 1.5 * std::sin(pose.phase * 2.5));
    // This is an exact compare, so only the lower-case name "genie" draws the genie; any other
    // name, including "Genie", draws merlin.
    if (name == QLatin1String("genie")) drawGenie(p, pose);
    else drawMerlin(p, pose);
    p.restore();
}

} // namespace agent
