/*
 * Runs a modal read-only message window with an icon, a text box and one OK button.
 * ShowCustomMessage puts the text into the single shared instance and runs it. An event filter
 * sits on the text box, its viewport and the icon. It moves any focus or click that lands on them
 * to OK, so Enter or Space closes the window whichever part the nurse touched.
 */
#include "foundation/frmCustomMessage.h"
#include "platform/ui/Widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmCustomMessage::frmCustomMessage()
{
    setObjectName(QStringLiteral("frmCustomMessage"));
    setWindowTitle(QStringLiteral("Message"));
    setAttribute(Qt::WA_DeleteOnClose); // OK unloads the window
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Picture1->setFixedSize(32, 32);
    Picture1->setFocusPolicy(Qt::ClickFocus);
    txtMessage = ui::plainMemo(this, "txtMessage");
    txtMessage->setPlainText(QStringLiteral("Message here.\n"));
    txtMessage->setReadOnly(true);
    txtMessage->setMinimumSize(380, 110);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    // The text is for reading only: whatever gets the focus hands it on to OK, so Enter or
    // Space closes the window.
    for (QWidget *w : {static_cast<QWidget *>(txtMessage), static_cast<QWidget *>(Picture1)}) {
        // The viewport gets the filter too, because mouse presses on a plain-text box arrive at
        // its viewport rather than at the box itself.
        w->installEventFilter(this);
        if (w == txtMessage)
            txtMessage->viewport()->installEventFilter(this);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(Picture1, 0, Qt::AlignTop);
    top->addWidget(txtMessage, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

bool frmCustomMessage::eventFilter(QObject *watched, QEvent *event)
{
    // Focus-in is let through after the focus moves to OK. A mouse press is swallowed (true), so a
    // click never puts a cursor or a selection into the text.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        Command1->setFocus();
        return event->type() == QEvent::MouseButtonPress;
    }
    return ui::Dialog::eventFilter(watched, event);
}

void ShowCustomMessage(const QString &text)
{
    frmCustomMessage &f = frmCustomMessage::instance();
    f.txtMessage->setPlainText(text);
    // Setting the focus before exec makes OK the focused widget once the window is shown and
    // activated.
    f.Command1->setFocus();
    f.exec();
}
