#pragma once
// The patient header of the charge and assessment windows: read-only boxes, each with its
// label, four to a line, filled by the chart's opener by name.
#include <QLineEdit>

class QWidget;

// A header box shows its value from the start. It asks for the value's width (up to a limit
// the header sets) but gives way when the window is narrower, never growing over the next
// caption; a value wider than the box is drawn cut with an ellipsis, and the whole value is
// the box's tooltip. The patient's name box cuts what tells twins apart last (ui::fitName):
// the middle name first, then the surname, the first name and its twin mark kept; any other
// box cuts in the middle, both ends kept.
class HeaderBox : public QLineEdit {
public:
    explicit HeaderBox(QWidget *parent, int widest = 0);
    // The text width the box has room for.
    int roomForText() const;
    // The value as the box shows it: whole, or cut to its room.
    QString shownText() const;
    // The box holds a patient's name, "LAST, FIRST MIDDLE", whose first name (twin mark and
    // all) is `firstName`; empty when not known, all after the comma then kept.
    void holdName(const QString &firstName = QString());
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void fit(const QString &text);
    void updateTip();
    int m_widest;
    bool m_name = false;
    QString m_firstName;
    int m_wanted = 0; // the value's width, up to m_widest
};

struct HeaderBoxSpec {
    QLineEdit *&box;
    const char *name, *label;
};

// The boxes (created, named and stored through `box`) on one widget of `parent`.
template <int N>
QWidget *buildHeaderBoxes(QWidget *parent, const HeaderBoxSpec (&boxes)[N]);
// The header's name boxes ("txtPatient") hold a patient's name.
QWidget *buildHeaderBoxes(QWidget *parent, const HeaderBoxSpec *boxes, int count);
// Tells `box`, when it is a header box, the first name of the name it shows.
void keepFirstName(QLineEdit *box, const QString &firstName);

template <int N>
QWidget *buildHeaderBoxes(QWidget *parent, const HeaderBoxSpec (&boxes)[N])
{
    return buildHeaderBoxes(parent, boxes, N);
}
