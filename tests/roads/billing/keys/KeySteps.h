#pragma once
// Steps of the billing roads walked with the keyboard alone: no click, no focus set by code.
#include "support/Waits.h"
#include "roads/Road.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace roads::keys {

// `text` typed into the cell editor holding the focus, what it held first removed with
// Backspace, then Enter.
inline void enterCell(const QString &text)
{
    auto *editor = qobject_cast<QLineEdit *>(Road::focused());
    QVERIFY2(editor, "no cell editor holds the focus");
    for (int i = 0; i < 30 && !editor->text().isEmpty(); ++i)
        QVERIFY(Road::key(Qt::Key_End) && Road::key(Qt::Key_Backspace));
    QVERIFY(Road::keys(text));
    QVERIFY(Road::key(Qt::Key_Return));
}

inline void enterCells(std::initializer_list<const char *> texts)
{
    for (const char *text : texts) {
        enterCell(QLatin1String(text));
        if (QTest::currentTestFailed())
            return;
    }
}

// The focus on `window`'s widget named `name`, waited for.
inline bool focusOn(const QWidget &window, const char *name)
{
    if (!Road::focusInside(window))
        return false;
    return QTest::qWaitFor([&] {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->objectName() == QLatin1String(name) && window.isAncestorOf(focus);
    });
}

// Alt+S: the save's question answered Yes, the nurse's sign-in typed, the slip's preview
// (`preview`, a modal form, when the save shows one) left with Escape; `rows` counts what the
// save writes, one more after it.
inline void saveByKeys(Road &road, const QString &question, const std::function<int()> &rows, const char *preview = nullptr)
{
    const int before = rows();
    road.boxes().yes(question);
    road.modals().expect("frmTransaction_UserValidation", Road::signInByKeys());
    if (preview)
        road.modals().expect(preview, [](QDialog &) { QVERIFY(Road::key(Qt::Key_Escape)); });
    QVERIFY(Road::key(Qt::Key_S, Qt::AltModifier));
    QTRY_COMPARE(road.modals().pending(), 0);
    QCOMPARE(road.boxes().pending(), 0);
    QTRY_COMPARE(rows(), before + 1);
}

} // namespace roads::keys
