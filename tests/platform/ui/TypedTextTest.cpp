/*
 * Checks the text a box keeps after typing or pasting, for every kind of text box, and that Tab
 * leaves a memo. BoxForm builds a shown form with one box of the chosen kind and a line edit after
 * it in tab order. Memos come from ui::memo and ui::plainMemo, while line and combo boxes are made
 * directly. The upper-case kinds add a key hook through ui::Keys. initTestCase installs the
 * program's key filter once, so every case runs with it.
 */
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"
#include "support/TestRegistry.h"
#include "support/Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr char16_t kRightToLeft = 0x202E; // turns the rest of a line around
enum class BoxKind { Memo, PlainMemo, UpperMemo, LineBox, UpperLineBox, ComboBox };

// The kinds returned above are tried first, so anything that reaches the last line is taken to be
// a QLineEdit.
QString textOf(QWidget *box)
{
    if (auto *te = qobject_cast<QTextEdit *>(box)) return te->toPlainText();
    if (auto *pe = qobject_cast<QPlainTextEdit *>(box)) return pe->toPlainText();
    if (auto *cb = qobject_cast<QComboBox *>(box)) return cb->currentText();
    return qobject_cast<QLineEdit *>(box)->text();
}

// A form holding one box of `kind` and a box after it, shown.
struct BoxForm {
    QWidget form;
    QWidget *box = nullptr;
    // Owned by the form; it is where Tab should land.
    QLineEdit *next = new QLineEdit(&form);

    explicit BoxForm(BoxKind kind)
    {
        switch (kind) {
        case BoxKind::Memo: case BoxKind::UpperMemo: box = ui::memo(&form, "txtRemarks"); break;
        case BoxKind::PlainMemo: box = ui::plainMemo(&form, "txtRemarks"); break;
        case BoxKind::LineBox: case BoxKind::UpperLineBox: box = new QLineEdit(&form); break;
        case BoxKind::ComboBox: {
            auto *cb = new QComboBox(&form);
            cb->setEditable(true);
            box = cb;
            break;
        }
        }
        if (kind == BoxKind::UpperMemo || kind == BoxKind::UpperLineBox)
            ui::Keys::of(box).onKeyPress([](int &a) { a = QChar(char16_t(a)).toUpper().unicode(); });
        auto *lay = new QVBoxLayout(&form);
        lay->addWidget(box);
        lay->addWidget(next);
        // Tab from the box leads to next, which tabLeavesAMemo checks.
        QWidget::setTabOrder(box, next);
        form.show();
        box->setFocus();
    }
    QWidget *focusTarget() const
    {
        auto *cb = qobject_cast<QComboBox *>(box);
        // An editable combo takes keys and pastes through its own line edit, so the keys go there.
        return cb ? cb->lineEdit() : box;
    }
};

} // namespace

class TypedTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::installKeyFilter(); }

    // Whatever way a text reaches a box, it keeps the nurse's apostrophe and letters and loses
    // the marks that would turn it around; a pasted Tab is a space, as no box types one.
    void everyBoxKeepsWhatWasMeant_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("kept");
        // What must survive: the apostrophe and ñ kept, the right-to-left mark dropped, and a
        // pasted Tab turned into a space.
        const QString meant = QStringLiteral("baby's ñx");
        const struct {
            const char *name;
            BoxKind kind;
            bool upper;
        } boxes[] = {{"memo", BoxKind::Memo, false},
                     {"plain memo", BoxKind::PlainMemo, false},
                     {"upper-case memo", BoxKind::UpperMemo, true},
                     {"one-line box", BoxKind::LineBox, false},
                     {"upper-case box", BoxKind::UpperLineBox, true},
                     {"combo's box", BoxKind::ComboBox, false}};
        for (const auto &b : boxes)
            for (const bool pasted : {false, true})
                QTest::addRow("%s, %s", b.name, pasted ? "pasted" : "typed") << int(b.kind) << pasted << (b.upper ? meant.toUpper() : meant);
    }
    void everyBoxKeepsWhatWasMeant()
    {
        QFETCH(int, kind);
        QFETCH(bool, pasted);
        QFETCH(QString, kept);
        BoxForm f{BoxKind(kind)};
        QWidget *target = f.focusTarget();
        if (pasted) {
            // The pasted text has a Tab where the typed text has a space, so both must end up as
            // the same "baby's ñx".
            QApplication::clipboard()->setText(QStringLiteral("baby's\tñ") + QChar(kRightToLeft) + u'x');
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else {
            testsupport::typeKeys(target, QStringLiteral("baby's ñ") + QChar(kRightToLeft) + u'x');
        }
        QCOMPARE(textOf(f.box), kept);
    }

    // Tab leaves a memo for the next box, whether or not its form sees the keys first; Enter
    // stays a new line.
    void tabLeavesAMemo_data()
    {
        QTest::addColumn<bool>("previewed");
        QTest::newRow("memo") << false;
        QTest::newRow("memo of a form that sees every key") << true;
    }
    void tabLeavesAMemo()
    {
        QFETCH(bool, previewed);
        BoxForm f{BoxKind::Memo};
        // Preview lets the form see each key before the memo does, which is the harder case for
        // keeping Tab out of the text.
        if (previewed)
            ui::Keys::of(&f.form).setPreview(true);
        // Focus moves only reach QApplication::focusWidget once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        f.box->setFocus();
        QTest::keyClicks(f.box, QStringLiteral("a"));
        // Return must add a line, while Tab must move focus and add nothing, so the text is
        // exactly "a\nb".
        QTest::keyClick(f.box, Qt::Key_Return);
        QTest::keyClicks(f.box, QStringLiteral("b"));
        QTest::keyClick(f.box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.next);
        QCOMPARE(textOf(f.box), QStringLiteral("a\nb"));
    }
};

NURSERY_TEST(TypedTextTest)
#include "TypedTextTest.moc"
