/*
 * Tests the key-handling layer: per-widget and form-wide key-down and key-press handlers, which
 * take codes by reference and can change them or zero them out. KeyForm supplies a previewing form
 * with a digits-only box and an upper-casing box, so each test starts from those two filters and
 * adds its own handlers. Tests drive the boxes with QTest clicks and check the resulting text, the
 * focus, the handler order and the codes each handler saw. Pasting is checked to pass through the
 * same press handlers as typing.
 */
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A form that previews keys, with a digits-only box and an upper-casing box: the filters the
// windows use most.
struct KeyForm {
    // Declared first so that it exists before the members below are constructed with it as parent;
    // it owns the three widgets.
    QWidget form;
    QLineEdit *txtDigits = new QLineEdit(&form);
    QLineEdit *txtName = new QLineEdit(&form);
    QPushButton *cmdOK = new QPushButton(QStringLiteral("OK"), &form);
    QStringList log;

    KeyForm()
    {
        auto *lay = new QVBoxLayout(&form);
        // The casts give the braced list a single element type, QWidget*.
        for (QWidget *w : {static_cast<QWidget *>(txtDigits), static_cast<QWidget *>(txtName), static_cast<QWidget *>(cmdOK)})
            lay->addWidget(w);
        ui::Keys &f = ui::Keys::of(&form);
        f.setPreview(true);
        ui::Keys::of(txtDigits).onKeyPress([](int &k) {
            // Zeroing the character drops it; 8 (backspace) and the digits are the only characters
            // let through.
            if (k != 8 && (k < '0' || k > '9')) k = 0;
        });
        ui::Keys::of(txtName).onKeyPress([](int &k) {
            // Lower-case ASCII letters lie 32 above their capitals, so 'a' (97) becomes 'A' (65);
            // other characters pass unchanged.
            if (k >= 'a' && k <= 'z') k -= 32;
        });
        form.show();
        form.activateWindow();
    }
};
} // namespace

class KeysTest : public QObject {
    Q_OBJECT
private slots:
    void typedCharactersAreDroppedOrReplaced_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // The letter, point and apostrophe are dropped here; in the next row the backspace removes
        // the 2, leaving "13".
        QTest::newRow("digits keep digits") << 0 << "12a3.'4" << "1234";
        QTest::newRow("backspace passes the digit filter") << 0 << "12\b3" << "13";
        QTest::newRow("letters upper-cased") << 1 << "dela cruz" << "DELA CRUZ";
        QTest::newRow("apostrophe kept as typed") << 1 << "o'neil" << "O'NEIL";
    }
    void typedCharactersAreDroppedOrReplaced()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        KeyForm k;
        QLineEdit *e = box == 0 ? k.txtDigits : k.txtName;
        e->setFocus();
        for (const QChar c : typed) {
            // A backspace has no printable character to click, so the key itself is sent.
            if (c == u'\b') QTest::keyClick(e, Qt::Key_Backspace);
            else QTest::keyClicks(e, QString(c));
        }
        QCOMPARE(e->text(), expected);
    }

    void formSeesEveryKeyBeforeTheControl()
    {
        KeyForm k;
        ui::Keys &f = ui::Keys::of(&k.form);
        f.onKeyDown([&](int &code, int shift) { k.log << QStringLiteral("form down %1/%2").arg(code).arg(shift); });
        f.onKeyPress([&](int &a) {
            k.log << QStringLiteral("form press %1").arg(a);
            if (a == 'x') a = 0; // the form drops x: the box never hears of it
        });
        ui::Keys::of(k.txtName).onKeyDown([&](int &code, int) { k.log << QStringLiteral("box down %1").arg(code); });
        ui::Keys::of(k.txtName).onKeyPress([&](int &a) { k.log << QStringLiteral("box press %1").arg(a); });
        // Key-down for A carries code 65 (the capital) with shift 0, while the press carries the
        // typed 97; each form handler runs before the box's handler of the same kind.
        QTest::keyClick(k.txtName, Qt::Key_A);
        // the box's first handler made it a capital before the second heard it
        QCOMPARE(k.log, QStringList({"form down 65/0", "box down 65", "form press 97", "box press 65"}));
        k.log.clear();
        QTest::keyClick(k.txtName, Qt::Key_X);
        // The form zeroed the x (120), so the box's press handler never ran and the text keeps
        // only the earlier A.
        QCOMPARE(k.log, QStringList({"form down 88/0", "box down 88", "form press 120"}));
        QCOMPARE(k.txtName->text(), QStringLiteral("A"));
    }

    void keyDownCodes_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("ascii");
        QTest::newRow("F1") << int(Qt::Key_F1) << 112 << 0;
        QTest::newRow("F12") << int(Qt::Key_F12) << 123 << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 13 << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 13 << 13;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 27 << 27;
        QTest::newRow("Left") << int(Qt::Key_Left) << 37 << 0;
        QTest::newRow("Up") << int(Qt::Key_Up) << 38 << 0;
        QTest::newRow("Right") << int(Qt::Key_Right) << 39 << 0;
        QTest::newRow("Down") << int(Qt::Key_Down) << 40 << 0;
        QTest::newRow("Home") << int(Qt::Key_Home) << 36 << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 35 << 0;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 46 << 0;
        // signs never read as the navigation keys their characters' numbers would name
        QTest::newRow("period") << int(Qt::Key_Period) << 190 << 46;
        QTest::newRow("minus") << int(Qt::Key_Minus) << 189 << 45;
        QTest::newRow("left parenthesis") << int(Qt::Key_ParenLeft) << 57 << 40;
        QTest::newRow("ampersand") << int(Qt::Key_Ampersand) << 55 << 38;
    }
    void keyDownCodes()
    {
        QFETCH(int, qtKey);
        QFETCH(int, code);
        QFETCH(int, ascii);
        KeyForm k;
        // -1 shows whether the key-down handler never ran; ascii starts at 0, the same value the
        // rows use for no character.
        int seenCode = -1, seenAscii = 0;
        ui::Keys::of(k.txtName).onKeyDown([&](int &c, int) { seenCode = c; });
        ui::Keys::of(k.txtName).onKeyPress([&](int &a) { seenAscii = a; a = 0; });
        QTest::keyClick(k.txtName, Qt::Key(qtKey));
        QCOMPARE(seenCode, code);
        QCOMPARE(seenAscii, ascii);
    }

    void keyDownZeroConsumesTheKey()
    {
        KeyForm k;
        int f3 = 0;
        ui::Keys::of(&k.form).onKeyDown([&](int &c, int) {
            // Zeroing a key-down code consumes the key: F3 is counted once and puts nothing in the
            // box.
            if (c == ui::KeyCode::F(3)) { ++f3; c = 0; }
            // Key-down reports letters by their capital code, so this catches the typed lower-case
            // q; w passes and the name filter upper-cases it to W.
            if (c == 'Q') c = 0;
        });
        QTest::keyClick(k.txtName, Qt::Key_F3);
        QTest::keyClicks(k.txtName, QStringLiteral("qw"));
        QCOMPARE(f3, 1);
        QCOMPARE(k.txtName->text(), QStringLiteral("W"));
    }

    void enterMovesOnAndEscClosesWhereAllowed()
    {
        KeyForm k;
        // With Enter acting as Tab, Return in txtDigits moves the focus to the next box in tab
        // order, txtName.
        ui::Keys::of(&k.form).setEnterAsTab(true);
        QVERIFY(QTest::qWaitForWindowActive(&k.form));
        k.txtDigits->setFocus();
        QTest::keyClick(k.txtDigits, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), k.txtName);

        ui::Dialog dlg;
        auto *box = new QLineEdit(&dlg);
        new QVBoxLayout(&dlg);
        dlg.layout()->addWidget(box);
        dlg.show();
        QTest::keyClick(box, Qt::Key_Escape); // not allowed: stays open
        QVERIFY(dlg.isVisible());
        ui::Keys::of(&dlg).setPreview(true);
        // Once Esc closing is switched on, Esc rejects the dialog, which the result check
        // confirms.
        ui::Keys::of(&dlg).setEscCloses(true);
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    // A paste must not bring in what typing cannot: the same handlers see every character.
    void pasteGoesThroughTheSameFilters()
    {
        KeyForm k;
        QGuiApplication::clipboard()->setText(QStringLiteral("o'brien 12"));
        // Ctrl+V here and Shift+Insert below both paste, and every pasted character passes the
        // box's press handlers: the name is upper-cased, and only 12 survives the digit filter.
        QTest::keyClick(k.txtName, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(k.txtName->text(), QStringLiteral("O'BRIEN 12"));
        QTest::keyClick(k.txtDigits, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(k.txtDigits->text(), QStringLiteral("12"));
        // filterTyped runs a string through the same handlers directly; the carriage return and
        // line feed are dropped like any other non-digit.
        QCOMPARE(ui::filterTyped(k.txtDigits, QStringLiteral("a1\r\n2'3")), QStringLiteral("123"));

        // a filter that drops Ctrl+V (code 22) keeps the paste out altogether
        ui::Keys::of(k.txtName).onKeyPress([](int &a) { if (a == 22) a = 0; });
        k.txtName->clear();
        QTest::keyClick(k.txtName, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(k.txtName->text(), QString());
    }
};

NURSERY_TEST(KeysTest)
#include "KeysTest.moc"
