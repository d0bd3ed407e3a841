/*
 * Drives the discharge medication grid with keys, mouse clicks and the drug pick list against a
 * seeded sheet database, then checks what the grid shows and where its editor stands. The Grid
 * helper builds a SheetDatabase for one client and stores any Saved rows under kId. It then
 * creates, sizes, shows and loads a DischargeDrugGrid, so each test starts from a loaded grid with
 * the editor already placed. DrugGridTest covers loading, adding and numbering rows, the columns
 * the QAV client skips, the limits on Up and Down, commits by mouse click and the length limit of
 * each column. DrugGridLookUpTest points the globals gDrugList and gDrug at real components for
 * one test and sets them back to null in cleanup.
 */
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "foundation/state/Components.h"
#include "platform/ui/FlexGrid.h"
#include "records/SheetFixture.h"
#include "records/sheetnew/DischargeDrugGrid.h"
#include "server/Rows.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using testsupport::MessageScript;
using testsupport::SheetDatabase;

namespace {

// Every Saved row is stored under this admission and every Grid loads it, so all seeded rows
// appear in the one loaded grid.
const QString kId = QStringLiteral("126014");

// One stored medication row in the grid's column order; a, p and n go to TimeA, TimeB and TimeC,
// the A, P and N columns.
struct Saved {
    const char *drug, *dose, *frequency, *duration, *a, *p, *n, *remarks;
};

void save(db::Connection &c, const Saved &s)
{
    // UserID is fixed to N001 for every seeded row; only IDNum ties a row to the grid that loads
    // it.
    server::insertRow(c, "STATION.tbNurseDischargeMedications",
                      {{"IDNum", kId}, {"Drug", s.drug}, {"Dose", s.dose}, {"Frequency", s.frequency}, {"Duration", s.duration},
                       {"TimeA", s.a}, {"TimeB", s.p}, {"TimeC", s.n}, {"Remarks", s.remarks}, {"UserID", "N001"}});
}

// A row with drug, dose, frequency, duration and only the A time set; the tests show that one
// filled time among A, P and N is enough to make a row complete.
const Saved kComplete{"AMOXICILLIN", "2 ML", "TID", "7 DAYS", "8", "", "", ""};

// The sheet's grid for the demo hospital with the client given, shown, loaded for kId.
struct Grid {
    SheetDatabase t;
    std::unique_ptr<DischargeDrugGrid> g;

    // Rows are saved before the grid is built and loaded, so the load sees them; the grid is shown
    // before loading so checks on txtEntry->isVisible() can pass.
    explicit Grid(const QString &client = QStringLiteral("DEMO"), std::initializer_list<Saved> saved = {}) : t(client)
    {
        for (const Saved &s : saved)
            save(t.conn(), s);
        g = std::make_unique<DischargeDrugGrid>();
        g->resize(1200, 400);
        g->show();
        g->LoadDischargeMedications(kId);
    }
    ui::FlexGrid &grid() const { return *g->grdDrugs; }
    QString at(int row, int col) const { return grid().TextMatrix(row, col); }
    // Reads column 0 of every data row, skipping header row 0; a grid with one unnumbered data row
    // yields a one-element list holding "".
    QStringList numbers() const
    {
        QStringList out;
        for (int r = 1; r < grid().Rows(); ++r)
            out << at(r, 0);
        return out;
    }
    // Types into the cell the editor lies over, then Enter.
    void enter(const QString &text = QString()) const
    {
        // On failure the macro returns from this helper only; the calling test goes on but is
        // already marked failed.
        QVERIFY2(g->txtEntry->isVisible(), "no editor to type into");
        // An empty text sends only Enter, which the tests use to step past a cell without changing
        // it.
        if (!text.isEmpty())
            QTest::keyClicks(g->txtEntry, text);
        QTest::keyClick(g->txtEntry, Qt::Key_Return);
    }
    void key(Qt::Key k) const { QTest::keyClick(g->txtEntry, k); }
    // Returned as (column, row), so QPoint(1, 2) means the Drugs column of data row 2.
    QPoint cell() const { return {grid().Col(), grid().Row()}; }
};

} // namespace

class DrugGridTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void loadShowsTheSavedRowsUnnumbered()
    {
        {
            Grid f;
            // With nothing saved the grid still holds one blank data row under the header: 2 rows,
            // 8 columns.
            QCOMPARE(f.grid().Rows(), 2);
            QCOMPARE(f.grid().Cols(), 8);
            QCOMPARE(f.numbers(), QStringList({""}));
            for (int c = 1; c < 8; ++c)
                QVERIFY(f.at(1, c).isEmpty());
            // Header captions are padded with spaces to set their width, so the comparison
            // includes the padding: 61 spaces after Drugs, 8 after A.
            QCOMPARE(f.at(0, 1), QStringLiteral("Drugs") + QString(61, u' '));
            QCOMPARE(f.at(0, 5), QStringLiteral("A") + QString(8, u' '));
        }
        // The first Grid is scoped so that it and its database are gone before this one is built.
        Grid f(QStringLiteral("DEMO"), {kComplete, {"ZINC DROPS", "", "", "", "", "", "", "KEPT"}});
        QCOMPARE(f.grid().Rows(), 3); // no blank row until one is added
        // Loaded rows stay unnumbered; numbers appear only once a row is added, as the next test
        // shows.
        QCOMPARE(f.numbers(), QStringList({"", ""}));
        QCOMPARE(f.at(1, 1), QStringLiteral("AMOXICILLIN"));
        QCOMPARE(f.at(1, 5), QStringLiteral("8"));
        QCOMPARE(f.at(2, 1), QStringLiteral("ZINC DROPS"));
        QVERIFY(f.at(2, 3).isEmpty());
        // the editor waits on the first Drugs cell with its text
        QCOMPARE(f.cell(), QPoint(1, 1));
        QCOMPARE(f.g->txtEntry->text(), QStringLiteral("AMOXICILLIN"));
    }

    void enterOnTheLastColumnAddsAndNumbersRowsOfCompleteDrugs()
    {
        Grid f;
        // Seven Enters walk from Drugs through Dose, Frequency, Duration and the A, P and N
        // columns, leaving all three times blank.
        for (const char *text : {"PARACETAMOL", "1 ML", "Q6", "3 DAYS", "", "", ""})
            f.enter(QLatin1String(text));
        // no A, P or N: no row, back to the Drugs cell of the same row
        QCOMPARE(f.grid().Rows(), 2);
        QCOMPARE(f.cell(), QPoint(1, 1));
        QCOMPARE(f.at(1, 3), QStringLiteral("Q6"));
        // Four bare Enters step from Drugs to column 5 (A) and keep the text already in each cell;
        // "6" is then typed into A.
        for (int c = 1; c < 5; ++c)
            f.enter();
        f.enter(QStringLiteral("6"));
        QCOMPARE(f.cell(), QPoint(6, 1));
        // Enter on P, then Enter on N, the last column: the row now has a time, so a row is
        // appended and both rows get numbers 1 and 2.
        f.enter();
        f.enter();
        QCOMPARE(f.grid().Rows(), 3);
        QCOMPARE(f.numbers(), QStringList({"1", "2"}));
        QCOMPARE(f.cell(), QPoint(1, 2));
        QVERIFY(f.g->txtEntry->isVisible());
    }

    void enterOnARowAboveTheLast_data()
    {
        QTest::addColumn<bool>("lastComplete");
        QTest::addColumn<int>("rows");
        QTest::newRow("last row complete: a row is added") << true << 4;
        QTest::newRow("last row incomplete: none") << false << 3;
    }
    void enterOnARowAboveTheLast()
    {
        QFETCH(bool, lastComplete);
        Saved last = kComplete;
        if (!lastComplete)
            last.a = "";
        Grid f(QStringLiteral("DEMO"), {kComplete, last});
        // Puts the editor on column 7 (N) of row 1; like cell(), the arguments come in the order
        // column, row.
        f.g->PlaceDrugEditor(7, 1);
        f.enter();
        // Either way the editor moves to the Drugs cell of row 2; a row is appended only when the
        // last row (row 2) is complete, giving 4 rows instead of 3.
        QCOMPARE(f.cell(), QPoint(1, 2));
        QTEST(f.grid().Rows(), "rows");
    }

    void qavJumpsToFrequencyAndRemarks()
    {
        Grid f(QStringLiteral("QAV"));
        QCOMPARE(f.grid().Cols(), 9);
        // For QAV, Dose, Duration and the A, P and N columns are hidden by width 0, and Remarks in
        // column 8 gets width 4000.
        for (int c : {2, 4, 5, 6, 7})
            QCOMPARE(f.grid().ColWidth(c), 0);
        QCOMPARE(f.grid().ColWidth(8), 4000);
        QCOMPARE(f.at(0, 8), QStringLiteral("Remarks"));
        // Enter on Drugs skips hidden Dose and lands on Frequency (3); Enter there skips to
        // Remarks (8).
        f.enter(QStringLiteral("ZINC"));
        QCOMPARE(f.cell(), QPoint(3, 1));
        f.enter(QStringLiteral("OD"));
        QCOMPARE(f.cell(), QPoint(8, 1));
        // Enter on Remarks adds and numbers a row although no A, P or N time was entered.
        f.enter(QStringLiteral("after feeding"));
        QCOMPARE(f.grid().Rows(), 3);
        QCOMPARE(f.numbers(), QStringList({"1", "2"}));
        QCOMPARE(f.cell(), QPoint(1, 2));
        QCOMPARE(f.at(1, 8), QStringLiteral("after feeding"));
        for (int c : {2, 4, 5, 6, 7})
            QCOMPARE(f.grid().ColWidth(c), 0); // still hidden
    }

    void upAndDownStopAtRowsWithoutDrugOrFrequency()
    {
        // Row 1 has a drug but no frequency, row 2 is complete and row 3 is blank; each case below
        // moves from row 2, or from row 1 at the top.
        Grid f(QStringLiteral("DEMO"), {{"IRON", "0.3 ML", "", "", "", "", "", ""}, kComplete, {"", "", "", "", "", "", "", ""}});
        struct Case {
            QPoint from;
            Qt::Key key;
            QPoint to;
        };
        for (const Case &c : {Case{{2, 2}, Qt::Key_Down, {2, 2}}, // into a row without a drug: nothing
                              Case{{1, 2}, Qt::Key_Down, {1, 3}}, // from the Drugs column it moves
                              Case{{4, 2}, Qt::Key_Up, {4, 2}},   // into a row without a frequency: nothing
                              Case{{3, 2}, Qt::Key_Up, {3, 1}},   // from the Frequency column it moves
                              Case{{1, 1}, Qt::Key_Up, {1, 1}}}) {
            f.g->PlaceDrugEditor(c.from.x(), c.from.y());
            f.key(c.key);
            QCOMPARE(f.cell(), c.to);
            // The editor stays visible whether the move is made or refused.
            QVERIFY(f.g->txtEntry->isVisible());
        }
    }

    // The view's model starts at the first data row and the first non-fixed column, so grid cell
    // (2, 3) is model index (1, 2).
    static QPoint cellCentre(ui::FlexGrid &grid, int row, int col)
    {
        QTableView *v = grid.view();
        return v->visualRect(v->model()->index(row - 1, col - 1)).center();
    }

    // A dose, frequency or duration typed and left with a click on another cell is kept, as
    // Enter keeps it: the nurse's words are never dropped by the mouse.
    void typedTextIsKeptByAClick()
    {
        Grid f(QStringLiteral("DEMO"), {kComplete, kComplete});
        const std::pair<int, QString> typed[] = {{2, QStringLiteral("3 ML")}, {3, QStringLiteral("BID")}, {4, QStringLiteral("5 DAYS")}};
        for (const auto &[col, text] : typed) {
            f.g->PlaceDrugEditor(col, 1);
            // Ctrl+A selects the cell's existing text so the typed text replaces it instead of
            // being appended.
            QTest::keyClick(f.g->txtEntry, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f.g->txtEntry, text);
            // The click lands on the same column one row down, leaving row 1's editor by mouse
            // instead of Enter.
            QTest::mouseClick(f.grid().view()->viewport(), Qt::LeftButton, {}, cellCentre(f.grid(), 2, col));
            QCOMPARE(f.at(1, col), text);
        }
        // Row 2 still holds kComplete's values, so the click moved the editor without writing the
        // typed text into the clicked row.
        QCOMPARE(f.at(2, 2) + f.at(2, 3), QStringLiteral("2 MLTID"));
    }

    void entryLimitsByColumn()
    {
        // A QAV row with drug X and frequency Y; the editor is placed directly on Drugs, then on
        // Remarks.
        Grid f(QStringLiteral("QAV"), {{"X", "", "Y", "", "", "", "", ""}});
        const QString longText(260, u'a');
        // Typing 260 characters keeps 200 in the Drugs cell and all 260 in Remarks.
        for (const auto &[col, kept] : {std::pair{1, 200}, std::pair{8, 260}}) {
            f.g->PlaceDrugEditor(col, 1);
            QTest::keyClicks(f.g->txtEntry, longText);
            QCOMPARE(f.g->txtEntry->text().size(), kept);
        }
        Grid plain;
        // Enter on the Drugs cell moves the editor to Dose, which accepts 20 of the 30 digits
        // typed.
        plain.enter(QStringLiteral("X"));
        QTest::keyClicks(plain.g->txtEntry, QString(30, u'1'));
        QCOMPARE(plain.g->txtEntry->text().size(), 20); // Dose
    }
};

// The "..." beside the Drugs cell: the real pick list and the drug component on the demo items.
class DrugGridLookUpTest : public QObject {
    Q_OBJECT
private slots:
    // The globals point at locals of the test that has just ended, so they are cleared to leave
    // none pointing at destroyed objects.
    void cleanup()
    {
        ui::unloadAll();
        gDrug = nullptr;
        gDrugList = nullptr;
    }

    void pickWritesTheDrugOrSaysItIsNotFound_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("picked") << "picked";
        QTest::newRow("gone from the inventory meanwhile") << "gone";
        QTest::newRow("list closed without a pick") << "cancelled";
    }
    void pickWritesTheDrugOrSaysItIsNotFound()
    {
        QFETCH(QString, outcome);
        Grid f(QStringLiteral("DEMO"), {kComplete});
        // Both components are bound to the test's own connection, so the pick list reads the
        // seeded inventory and sees a deletion made during the test.
        components::clsListDrugs list;
        components::clsDrug drug;
        list.InitConnection(f.t.conn(), QString());
        drug.InitConnection(f.t.conn(), QString());
        gDrugList = &list;
        gDrug = &drug;
        // A known demo medicine; the test fails at once if the seed lacks it, since every outcome
        // below depends on it.
        const db::Recordset item = f.t.conn().Query(
            QStringLiteral("SELECT ItemID, ItemName, Description FROM INVENTORY.tbInvMaster WHERE ItemName = 'PARACETAMOL DROPS 100MG/ML'"));
        QVERIFY(!item.IsEOF());
        // The grid writes a picked drug as its name, one space, then its description.
        const QString picked = item["ItemName"].text() + u' ' + item["Description"].text();

        QPushButton *find = f.g->cmdFind();
        QVERIFY(find->isVisible());
        QCOMPARE(find->text(), QStringLiteral("..."));
        // Typing opens the editor and shows the "..." button beside it.
        QTest::keyClicks(f.g->txtEntry, QStringLiteral("PARA"));
        // The click below opens the list modally, so the list is handled in this callback run when
        // it appears, and each branch closes it.
        testsupport::whenShown([&] {
            auto *w = qobject_cast<components::frmDrugList *>(QApplication::activeModalWidget());
            QVERIFY(w);
            if (outcome == QLatin1String("cancelled"))
                return w->cmdCancel->click();
            // Selects the grid row whose ItemName matches the demo medicine; rows count from 1
            // above the header.
            for (int r = 1; r < w->grdItems->Rows(); ++r)
                if (components::DrugListColumns().text(*w->grdItems, r, "ItemName") == item["ItemName"].text())
                    w->grdItems->setRow(r);
            // The item is deleted after it is selected but before OK, so the lookup that follows
            // the pick finds nothing.
            if (outcome == QLatin1String("gone"))
                f.t.conn().Execute(QStringLiteral("DELETE FROM INVENTORY.tbInvMaster WHERE ItemID = ?"), {item["ItemID"].value()});
            w->cmdOK->click();
        });
        // The not-found notice is scripted only for the "gone" case; in the others any message box
        // would make verifyDone fail.
        MessageScript script;
        if (outcome == QLatin1String("gone"))
            script.ok(QStringLiteral("Medicine not found in the inventory.\n\nYou may however type the name of medicine manually."));
        QTest::mouseClick(find, Qt::LeftButton);
        script.verifyDone();
        if (outcome == QLatin1String("gone"))
            QCOMPARE(script.last().title, QStringLiteral("Notifcation"));
        // Cancelling or losing the item leaves the saved AMOXICILLIN in place; only a good pick
        // replaces it.
        QCOMPARE(f.at(1, 1), outcome == QLatin1String("picked") ? picked : QStringLiteral("AMOXICILLIN"));
        QCOMPARE(f.at(1, 2) + f.at(1, 3), QStringLiteral("2 MLTID")); // the Drugs cell only
        if (outcome == QLatin1String("picked")) {
            // the editor shows the picked drug, so Enter keeps it
            f.enter();
            QCOMPARE(f.at(1, 1), picked);
        }
    }

    // What the baby takes home is a medicine: the list opened on an empty editor offers the
    // hospital's medicines and nothing of its supplies or exams.
    void listOffersMedicinesOnly()
    {
        Grid f(QStringLiteral("DEMO"), {kComplete});
        components::clsListDrugs list;
        list.InitConnection(f.t.conn(), QString());
        gDrugList = &list;
        // Every item is made active so nothing is left out for being inactive; only the item class
        // can then decide what is listed.
        f.t.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET Inactive = 0"));
        // Guards against a seed where the class filter would pass trivially.
        const db::Recordset others = f.t.conn().Query(
            QStringLiteral("SELECT COUNT(*) AS N FROM INVENTORY.tbInvMaster WHERE COALESCE(ItemClass, '') <> '20'"));
        QVERIFY(others["N"].value().toInt() > 0); // the demo has items of other classes to leave out
        QStringList listed;
        testsupport::whenShown([&] {
            auto *w = qobject_cast<components::frmDrugList *>(QApplication::activeModalWidget());
            QVERIFY(w);
            for (int r = 1; r < w->grdItems->Rows(); ++r)
                listed << components::DrugListColumns().text(*w->grdItems, r, "ItemID");
            w->cmdCancel->click();
        });
        QTest::keyClicks(f.g->txtEntry, QStringLiteral("A")); // the editor open, then emptied
        QTest::keyClick(f.g->txtEntry, Qt::Key_Backspace);
        QVERIFY(f.g->cmdFind()->isVisible());
        QTest::mouseClick(f.g->cmdFind(), Qt::LeftButton);
        // The expected list is every class 20 item ID, sorted to match the sorted listed IDs.
        const db::Recordset medicines = f.t.conn().Query(
            QStringLiteral("SELECT ItemID FROM INVENTORY.tbInvMaster WHERE ItemClass = '20' ORDER BY ItemID"));
        QStringList expected;
        for (const QVariantList &r : medicines.rows())
            expected << r[0].toString();
        // Blank grid rows give empty IDs, which are dropped before the comparison.
        listed.removeAll(QString());
        listed.sort();
        QCOMPARE(listed, expected);
    }
};

NURSERY_TEST(DrugGridTest)
NURSERY_TEST(DrugGridLookUpTest)
#include "DrugGridTest.moc"
