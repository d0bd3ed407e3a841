/*
 * Turns a QLabel's mouse release and enter events into clicked() and hovered() signals, with link
 * colours and a switch for the underline.
 */
#include "shell/LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QLabel { color: #0b4f9c; } QLabel:disabled { color: gray; }"));
}

void LinkLabel::setUnderlined(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *e)
{
    // Only a left-button release inside the label counts, so a press dragged off the label and let
    // go elsewhere emits nothing.
    if (isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}

void LinkLabel::enterEvent(QEnterEvent *e)
{
    emit hovered();
    QLabel::enterEvent(e);
}
