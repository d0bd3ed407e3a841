#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

static MessageHandler &messageHandler()
{
    static MessageHandler h;
    return h;
}

static InputHandler &inputHandler()
{
    static InputHandler h;
    return h;
}

void setMessageHandler(MessageHandler handler) { messageHandler() = std::move(handler); }
void setInputHandler(InputHandler handler) { inputHandler() = std::move(handler); }

struct TransactionGuard {
    std::function<bool()> check;
    std::function<void(const QString &)> reporter;
};

static TransactionGuard &transactionGuard()
{
    static TransactionGuard g;
    return g;
}

void setOpenTransactionCheck(std::function<bool()> check, std::function<void(const QString &)> reporter)
{
    transactionGuard() = {std::move(check), std::move(reporter)};
}

static bool insideTransaction()
{
    return transactionGuard().check && transactionGuard().check();
}

// A real box is about to show inside a transaction: the program goes on, the fault is told.
static void reportBoxInTransaction(bool inside, const QString &text)
{
    if (inside && transactionGuard().reporter)
        transactionGuard().reporter(text);
}

QString normaliseLineBreaks(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

static QString defaultTitle()
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Nursery") : name;
}

const QString kNotification = QStringLiteral("Notification");

void Notify(const QString &text, Icon icon, const QString &title)
{
    MsgBox(text, Buttons::OK, icon, title);
}

const QString kConfirmation = QStringLiteral("Confirmation");

bool Ask(const QString &text, Icon icon, const QString &title, int defaultButton)
{
    return MsgBox(text, Buttons::YesNo, icon, title, defaultButton) == Answer::Yes;
}

Answer MsgBox(const QString &text, Buttons buttons, Icon icon, const QString &title, int defaultButton)
{
    MessageRequest r{normaliseLineBreaks(text), title.isNull() ? defaultTitle() : title, buttons, icon, defaultButton,
                     insideTransaction()};
    if (messageHandler())
        return messageHandler()(r);
    reportBoxInTransaction(r.insideTransaction, r.text);

    QMessageBox box(QApplication::activeWindow());
    box.setText(r.text);
    box.setWindowTitle(r.title);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    std::vector<std::pair<QMessageBox::StandardButton, Answer>> list;
    switch (buttons) {
    case Buttons::OK: list = {{QMessageBox::Ok, Answer::OK}}; break;
    case Buttons::OKCancel: list = {{QMessageBox::Ok, Answer::OK}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    case Buttons::YesNo: list = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}}; break;
    case Buttons::YesNoCancel:
        list = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
        break;
    case Buttons::RetryCancel: list = {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    }
    for (const auto &[b, a] : list)
        box.addButton(b);
    const int def = qBound(1, defaultButton, int(list.size())) - 1;
    box.setDefaultButton(list[size_t(def)].first);
    // Esc answers Cancel or No where the box has one, as the old dialogs did
    for (const auto &[b, a] : list)
        if (a == Answer::Cancel || (a == Answer::No && buttons == Buttons::YesNo))
            box.setEscapeButton(b);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto &[b, a] : list)
        if (b == clicked)
            return a;
    return list.back().second;
}

static std::optional<QString> askInput(InputRequest r)
{
    r.insideTransaction = insideTransaction();
    if (inputHandler())
        return inputHandler()(r);
    reportBoxInTransaction(r.insideTransaction, r.prompt);
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), r.title, r.prompt,
                                               r.password ? QLineEdit::Password : QLineEdit::Normal, r.defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    return askInput({normaliseLineBreaks(prompt), title.isNull() ? defaultTitle() : title, defaultText, false});
}

std::optional<QString> InputPassword(const QString &prompt, const QString &title)
{
    return askInput({normaliseLineBreaks(prompt), title.isNull() ? defaultTitle() : title, QString(), true});
}

} // namespace ui
