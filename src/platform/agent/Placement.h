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
    bool overControl;  // the figure stands over a control of the active window: the empty stretch of a list
    qint64 hidden;     // how much of what is shown the figure covers (0: nothing)
    bool free;         // neither the figure nor its balloon covers anything shown: a spot to stand on
};

// What a figure's place depends on, in host coordinates: the work area (less its margin), the
// active window's controls and what of them and its captions shows something, and `others`
// (another character and its balloon) kept clear. Equal scenes give equal places.
struct Scene {
    QRect area;
    QList<QRect> controls;
    QList<QRect> shown;
    bool operator==(const Scene &) const = default;
};
Scene sceneOf(const QWidget *host, const QList<QRect> &others);

// The parts of control `w` that show something, in its own coordinates: a list or grid only
// where its headings, rows (across all their columns) and scroll bars are; any other control,
// a text box among them, whole. What a figure must not cover.
QList<QRect> shownParts(const QWidget *w);

// The spot covering the least of the active window (the active MDI child, in a main window
// of them): a free corner first, lower right to upper left; else a free spot anywhere, where
// neither the figure nor its balloon covers a control, a filled field, a caption, a grid's
// rows, a text box or a report page (only the empty stretch of a list, which counts a
// little); else, not free, the spot that hides the least. The balloon goes above or below
// the figure, where it hides the least. `current`, when not null, is kept while nothing
// covers less.
Placement placeFigure(const Scene &scene, QSize figure, QSize balloon, QRect current);

// As placeFigure, for a figure that may stand smaller where the full size finds no free spot
// (a small screen's busy window): the first of the full size, four fifths and two thirds that
// is free, else the one that hides the least (not free: the figure waits).
Placement placeScaledFigure(const Scene &scene, QSize figure, QSize balloon, QRect current);

} // namespace agent
