#include "platform/ui/Widgets.h"
#include "platform/ui/TextWidths.h"
#include "platform/ui/Keys.h"
#include "platform/ui/TextLimits.h"
#include "platform/ui/TypedText.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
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
    d->setMinimumWidth(textWidth(d, QStringLiteral("00/00/00000")) + 40);
    return d;
}

QLineEdit *textBox(QWidget *parent, const char *name, int maxLength)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    if (maxLength > 0) {
        t->setMaxLength(maxLength);
        installKeyFilter(); // a paste past the length is refused in words, not cut
    }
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

// Cuts what lies past the box's limit, leaving the caret at the end. Only text set by the
// program meets it: typing stops at the limit and an over-long paste is refused.
void trimMemo(QTextEdit *box)
{
    const int most = textLimit(box);
    if (most <= 0 || box->document()->characterCount() - 1 <= most)
        return;
    QTextCursor cut(box->document());
    cut.setPosition(most);
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    box->moveCursor(QTextCursor::End);
}

// The one kind of multi-line box. Tab leaves it for the next box, as in every other box (the
// nurse cannot type a Tab; a pasted one becomes a space, ui::typedText). What reaches it from the
// keys or a paste or drop is kept to ui::typedText, so no direction mark turns a note around.
template <class Box>
class Memo : public Box {
public:
    explicit Memo(QWidget *parent) : Box(parent) { this->setTabChangesFocus(true); }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!this->isReadOnly() && !e->text().isEmpty() && typedText(e->text()).isEmpty()) {
            e->accept(); // a key that types only a direction mark types nothing
            return;
        }
        // a key that would type past the limit types nothing, wherever the caret stands
        const int most = textLimit(this);
        if (most > 0 && !this->isReadOnly() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool newLine = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
            const QString typed = newLine ? QStringLiteral("\n") : e->text();
            if (!typed.isEmpty() && (newLine || typed.at(0).isPrint()) &&
                this->toPlainText().size() - this->textCursor().selectedText().size() + typed.size() > most) {
                QApplication::beep();
                e->accept();
                return;
            }
        }
        Box::keyPressEvent(e);
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        // plain text only; a paste or drop past the limit is refused whole, with the limit named
        if (!source->hasText())
            return;
        const QString text = typedText(source->text());
        if (admitsInsert(this, text))
            this->insertPlainText(text);
    }
};

} // namespace

QTextEdit *memo(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new Memo<QTextEdit>(parent);
    e->setObjectName(QLatin1String(name));
    e->setAcceptRichText(false);
    setMemoLimit(e, maxLength);
    QObject::connect(e, &QTextEdit::textChanged, e, [e] { trimMemo(e); });
    return e;
}

QPlainTextEdit *plainMemo(QWidget *parent, const char *name)
{
    auto *e = new Memo<QPlainTextEdit>(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

void setMemoLimit(QTextEdit *box, int maxLength)
{
    setTextLimit(box, maxLength);
    box->setToolTip(maxLength > 0 ? QStringLiteral("At most %1 characters.").arg(QLocale(QLocale::English).toString(maxLength)) : QString());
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
