#pragma once
#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>

#include <QAbstractButton>

namespace ui {

namespace detail {
void noteLoaded(QWidget *form);
}

// A form that other windows refer to by name: the one instance is created the first time
// it is touched and again after it was unloaded (deleted or closed with WA_DeleteOnClose).
//   class frmFinal : public QWidget, public ui::SingleInstance<frmFinal> { ... };
//   frmFinal::instance().txtId->text();
template <class F>
class SingleInstance {
public:
    static F &instance()
    {
        if (!s_form) {
            s_form = new F();
            detail::noteLoaded(s_form);
        }
        return *s_form;
    }
    static bool isLoaded() { return !s_form.isNull(); }
    static void unload() { delete s_form.data(); }

private:
    static inline QPointer<F> s_form;
};

// The single-instance forms now loaded, oldest first.
QList<QWidget *> loadedForms();
// Unloads them, newest first (the main window's shut-down; tests between cases).
void unloadAll();

// Runs `handler` each time `form` becomes the active form of the program: when it is first
// shown active, and whenever it becomes active again after another form was (a modal dialog
// closing, the nurse switching windows, an MDI child taking the focus). Message boxes and
// other windows without this hook do not count as another form.
void onActivate(QWidget *form, std::function<void()> handler);
// The form last reported active (nullptr before any).
QWidget *activeForm();
// The window `dialog` stands over: its parent's, else the active form's, else the platform's
// active window, the first of them shown that is not `dialog` itself, else the program's main
// window (both can still name a sign-in just closed); nullptr when none is shown.
QWidget *ownerWindow(const QWidget *dialog);

// From now on an Esc that nothing inside `window` took closes it as its close box does (its
// close question included): for the frames of the work area, which are no dialogs.
void closeOnEscape(QWidget &window);

// Base of the modal dialogs. The result members of a dialog stay readable after exec()
// returns (it is never deleted on close). Esc clicks the cancel button when one is set and
// enabled, else does what the close box does (the dialog's own close question included); Enter clicks the
// default button as usual. Each time it is
// shown it stands centred over its parent's window (the active window when it has no
// parent), moved and if need be shrunk to lie wholly on that window's screen; a dialog whose
// least size is larger than the screen gets a scrolling body, its last row of buttons kept
// below it in view.
class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(QWidget *parent = nullptr);
    void setCancelButton(QAbstractButton *b) { m_cancel = b; }
    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // Centred over the parent's window, unless the form set its own place (kept, only brought
    // wholly on screen); shrunk to the screen when larger.
    void placeOverParent();
    // Moves the dialog's layout into a scroll area when it cannot shrink to `room`; true
    // when it did.
    bool scrollBody(const QSize &room);
    bool m_scrolling = false;
    bool m_centred = false; // the place is ours, so the next showing centres again
    QPointer<QAbstractButton> m_cancel;
};

} // namespace ui
