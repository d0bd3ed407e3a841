/*
 * Tests frmRecievable's grid rules on the charge ward without going through the editor.
 * ReceivableWard loads and shows the window. fill writes Line values straight into grid rows 1
 * onward, numbers each row, leaves one empty numbered row after them and sets the entry's row
 * counter to that row. Each test then calls one rule (duplicate checks, row completeness and
 * appending, F3, the delete button, editor keys, scrolling, package leftovers) and compares cells
 * or grid columns. cleanup unloads the window after every test function.
 */
#include "billing/ChargeFixture.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/packages/PackageData.h"
#include "billing/receivable/frmRecievable.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using billingtest::ChargeWard;
using testsupport::MessageScript;

namespace {

struct Line {
    // The fields are C-string pointers that default to "". A caller that builds them from QStrings
    // must keep the bytes alive until fill has read them.
    const char *dept = "", *item = "", *description = "", *quantity = "", *price = "", *amount = "", *package = "";
};

// The receivable window as the menu opens it, on the charge ward's departments.
class ReceivableWard : public ChargeWard {
public:
    ~ReceivableWard() { frmRecievable::unload(); }
    frmRecievable &open()
    {
        frmRecievable &f = frmRecievable::instance();
        // Throws when Form_Load fails, so no test runs on a window that did not load.
        if (!f.Form_Load())
            throw std::runtime_error("the receivable window did not load");
        f.show();
        return f;
    }
};

// Writes `lines` as rows 1.. of the grid, numbered, with the empty row after them.
void fill(frmRecievable &f, std::initializer_list<Line> lines)
{
    const ui::ColumnTable &t = frmRecievable::columns();
    // Row count is the lines plus two: the header, the lines and one empty row. For example, 3
    // lines give 5 rows, with row 4 empty.
    f.mshflexEntry->setRows(int(lines.size()) + 2);
    int r = 1;
    for (const Line &l : lines) {
        f.mshflexEntry->setTextMatrix(r, 0, QString::number(r));
        for (const auto &[key, text] : {std::pair{"Dept", l.dept}, std::pair{"Item", l.item}, std::pair{"Description", l.description},
                                        std::pair{"Quantity", l.quantity}, std::pair{"UnitPrice", l.price},
                                        std::pair{"Amount", l.amount}, std::pair{"Package", l.package}})
            t.setText(*f.mshflexEntry, r, key, QLatin1String(text));
        ++r;
    }
    // After the loop r equals the line count plus one, so this numbers the trailing empty row.
    f.mshflexEntry->setTextMatrix(r, 0, QString::number(r));
    f.entry().setRowCounter(r);
}

QStringList column(const frmRecievable &f, int col)
{
    return billingtest::entryColumn(*f.mshflexEntry, col);
}

const Line kCare{"NU", "NU01", "NURSING CARE", "1", "350.00", "350.00"};
const Line kFee{"DR", "D001", "SANTOS, JOSE", "1", "500", "500"};

} // namespace

class ReceivableEntryTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function; the ward's destructor has usually unloaded the window
    // already.
    void cleanup() { frmRecievable::unload(); }

    // Rows compared as whole trimmed triples, empty rows left out; a key inside a longer one
    // is no duplicate.
    void duplicateRows_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("same triple") << QStringList{"CS", "10", "GAUZE"} << QStringList{"CS", "10", "GAUZE"} << true;
        QTest::newRow("same, blanks around") << QStringList{"CS ", "10", "GAUZE"} << QStringList{"CS", " 10", "GAUZE "} << true;
        QTest::newRow("key inside a longer one") << QStringList{"CS", "10", "GAUZE"} << QStringList{"CS", "10", "GAUZE PAD"} << false;
        // Both rows join to "CS10G", yet they are no duplicate, so the fields are compared one by
        // one rather than as a single joined string.
        QTest::newRow("keys meeting across rows") << QStringList{"CS", "1", "0G"} << QStringList{"CS", "10", "G"} << false;
        QTest::newRow("two empty rows") << QStringList{"", "", ""} << QStringList{" ", "", ""} << false;
    }
    void duplicateRows()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, duplicate);
        ReceivableWard w;
        frmRecievable &f = w.open();
        // The QByteArrays hold the Latin-1 bytes that the Line pointers refer to while fill runs.
        const QByteArray a[3] = {first[0].toLatin1(), first[1].toLatin1(), first[2].toLatin1()};
        const QByteArray b[3] = {second[0].toLatin1(), second[1].toLatin1(), second[2].toLatin1()};
        // kCare sits between the two rows under test, so a duplicate is found across a row that is
        // not adjacent.
        fill(f, {{a[0], a[1], a[2], "1", "5", "5"}, kCare, {b[0], b[1], b[2], "1", "5", "5"}});
        QCOMPARE(f.HasDuplicateEntries(), duplicate);
    }

    // The item under the current row's department on another row but the last.
    void duplicateItem_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("duplicate");
        // Row 3 is current and NU01 sits under NU on row 1, which matches its department. The next
        // case fails because NU02 is only on row 3, the last row.
        QTest::newRow("earlier row, same department") << 3 << "NU01" << true;
        QTest::newRow("only on the last row") << 1 << "NU02" << false;
        QTest::newRow("another department") << 2 << "NU01" << false;
        QTest::newRow("its own row") << 1 << "NU01" << false;
    }
    void duplicateItem()
    {
        QFETCH(int, current);
        QFETCH(QString, code);
        QFETCH(bool, duplicate);
        ReceivableWard w;
        frmRecievable &f = w.open();
        fill(f, {kCare, kFee, {"NU", "NU02", "BATH", "1", "5", "5"}});
        // fill left 5 rows; 4 removes the empty row, which makes row 3 the last.
        f.mshflexEntry->setRows(4); // row 3 is the last
        f.mshflexEntry->setRow(current);
        QCOMPARE(f.IsDuplicateEntry(code), duplicate);
    }

    // Prices and amounts read as money, the quantity a number above 0, item and department a text.
    void completeRow_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("complete");
        QTest::newRow("whole") << "2" << "350" << "700" << true;
        QTest::newRow("thousands") << "1" << "1,250.00" << "1,250.00" << true;
        // A zero price with a non-zero amount still makes the row incomplete.
        QTest::newRow("zero price") << "1" << "0.00" << "350" << false;
        QTest::newRow("zero amount") << "1" << "350" << "0" << false;
        QTest::newRow("blank price") << "1" << "" << "350" << false;
        QTest::newRow("no quantity") << "" << "350" << "350" << false;
        // A quantity of one blank counts the same as no quantity.
        QTest::newRow("a blank quantity is none") << " " << "350" << "350" << false;
        QTest::newRow("half a unit") << "1/2" << "350" << "350" << false;
    }
    void completeRow()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QFETCH(bool, complete);
        ReceivableWard w;
        frmRecievable &f = w.open();
        const QByteArray q = quantity.toLatin1(), p = price.toLatin1(), a = amount.toLatin1();
        fill(f, {{"NU", "NU01", "NURSING CARE", q.constData(), p.constData(), a.constData()}});
        QCOMPARE(f.IsEntryRowComplete(1), complete);
        // With row 1 the last row, AppendEntryRow adds a row only for a complete row, giving 3
        // rows instead of 2.
        f.mshflexEntry->setRows(2); // row 1 the only one: a complete row gains the next
        f.AppendEntryRow(1);
        QCOMPARE(f.mshflexEntry->Rows(), complete ? 3 : 2);
    }

    // F3 empties row 1 and keeps it; on another row it removes it; the editor then lies on
    // the last row's department.
    void f3_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("departments");
        // On row 1 the row stays with blank cells, giving "", DR, NU, "". On row 3 the BATH row is
        // removed, leaving NU, DR and the empty row.
        QTest::newRow("row 1") << 1 << QStringList{"", "DR", "NU", ""};
        QTest::newRow("row 3") << 3 << QStringList{"NU", "DR", ""};
    }
    void f3()
    {
        QFETCH(int, row);
        QFETCH(QStringList, departments);
        ReceivableWard w;
        frmRecievable &f = w.open();
        fill(f, {kCare, kFee, {"NU", "NU02", "BATH", "1", "5", "5"}});
        f.entry().Go(row, 1);
        QTest::keyClick(f.txtEntry, Qt::Key_F3);
        QCOMPARE(column(f, 1), departments);
        // Wherever F3 was pressed, the editor ends on column 1 of the last row.
        QCOMPARE(std::pair(f.mshflexEntry->Row(), f.mshflexEntry->Col()), std::pair(f.mshflexEntry->Rows() - 1, 1));
        QVERIFY(!f.txtEntry->isHidden());
    }

    // "&Delete" asks, removes the row and numbers the rest in plain digits; a row without
    // entries is refused.
    void deleteRenumbers()
    {
        ReceivableWard w;
        frmRecievable &f = w.open();
        fill(f, {kCare, kFee, {"NU", "NU02", "BATH", "1", "5", "5"}});
        f.mshflexEntry->setRow(2);
        {
            MessageScript boxes;
            // Row 2 holds kFee, so the question names its description.
            boxes.yes(QStringLiteral("Are you sure to delete SANTOS, JOSE?"));
            QTest::mouseClick(f.Command1[4], Qt::LeftButton);
            boxes.verifyDone();
        }
        // The remaining rows are renumbered 1 to 3, and the former row 3 moves up to become row 2.
        QCOMPARE(column(f, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(f, 2), (QStringList{"NU01", "NU02", ""}));
        // Row 3 is now the empty row, so deleting it is refused and the row count stays at 4.
        f.mshflexEntry->setRow(3);
        MessageScript boxes;
        boxes.ok(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        QTest::mouseClick(f.Command1[4], Qt::LeftButton);
        boxes.verifyDone();
        QCOMPARE(f.mshflexEntry->Rows(), 4);
    }

    // Apostrophes reach the editor as typed or pasted; text columns take capitals, the
    // quantity what is typed, weighed at Enter.
    void editorKeys()
    {
        ReceivableWard w;
        frmRecievable &f = w.open();
        fill(f, {kCare});
        f.entry().Go(1, 1);
        f.txtEntry->clear();
        // Typed lower-case letters and the apostrophe come out in capitals, and the apostrophe is
        // kept.
        QTest::keyClicks(f.txtEntry, QStringLiteral("n'u"));
        QCOMPARE(f.txtEntry->text(), QStringLiteral("N'U"));
        f.txtEntry->clear();
        QApplication::clipboard()->setText(QStringLiteral("p'h"));
        QTest::keyClick(f.txtEntry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.txtEntry->text(), QStringLiteral("P'H"));
        f.entry().Go(1, 4);
        // Moving onto the quantity column shows its prompt in lblMessage.
        QCOMPARE(f.lblMessage->text(), QStringLiteral("Type how many quantity to charge."));
        f.txtEntry->clear();
        // The quantity editor keeps letters, apostrophes, points and slashes as typed; checking
        // waits for Enter.
        QTest::keyClicks(f.txtEntry, QStringLiteral("1a'2./3"));
        QCOMPARE(f.txtEntry->text(), QStringLiteral("1a'2./3"));
    }

    // The editor stands on its cell after the grid has scrolled.
    void editorFollowsTheScrolledGrid()
    {
        ReceivableWard w;
        frmRecievable &f = w.open();
        // A fixed window size, so that going to row 12 has to scroll the grid.
        f.resize(900, 500);
        std::vector<QByteArray> codes;
        // Codes N00 to N13, zero-padded to two digits and held as QByteArray so their pointers
        // stay valid.
        for (int i = 0; i < 14; ++i)
            codes.push_back(QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1());
        // fill with no lines leaves 2 rows, and 16 then gives the header, rows 1 to 14 and an
        // empty row 15.
        fill(f, {});
        f.mshflexEntry->setRows(16);
        for (int r = 1; r <= 14; ++r) {
            const ui::ColumnTable &t = frmRecievable::columns();
            for (const auto &[key, text] : {std::pair{"Dept", "NU"}, std::pair{"Item", codes[size_t(r - 1)].constData()},
                                            std::pair{"Description", "CARE"}, std::pair{"Quantity", "1"},
                                            std::pair{"UnitPrice", "5"}, std::pair{"Amount", "5"}})
                t.setText(*f.mshflexEntry, r, key, QLatin1String(text));
        }
        f.entry().Go(12, 1);
        QTRY_VERIFY(!f.txtEntry->isHidden());
        const QRect cell = f.mshflexEntry->cellRect(12, 1);
        const QPoint cellTop = f.mshflexEntry->mapTo(f.txtEntry->parentWidget(), cell.topLeft());
        QVERIFY(cell.height() > 0);
        // The editor counts as on its cell when its top lies within one cell height of the cell's
        // top, mapped into the editor's parent.
        QVERIFY(qAbs(f.txtEntry->y() - cellTop.y()) < cell.height());
        QCOMPARE(f.txtEntry->text(), QStringLiteral("NU"));
    }

    // Only the packages still in the grid have their left-out items recorded.
    void unusedItemsOfPackagesStillListed()
    {
        ReceivableWard w;
        frmRecievable &f = w.open();
        // Only row 1 carries package PKG01; row 2 has no package.
        fill(f, {{"NU", "NU01", "NURSING CARE", "1", "350", "350", "PKG01"}, kCare});
        const ui::ColumnTable &t = ExcludedPackageItemColumns();
        // Two left-out items: I1 of PKG01 and I2 of PKG02. Only PKG01 is in the entry grid, so
        // exactly one item is expected, I1.
        f.mshflexPackageItems->setRows(3);
        for (int r = 1; r <= 2; ++r) {
            t.setText(*f.mshflexPackageItems, r, "Package", r == 1 ? QStringLiteral("PKG01") : QStringLiteral("PKG02"));
            t.setText(*f.mshflexPackageItems, r, "Item", QStringLiteral("I%1").arg(r));
        }
        const std::vector<UnusedPackageItem> items = f.unusedPackageItems();
        QCOMPARE(items.size(), size_t(1));
        QCOMPARE(items[0].item, QStringLiteral("I1"));
        // without a package line nothing is recorded
        frmRecievable::columns().setText(*f.mshflexEntry, 1, "Package", QString());
        QVERIFY(f.unusedPackageItems().empty());
    }
};

NURSERY_TEST(ReceivableEntryTest)
#include "ReceivableEntryTest.moc"
