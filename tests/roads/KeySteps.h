#pragma once
// A nurse at the keyboard: every step a key pressed where the focus stands, nothing clicked,
// no focus or current row set by code. What the Tab chain or a key fails to reach fails the
// road, naming where the focus was.
#include "support/Waits.h"
#include "chart/frmFinal.h"
#include "platform/ui/FlexGrid.h"
#include "roads/Road.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>

namespace roads::keys {

// Where a key goes: the focused widget, else the focus of the window in front (a menu just
// closed leaves the platform's activation behind it here, where a window system hands it back).
inline QWidget *focusedNow()
{
    if (QWidget *w = QApplication::focusWidget(); w && w->isVisible())
        return w;
    QWidget *window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = QApplication::activeModalWidget();
    if (!window)
        return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
}

// The same, once a window holds the keys: a dialog that just closed hands them back to the
// window under it a moment later, on a busy station later still.
inline QWidget *focused()
{
    QWidget *w = nullptr;
    (void)QTest::qWaitFor([&] { return (w = focusedNow()) != nullptr; }, 60000);
    return w;
}

inline QString focusName()
{
    const QWidget *w = focusedNow();
    if (!w)
        return QStringLiteral("nothing");
    QString name = QLatin1String(w->metaObject()->className()) + u' ' + w->objectName();
    for (const QWidget *p = w->parentWidget(); p && name.size() < 200; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return name + QStringLiteral(" in ") + p->objectName();
    return name;
}

inline bool press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *w = focused();
    if (!w) {
        QTest::qFail("no window has the focus for a key", __FILE__, __LINE__);
        return false;
    }
    QTest::keyClick(w, key, mods);
    return true;
}

// Typed into whatever has the focus, a key at a time.
inline bool typeKeys(const QString &text)
{
    QWidget *w = focused();
    if (!w) {
        QTest::qFail("no window has the focus to type in", __FILE__, __LINE__);
        return false;
    }
    for (const QChar c : text)
        QTest::keyClicks(focused(), QString(c));
    return true;
}

inline bool focusIn(const QWidget &target)
{
    const QWidget *w = focused();
    return w && (w == &target || target.isAncestorOf(w));
}

// Tab pressed until the focus is in `target`, at most `most` times.
inline bool tabTo(const QWidget &target, int most = 40, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    for (int i = 0; i < most; ++i) {
        if (focusIn(target))
            return true;
        if (!press(Qt::Key_Tab, mods))
            return false;
    }
    if (focusIn(target))
        return true;
    QTest::qFail(qPrintable(QStringLiteral("%1 not reached in %2 Tabs; the focus is on %3")
                                .arg(target.objectName())
                                .arg(most)
                                .arg(focusName())),
                 __FILE__, __LINE__);
    return false;
}

// An arrow key pressed until `arrived` answers true, at most `most` times.
inline bool arrowTo(Qt::Key arrow, const std::function<bool()> &arrived, int most = 60)
{
    for (int i = 0; i < most; ++i) {
        if (arrived())
            return true;
        if (!press(arrow))
            return false;
    }
    if (arrived())
        return true;
    QTest::qFail(qPrintable(QStringLiteral("not arrived in %1 presses; the focus is on %2").arg(most).arg(focusName())), __FILE__,
                 __LINE__);
    return false;
}

bool inFront(QWidget &w);

// The sign-in typed where it opens: the code, Enter, the password, Enter.
inline testsupport::ModalScript::Action signIn(const QString &user = QStringLiteral("N001"),
                                               const QString &password = QStringLiteral("nicu"))
{
    return [user, password](QDialog &d) {
        QVERIFY(inFront(d));
        QVERIFY(typeKeys(user));
        QVERIFY(press(Qt::Key_Return));
        QVERIFY(typeKeys(password));
        QVERIFY(press(Qt::Key_Return));
    };
}

// The program's main window over the whole ward screen, the ward list in it.
inline void onWardScreen(Road &road)
{
    mdiOrMenu &main = road.main();
    main.showNormal();
    const QRect screen = main.screen()->availableGeometry();
    main.setGeometry(screen);
    QTRY_COMPARE(main.size(), screen.size());
    QTRY_VERIFY(frmSearch::isLoaded() && frmSearch::instance().isVisible());
    // the program puts the keys in the ward list once its start-up is over
    QTRY_VERIFY(main.isActiveWindow() && focusIn(frmSearch::instance()));
}

// The grid's current row brought to `row` with the arrow keys.
inline bool rowTo(ui::FlexGrid &grid, int row)
{
    const Qt::Key arrow = grid.Row() < row ? Qt::Key_Down : Qt::Key_Up;
    return arrowTo(arrow, [&] { return grid.Row() == row; }, grid.Rows());
}

// `w` in front, the keys going into it.
inline bool inFront(QWidget &w)
{
    if (!QTest::qWaitFor([&] { return w.isActiveWindow() && QApplication::focusWidget() && w.isAncestorOf(QApplication::focusWidget()); },
                         60000)) {
        QTest::qFail(qPrintable(w.objectName() + QStringLiteral(" never took the keys; the focus is on ") + focusName()), __FILE__,
                     __LINE__);
        return false;
    }
    return true;
}

// The admission typed into the ward list's search and her row opened with Enter: her chart,
// its header in, or nullptr (test failed).
inline frmFinal *openChart(const QString &idNum)
{
    frmSearch &ward = frmSearch::instance();
    if (!ward.isVisible()) {
        QTest::qFail("the ward list is not in front", __FILE__, __LINE__);
        return nullptr;
    }
    if (!tabTo(*ward.txtSearch[2], 30) || !typeKeys(idNum) || !press(Qt::Key_Return) || !tabTo(*ward.MSHFlexList, 10))
        return nullptr;
    const int row = Road::findRow(*ward.MSHFlexList, idNum);
    if (row < 1 || !rowTo(*ward.MSHFlexList, row) || !press(Qt::Key_Return))
        return nullptr;
    if (!QTest::qWaitFor([&] { return frmFinal::isLoaded() && frmFinal::instance().isVisible() && frmFinal::instance().txtId->text() == idNum
                                      && !frmFinal::instance().Timer1->isActive(); },
                         60000)) {
        QTest::qFail(qPrintable(QStringLiteral("the chart of %1 never loaded").arg(idNum)), __FILE__, __LINE__);
        return nullptr;
    }
    // the next key is the chart's only once it holds the focus
    if (!inFront(frmFinal::instance()))
        return nullptr;
    return &frmFinal::instance();
}

// The chart gone, the ward list in front again and taking the keys.
inline void wardListBack(Road &road)
{
    QTRY_VERIFY(!frmFinal::isLoaded());
    QMdiArea &area = *road.main().mdiArea;
    QTRY_VERIFY(area.activeSubWindow() && area.activeSubWindow()->widget() == &frmSearch::instance());
    QTRY_VERIFY(focusIn(frmSearch::instance()));
}

// The chart left with its Alt+B, the question answered Yes: back on the ward list.
inline void leaveChart(Road &road, frmFinal &chart)
{
    QVERIFY(inFront(chart));
    road.boxes().yes(QStringLiteral("Do you want to exit?"));
    QVERIFY(press(Qt::Key_B, Qt::AltModifier));
    QTRY_COMPARE(road.boxes().pending(), 0);
    wardListBack(road);
}

} // namespace roads::keys
