/*
 * Marks one-line boxes as number boxes by storing the kind, the refusal and the caption as dynamic
 * properties on the box, and checks them later. numberTyped reads those properties back and tells
 * the nurse when the text is not of its kind; numbersTyped walks a form's typable number boxes in
 * tab order, stopping at the first refusal.
 */
#include "platform/ui/NumberBoxes.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace ui {

namespace {

const char *kKind = "numberKind";
const char *kRefusal = "numberRefusal";
const char *kTitle = "numberTitle";

QString allowed(NumberKind kind)
{
    switch (kind) {
    case NumberKind::Whole: return QStringLiteral("only digits (0-9) are allowed.");
    case NumberKind::Decimal: return QStringLiteral("only digits with at most one decimal point are allowed.");
    case NumberKind::Signed: break;
    }
    return QStringLiteral("only digits with at most one decimal point, a minus sign first for a value below zero, are allowed.");
}

} // namespace

void setNumberBox(QLineEdit *box, NumberKind kind, const QString &refusal, const QString &title)
{
    // The kind is stored plus one, so 0, what a box without the property reads, means "not a
    // number box".
    box->setProperty(kKind, int(kind) + 1);
    box->setProperty(kRefusal, refusal);
    box->setProperty(kTitle, title.isEmpty() ? kNotification : title);
}

bool numberTyped(QLineEdit *box)
{
    const int k = box->property(kKind).toInt();
    if (k == 0)
        return true;
    const auto kind = NumberKind(k - 1);
    if (isNumberText(box->text(), kind))
        return true;
    // The refusal, a blank line, then the trimmed text and what the kind allows; MsgBox turns the
    // CR LFs into line breaks.
    MsgBox(box->property(kRefusal).toString() + QStringLiteral("\r\n\r\n\"%1\" is not a number: %2").arg(box->text().trimmed(), allowed(kind)),
           Buttons::OK, Icon::Information, box->property(kTitle).toString());
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return false;
}

QList<QLineEdit *> typableBoxes(QWidget *form, const std::function<bool(const QLineEdit *)> &which)
{
    // tab order as the nurse meets the boxes; boxes outside the chain come last
    QList<QLineEdit *> boxes;
    for (QLineEdit *b : form->findChildren<QLineEdit *>())
        if (which(b) && b->isVisibleTo(form) && b->isEnabledTo(form) && !b->isReadOnly())
            boxes << b;
    QList<QLineEdit *> ordered;
    // Follows the focus chain from the form round to itself, moving each picked box across, and
    // stops early once all are placed.
    for (QWidget *w = form->nextInFocusChain(); w && w != form && !boxes.isEmpty(); w = w->nextInFocusChain()) {
        if (auto *b = qobject_cast<QLineEdit *>(w); b && boxes.removeOne(b))
            ordered << b;
    }
    return ordered << boxes;
}

bool numbersTyped(QWidget *form)
{
    const QList<QLineEdit *> ordered = typableBoxes(form, [](const QLineEdit *b) { return b->property(kKind).toInt() != 0; });
    for (QLineEdit *b : ordered)
        if (!numberTyped(b))
            return false;
    return true;
}

} // namespace ui
