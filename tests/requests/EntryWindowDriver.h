#pragma once
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

namespace testsupport {

// A request entry window as the nurse meets it: shown and active, driven by keys on its
// editor over its entry grid.
template <class Form>
struct EntryWindowDriver {
    std::unique_ptr<Form> w;

    explicit EntryWindowDriver(std::unique_ptr<Form> form) : w(std::move(form)) {}

    void show()
    {
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            QTest::qFail("the window was never shown", __FILE__, __LINE__);
        w->activateWindow();
    }
    Form *operator->() const { return w.get(); }
    ui::FlexGrid &grid() const { return *w->mshflexEntry; }
    QLineEdit &editor() const { return *w->txtEntry; }
    QString cell(int row, int col) const { return grid().TextMatrix(row, col); }
    int col() const { return grid().Col(); }

    void key(int code)
    {
        int k = code;
        w->entry().KeyDown(k);
    }
    // The editor's text replaced by `text`, then Enter.
    void enter(const QString &text)
    {
        editor().setText(text);
        key(ui::KeyCode::Return);
    }
    void go(int row, int col) { w->entry().Go(row, col); }
};

} // namespace testsupport
