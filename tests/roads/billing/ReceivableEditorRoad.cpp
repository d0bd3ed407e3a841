/*
 * Tests the receivable editor's late-charge entry. The shared base opens "&Receivable Update",
 * picks the admission through its search window and runs one scenario: a supply is picked by part
 * of its name, a PSI oxygen line is priced from its reading, and both are saved on one slip that
 * is shown and printed to PDF. One subclass runs the scenario with the hospital listing items by
 * generic; the other first clears Bygeneric, so the same steps cover both supply pick lists.
 */
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/PatientSteps.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using Modals = testsupport::ModalScript;

// Late charges typed for 126004 in "&Receivable Update": a supply picked by its name from
// the supply list, and a PSI oxygen line priced by its reading.
class ReceivableEditorRoadBase : public roads::RoadTest {
    Q_OBJECT
public:
    using RoadTest::RoadTest;

protected:
    // Returns null if the menu fails, the window never loads, the search window's script goes
    // unused, or the header holds another admission; callers QVERIFY the result.
    frmRecievable *openFor(const QString &idNum)
    {
        if (!m_road->menu("mnuRecvbles") || !frmRecievable::isLoaded())
            return nullptr;
        frmRecievable &f = frmRecievable::instance();
        // A double-click on column 2 of the search list picks that admission.
        roads::searchReceivable(*m_road, f, idNum, [](frmSearchRecievable &s, int row) { roads::Road::doubleClick(*s.MSHFlexList, row, 2); });
        if (m_road->modals().pending() != 0 || f.txtId->text() != idNum)
            return nullptr;
        return &f;
    }

    // The nurse types into the editor on the current cell and presses Enter.
    static void type(frmRecievable &f, const QString &text)
    {
        QVERIFY(!f.txtEntry->isHidden());
        // Selecting first makes the typed text replace the cell's value instead of adding to it.
        f.txtEntry->selectAll();
        QTest::keyClicks(f.txtEntry, text);
        QTest::keyClick(f.txtEntry, Qt::Key_Return);
    }

    static QString cell(frmRecievable &f, int row, const char *key)
    {
        // Cells are read by column key through the window's column table, so the test holds no
        // column numbers.
        return frmRecievable::columns().text(*f.mshflexEntry, row, key);
    }

    void closeWindow()
    {
        // Does nothing if the window is already gone, so it can run after a failed step.
        if (!frmRecievable::isLoaded())
            return;
        // The confirmation is scripted before the click because the box opens modally during the
        // click.
        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Receivable Entry?"));
        QVERIFY(roads::Road::click(frmRecievable::instance(), QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmRecievable::isLoaded());
    }

    void supplyAndOxygen()
    {
        frmRecievable *f = openFor(QStringLiteral("126004"));
        QVERIFY(f);
        // A fresh entry grid puts the cursor on row 1, column 1, the charging-code cell.
        QCOMPARE(std::pair(f->mshflexEntry->Row(), f->mshflexEntry->Col()), std::pair(1, 1));
        type(*f, QStringLiteral("CS"));
        // The pick list is scripted before "SYRI" is typed because that keystroke opens it; zero
        // pending afterwards proves it opened and was answered.
        m_road->modals().expect("components::frmDrugList", roads::Road::pickSupply(QStringLiteral("SYRINGE 3CC")));
        type(*f, QStringLiteral("SYRI"));
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(cell(*f, 1, "Item"), QStringLiteral("20005"));
        QCOMPARE(cell(*f, 1, "UnitPrice"), QStringLiteral("9"));
        QCOMPARE(cell(*f, 1, "ARCode"), QStringLiteral("AR-CS-3"));
        QCOMPARE(f->mshflexEntry->Col(), 4);
        type(*f, QStringLiteral("2"));
        // Quantity 2 at unit price 9 gives the amount 18.
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("18"));

        QCOMPARE(std::pair(f->mshflexEntry->Row(), f->mshflexEntry->Col()), std::pair(2, 1));
        type(*f, QStringLiteral("OX"));
        type(*f, QStringLiteral("OX001"));
        QCOMPARE(cell(*f, 2, "UnitPrice"), QStringLiteral("2.5"));
        // The PSI question and the reading dialog are both scripted before the quantity is typed;
        // the typed 1 is then replaced by the reading's quantity of 150.
        m_road->boxes().yes(QStringLiteral("Is this a PSI Oxygen?"));
        m_road->modals().expect("frmPSIReading", roads::Road::psiReading(QStringLiteral("9001"), QStringLiteral("200"), QStringLiteral("50")));
        type(*f, QStringLiteral("1"));
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(cell(*f, 2, "Quantity"), QStringLiteral("150"));
        QCOMPARE(cell(*f, 2, "Amount"), QStringLiteral("3.75"));
        QCOMPARE(cell(*f, 2, "PSIFlag"), QStringLiteral("1"));

        // saved on one slip, the slip shown and printed
        const QString countSlips = QStringLiteral("SELECT COUNT(DISTINCT RefNum) AS N FROM INVENTORY.tbInvStockcard WHERE IdNum = '126004'");
        // Counting distinct slips first lets exactly one more after saving show that both lines
        // went on a single slip.
        const int slipsBefore = m_road->conn().Query(countSlips)["N"].value().toInt();
        m_road->boxes().yes(QStringLiteral("Please verify that the item(s) entered are true and correct."));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        QVERIFY(roads::Road::click(*f, QStringLiteral("Command1_0")));
        QMdiSubWindow *viewer = nullptr;
        // The viewer is recognised by its class name once it becomes the active work-area child.
        QTRY_VERIFY((viewer = m_road->main().mdiArea->activeSubWindow()) && viewer->widget()
                    && QLatin1String(viewer->widget()->metaObject()->className()) == QLatin1String("frmReportViewer"));
        QCOMPARE(m_road->conn().Query(countSlips)["N"].value().toInt(), slipsBefore + 1);
        const db::Recordset slip = m_road->conn().Query(
            QStringLiteral("SELECT RefNum FROM INVENTORY.tbInvStockcard WHERE IdNum = '126004' AND ItemID = '20005'"));
        QVERIFY(!slip.IsEOF());
        const QString slipNo = slip["RefNum"].text();
        // The oxygen line must be billed under the supply's slip number, with the 3.75 amount
        // shown in the grid.
        QCOMPARE(m_road->conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM BILLING.tbBillDailyBill WHERE RefNum = ? AND ItemID = 'OX001' "
                                                     "AND Amount = 3.75"),
                                      {slipNo})["N"].value().toInt(),
                 1);
        // PDFs are counted before printing so that exactly one new file proves the print happened.
        const int pdfs = int(QDir(m_road->printDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
        QTRY_VERIFY(viewer->widget()->findChild<QWidget *>(QStringLiteral("btnPrint"))
                    && viewer->widget()->findChild<QWidget *>(QStringLiteral("btnPrint"))->isEnabled());
        QVERIFY(roads::Road::click(*viewer->widget(), QStringLiteral("btnPrint")));
        QTRY_COMPARE(int(QDir(m_road->printDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()), pdfs + 1);
        viewer->close();
        // After saving, the entry grid is back to two rows and the admission stays loaded.
        QCOMPARE(f->mshflexEntry->Rows(), 2);
        QCOMPARE(f->txtId->text(), QStringLiteral("126004"));
        closeWindow();
        // Fails if any scripted message box was left unanswered.
        m_road->boxes().verifyDone();
    }
};

} // namespace

class ReceivableEditorRoad : public ReceivableEditorRoadBase {
    Q_OBJECT
private slots:
    void supplyAndPsiOxygen()
    {
        // The default fixture lists items by generic.
        QVERIFY(gByGeneric);
        supplyAndOxygen();
    }
};

// The supply list is the same pick list when the hospital lists items without generics.
class ReceivableEditorNoGenericsRoad : public ReceivableEditorRoadBase {
    Q_OBJECT
public:
    // The fixture clears Bygeneric before the road starts; the slot checks that the global
    // followed it.
    ReceivableEditorNoGenericsRoad()
        : ReceivableEditorRoadBase([](db::Connection &c) { c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET Bygeneric = 0")); })
    {
    }
private slots:
    void supplyAndPsiOxygen()
    {
        QVERIFY(!gByGeneric);
        supplyAndOxygen();
    }
};

// Both classes are registered, so the scenario runs once under each setting.
NURSERY_TEST(ReceivableEditorRoad)
NURSERY_TEST(ReceivableEditorNoGenericsRoad)
#include "ReceivableEditorRoad.moc"
