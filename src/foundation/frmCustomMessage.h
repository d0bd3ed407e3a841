#pragma once
#include "platform/ui/Forms.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A modal message window: the text in a box that cannot take the focus, and OK.
class frmCustomMessage : public ui::Dialog, public ui::SingleInstance<frmCustomMessage> {
    Q_OBJECT
public:
    frmCustomMessage();

    QPlainTextEdit *txtMessage;
    QPushButton *Command1;
    QLabel *Picture1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Puts `text` into the window and shows it modally; returns when OK is pressed.
void ShowCustomMessage(const QString &text);
