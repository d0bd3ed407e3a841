#pragma once
// The patient header of the charge and assessment windows: read-only boxes, each with its
// label, four to a line, filled by the chart's opener by name.
#include <QLineEdit>

class QWidget;

// A header box shows its value from the start. It asks for the value's width (up to a limit
// the header sets) but gives way when the window is narrower, never growing over the next
// caption; a value wider than the box is drawn cut in the middle with an ellipsis, both ends
// kept, and the whole value is the box's tooltip.
class HeaderBox : public QLineEdit {
public:
    explicit HeaderBox(QWidget *parent, int widest = 0);
    // The text width the box has room for.
    int roomForText() const;
    // The value as the box shows it: whole, or cut in the middle to its room.
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void fit(const QString &text);
    void updateTip();
    int m_widest;
    int m_wanted = 0; // the value's width, up to m_widest
};

struct HeaderBoxSpec {
    QLineEdit *&box;
    const char *name, *label;
};

// The boxes (created, named and stored through `box`) on one widget of `parent`.
template <int N>
QWidget *buildHeaderBoxes(QWidget *parent, const HeaderBoxSpec (&boxes)[N]);
QWidget *buildHeaderBoxes(QWidget *parent, const HeaderBoxSpec *boxes, int count);

template <int N>
QWidget *buildHeaderBoxes(QWidget *parent, const HeaderBoxSpec (&boxes)[N])
{
    return buildHeaderBoxes(parent, boxes, N);
}
