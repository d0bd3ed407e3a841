#include "billing/HeaderBoxes.h"
#include "platform/ui/NameFit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

namespace {

// Four boxes and their captions to a line, within a 1366-pixel screen.
constexpr int kWidestBox = 230;

} // namespace

HeaderBox::HeaderBox(QWidget *parent, int widest) : QLineEdit(parent), m_widest(widest > 0 ? widest : kWidestBox)
{
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, &HeaderBox::fit);
}

int HeaderBox::roomForText() const
{
    QStyleOptionFrame o;
    initStyleOption(&o);
    // the line edit's own side margins, as it lays out its text
    return style()->subElementRect(QStyle::SE_LineEditContents, &o, this).width() - 4 - textMargins().left()
           - textMargins().right();
}

void HeaderBox::fit(const QString &text)
{
    setCursorPosition(0);
    const int need = fontMetrics().horizontalAdvance(text) + 12;
    // wished for, not required: a minimum the grid cannot give lays the box over its neighbour
    m_wanted = std::min(need, m_widest);
    updateGeometry();
    updateTip();
}

QSize HeaderBox::sizeHint() const
{
    QSize hint = QLineEdit::sizeHint();
    hint.setWidth(std::max(hint.width(), m_wanted));
    return hint;
}

void HeaderBox::updateTip()
{
    setToolTip(fontMetrics().horizontalAdvance(text()) > roomForText() ? text() : QString());
}

void HeaderBox::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    updateTip();
}

void HeaderBox::holdName(const QString &firstName)
{
    m_name = true;
    m_firstName = firstName;
    update();
}

QString HeaderBox::shownText() const
{
    if (m_name)
        return ui::fitName(text(), m_firstName, fontMetrics(), roomForText());
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, roomForText());
}

void HeaderBox::paintEvent(QPaintEvent *e)
{
    if (fontMetrics().horizontalAdvance(text()) <= roomForText()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // the frame as the style draws it, the value cut
    QPainter p(this);
    QStyleOptionFrame o;
    initStyleOption(&o);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &o, this).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

QWidget *buildHeaderBoxes(QWidget *parent, const HeaderBoxSpec *boxes, int count)
{
    auto *header = new QWidget(parent);
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const HeaderBoxSpec &b = boxes[i];
        auto *box = new HeaderBox(header);
        if (qstrcmp(b.name, "txtPatient") == 0)
            box->holdName();
        b.box = box;
        b.box->setObjectName(QLatin1String(b.name));
        grid->addWidget(new QLabel(QLatin1String(b.label), header), i / 4, (i % 4) * 2);
        grid->addWidget(b.box, i / 4, (i % 4) * 2 + 1);
    }
    // no stretch: each column of boxes as wide as its values ask, all giving way alike on a narrow screen
    return header;
}

void keepFirstName(QLineEdit *box, const QString &firstName)
{
    if (auto *named = dynamic_cast<HeaderBox *>(box))
        named->holdName(firstName);
}
