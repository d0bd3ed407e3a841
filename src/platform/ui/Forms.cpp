#include "platform/ui/Forms.h"
#include "platform/ui/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QScrollArea>
#include <QStyle>
#include <QMainWindow>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

QList<QPointer<QWidget>> &loaded()
{
    static QList<QPointer<QWidget>> l;
    return l;
}

// While the forms unload, a focus change can come from a form half-way through its deletion:
// nothing then looks for the active form, nor runs a form's activation handlers.
bool g_unloading = false;

class ActivateHook : public QObject {
    Q_OBJECT // findChild() tells the hook apart from the form's other children by its type
public:
    explicit ActivateHook(QWidget *form) : QObject(form) {}
    std::vector<std::function<void()>> handlers;
};

ActivateHook *hookOf(const QWidget *w)
{
    return w ? w->findChild<ActivateHook *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Follows the focus and the active window; reports a form when it differs from the last.
class ActivationWatcher : public QObject {
public:
    static ActivationWatcher &instance()
    {
        static ActivationWatcher *w = [] {
            auto *a = new ActivationWatcher(qApp);
            qApp->installEventFilter(a);
            QObject::connect(qApp, &QApplication::focusChanged, a, [a] { a->recompute(nullptr); });
            return a;
        }();
        return *w;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::WindowActivate && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            recompute(nullptr);
        return false;
    }

    // The hooked form holding the focus, else the hooked active window. A window without
    // a hook (a message box) changes nothing.
    void recompute(QWidget *fallback)
    {
        if (g_unloading)
            return;
        QWidget *active = QApplication::activeWindow();
        if (active && !active->isVisible()) active = nullptr; // a dialog just closed
        QWidget *cand = QApplication::focusWidget();
        if (!cand || (active && cand->window() != active)) cand = active;
        if (!cand || !cand->window()->isVisible()) cand = fallback;
        QWidget *form = nullptr;
        for (QWidget *x = cand; x; x = x->isWindow() ? nullptr : x->parentWidget())
            if (hookOf(x)) { form = x; break; }
        if (form && form->isVisible())
            activate(form);
    }

    void activate(QWidget *form)
    {
        if (form == m_current)
            return;
        m_current = form;
        QPointer<QWidget> guard(form);
        const auto handlers = hookOf(form)->handlers; // a handler may add another
        for (const auto &h : handlers) {
            if (!guard) break;
            h();
        }
    }

    QPointer<QWidget> m_current;

private:
    using QObject::QObject;
};

} // namespace

namespace detail {
void noteLoaded(QWidget *form)
{
    loaded().removeAll(nullptr);
    loaded().append(form);
}
} // namespace detail

QList<QWidget *> loadedForms()
{
    QList<QWidget *> out;
    for (const auto &p : loaded())
        if (p) out.append(p);
    return out;
}

void unloadAll()
{
    // Guarded: a form may unload others as it goes (the chart its pickers).
    const auto forms = loaded();
    const QScopedValueRollback<bool> unloading(g_unloading, true);
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        delete it->data();
    loaded().clear();
}

void onActivate(QWidget *form, std::function<void()> handler)
{
    ActivationWatcher::instance();
    ActivateHook *h = hookOf(form);
    if (!h) h = new ActivateHook(form);
    if (handler) h->handlers.push_back(std::move(handler));
}

QWidget *activeForm() { return ActivationWatcher::instance().m_current; }

QWidget *ownerWindow(const QWidget *dialog)
{
    QWidget *form = activeForm();
    for (QWidget *w : {dialog->parentWidget(), form, QApplication::activeWindow()})
        if (w && w->window() != dialog && w->window()->isVisible())
            return w->window();
    // a sign-in closed just before is still the active one until the platform says otherwise
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(top) && top->isVisible())
            return top;
    return nullptr;
}

Dialog::Dialog(QWidget *parent) : QDialog(parent)
{
    onActivate(this, {}); // a dialog counts as a form, so its parent is activated again after it
}

void Dialog::placeOverParent()
{
    const QWidget *over = ownerWindow(this);
    const QScreen *screen = over ? over->screen() : this->screen();
    if (!screen)
        return;
    // The frame is not known before the first showing: the parent's is the likeliest.
    const QRect outer = over ? over->frameGeometry() : geometry();
    QMargins frame = over ? QMargins(over->geometry().left() - outer.left(), over->geometry().top() - outer.top(),
                                     outer.right() - over->geometry().right(), outer.bottom() - over->geometry().bottom())
                          : QMargins();
    if (const QWindow *own = windowHandle(); own && !own->frameMargins().isNull())
        frame = own->frameMargins();
    const QRect area = screen->availableGeometry();
    const QSize room = area.size().shrunkBy(frame);
    if (width() > room.width() || height() > room.height()) {
        QSize wanted = size();
        if (scrollBody(room))
            wanted += QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), 0);
        resize(wanted.boundedTo(room));
    }
    QRect r(QPoint(0, 0), size().grownBy(frame));
    const bool ownPlace = testAttribute(Qt::WA_Moved) && !m_centred;
    if (ownPlace)
        r.moveTopLeft(pos());
    else
        r.moveCenter(over ? outer.center() : area.center());
    m_centred = !ownPlace;
    // A dialog whose least size is larger than the screen keeps its top-left corner on it.
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
    move(r.topLeft()); // the window's frame goes where r starts
}

namespace {

// Whether `item` is a row of buttons only (a button box, or a layout of buttons and spaces).
bool buttonRow(QLayoutItem *item)
{
    if (qobject_cast<QDialogButtonBox *>(item->widget()))
        return true;
    QLayout *row = item->layout();
    if (!row)
        return false;
    bool buttons = false;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem *part = row->itemAt(i);
        if (part->spacerItem())
            continue;
        if (!qobject_cast<QAbstractButton *>(part->widget()))
            return false;
        buttons = true;
    }
    return buttons;
}

} // namespace

bool Dialog::scrollBody(const QSize &room)
{
    QLayout *top = layout();
    if (m_scrolling || !top)
        return false;
    const QSize least = top->totalMinimumSize();
    if (least.height() <= room.height() && least.width() <= room.width())
        return false;
    m_scrolling = true;
    // the last row of buttons stays below the scrolling body, in view
    QLayoutItem *buttons = nullptr;
    if (auto *column = qobject_cast<QVBoxLayout *>(top); column && column->count() > 1
        && buttonRow(column->itemAt(column->count() - 1)))
        buttons = column->takeAt(column->count() - 1);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("dialogBody"));
    body->setLayout(top); // taken off the dialog with the widgets it lays out
    QScrollArea *scroll = scrollingBody(body, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, buttons ? top->contentsMargins().bottom() : 0);
    outer->addWidget(scroll, 1);
    if (buttons) {
        if (QLayout *row = buttons->layout()) {
            row->setContentsMargins(top->contentsMargins().left(), 0, top->contentsMargins().right(), 0);
            outer->addLayout(row);
        } else {
            outer->addItem(buttons);
        }
    }
    outer->activate(); // the least size the old layout set gives way at once, so the dialog can shrink
    return true;
}

void Dialog::showEvent(QShowEvent *e)
{
    if (!e->spontaneous())
        placeOverParent();
    QDialog::showEvent(e);
    // the dialog is the active form from its showing on, even before the platform says so
    ActivationWatcher::instance().activate(this);
}

void Dialog::done(int r)
{
    QPointer<QWidget> back(parentWidget() ? parentWidget()->window() : nullptr);
    QPointer<QWidget> under(back ? back.data() : ownerWindow(this));
    QDialog::done(r);
    // The keys go back to the window the dialog stood over (a modal form still open under it
    // first), as a window manager would hand them, unless another window has them already.
    QWidget *to = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : under.data();
    if (to && to != this && to->isVisible() && (!QApplication::activeWindow() || QApplication::activeWindow() == this))
        to->activateWindow();
    // Where no window manager hands the activation back (or it comes later), the parent
    // is reported from here; a later real activation of the same form adds nothing.
    QTimer::singleShot(0, qApp, [back] { ActivationWatcher::instance().recompute(back); });
}

namespace {
class EscapeCloses : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || o != parent())
            return false;
        const auto *ke = static_cast<QKeyEvent *>(e);
        if (ke->key() != Qt::Key_Escape || ke->modifiers() != Qt::NoModifier)
            return false;
        static_cast<QWidget *>(o)->close();
        return true;
    }
};
} // namespace

void closeOnEscape(QWidget &window)
{
    constexpr const char *kEscCloses = "nurseryEscCloses";
    if (window.property(kEscCloses).toBool())
        return;
    window.setProperty(kEscCloses, true);
    window.installEventFilter(new EscapeCloses(&window));
}

void Dialog::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // a cancel button shut with its page (a tab not offered) leaves Esc to the close box
        if (m_cancel && m_cancel->isEnabled()) m_cancel->click();
        else close();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace ui

#include "Forms.moc"
