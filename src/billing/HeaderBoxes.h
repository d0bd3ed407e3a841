#pragma once
// The patient header of the charge and assessment windows: read-only boxes, each with its
// label, four to a line, filled by the chart's opener by name.
class QLineEdit;
class QWidget;

struct HeaderBox {
    QLineEdit *&box;
    const char *name, *label;
};

// The boxes (created, named and stored through `box`) on one widget of `parent`.
template <int N>
QWidget *buildHeaderBoxes(QWidget *parent, const HeaderBox (&boxes)[N]);
QWidget *buildHeaderBoxes(QWidget *parent, const HeaderBox *boxes, int count);

template <int N>
QWidget *buildHeaderBoxes(QWidget *parent, const HeaderBox (&boxes)[N])
{
    return buildHeaderBoxes(parent, boxes, N);
}
