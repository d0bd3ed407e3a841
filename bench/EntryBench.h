#pragma once
// Enter on the item code of an entry window's row 1, as the benchmarks of the charge-row
// windows press it, with the boxes it shows counted: a box means the look-up stopped short.
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

// Answers every box OK and counts it, the first one logged, while it lives.
struct BenchBoxes {
    int count = 0;
    BenchBoxes()
    {
        ui::setMessageHandler([this](const ui::MessageRequest &m) {
            if (count++ == 0)
                qWarning("first box: %s", qPrintable(m.text));
            return ui::Answer::OK;
        });
    }
    ~BenchBoxes() { ui::setMessageHandler({}); }
    BenchBoxes(const BenchBoxes &) = delete;
    BenchBoxes &operator=(const BenchBoxes &) = delete;
};

// `window` has the entry grid mshflexEntry, the editor txtEntry, entry() and columns().
template <class Window>
void enterOnItem(Window &window, const QString &dept, const QString &code)
{
    Window::columns().setText(*window.mshflexEntry, 1, "Dept", dept);
    window.entry().Go(1, 2);
    window.txtEntry->setText(code);
    int key = ui::KeyCode::Return;
    window.entry().KeyDown(key);
}
