#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ui {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { OK, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString text;  // line breaks already normalised to "\n"
    QString title; // exactly as given, trailing blanks and dots included
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    int defaultButton = 1; // 1-based, as the buttons are listed
    bool insideTransaction = false; // a fault: the save's locks are held while the box waits
    QStringList lines; // a question's listing, shown in a scrolling list under the text
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
    bool password = false; // typed characters are not shown
    bool insideTransaction = false;
};

// The answer Enter gives the box: its default button's.
Answer defaultAnswer(const MessageRequest &request);

// Every message box of the system goes through here. CR LF, LF CR and lone CR become
// line breaks.
Answer MsgBox(const QString &text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              const QString &title = QString(), int defaultButton = 1);
// The caption of the system's notices: "Notification".
extern const QString kNotification;
// An OK box with `icon` under `title`.
void Notify(const QString &text, Icon icon = Icon::Information, const QString &title = kNotification);
// The caption of the system's questions: "Confirmation".
extern const QString kConfirmation;
// A Yes/No box with `icon` under `title`: True when the nurse answers Yes. `defaultButton` 2
// makes No the default.
bool Ask(const QString &text, Icon icon = Icon::Question, const QString &title = kConfirmation, int defaultButton = 1);

// A Yes/No question whose `lines` show in a scrolling list under its words, so that the box
// and its buttons fit the screen whatever their number: True when the nurse answers Yes.
bool AskListing(const QString &text, const QStringList &lines, Icon icon = Icon::Question, const QString &title = kConfirmation,
                int defaultButton = 1);

// Every input box: the typed text, or nothing when cancelled.
std::optional<QString> InputBox(const QString &prompt, const QString &title = QString(),
                                const QString &defaultText = QString());

// The same for a password: what is typed is not shown.
std::optional<QString> InputPassword(const QString &prompt, const QString &title = QString());

QString normaliseLineBreaks(const QString &text);

// Replaces the dialogs (tests script the answers); an empty function restores them.
using MessageHandler = std::function<Answer(const MessageRequest &)>;
using InputHandler = std::function<std::optional<QString>(const InputRequest &)>;
void setMessageHandler(MessageHandler handler);
void setInputHandler(InputHandler handler);

// No box may show while a save's transaction is open. `check` answers whether one is open;
// the box's request then says so (tests fail on it) and, where a real box shows,
// `reporter` is told its text first. The box shows all the same. Empty functions: no check.
void setOpenTransactionCheck(std::function<bool()> check, std::function<void(const QString &text)> reporter);

} // namespace ui
