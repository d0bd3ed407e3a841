/*
 * Checks the assessment form's behaviour around the typing rules: the grid layout after opening,
 * when the editor may appear, adding rows up to the station limit, removing rows, the row-checking
 * helpers, the department list's double click, the CDF button and the exit question. Each test
 * opens a fresh AssessmentWard form, fills it with put or setCell and drives it with Go, type and
 * key clicks; cleanup unloads every form afterwards.
 */
#include "billing/assessment/AssessmentFixture.h"
#include "foundation/Globals.h"
#include "platform/ui/ListView.h"
#include "support/ModalScript.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>

using assessmenttest::AssessmentWard;
using assessmenttest::kCare;
using assessmenttest::kDrops;
using assessmenttest::kCulture;
using assessmenttest::Line;
using assessmenttest::put;
using assessmenttest::type;
using testsupport::MessageScript;

namespace {

// X-ray line priced 300, used as a third row.
const Line kXray{"XR", "XR01", "CHEST AP", "1", "300", "300"};

// Collects one column over the data rows, skipping header row 0.
QStringList column(frmAssessmentClinical &f, const char *key)
{
    QStringList out;
    for (int r = 1; r < f.mshflexEntry->Rows(); ++r)
        out << f.cell(r, key);
    return out;
}

} // namespace

class AssessmentFormTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // Widths follow the amounts setting; row 1 reads " 1" and the editor lies over its Dept.Code.
    void laysOutTheGrid()
    {
        // Runs once with amounts shown and once hidden.
        for (const int shown : {1, 0}) {
            AssessmentWard w;
            w.hospital("IsShowAmount", shown);
            frmAssessmentClinical &f = w.open();
            ui::FlexGrid &g = *f.mshflexEntry;
            QCOMPARE(g.Cols(), 18);
            // The header row plus one empty line.
            QCOMPARE(g.Rows(), 2);
            QCOMPARE(g.TextMatrix(1, 0), QStringLiteral(" 1"));
            QCOMPARE(g.ColWidth(3), 4000);
            // The Dept.Code column is twice the number column minus 300.
            QCOMPARE(g.ColWidth(1), 2 * g.ColWidth(0) - 300);
            QCOMPARE(g.ColWidth(5), shown ? 1000 : 0);
            QCOMPARE(g.ColWidth(6), shown ? 1000 : 0);
            // Columns 11 to 17 are kept at zero width.
            for (int c = 11; c <= 17; ++c)
                QCOMPARE(g.ColWidth(c), 0);
            QVERIFY(f.txtEntry->isVisible());
            QCOMPARE(f.lblMessage->text(), QStringLiteral("Enter Department Code."));
            const QRect cell = g.cellRect(1, 1);
            // Maps the cell rectangle from the grid into the form before testing overlap with the
            // editor.
            QVERIFY(QRect(g.mapTo(&f, cell.topLeft()), cell.size()).intersects(f.txtEntry->geometry()));
            QCOMPARE(f.lblDeptCode->text(), QStringLiteral("NIC"));
            // Both option buttons and CDF start disabled.
            QVERIFY(!f.cmdOption[0]->isEnabled() && !f.cmdOption[1]->isEnabled() && !f.cmdCDF->isEnabled());

            // a fixed price never takes the editor; an open one does, even while its column is hidden
            put(f, 1, kCare);
            // kCare's price is fixed (Y), so the editor stays hidden.
            f.entry().Go(1, 5);
            QVERIFY(f.txtEntry->isHidden());
            put(f, 1, {"NU", "NU01", "NURSING CARE", "1", "100", "100", "N"});
            f.entry().Go(1, 5);
            QVERIFY(!f.txtEntry->isHidden());
            QCOMPARE(f.lblMessage->text(), QStringLiteral("Enter unit price."));
            // The open price editor starts with the current price 100.
            QCOMPARE(f.txtEntry->text(), QStringLiteral("100"));
        }
    }

    // No editor past the Dept.Code of a row without one, nor past the description of a row
    // without one; the prompt stays.
    void editorWaitsForDepartmentAndDescription()
    {
        AssessmentWard w;
        frmAssessmentClinical &f = w.open();
        f.entry().Go(1, 2);
        QVERIFY(f.txtEntry->isHidden());
        QCOMPARE(f.lblMessage->text(), QStringLiteral("Enter Department Code."));
        // Setting the cell directly, without typing, is enough to open the next column.
        f.setCell(1, "Dept", QStringLiteral("NU"));
        f.entry().Go(1, 2);
        QVERIFY(!f.txtEntry->isHidden());
        QCOMPARE(f.lblMessage->text(), QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key"));
        f.entry().Go(1, 4);
        QVERIFY(f.txtEntry->isHidden());
        f.setCell(1, "Description", QStringLiteral("NURSING CARE"));
        f.entry().Go(1, 4);
        QVERIFY(!f.txtEntry->isHidden());
        QCOMPARE(f.lblMessage->text(), QStringLiteral("Enter quantity to charge."));
    }

    // Leaving a complete row adds the next, up to AssessmentMaxItems lines (0: no limit).
    void addsRowsUpToTheLimit()
    {
        for (const int limit : {0, 2}) {
            AssessmentWard w;
            w.station("AssessmentMaxItems", limit);
            frmAssessmentClinical &f = w.open();
            // Each row gets its own item, NU01 to NU03, so none is a duplicate.
            for (int r = 1; r <= 3; ++r) {
                put(f, r, kCare);
                f.setCell(r, "Item", QStringLiteral("NU0%1").arg(r));
                type(f, r, 4, QStringLiteral("1"));
                // With limit 2 the third line is never tried.
                if (r == 2 && limit)
                    break;
            }
            // No limit: three typed lines plus the new blank one make 4; limit 2 adds no blank
            // line.
            QCOMPARE(f.mshflexEntry->Rows() - 1, limit ? 2 : 4);
            QCOMPARE(column(f, "Number").first(), QStringLiteral(" 1"));
            QCOMPARE(f.cell(2, "Number"), QStringLiteral(" 2"));
            if (limit) // Enter on the last column of the last line stays on it
                QCOMPARE(std::pair(f.mshflexEntry->Row(), f.mshflexEntry->Col()), std::pair(2, 1));
        }
    }

    // F3 empties row 1 (its number too) and removes any other row; RemoveEntryRow with any
    // number but 1 removes row 2.
    void dropsRows()
    {
        AssessmentWard w;
        frmAssessmentClinical &f = w.open();
        put(f, 1, kCare);
        put(f, 2, kDrops);
        put(f, 3, kXray);
        // Kept to check that removing a row lowers the counter by one.
        const int counter = f.entry().RowCounter();
        f.entry().Go(3, 1);
        QTest::keyClick(f.txtEntry, Qt::Key_F3);
        QCOMPARE(column(f, "Dept"), QStringList({"NU", "PH"}));
        QCOMPARE(f.entry().RowCounter(), counter - 1);
        QCOMPARE(std::pair(f.mshflexEntry->Row(), f.mshflexEntry->Col()), std::pair(2, 1));
        // The cursor lands on row 2's Dept.Code and the editor shows its PH.
        QCOMPARE(f.txtEntry->text(), QStringLiteral("PH"));

        f.entry().Go(1, 4);
        QTest::keyClick(f.txtEntry, Qt::Key_F3);
        QCOMPARE(column(f, "Dept"), QStringList({"", "PH"}));
        QCOMPARE(f.cell(1, "Number"), QString());

        // Refills row 1 and adds row 3 again so there are three lines for RemoveEntryRow.
        put(f, 1, kCare);
        put(f, 3, kXray);
        // Any number but 1 removes row 2, leaving NU and XR.
        f.RemoveEntryRow(5);
        QCOMPARE(column(f, "Dept"), QStringList({"NU", "XR"}));
        f.RemoveEntryRow(1);
        QCOMPARE(column(f, "Dept"), QStringList({"", "XR"}));
    }

    void rowProcedures()
    {
        AssessmentWard w;
        frmAssessmentClinical &f = w.open();
        put(f, 1, kCare);
        put(f, 2, kDrops);
        put(f, 3, {"NU", "NU02", "NIGHT CARE", "", "", ""});
        // With row 3 current, row 1's NU01 is found despite the spaces around the code.
        f.mshflexEntry->setRow(3);
        // the last row is examined too
        QVERIFY(f.IsDuplicateEntryItem(QStringLiteral(" NU01 ")));
        f.mshflexEntry->setRow(1);
        QVERIFY(f.IsDuplicateEntryItem(QStringLiteral("NU02")));
        // Row 1's own item is not counted against itself.
        QVERIFY(!f.IsDuplicateEntryItem(QStringLiteral("NU01")));
        QVERIFY(!f.IsDuplicateEntryItem(QStringLiteral("123"))); // another department's item

        // blanks are no numbers: a line needs a quantity, a price and an amount above 0
        put(f, 3, {"NU", "NU02", "NIGHT CARE", " ", " ", " "});
        QVERIFY(!f.IsEntryRowComplete(3));
        put(f, 3, {"NU", "NU02", "NIGHT CARE", "1", "80", "80"});
        QVERIFY(f.IsEntryRowComplete(3));
        f.setCell(3, "Amount", QStringLiteral("0.00"));
        // An amount of 0.00 makes the row incomplete while it still has data.
        QVERIFY(!f.IsEntryRowComplete(3));
        QVERIFY(f.EntryRowHasData(3));

        QVERIFY(f.IsListedDepartment(QStringLiteral("LB")));
        // The check is case-sensitive and a blank code is not listed.
        QVERIFY(!f.IsListedDepartment(QStringLiteral("lb")));
        QVERIFY(!f.IsListedDepartment(QStringLiteral("  ")));
    }

    // Double-clicking a department fills the editor only on the Dept.Code column.
    void departmentDoubleClick()
    {
        AssessmentWard w;
        frmAssessmentClinical &f = w.open();
        f.lvwDepartments->setSelectedItem(4);
        // The fourth department in the list opened by the fixture is LB.
        emit f.lvwDepartments->itemDoubleClicked(f.lvwDepartments->topLevelItem(3), 0);
        QCOMPARE(f.txtEntry->text(), QStringLiteral("LB"));
        put(f, 1, kCare);
        f.entry().Go(1, 4);
        // On the quantity column the editor keeps its 1.
        emit f.lvwDepartments->itemDoubleClicked(f.lvwDepartments->topLevelItem(3), 0);
        QCOMPARE(f.txtEntry->text(), QStringLiteral("1"));
    }

    // "CDF" shows the CDF figures modally once enabled.
    void cdfShowsItsWindow()
    {
        AssessmentWard w;
        frmAssessmentClinical &f = w.open();
        testsupport::ModalScript modals;
        modals.expect("frmCdfViewing", [](QDialog &d) { QVERIFY(d.isVisible()); });
        // The button starts disabled, so it is enabled before the click.
        f.cmdCDF->setEnabled(true);
        f.cmdCDF->click();
        modals.verifyDone();
    }

    void exitAsksFirst()
    {
        AssessmentWard w;
        frmAssessmentClinical &f = w.open();
        MessageScript ms;
        ms.no(QStringLiteral("Are you sure you want to leave Clinical Assessment?"));
        ms.yes(QStringLiteral("leave Clinical Assessment"));
        // The first No keeps the form visible; the second click is answered Yes and hides it.
        f.Command1[2]->click();
        QVERIFY(f.isVisible());
        f.Command1[2]->click();
        QVERIFY(!f.isVisible());
        ms.verifyDone();
    }
};

NURSERY_TEST(AssessmentFormTest)
#include "AssessmentFormTest.moc"
