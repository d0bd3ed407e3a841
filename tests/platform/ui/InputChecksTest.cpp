/*
 * Exercises the ui layer's input checks: the number-text rule, the form-wide check of number
 * boxes, the character limit on pasting and the limit on typing into memos. Each test builds a
 * throwaway form and drives it with QTest keys or direct calls. It then compares the resulting
 * text, focus or selection. Where a check should show a message box, a MessageScript is armed
 * beforehand with the exact text to answer OK, and verifyDone confirms the scripted box was met.
 */
#include "platform/ui/Keys.h"
#include "platform/ui/NumberBoxes.h"
#include "platform/ui/Widgets.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

using testsupport::MessageScript;

class InputChecksTest : public QObject {
    Q_OBJECT
private slots:
    // Text passes as a number when it is empty, or when blanks surround it but none sit inside and
    // at most one point stands beside its digits; a minus is accepted only by Signed and only in
    // front, and Whole accepts no point.
    void numberText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        // Kinds travel through the table as int because the column is typed int; numberText casts
        // them back to NumberKind.
        const int whole = int(ui::NumberKind::Whole), decimal = int(ui::NumberKind::Decimal), sign = int(ui::NumberKind::Signed);
        QTest::newRow("empty") << decimal << "" << true;
        QTest::newRow("blanks around") << decimal << " 2.5 " << true;
        QTest::newRow("point first") << decimal << ".5" << true;
        QTest::newRow("point last") << decimal << "3." << true;
        QTest::newRow("point alone") << decimal << "." << false;
        QTest::newRow("two points") << decimal << "1.2.3" << false;
        QTest::newRow("letter o for zero") << decimal << "25o0" << false;
        QTest::newRow("blank inside") << decimal << "3 4" << false;
        QTest::newRow("minus, unsigned") << decimal << "-5" << false;
        QTest::newRow("minus, signed") << sign << "-5.5" << true;
        QTest::newRow("minus alone") << sign << "-" << false;
        QTest::newRow("minus last") << sign << "5-" << false;
        QTest::newRow("whole") << whole << "120" << true;
        QTest::newRow("point in a whole") << whole << "1.0" << false;
    }
    void numberText()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(ui::isNumberText(text, ui::NumberKind(kind)), number);
    }

    // The form's check meets its shown number boxes in tab order and stops at the first
    // refused one; a hidden or read-only box is not the nurse's to mend.
    void formCheckStopsAtTheFirstShownBox()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        QLineEdit *boxes[4];
        // Every box holds the refused text "x", so only which box the check reaches decides the
        // message; each caption carries the box's index.
        for (int i = 0; i < 4; ++i) {
            boxes[i] = ui::textBox(&form, "txtBox", 10);
            layout->addWidget(boxes[i]);
            ui::setNumberBox(boxes[i], ui::NumberKind::Decimal, QStringLiteral("Box %1.").arg(i));
            boxes[i]->setText(QStringLiteral("x"));
        }
        boxes[0]->hide();
        boxes[1]->setReadOnly(true);
        // Qt places boxes[2] right after boxes[3], giving the tab order 0, 1, 3, 2; with 0 hidden
        // and 1 read-only, the check must name Box 3, not Box 2.
        QWidget::setTabOrder(boxes[3], boxes[2]);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        MessageScript script;
        // The expected message is the box's caption, a blank line, then the refused text in
        // quotes.
        script.ok(QStringLiteral("Box 3.\n\n\"x\" is not a number"));
        QVERIFY(!ui::numbersTyped(&form));
        script.verifyDone();
        // The refused box takes the focus with its whole text selected, ready to be typed over.
        QCOMPARE(QApplication::focusWidget(), boxes[3]);
        QCOMPARE(boxes[3]->selectedText(), QStringLiteral("x"));
        for (QLineEdit *b : boxes)
            b->setText(QStringLiteral("1.5"));
        QVERIFY(ui::numbersTyped(&form));
    }

    // Ctrl+V that would take a box past its limit is refused whole with the limit named; one
    // that fits, a selection it replaces counted out, is taken. The same for one-line boxes
    // with and without key handlers and for memos.
    void pasteWithinTheLimit_data()
    {
        QTest::addColumn<QString>("kind"); // line, keyed line, memo
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::addColumn<QString>("after");
        for (const char *kind : {"line", "keyed line", "memo"}) {
            const QByteArray k(kind);
            // The limit in every row is 5: "ab" plus "cdef" would make 6 and is refused, leaving
            // "ab"; "ab" plus "cde" makes exactly 5 and is taken; five selected characters
            // replaced by five make 5 again.
            QTest::newRow(k + ", one past") << kind << "ab" << false << "cdef" << "at most 5 characters, and with it the box would hold 6"
                                            << "ab";
            QTest::newRow(k + ", exactly full") << kind << "ab" << false << "cde" << "" << "abcde";
            QTest::newRow(k + ", over the selection") << kind << "abcde" << true << "vwxyz" << "" << "vwxyz";
        }
    }
    void pasteWithinTheLimit()
    {
        QFETCH(QString, kind);
        QFETCH(QString, held);
        QFETCH(bool, selectAll);
        QFETCH(QString, pasted);
        QFETCH(QString, refusal);
        QFETCH(QString, after);
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        QWidget *box = nullptr;
        std::function<QString()> text;
        if (kind == u"memo") {
            QTextEdit *m = ui::memo(&form, "txtMemo", 5);
            m->setPlainText(held);
            // The caret goes to the end so that a paste with no selection appends, as setText
            // already leaves it for one-line boxes.
            m->moveCursor(QTextCursor::End);
            if (selectAll)
                m->selectAll();
            text = [m] { return m->toPlainText(); };
            box = m;
        } else {
            QLineEdit *l = ui::textBox(&form, "txtLine", 5);
            l->setText(held);
            if (selectAll)
                l->selectAll();
            if (kind == u"keyed line")
                ui::Keys::of(l).onKeyPress([](int &) {});
            text = [l] { return l->text(); };
            box = l;
        }
        layout->addWidget(box);
        form.show();
        box->setFocus();
        QApplication::clipboard()->setText(pasted);
        MessageScript script;
        // Only a refused paste scripts a message box.
        if (!refusal.isEmpty())
            script.ok(refusal);
        QTest::keySequence(box, QKeySequence::Paste);
        script.verifyDone();
        QCOMPARE(text(), after);
    }

    // Typing into a full memo types nothing, wherever the caret stands: the end of the text is
    // never cut to make room.
    void typingStopsAtAFullMemo()
    {
        QWidget form;
        QTextEdit *m = ui::memo(&form, "txtMemo", 5);
        form.show();
        m->setFocus();
        // Seven characters go into a limit of 5: the last two are dropped, leaving "abcde".
        QTest::keyClicks(m, QStringLiteral("abcdefg"));
        QCOMPARE(m->toPlainText(), QStringLiteral("abcde"));
        m->moveCursor(QTextCursor::Start);
        // With the caret at the start and the memo full, neither the letter nor Return's line
        // break gets in.
        QTest::keyClicks(m, QStringLiteral("x"));
        QTest::keyClick(m, Qt::Key_Return);
        QCOMPARE(m->toPlainText(), QStringLiteral("abcde"));
        QCOMPARE(m->toolTip(), QStringLiteral("At most 5 characters."));
    }
};

NURSERY_TEST(InputChecksTest)
#include "InputChecksTest.moc"
