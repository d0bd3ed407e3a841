/*
 * Drives the dosage variant of the pharmacy entry window through its grid editor and checks what
 * reaches the database. Each slot builds a SaveDatabase and a DosageWindow and types rows with
 * Enter, cell by cell. MessageScript declares every notice and answer expected before the action
 * that raises it; an empty script asserts that none appears. Saves run with SaveDialogs in place.
 * The failure case adds a ProcedureHook that runs once per stored request.
 */
#include "PharmacySaveFixture.h"
#include "platform/ui/GridColumns.h"
#include "requests/pharmacy/frmPHEntrywithDosage.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QTableView>

using namespace pharmacytest;
using testsupport::MessageScript;

namespace {

// Only the columns the tests address are named; index 0 is the header column, and 8 and 9 are
// skipped, so Stat is the eleventh and last column.
enum Col { Code = 1, Description = 2, Freq = 3, Dosage = 4, Quantity = 5, Amount = 6, Remarks = 7, Stat = 10 };

struct DosageWindow : Window {
    // Hands the dosage form to the shared fixture driver, whose constructor also shows the window.
    DosageWindow() : Window(std::make_unique<frmPHEntrywithDosage>()) {}
    // Code, Freq., Dosage, quantity, remarks, STAT, each confirmed with Enter.
    void addRow(const QString &code, const QString &freq, const QString &dosage, const QString &quantity)
    {
        // The order follows the editor's stops. The Enter on an empty string leaves Remarks blank,
        // and "N" answers STAT, which moves to the next row.
        enter(code);
        enter(freq);
        enter(dosage);
        enter(quantity);
        enter(QString());
        enter(QStringLiteral("N"));
    }
    // Writes straight into the grid by column key, bypassing the editor, so only the save-time
    // checks see the empty cell.
    void blank(int row, const char *key) { frmPHEntrywithDosage::columns().setText(grid(), row, key, QString()); }
};

void click(QWidget *target, const QPoint &at = {})
{
    // A null point means the widget's centre; typedDosageKept passes a viewport point instead, to
    // hit one cell.
    QTest::mouseClick(target, Qt::LeftButton, {}, at.isNull() ? target->rect().center() : at);
}

} // namespace

class PharmacyDosageTest : public QObject {
    Q_OBJECT
private slots:
    // Freq. is the coded dosage; Enter on an empty Dosage gives "NA" after the notice, and
    // blanks are kept as typed.
    void entersDosageOrNA()
    {
        SaveDatabase db;
        DosageWindow w;
        QCOMPARE(w.grid().Cols(), 11);
        QCOMPARE(w.grid().TextMatrix(0, Freq).trimmed(), QStringLiteral("Freq."));
        QCOMPARE(w.grid().TextMatrix(0, Dosage).trimmed(), QStringLiteral("Dosage"));
        QCOMPARE(w.grid().TextMatrix(0, Stat), QStringLiteral("STAT"));
        MessageScript script;
        w.enter(QStringLiteral("10002"));
        w.enter(QStringLiteral("TID"));
        QCOMPARE(w.col(), int(Dosage));
        // The frequency fills the quantity before any dosage is typed; TID is three doses a day in
        // the pharmacy fixture.
        QCOMPARE(w.cell(1, Quantity), QStringLiteral("3"));
        script.ok(QStringLiteral("Dosage is required. (DEFAULT VALUE: NA if NOT APPLICABLE)."));
        w.enter(QString());
        QCOMPARE(w.cell(1, Dosage), QStringLiteral("NA"));
        QCOMPARE(w.col(), int(Quantity));
        w.enter(QStringLiteral("3"));
        // The amount is quantity times list price: 3 × 10.50 for PARACETAMOL DROPS gives 31.5.
        QCOMPARE(w.cell(1, Amount), QStringLiteral("31.5"));
        // Header plus the filled row plus a new empty row; the new row appears even though Remarks
        // and STAT are still to come.
        QCOMPARE(w.grid().Rows(), 3); // complete without looking at the dosage
        w.enter(QStringLiteral("R"));
        QCOMPARE(w.col(), int(Stat));
        w.enter(QStringLiteral("N"));
        QCOMPARE(w.row(), 2);
        QCOMPARE(w.col(), int(Code));
        // Three spaces are not empty, so no notice appears, and they are stored unchanged.
        w.addRow(QStringLiteral("00123"), QStringLiteral("QID"), QStringLiteral("   "), QStringLiteral("4"));
        script.verifyDone();
        QCOMPARE(w.cell(2, Dosage), QStringLiteral("   "));

        SaveDialogs dialogs;
        MessageScript none;
        w->cmdMedOption[0]->click();
        // Both the request file and the log book carry the dosage text in their Frequency column,
        // in row order.
        QCOMPARE(db.saved("Frequency"), QStringList({"NA", "   "}));
        QCOMPARE(db.saved("Frequency", "STATION.tbNurseLogBook"), QStringList({"NA", "   "}));
    }

    // The window sees keys before its editor, as the base window does: F3 deletes; the
    // apostrophe stays as typed (the save stores a dosage's as the pharmacy reads it).
    void seesKeysFirst()
    {
        SaveDatabase db;
        DosageWindow w;
        MessageScript script;
        w.addRow(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("1 DROP"), QStringLiteral("3"));
        w.go(1, Dosage);
        w.editor().clear();
        // The keys go to the editor, yet the window sees them first; the apostrophe still reaches
        // the text.
        QTest::keyClicks(&w.editor(), QStringLiteral("1'2"));
        QCOMPARE(w.editor().text(), QStringLiteral("1'2"));
        script.yes(QStringLiteral("Are you sure to delete PARACETAMOL DROPS?"));
        // F3 sent to the editor reaches the window's delete, and Yes removes the only row, leaving
        // header and an empty row.
        QTest::keyClick(&w.editor(), Qt::Key_F3);
        script.verifyDone();
        QCOMPARE(w.grid().Rows(), 2);
        QCOMPARE(w.cell(1, Code), QString());
    }

    // The three row checks, in order, each stopping before anything is asked or written.
    void rowChecks_data()
    {
        QTest::addColumn<QStringList>("blanks");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // Each case blanks its own field and every field checked after it. The named check must
        // therefore fire before the later ones would.
        QTest::newRow("freq. first") << QStringList{"Dosage", "Quantity", "DosageText"} << "Please provide dosage for ZINC DROPS."
                                     << int(ui::Icon::Information);
        QTest::newRow("quantity next") << QStringList{"Quantity", "DosageText"} << "Please enter quantity to request for ZINC DROPS."
                                       << int(ui::Icon::Information);
        QTest::newRow("dosage last") << QStringList{"DosageText"} << "Dosage cannot be empty!" << int(ui::Icon::Critical);
    }
    void rowChecks()
    {
        QFETCH(QStringList, blanks);
        QFETCH(QString, message);
        QFETCH(int, icon);
        SaveDatabase db;
        DosageWindow w;
        {
            MessageScript none;
            w.addRow(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("1 DROP"), QStringLiteral("3"));
            w.addRow(QStringLiteral("00123"), QStringLiteral("QID"), QStringLiteral("2 ML"), QStringLiteral("4"));
        }
        for (const QString &key : blanks)
            w.blank(2, key.toLatin1().constData());
        MessageScript script;
        script.ok(message);
        w->cmdMedOption[0]->click();
        script.verifyDone();
        // The icon travels as an int because the data column is declared int.
        QCOMPARE(int(script.last().icon), icon);
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 0);
        QVERIFY(w->isVisible());
    }

    // A dosage typed without Enter reaches its cell when the nurse clicks Save or another
    // cell; apostrophes are stored as back-quotes.
    void typedDosageKept_data()
    {
        QTest::addColumn<bool>("clickCell");
        QTest::newRow("click on Save") << false;
        QTest::newRow("click on another cell") << true;
    }
    void typedDosageKept()
    {
        QFETCH(bool, clickCell);
        SaveDatabase db;
        DosageWindow w;
        {
            MessageScript none;
            w.addRow(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("1 DROP"), QStringLiteral("3"));
            w.go(1, Dosage);
        }
        QVERIFY(w.editorShown());
        // setText changes only the editor; the cell stays unchanged until the edit is committed.
        w.editor().setText(QStringLiteral("2 DROPS O'CLOCK")); // typed, not confirmed
        if (clickCell) {
            QTableView *view = w.grid().view();
            // The click goes to the view's viewport, so the Remarks cell's centre is mapped from
            // grid coordinates into viewport coordinates.
            click(view->viewport(), view->viewport()->mapFrom(&w.grid(), w.grid().cellRect(1, Remarks).center()));
            QCOMPARE(w.cell(1, Dosage), QStringLiteral("2 DROPS O'CLOCK"));
        }
        SaveDialogs dialogs;
        MessageScript none;
        click(w->cmdMedOption[0]);
        // A successful save closes the window.
        QVERIFY(!w->isVisible());
        QCOMPARE(db.saved("Frequency"), QStringList({"2 DROPS O'CLOCK"}));
        QCOMPARE(db.saved("Frequency", "STATION.tbNurseLogBook"), QStringList({"2 DROPS O'CLOCK"}));
    }

    // Up or Down moves away without keeping the typed text; the save then refuses.
    void movedAwayDosageRefused()
    {
        SaveDatabase db;
        DosageWindow w;
        MessageScript script;
        w.enter(QStringLiteral("10002"));
        w.enter(QStringLiteral("TID"));
        w.editor().setText(QStringLiteral("1 DROP"));
        w.key(ui::KeyCode::Down);
        // Down discards the uncommitted editor text instead of storing it.
        QCOMPARE(w.cell(1, Dosage), QString());
        script.ok(QStringLiteral("Please enter quantity to request for PARACETAMOL DROPS."));
        // Quantity is blanked first so the quantity check answers the first save. It is then
        // restored, so the second save reaches the dosage check.
        w.blank(1, "Quantity");
        w->cmdMedOption[0]->click();
        frmPHEntrywithDosage::columns().setText(w.grid(), 1, "Quantity", QStringLiteral("3"));
        script.ok(QStringLiteral("Dosage cannot be empty!"));
        w->cmdMedOption[0]->click();
        script.verifyDone();
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 0);
    }

    // A dosage that cannot be stored fails the whole save after the rollback.
    void failingUpdateRollsBack()
    {
        SaveDatabase db;
        DosageWindow w;
        {
            MessageScript none;
            w.addRow(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("1 DROP"), QStringLiteral("3"));
            w.addRow(QStringLiteral("00123"), QStringLiteral("QID"), QStringLiteral("2 ML"), QStringLiteral("4"));
        }
        // Deleting the second request's log-book row makes storing its dosage fail. The expected
        // message names ZINC DROPS, the second row.
        ProcedureHook hook([](db::Connection &c, const QString &number, int call) {
            if (call == 2) // the book loses the second request
                c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook WHERE RequestNum = ?"), {number});
        });
        SaveDialogs dialogs;
        MessageScript script;
        script.ok(QStringLiteral("Error While Saving Pharmacy Requests  The dosage of ZINC DROPS could not be stored"));
        w->cmdMedOption[0]->click();
        script.verifyDone();
        // Both tables empty shows that the first request, already written, was rolled back with
        // the failing one.
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 0);
        QCOMPARE(db.count("STATION.tbNurseLogBook"), 0);
        QVERIFY(w->isVisible());
        // The grid keeps what was typed, so the nurse can try the save again.
        QCOMPARE(w.cell(2, Dosage), QStringLiteral("2 ML"));
    }
};

NURSERY_TEST(PharmacyDosageTest)
#include "PharmacyDosageTest.moc"
