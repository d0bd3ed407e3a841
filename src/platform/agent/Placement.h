#pragma once
#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace agent {

// Where a figure and its balloon stand in the host's work area (its central widget, for a
// main window), in host coordinates.
struct Placement {
    QRect figure;
    QRect balloon;     // null when there is nothing to say
    bool overControl;  // the figure covers a control of the active window, or part of one
};

// The spot covering the least of the active window (the active MDI child, in a main window
// of them): a free corner first, lower right to upper left; else the spot anywhere that
// hides the least that is shown (texts, rows, buttons; an empty stretch of a list or text
// box counts little). The balloon goes above or below the figure, where it hides the least.
// `current`, when not null, is kept while nothing covers less; `others` are kept clear
// (another character and its balloon).
Placement placeFigure(const QWidget *host, QSize figure, QSize balloon, QRect current, const QList<QRect> &others);

} // namespace agent
