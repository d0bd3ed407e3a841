/*
 * Routes every message, question and input box of the program through one place. Each call builds
 * a request with normalised line breaks and a default title, and notes whether a save's
 * transaction is open. It then hands the request to an installed handler if there is one, or else
 * reports the transaction fault and shows a real Qt dialog. The handlers and the transaction hook
 * live in function-local statics, set by the setters and read on every call. Long Yes/No questions
 * get their own dialog whose listing scrolls and which a bare Y or N answers.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

// Built on first use; while the function is empty, the real dialogs show.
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

// The open-transaction hook: `check` answers whether a save's transaction is open, and `reporter`
// is told a real box's text while one is.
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
    // An unset check is never called and counts as outside a transaction.
    return transactionGuard().check && transactionGuard().check();
}

// A real box is about to show inside a transaction: the program goes on, the fault is told.
static void reportBoxInTransaction(bool inside, const QString &text)
{
    // Only real boxes reach this; with a handler set, the request's flag is the only sign of the
    // fault.
    if (inside && transactionGuard().reporter)
        transactionGuard().reporter(text);
}

QString normaliseLineBreaks(const QString &text)
{
    QString t = text;
    // Pairs are replaced before lone CRs, so "a\r\nb" gives one break, not two; "a\r\n\rb" becomes
    // "a\n\rb", then "a\nb".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

static QString defaultTitle()
{
    // "Nursery" when the application sets no display name.
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Nursery") : name;
}

// The answers of `buttons`, in the order the box lists them.
static std::vector<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK: return {Answer::OK};
    case Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    // Reached only for a value outside the enum; such a box offers OK alone.
    return {Answer::OK};
}

Answer defaultAnswer(const MessageRequest &request)
{
    const std::vector<Answer> answers = answersOf(request.buttons);
    // The 1-based default is clamped into the box's buttons: 0 or below picks the first, too large
    // the last; for YesNoCancel, 2 gives No and 5 gives Cancel.
    return answers[size_t(qBound(1, request.defaultButton, int(answers.size())) - 1)];
}

const QString kNotification = QStringLiteral("Notification");

void Notify(const QString &text, Icon icon, const QString &title)
{
    // Through MsgBox, so handlers, default title and the transaction report apply here too.
    MsgBox(text, Buttons::OK, icon, title);
}

const QString kConfirmation = QStringLiteral("Confirmation");

bool Ask(const QString &text, Icon icon, const QString &title, int defaultButton)
{
    // Any answer but Yes, Esc included, gives false.
    return MsgBox(text, Buttons::YesNo, icon, title, defaultButton) == Answer::Yes;
}

namespace {

QMessageBox::Icon iconOf(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    // None and any unlisted value show no icon.
    return QMessageBox::NoIcon;
}

// Lets an unmodified Y close the box accepted and N rejected, swallowing the key; parented to the
// box, so it goes with it.
class BareAnswerKeys : public QObject {
public:
    explicit BareAnswerKeys(QDialog &box) : QObject(&box), m_box(box) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            // Only without modifiers: Shift+Y or Alt+N pass on as usual.
            if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Y || k->key() == Qt::Key_N)) {
                m_box.done(k->key() == Qt::Key_Y ? QDialog::Accepted : QDialog::Rejected);
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QDialog &m_box;
};

// The words, then the lines in a list no taller than the screen leaves room for.
Answer askListingBox(const MessageRequest &r)
{
    QDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ListingQuestion"));
    box.setWindowTitle(r.title);
    auto *icon = new QLabel(&box);
    icon->setPixmap(QMessageBox::standardIcon(iconOf(r.icon)));
    auto *words = new QLabel(r.text.trimmed(), &box);
    words->setObjectName(QStringLiteral("lblText"));
    words->setWordWrap(true);
    words->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *list = new QListWidget(&box);
    list->setObjectName(QStringLiteral("lstLines"));
    list->addItems(r.lines);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QScreen *screen = box.screen();
    // Without a screen a 1280 x 720 room is assumed.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 720);
    // The first row's height, at least the font's line height, so an empty listing still gives a
    // usable row height.
    const int rowHeight = qMax(list->sizeHintForRow(0), list->fontMetrics().height());
    // at most half the screen: the words and the buttons keep the rest
    const int cap = qMax(room.height() / 2, 4 * rowHeight);
    // The rows plus frame and a little slack, up to the cap, beyond which the list scrolls: 5 rows
    // of 20 with a 1-pixel frame give 5*20+2+4 = 106.
    list->setFixedHeight(qMin(int(r.lines.size()) * rowHeight + 2 * list->frameWidth() + 4, cap));
    // The widest line plus 40, at least 400, but never more than two thirds of the screen's width.
    list->setMinimumWidth(qMin(room.width() * 2 / 3, qMax(400, list->sizeHintForColumn(0) + 40)));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, &box);
    QPushButton *yes = buttons->button(QDialogButtonBox::Yes);
    QPushButton *no = buttons->button(QDialogButtonBox::No);
    (r.defaultButton == 2 ? no : yes)->setDefault(true);
    (r.defaultButton == 2 ? no : yes)->setFocus();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    // a bare Y or N answers it, as it answers every other box of the program, whichever part
    // of it is in front (the list would take the letter as a search)
    auto *keys = new BareAnswerKeys(box);
    for (QWidget *w : {static_cast<QWidget *>(list), static_cast<QWidget *>(yes), static_cast<QWidget *>(no)})
        w->installEventFilter(keys);
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(words, 1);
    auto *layout = new QVBoxLayout(&box);
    layout->addLayout(top);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    // The whole dialog never grows past the screen's available height.
    box.setMaximumHeight(room.height());
    return box.exec() == QDialog::Accepted ? Answer::Yes : Answer::No; // Esc: No
}

} // namespace

bool AskListing(const QString &text, const QStringList &lines, Icon icon, const QString &title, int defaultButton)
{
    // Fields follow MessageRequest's order; a null title, not an empty one, takes the default
    // title.
    MessageRequest r{normaliseLineBreaks(text), title.isNull() ? defaultTitle() : title, Buttons::YesNo, icon, defaultButton,
                     insideTransaction(), lines};
    if (messageHandler())
        return messageHandler()(r) == Answer::Yes;
    reportBoxInTransaction(r.insideTransaction, r.text);
    return askListingBox(r) == Answer::Yes;
}

static QMessageBox::StandardButton standardButtonOf(Answer a)
{
    switch (a) {
    case Answer::OK: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

Answer MsgBox(const QString &text, Buttons buttons, Icon icon, const QString &title, int defaultButton)
{
    MessageRequest r{normaliseLineBreaks(text), title.isNull() ? defaultTitle() : title, buttons, icon, defaultButton,
                     insideTransaction()};
    if (messageHandler())
        return messageHandler()(r);
    reportBoxInTransaction(r.insideTransaction, r.text);

    // Parented to the active window, if any, so the box shows over it.
    QMessageBox box(QApplication::activeWindow());
    box.setText(r.text);
    box.setWindowTitle(r.title);
    box.setIcon(iconOf(icon));
    // Each standard button paired with its answer in answersOf's order, so the default, Esc and
    // the clicked button map back to answers.
    std::vector<std::pair<QMessageBox::StandardButton, Answer>> list;
    for (Answer a : answersOf(buttons))
        list.emplace_back(standardButtonOf(a), a);
    for (const auto &[b, a] : list)
        box.addButton(b);
    const Answer byDefault = defaultAnswer(r);
    for (const auto &[b, a] : list)
        if (a == byDefault)
            box.setDefaultButton(b);
    // Esc answers Cancel or No where the box has one, as the old dialogs did
    for (const auto &[b, a] : list)
        if (a == Answer::Cancel || (a == Answer::No && buttons == Buttons::YesNo))
            box.setEscapeButton(b);
    box.exec();
    // clickedButton is the button pressed, or the escape button when Esc closed the box.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto &[b, a] : list)
        if (b == clicked)
            return a;
    // When no listed button matches, the last listed answer is given: Cancel for OKCancel and
    // YesNoCancel, No for YesNo.
    return list.back().second;
}

static std::optional<QString> askInput(InputRequest r)
{
    // Set here rather than by the callers, so every input request carries the flag.
    r.insideTransaction = insideTransaction();
    if (inputHandler())
        return inputHandler()(r);
    reportBoxInTransaction(r.insideTransaction, r.prompt);
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), r.title, r.prompt,
                                               r.password ? QLineEdit::Password : QLineEdit::Normal, r.defaultText, &ok);
    // Cancel or closing gives nothing; OK with an empty field gives an empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    // Positional: prompt, title, default text, typed characters shown.
    return askInput({normaliseLineBreaks(prompt), title.isNull() ? defaultTitle() : title, defaultText, false});
}

std::optional<QString> InputPassword(const QString &prompt, const QString &title)
{
    // No default text, and typed characters hidden.
    return askInput({normaliseLineBreaks(prompt), title.isNull() ? defaultTitle() : title, QString(), true});
}

} // namespace ui
