/*
 * Checks the "..." find button that EntryGrid can put beside its editor. The button is absent when
 * Setup's findCol is -1. Otherwise it shows only while the editor is in that column, it is aligned
 * to the editor and moves with the row, and pressing it emits FindClicked. Fixture builds a form
 * holding a FlexGrid and a QLineEdit, a PlainWindow that accepts every step, and the four columns
 * of kColumns. It then calls Reset, after which the grid's cursor is at row 1, column 1.
 */
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A window whose rows are complete with an item in column 1; nothing is locked.
class PlainWindow : public ui::EntryGridWindow {
public:
    bool IsLockedColumn(int) const override { return false; }
    bool IsRowComplete(int) const override { return false; }
    bool EnterStep(int) override { return true; }
    // Column 3 is the last index of the four columns in kColumns.
    int LastEditableColumn() const override { return 3; }
    void ReportFailure(const std::exception &) override {}
};

// Columns are indexed 0 to 3. The codeCol, itemCol and findCol values in Setup refer to these
// indices.
const ui::ColumnTable kColumns{{"No", "#", 300, {}},
                               {"Item", "Item                    ", 3000, {}},
                               {"Dose", "Dose     ", 1200, {}},
                               {"Note", "Note     ", 1200, {}}};

struct Fixture {
    QWidget form;
    ui::FlexGrid *grid = new ui::FlexGrid(&form);
    QLineEdit *editor = new QLineEdit(&form);
    PlainWindow window;
    ui::EntryGrid *entry;

    explicit Fixture(int findCol)
    {
        ui::EntryGrid::Setup setup;
        setup.codeCol = 1;
        setup.itemCol = 1;
        setup.findCol = findCol;
        grid->setGeometry(0, 0, 600, 300);
        form.resize(640, 320);
        entry = new ui::EntryGrid(&form, grid, editor, nullptr, kColumns, window, setup);
        form.show();
        entry->Reset();
    }
};

} // namespace

// The optional "..." button beside the editor of one column.
class EntryGridFindTest : public QObject {
    Q_OBJECT
private slots:
    void noButtonUnlessAskedFor()
    {
        Fixture f(-1);
        // With findCol -1, findButton returns null and the form holds no push button at all.
        QVERIFY(!f.entry->findButton());
        QVERIFY(!f.form.findChild<QPushButton *>());
    }

    void standsBesideTheEditorOfItsColumnOnly()
    {
        Fixture f(1);
        QPushButton *find = f.entry->findButton();
        QVERIFY(find);
        QCOMPARE(find->objectName(), QStringLiteral("cmdFind"));
        QCOMPARE(find->text(), QStringLiteral("..."));
        QVERIFY(find->isVisible());
        // the editor gives the button the right end of the cell, so it covers no other cell
        const QRect cell(f.grid->mapTo(&f.form, f.grid->cellRect(1, 1).topLeft()), f.grid->cellRect(1, 1).size());
        const QRect e = f.editor->geometry();
        // QRect::right is inclusive, so the button starts on the first pixel after the editor.
        QCOMPARE(find->geometry().left(), e.right() + 1);
        QCOMPARE(find->geometry().top(), e.top());
        QCOMPARE(find->geometry().height(), e.height());
        QVERIFY(find->geometry().right() <= cell.right() + 1);

        f.grid->setTextMatrix(1, 1, QStringLiteral("X")); // an item on the row opens its other columns
        QTest::keyClick(f.editor, Qt::Key_Return); // on to the next column
        QCOMPARE(f.grid->Col(), 2);
        QVERIFY(f.editor->isVisible());
        // Column 2 is not findCol, so the button hides even though the editor is still shown.
        QVERIFY(!find->isVisible());

        f.entry->Go(1, 1);
        QVERIFY(find->isVisible());
        // leaving the cell hides the editor, and the button with it
        f.editor->hide();
        QVERIFY(!find->isVisible());
    }

    void followsTheRowItStandsBeside()
    {
        Fixture f(1);
        // Four rows make row 3 exist for Go.
        f.grid->setRows(4);
        f.grid->setTextMatrix(3, 1, QStringLiteral("X"));
        f.entry->Go(3, 1);
        QPushButton *find = f.entry->findButton();
        QVERIFY(find->isVisible());
        QCOMPARE(find->geometry().top(), f.editor->geometry().top());
        // The button's top lies below row 1's cell, so it followed the editor to row 3.
        QVERIFY(find->geometry().top() > f.grid->mapTo(&f.form, f.grid->cellRect(1, 1).topLeft()).y());
    }

    void pressingItTellsTheWindow()
    {
        Fixture f(1);
        QSignalSpy pressed(f.entry, &ui::EntryGrid::FindClicked);
        QTest::mouseClick(f.entry->findButton(), Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
        // Pressing the button leaves the grid's cursor where it was.
        QCOMPARE(f.grid->Row(), 1);
        QCOMPARE(f.grid->Col(), 1);
    }
};

// Registers the test class with the suite.
NURSERY_TEST(EntryGridFindTest)
#include "EntryGridFindTest.moc"
