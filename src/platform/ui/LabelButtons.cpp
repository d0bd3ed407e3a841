#include "platform/ui/LabelButtons.h"
#include "platform/ui/Keys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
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

bool pressesButton(const QKeyEvent *e)
{
    const int k = e->key();
    return (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The first letter of a word of `caption` that `taken` lacks, else any letter of it, in capitals.
QChar freeLetter(const QString &caption, const QString &taken)
{
    QString words, rest;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i].toUpper();
        if (!c.isLetter() || c.unicode() > 'Z' || taken.contains(c))
            continue;
        (i == 0 || !caption[i - 1].isLetter() ? words : rest) += c;
    }
    return !words.isEmpty() ? words[0] : !rest.isEmpty() ? rest[0] : QChar();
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
    l->setFocusPolicy(Qt::StrongFocus); // Tab reaches it, Enter or Space presses it
    l->setProperty(ui::kPicksOnEnter, true);
    setPicture(l, kRestingPicture);
    l->installEventFilter(this);
    m_labels.push_back(l);
    m_actions.push_back(std::move(clicked));
    // and a letter of its own among the form's labels, told in its tip
    if (const QChar letter = freeLetter(caption, m_letters); !letter.isNull()) {
        m_letters += letter;
        auto *key = new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.unicode()))), l);
        connect(key, &QShortcut::activated, this, [this, l] { press(l); });
        l->setToolTip(QStringLiteral("Alt+%1").arg(letter));
    }
    return l;
}

void LabelButtons::press(QLabel *label)
{
    for (size_t i = 0; i < m_labels.size(); ++i)
        if (m_labels[i] == label && label->isEnabled()) {
            const std::function<void()> action = m_actions[i]; // the action may close the form
            action();
            return;
        }
}

int LabelButtons::picture(const QLabel *label)
{
    return label->property(kPicture).toInt();
}

void LabelButtons::light(QLabel *lit)
{
    for (QLabel *l : m_labels)
        if (l && picture(l) != (l == lit ? kLitPicture : kRestingPicture))
            setPicture(l, l == lit ? kLitPicture : kRestingPicture);
}

bool LabelButtons::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_form) {
        if (e->type() == QEvent::MouseMove)
            light(nullptr);
        return false;
    }
    // a label being destroyed is a QLabel no more: its guard may not be read as one
    if (!qobject_cast<QLabel *>(watched))
        return false;
    for (size_t i = 0; i < m_labels.size(); ++i) {
        if (watched != m_labels[i])
            continue;
        if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
            light(m_labels[i]);
        } else if (e->type() == QEvent::Leave) {
            // the pointer may leave onto a child of the form (a tab page), which the form never hears of
            light(nullptr);
        } else if (e->type() == QEvent::FocusIn) {
            light(m_labels[i]); // the focus leaving lets the pointer's next move put it out
        } else if ((e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) ||
                   (e->type() == QEvent::KeyPress && pressesButton(static_cast<QKeyEvent *>(e)))) {
            press(m_labels[i]);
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
