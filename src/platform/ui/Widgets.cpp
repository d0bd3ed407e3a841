#include "platform/ui/Widgets.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace ui {

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
    return d;
}

QLineEdit *textBox(QWidget *parent, const char *name, int maxLength)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        t->setMaxLength(maxLength);
    return t;
}

QLineEdit *readOnlyBox(QWidget *parent, const char *name, int minWidth)
{
    auto *e = new QLineEdit(QStringLiteral(" "), parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    if (minWidth)
        e->setMinimumWidth(minWidth);
    return e;
}

namespace {

const char *kMemoLimit = "memoMaxLength";

// Cuts what lies past the box's limit, leaving the caret at the end as after a paste.
void trimMemo(QTextEdit *box)
{
    const int most = box->property(kMemoLimit).toInt();
    if (most <= 0 || box->document()->characterCount() - 1 <= most)
        return;
    QTextCursor cut(box->document());
    cut.setPosition(most);
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    box->moveCursor(QTextCursor::End);
}

} // namespace

QTextEdit *memo(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QTextEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setAcceptRichText(false);
    e->setProperty(kMemoLimit, maxLength);
    QObject::connect(e, &QTextEdit::textChanged, e, [e] { trimMemo(e); });
    return e;
}

void setMemoLimit(QTextEdit *box, int maxLength)
{
    box->setProperty(kMemoLimit, maxLength);
    trimMemo(box);
}

QLabel *label(const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, buddy->parentWidget());
    l->setBuddy(buddy);
    return l;
}

QScrollArea *scrollingBody(QWidget *body, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(body->objectName() + QStringLiteral("_scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(body);
    return area;
}

} // namespace ui
