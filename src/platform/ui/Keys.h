#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace ui {

// Key codes as the windows name them in their key-down handlers.
namespace KeyCode {
constexpr int Back = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35,
              Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int F(int n) { return 111 + n; } // F(1) = 112 ... F(12) = 123
} // namespace KeyCode
// Shift state of a key-down handler: bit 1 Shift, 2 Ctrl, 4 Alt.
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;

using KeyDownHandler = std::function<void(int &keyCode, int shift)>;
using KeyPressHandler = std::function<void(int &keyAscii)>;

// The key events of a form or a control.
//
// Order for one key: the form's key-down handlers (when it previews keys), the control's
// key-down handlers, then, for a key that types a character (letters, digits, signs,
// Backspace 8, Enter 13, Esc 27, Ctrl+letter 1-26), the form's key-press handlers and the
// control's. A key-down handler that sets the code to 0 consumes the key. A key-press
// handler may replace the character (the control then receives the new one) or drop it
// (0). Pasted or dropped text goes through the same key-press handlers, character by
// character, so a paste cannot bring in what typing cannot.
//
// The control's handlers see the keys of the widget they are set on and of the widgets
// inside it (a grid's table, a combo's edit box).
class Keys : public QObject {
    Q_OBJECT
public:
    static Keys &of(QWidget *w);

    // The form sees every key of every control in it before the control does.
    void setPreview(bool on) { m_preview = on; }
    bool preview() const { return m_preview; }
    void onKeyDown(KeyDownHandler h) { m_down.push_back(std::move(h)); }
    void onKeyPress(KeyPressHandler h) { m_press.push_back(std::move(h)); }
    // Built-in steps, run after the handlers:
    // Enter that the form's handlers leave moves the focus on, after the control's handlers
    // have seen it (not in multi-line boxes, not on buttons, which click).
    void setEnterAsTab(bool on) { m_enterAsTab = on; }
    void setEscCloses(bool on) { m_escCloses = on; }   // Esc left by the handlers closes the form

    QWidget *widget() const;

    void fireKeyDown(int &code, int shift) const;
    void fireKeyPress(int &ascii) const;

private:
    explicit Keys(QWidget *w);
    friend class KeyRouter;
    bool m_preview = false;
    bool m_enterAsTab = false;
    bool m_escCloses = false;
    std::vector<KeyDownHandler> m_down;
    std::vector<KeyPressHandler> m_press;
};

// The key code and typed character of a Qt key event (0 when the key types nothing).
int keyCodeOf(const QKeyEvent *e);
int keyAsciiOf(const QKeyEvent *e);
int shiftOf(const QKeyEvent *e);

// Installs the application's one key filter (the first Keys does it too). From then on a paste
// or drop into any one-line box that would go past its maximum length is refused with the limit
// named, and every one-line box shown keeps what the nurse types to ui::typedText.
void installKeyFilter();

// Moves the focus to the next (or previous) control in tab order, as the Tab key does.
bool focusNext(QWidget *from, bool forward = true);

// What typing `text` into `control` would leave after its form's and its own key-press
// handlers, kept to ui::typedText (a memo keeps its line breaks, a one-line box drops them).
QString filterTyped(QWidget *control, const QString &text);
// Pastes the clipboard into a text box through filterTyped.
void pasteFiltered(QWidget *control);

} // namespace ui
