/*
 * Routes every key, paste, drop and context-menu paste in the application through one
 * application-wide event filter, so Keys handlers on a form or control see a key before the widget
 * does. routeOf walks from the receiving widget up to its window, taking the nearest control Keys
 * and stopping at the first previewing form Keys. Handlers take the key code or character by
 * reference: setting it to 0 swallows the key, and changing it replaces the typed character.
 * Pasted, dropped-on and middle-clicked text meets the same press handlers one character at a time
 * before it is inserted.
 */
#include "platform/ui/Keys.h"
#include "platform/ui/TextLimits.h"
#include "platform/ui/TypedText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace ui {

namespace {

// Walks up from w to its window. A combo box answers its line edit, which is null for a combo that
// is not editable.
QWidget *textEditorOf(QWidget *w)
{
    for (QWidget *x = w; x; x = x->isWindow() ? nullptr : x->parentWidget()) {
        if (qobject_cast<QLineEdit *>(x) || qobject_cast<QTextEdit *>(x) || qobject_cast<QPlainTextEdit *>(x))
            return x;
        if (auto *cb = qobject_cast<QComboBox *>(x))
            return cb->lineEdit();
    }
    return nullptr;
}

// True only for the two memo editor types found by textEditorOf; a one-line box or a combo gives
// false.
bool isMultiLine(QWidget *w)
{
    QWidget *e = textEditorOf(w);
    return e && (qobject_cast<QTextEdit *>(e) || qobject_cast<QPlainTextEdit *>(e));
}

// Anything that is not one of the three editor types counts as read-only, so nothing is ever
// inserted into it.
bool isReadOnly(QWidget *e)
{
    if (auto *le = qobject_cast<QLineEdit *>(e)) return le->isReadOnly();
    if (auto *te = qobject_cast<QTextEdit *>(e)) return te->isReadOnly();
    if (auto *pe = qobject_cast<QPlainTextEdit *>(e)) return pe->isReadOnly();
    return true;
}

Keys *keysOn(QWidget *w)
{
    return w->findChild<Keys *>(QString(), Qt::FindDirectChildrenOnly);
}

// The previewing form and the control handlers that a key sent to `w` meets.
struct Route {
    QPointer<Keys> form;
    QPointer<Keys> control;
};

// The first non-previewing Keys met on the way up becomes the control; the walk ends at the first
// previewing one, so anything above that form is never reached.
Route routeOf(QWidget *w)
{
    Route r;
    for (QWidget *x = w; x; x = x->isWindow() ? nullptr : x->parentWidget()) {
        if (Keys *k = keysOn(x)) {
            if (k->preview()) { r.form = k; break; }
            if (!r.control) r.control = k;
        }
    }
    return r;
}

// Maps the control characters a handler may substitute to Qt keys. Any other character becomes its
// upper-cased code point, which matches the Qt key for letters: 'a' gives 0x41, Qt::Key_A.
int qtKeyFor(int ascii)
{
    switch (ascii) {
    case 8: return Qt::Key_Backspace;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: return QChar(char16_t(ascii)).toUpper().unicode();
    }
}

void insertText(QWidget *editor, const QString &text)
{
    // The text is refused whole and silently when it is empty, the editor is read-only, or
    // admitsInsert rejects it, so it is never cut part-way.
    if (text.isEmpty() || isReadOnly(editor) || !admitsInsert(editor, text))
        return;
    if (auto *le = qobject_cast<QLineEdit *>(editor)) le->insert(text);
    else if (auto *te = qobject_cast<QTextEdit *>(editor)) te->insertPlainText(text);
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(editor)) pe->insertPlainText(text);
}

} // namespace

// One filter on the application: it sees a key before the widget it is sent to.
class KeyRouter : public QObject {
public:
    // Created once, on first use, and parented to the application, which owns it.
    static KeyRouter &instance()
    {
        static KeyRouter *r = [] {
            auto *k = new KeyRouter(qApp);
            qApp->installEventFilter(k);
            return k;
        }();
        return *r;
    }

    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        switch (ev->type()) {
        case QEvent::KeyPress: break;
        // Any release resets the repeat guard, so the next press is routed as new even if Qt
        // reuses the event's address.
        case QEvent::KeyRelease: m_last = nullptr; return false;
        case QEvent::ContextMenu: return contextMenu(obj, static_cast<QContextMenuEvent *>(ev));
        case QEvent::DragEnter: case QEvent::DragMove: case QEvent::Drop: {
            // dropped text would skip the filters: text boxes under key handlers refuse drops
            auto *w = qobject_cast<QWidget *>(obj);
            // m_forwarding is set while a replacement key is being resent; every event then passes
            // untouched.
            if (!w || m_forwarding) return false;
            QWidget *e = textEditorOf(w);
            if (!e) return false;
            const Route r = routeOf(e);
            // Refusing DragEnter and DragMove as well means a drop never reaches a box that has
            // handlers.
            if (r.form || r.control) return true;
            return ev->type() == QEvent::Drop && refusedDrop(e, static_cast<QDropEvent *>(ev));
        }
        case QEvent::Polish: // every one-line box, a combo's and a spin box's too, as it is first shown
            if (auto *le = qobject_cast<QLineEdit *>(obj))
                keepTyped(le);
            return false;
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(ev);
            auto *w = qobject_cast<QWidget *>(obj);
            // Middle-click paste only exists where the clipboard has a selection mode.
            if (me->button() != Qt::MiddleButton || !w || !QGuiApplication::clipboard()->supportsSelection()) return false;
            QWidget *e = textEditorOf(w);
            if (!e) return false;
            const Route r = routeOf(e);
            if (!r.form && !r.control) return false;
            // The selection text meets the handlers as typing would, and the click is eaten so the
            // editor does not paste it again unfiltered.
            insertText(e, filterTyped(e, QGuiApplication::clipboard()->text(QClipboard::Selection)));
            return true;
        }
        default: return false;
        }
        auto *w = qobject_cast<QWidget *>(obj);
        if (!w || m_forwarding)
            return false;
        auto *ke = static_cast<QKeyEvent *>(ev);
        // A key that the first widget ignored travels on to its parents (and a grid hands
        // its keys to its table): the handlers ran once already.
        if (ev == m_last && ke->key() == m_lastKey && ke->modifiers() == m_lastMods && m_lastReceiver &&
            (m_lastReceiver == w || w->isAncestorOf(m_lastReceiver) || m_lastReceiver->isAncestorOf(w)))
            return false;
        // The event's identity, key, modifiers and receiver are remembered so that its propagation
        // to parents or children is recognised.
        m_last = ev;
        m_lastKey = ke->key();
        m_lastMods = ke->modifiers();
        m_lastReceiver = w;
        const Route r = routeOf(w);
        // With no handlers on the route, only the paste length check applies.
        if (!r.form && !r.control)
            return refusedPaste(w, ke);
        return process(w, r, ke);
    }

    bool process(QWidget *w, const Route &r, QKeyEvent *e)
    {
        // A handler may delete the widget; target then turns null and the key is eaten.
        QPointer<QWidget> target(w);
        const int shift = shiftOf(e);
        int code = keyCodeOf(e);
        if (code) {
            // Form handlers run before control handlers, and either may set code to 0. A zeroed
            // code, or a deleted target, eats the key before any character step.
            if (r.form) r.form->fireKeyDown(code, shift);
            if (code && r.control) r.control->fireKeyDown(code, shift);
            if (!code || !target) return true;
        }
        // This is decided before the press handlers run, since they may change the character.
        const bool paste = e->matches(QKeySequence::Paste) && textEditorOf(w);
        const int typed = keyAsciiOf(e);
        int a = typed;
        bool tabAfter = false;
        if (a) {
            if (r.form) r.form->fireKeyPress(a);
            // Enter moves on once the form has seen it; the control still hears it first
            tabAfter = a == 13 && r.form && r.form->m_enterAsTab && !isMultiLine(w) && !qobject_cast<QAbstractButton *>(w);
            if (a && r.control) r.control->fireKeyPress(a);
            if (tabAfter) {
                QWidget *fw = QApplication::focusWidget();
                // A handler may have moved the focus, so the move starts from the focused widget
                // when it is in the same window.
                focusNext(fw && fw->window() == w->window() ? fw : target.data());
                return true;
            }
            if (!a || !target) return true;
        }
        // A paste goes through the filter only when no handler changed its character; Ctrl+V
        // arrives as 22, from 'V' - 'A' + 1.
        if (paste && (a == typed)) {
            pasteFiltered(target);
            return true;
        }
        // Keys with no character, such as arrows and Tab, go on to the widget.
        if (!typed)
            return false;
        // Esc closes only when the form set m_escCloses. A dialog is closed through reject, so
        // exec() returns Rejected.
        if (a == 27 && r.form && r.form->m_escCloses) {
            QWidget *form = r.form->widget();
            if (auto *d = qobject_cast<QDialog *>(form)) d->reject();
            else form->close();
            return true;
        }
        // A handler replaced the character. A new key event carries it to the target without Ctrl
        // or Alt, and the original event is eaten; a handler turning 'a' into 'A' sends Key_A with
        // text "A".
        if (a != typed) {
            QKeyEvent repl(QEvent::KeyPress, qtKeyFor(a), e->modifiers() & ~(Qt::ControlModifier | Qt::AltModifier),
                           QString(QChar(char16_t(a))), e->isAutoRepeat());
            // The flag stops this filter from routing the resent event a second time.
            m_forwarding = true;
            QCoreApplication::sendEvent(target, &repl);
            m_forwarding = false;
            return true;
        }
        return false;
    }

    // A one-line box cuts a paste at its limit without a word: one that would not fit is refused
    // here. (A memo refuses it itself.)
    static bool refusedPaste(QWidget *w, QKeyEvent *e)
    {
        // Only a writable one-line box is checked, and admitsInsert judges the whole clipboard
        // text at once.
        auto *le = qobject_cast<QLineEdit *>(textEditorOf(w));
        if (!le || le->isReadOnly() || !e->matches(QKeySequence::Paste))
            return false;
        return !admitsInsert(le, QGuiApplication::clipboard()->text());
    }

    // A one-line box would cut a drop at its limit just as a paste.
    static bool refusedDrop(QWidget *e, QDropEvent *d)
    {
        auto *le = qobject_cast<QLineEdit *>(e);
        // A drag from within the same box is left to the box itself.
        if (!le || le->isReadOnly() || d->source() == le || !d->mimeData()->hasText())
            return false;
        return !admitsInsert(le, d->mimeData()->text());
    }

    bool contextMenu(QObject *obj, QContextMenuEvent *ev)
    {
        auto *w = qobject_cast<QWidget *>(obj);
        QWidget *e = w ? textEditorOf(w) : nullptr;
        if (!e) return false;
        const Route r = routeOf(e);
        // a limited one-line box pastes through the same guard as Ctrl+V
        if (!r.form && !r.control && !(qobject_cast<QLineEdit *>(e) && textLimit(e))) return false;
        QMenu *menu = nullptr;
        if (auto *le = qobject_cast<QLineEdit *>(e)) menu = le->createStandardContextMenu();
        else if (auto *te = qobject_cast<QTextEdit *>(e)) menu = te->createStandardContextMenu(te->viewport()->mapFromGlobal(ev->globalPos()));
        else if (auto *pe = qobject_cast<QPlainTextEdit *>(e)) menu = pe->createStandardContextMenu(pe->viewport()->mapFromGlobal(ev->globalPos()));
        if (!menu) return false;
        for (QAction *act : menu->actions()) {
            if (act->objectName() == QLatin1String("edit-paste")) {
                // The standard paste action is unhooked and wired to pasteFiltered, so a menu
                // paste meets the handlers and the length guard.
                disconnect(act, &QAction::triggered, nullptr, nullptr);
                QPointer<QWidget> pe(e);
                // A guarded pointer, because the editor may be gone by the time the action fires.
                connect(act, &QAction::triggered, e, [pe] { if (pe) pasteFiltered(pe); });
            }
        }
        // The menu runs modally here and is deleted afterwards. The event is consumed so the
        // editor does not show a second menu.
        menu->exec(ev->globalPos());
        delete menu;
        return true;
    }

private:
    using QObject::QObject;
    // Compared only by address, never dereferenced.
    const QEvent *m_last = nullptr;
    int m_lastKey = 0;
    Qt::KeyboardModifiers m_lastMods;
    QPointer<QWidget> m_lastReceiver;
    bool m_forwarding = false;
};

Keys::Keys(QWidget *w) : QObject(w)
{
    // Creating any Keys installs the application filter, once.
    KeyRouter::instance();
}

// Ensures the one application filter exists without attaching handlers to any widget.
void installKeyFilter() { KeyRouter::instance(); }

// There is at most one Keys per widget: an existing direct child is reused.
Keys &Keys::of(QWidget *w)
{
    if (Keys *k = keysOn(w))
        return *k;
    return *new Keys(w);
}

QWidget *Keys::widget() const { return static_cast<QWidget *>(parent()); }

// A handler can set code to 0; the handlers after it are skipped and the caller treats the key as
// swallowed.
void Keys::fireKeyDown(int &code, int shift) const
{
    for (const auto &h : m_down) {
        if (!code) return;
        h(code, shift);
    }
}

void Keys::fireKeyPress(int &ascii) const
{
    for (const auto &h : m_press) {
        if (!ascii) return;
        h(ascii);
    }
}

int keyCodeOf(const QKeyEvent *e)
{
    const int k = e->key();
    // F1 to F12 map to KeyCode::F(1) through KeyCode::F(12).
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return KeyCode::F(k - Qt::Key_F1 + 1);
    switch (k) {
    case Qt::Key_Backspace: return KeyCode::Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return KeyCode::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return KeyCode::Return;
    case Qt::Key_Escape: return KeyCode::Escape;
    case Qt::Key_PageUp: return KeyCode::PageUp;
    case Qt::Key_PageDown: return KeyCode::PageDown;
    case Qt::Key_End: return KeyCode::End;
    case Qt::Key_Home: return KeyCode::Home;
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Down: return KeyCode::Down;
    case Qt::Key_Insert: return KeyCode::Insert;
    case Qt::Key_Delete: return KeyCode::Delete;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: break;
    }
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z) || k == Qt::Key_Space)
        return k; // the same numbers
    // Signs carry the code of the key they are on, as the old handlers saw them: never a
    // character's own number, which would read as an arrow, Home, End or Delete ("(" is 40).
    if (e->modifiers() & Qt::KeypadModifier) {
        switch (k) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    switch (k) {
    // Shifted digit-row signs report the digit's own key: Shift+9, typing "(", gives '9', which is
    // 57.
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    default: break;
    }
    // A non-ASCII character reports its upper-cased code point. Any other key gives 0, which skips
    // the key-down handlers entirely.
    if (!e->text().isEmpty() && e->text().at(0).unicode() >= 128)
        return e->text().at(0).toUpper().unicode();
    return 0;
}

int keyAsciiOf(const QKeyEvent *e)
{
    const int k = e->key();
    const auto mods = e->modifiers();
    // Ctrl+letter without Alt gives the control character, so Ctrl+C is 3; Ctrl+Alt combinations
    // fall through to the typed text.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return k - Qt::Key_A + 1;
    switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    // Tab carries no character, so focus movement stays with the widget and its key-down handlers.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    const int c = t.at(0).unicode();
    // Control characters and DEL give 0.
    return (c >= 32 && c != 127) ? c : 0;
}

int shiftOf(const QKeyEvent *e)
{
    const auto m = e->modifiers();
    // The masks combine, so Shift+Ctrl gives ShiftMask | CtrlMask.
    return ((m & Qt::ShiftModifier) ? ShiftMask : 0) | ((m & Qt::ControlModifier) ? CtrlMask : 0) |
           ((m & Qt::AltModifier) ? AltMask : 0);
}

bool focusNext(QWidget *from, bool forward)
{
    if (!from)
        return false;
    QWidget *win = from->window();
    QWidget *n = forward ? from->nextInFocusChain() : from->previousInFocusChain();
    // Walks the focus chain either way until it comes back round to from. It skips widgets in
    // other windows, focus proxies, hidden, disabled or non-tab-focusable widgets, and from's own
    // children, so focus leaves the current compound control.
    for (; n && n != from; n = forward ? n->nextInFocusChain() : n->previousInFocusChain()) {
        if (n->window() != win || n->focusProxy() || !n->isVisible() || !n->isEnabled())
            continue;
        if (!(n->focusPolicy() & Qt::TabFocus) || from->isAncestorOf(n))
            continue;
        n->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // False when no widget qualifies; the focus then stays where it was.
    return false;
}

QString filterTyped(QWidget *control, const QString &text)
{
    const Route r = routeOf(control);
    const bool multi = isMultiLine(control);
    QString out;
    // Applied after typedText. CR is dropped and LF is kept only for a memo, so "a\r\nb" becomes
    // "ab" in a one-line box.
    for (const QChar ch : typedText(text)) {
        int a = ch.unicode();
        if (a == '\r')
            continue;
        if (a < 32) {
            if (multi && a == '\n') out += ch;
            continue;
        }
        // Each character meets the press handlers as if typed; one zeroed, or changed to below 32,
        // is dropped, while a substitute is kept.
        if (r.form) r.form->fireKeyPress(a);
        if (a && r.control) r.control->fireKeyPress(a);
        if (a >= 32) out += QChar(char16_t(a));
    }
    return out;
}

void pasteFiltered(QWidget *control)
{
    QWidget *e = textEditorOf(control);
    // Nothing happens when no text editor is found at or above control.
    if (e)
        insertText(e, filterTyped(e, QGuiApplication::clipboard()->text()));
}

} // namespace ui
