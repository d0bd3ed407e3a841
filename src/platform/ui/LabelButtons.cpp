#include "platform/ui/LabelButtons.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

namespace {

const char *const kPicture = "picture";

void setPicture(QLabel *l, int picture)
{
    l->setProperty(kPicture, picture);
    // The two pictures: a raised button and the same button lit.
    l->setStyleSheet(picture == LabelButtons::kLitPicture
                         ? QStringLiteral("QLabel { background: #ffffc0; border: 2px outset #c0c000; padding: 3px 12px; }")
                         : QStringLiteral("QLabel { background: #d4d0c8; border: 2px outset #a0a0a0; padding: 3px 12px; }"));
}

class ClickFilter : public QObject {
public:
    ClickFilter(QObject *parent, std::function<void()> clicked) : QObject(parent), m_clicked(std::move(clicked)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            m_clicked();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_clicked;
};

} // namespace

LabelButtons::LabelButtons(QWidget *form) : QObject(form), m_form(form)
{
    m_form->setMouseTracking(true);
    m_form->installEventFilter(this);
}

QLabel *LabelButtons::add(QWidget *parent, const char *name, const QString &caption, std::function<void()> clicked)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    setPicture(l, kRestingPicture);
    l->installEventFilter(this);
    m_labels.push_back(l);
    m_actions.push_back(std::move(clicked));
    return l;
}

int LabelButtons::picture(const QLabel *label)
{
    return label->property(kPicture).toInt();
}

void LabelButtons::light(QLabel *lit)
{
    for (QLabel *l : m_labels)
        if (picture(l) != (l == lit ? kLitPicture : kRestingPicture))
            setPicture(l, l == lit ? kLitPicture : kRestingPicture);
}

bool LabelButtons::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_form) {
        if (e->type() == QEvent::MouseMove)
            light(nullptr);
        return false;
    }
    for (size_t i = 0; i < m_labels.size(); ++i) {
        if (watched != m_labels[i])
            continue;
        if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
            light(m_labels[i]);
        } else if (e->type() == QEvent::Leave) {
            // the pointer may leave onto a child of the form (a tab page), which the form never hears of
            light(nullptr);
        } else if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            const std::function<void()> action = m_actions[i]; // the action may close the form
            action();
            return true;
        }
    }
    return false;
}

QLabel *clickImage(QWidget *parent, const char *name, const QPixmap &picture, std::function<void()> clicked)
{
    auto *img = new QLabel(parent);
    img->setObjectName(QLatin1String(name));
    img->setPixmap(picture);
    img->setCursor(Qt::PointingHandCursor);
    img->installEventFilter(new ClickFilter(img, std::move(clicked)));
    return img;
}

QLabel *exitImage(QWidget *parent, const char *name, std::function<void()> clicked)
{
    QLabel *img = clickImage(parent, name, parent->style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(24, 24), std::move(clicked));
    img->setToolTip(QStringLiteral("Exit"));
    return img;
}
