/*
 * Drives the fluid intake and output form through its public boxes and buttons, and checks what
 * reaches STATION.tbNurseFluid. Each test builds one FluidCase, whose database, message-box script
 * and sign-in script last for the whole test. Answers are scripted before the click that raises
 * them, and verifyDone or pending() then proves each one was used. Typed figures go through QTest
 * key clicks, so they land after any text a box already holds. The form has four shift columns,
 * indexed 0 to 3, each with seven boxes and its own save button, and rows reads the stored rows
 * back one string per row.
 */
#include "foundation/Globals.h"
#include "records/SheetFixture.h"
#include "records/fluid/frmFluid.h"
#include "records/meds/MedsFixture.h"
#include "support/MessageScript.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using medstest::signIn;
using testsupport::MessageScript;
using testsupport::ModalScript;

namespace {

// Two admission keys, used by sheetsOfTwoPatientsStayApart to prove one patient's sheet never
// shows or changes the other's rows.
const QString kA = QStringLiteral("126001"), kB = QStringLiteral("126002");

// One per test: the database and both scripts are members, so they end with the test that built
// them.
struct FluidCase {
    testsupport::SheetDatabase db;
    MessageScript boxes;
    ModalScript modals;

    // The form is returned even when load() fails and leaves it hidden, so a test can check
    // isVisible. The second argument reaches the report as its third value, as
    // printsPassTheDateOrAll checks.
    std::unique_ptr<frmFluid> open(const QString &key, const QString &line = QStringLiteral("DELA CRUZ, BABY BOY"))
    {
        auto f = std::make_unique<frmFluid>(key, line);
        if (f->load())
            f->show();
        return f;
    }
    void type(QLineEdit *box, const QString &text)
    {
        // Focus comes first so the key events reach this box. The keys go in after any text
        // already there, which is why typing 5 over a saved 3 reads 35 later on.
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // Saves column `i` signed in as N001.
    void save(frmFluid &f, int i)
    {
        // The sign-in is scripted before the click that raises it. pending() at 0 afterwards
        // proves the save really asked for it.
        modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
        boxes.ok(QStringLiteral("Record updated."));
        f.cmdSave[size_t(i)]->click();
        QCOMPARE(modals.pending(), 0);
    }
    // "Oral|...|OutputTotal" of the rows of `key` on `day`, shift by shift.
    QStringList rows(const QString &key, const QDate &day)
    {
        QStringList out;
        // Rows are sorted by Shift and then FluidID, so a test can pick a row by its position.
        for (db::Recordset rs = db.conn().Query(QStringLiteral("SELECT Shift, Oral, Parenteral, InputTotal, Urine, Drainage, Others, "
                                                               "OutputTotal, NurseID FROM STATION.tbNurseFluid WHERE IDNum = ? "
                                                               "AND DateEntered = ? ORDER BY Shift, FluidID"),
                                                {key, day});
             !rs.IsEOF(); rs.MoveNext()) {
            QStringList fields;
            // All nine selected columns are joined with a bar, Shift first and NurseID last. An
            // empty column leaves nothing between two bars, as in 0|30|||...||N001.
            for (int i = 0; i < 9; ++i)
                fields << rs[i].text();
            out << fields.join(u'|');
        }
        return out;
    }
    // This is the database clock's day, which the form's date box shows on opening (checked in the
    // first test).
    QDate today() const { return db.now.date(); }
};

QStringList boxesOf(const frmFluid &f, int i)
{
    const auto k = size_t(i);
    QStringList out;
    // The seven boxes come in the same order as rows reports Oral through OutputTotal, so a column
    // can be compared with a stored row minus Shift and NurseID.
    for (QLineEdit *b : {f.txtOral[k], f.txtParenteral[k], f.txtInputTotal[k], f.txtUrine[k], f.txtDrainage[k], f.txtOthers[k], f.txtOutputTotal[k]})
        out << b->text();
    return out;
}

} // namespace

class FluidTest : public QObject {
    Q_OBJECT
private slots:
    void sheetsOfTwoPatientsStayApart()
    {
        FluidCase c;
        {
            // The enclosing block destroys this form before the second patient's form opens.
            auto a = c.open(kA);
            QCOMPARE(a->dtpDate->date(), c.today());
            c.type(a->txtOral[0], QStringLiteral("30"));
            // Words in the Urine box, apostrophe included, are stored exactly as typed.
            c.type(a->txtUrine[0], QStringLiteral("2 wet diapers, it's heavy"));
            c.save(*a, 0);
        }
        const QStringList aRows = c.rows(kA, c.today());
        // Shift 0, Oral 30, Urine the typed words and NurseID N001; every other field is empty.
        QCOMPARE(aRows, QStringList{QStringLiteral("0|30|||2 wet diapers, it's heavy||||N001")});
        auto b = c.open(kB);
        // All four columns of the second patient open empty; nothing of the first patient is
        // carried over.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(boxesOf(*b, i), QStringList(7, QString()));
        c.type(b->txtOral[0], QStringLiteral("12"));
        c.save(*b, 0);
        // The second patient's save leaves the first patient's rows exactly as captured before it.
        QCOMPARE(c.rows(kA, c.today()), aRows);
        QCOMPARE(c.rows(kB, c.today()).size(), 1);
        c.boxes.verifyDone();
    }

    // A column saved twice: the second save replaces the first, whose row the column now shows;
    // another station's row saved meanwhile refuses it, her figures kept in their boxes.
    void aColumnSavedAgainReplacesOnlyItsOwnRow()
    {
        FluidCase c;
        auto f = c.open(kA);
        c.type(f->txtOral[0], QStringLiteral("3"));
        c.save(*f, 0);
        c.type(f->txtOral[0], QStringLiteral("5"));
        c.save(*f, 0);
        // Typing 5 after the saved 3 gives 35. One row remains, so the second save replaced the
        // first row instead of adding another.
        QCOMPARE(c.rows(kA, c.today()), QStringList{QStringLiteral("0|35|||||||N001")});
        // A second connection changes both the figure and the nurse of the stored row while the
        // form still shows 35.
        c.db.openAnother()->Execute(QStringLiteral("UPDATE STATION.tbNurseFluid SET Oral = '40', NurseID = 'N002' WHERE IDNum = ?"), {kA});
        // Appended to the shown 35, the box now reads 350.
        c.type(f->txtOral[0], QStringLiteral("0"));
        c.modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
        // The refusal comes after the sign-in and quotes the row's new figure.
        c.boxes.ok(QStringLiteral("was changed at another station since it was shown: it now holds oral \"40\""));
        f->cmdSave[0]->click();
        QCOMPARE(c.rows(kA, c.today()), QStringList{QStringLiteral("0|40|||||||N002")});
        // The refused figure stays in its box for the nurse to keep or mend.
        QCOMPARE(f->txtOral[0]->text(), QStringLiteral("350"));
        c.save(*f, 0); // told, she saves hers over theirs
        // Once the other station's row has been shown to her, the same save goes through and
        // replaces it.
        QCOMPARE(c.rows(kA, c.today()), QStringList{QStringLiteral("0|350|||||||N001")});
        c.boxes.verifyDone();
    }

    // A figure no newborn could take or pass is refused at Save in words naming the measure and
    // its range, before the sign-in, nothing written; words in a box are never weighed.
    void figuresPastANewbornsRangeAreRefused()
    {
        FluidCase c;
        auto f = c.open(kA);
        c.type(f->txtUrine[1], QStringLiteral("2 wet diapers"));
        c.type(f->txtOral[1], QStringLiteral("30000"));
        // Oral 30000 exceeds the 2,000 mL intake ceiling. No sign-in is scripted, so the refusal
        // has to come before the sign-in.
        c.boxes.ok(QStringLiteral("Intake must be between 0 and 2,000 mL."));
        f->cmdSave[1]->click();
        c.boxes.verifyDone();
        QCOMPARE(f->txtOral[1]->text(), QStringLiteral("30000"));
        // Focus goes back to the offending box, with its text intact.
        QCOMPARE(f->focusWidget(), f->txtOral[1]);
        // Nothing is written, not even the Urine words typed into the same column.
        QVERIFY(c.rows(kA, c.today()).isEmpty());
        // Selecting all first makes the retyped 30 replace 30000 instead of being appended to it.
        f->txtOral[1]->selectAll();
        QTest::keyClicks(f->txtOral[1], QStringLiteral("30"));
        c.save(*f, 1);
        // Column 1 is stored as shift 1, and the words in Urine pass without any range check.
        QCOMPARE(c.rows(kA, c.today()), QStringList{QStringLiteral("1|30|||2 wet diapers||||N001")});
    }

    void columnSaveReplacesOnlyItsShift()
    {
        FluidCase c;
        const QDate day = c.today();
        // Seeds one row per shift, 0 to 3, on today's date, with Oral marked old0 to old3.
        for (int shift : {0, 1, 2, 3})
            server::insertRow(c.db.conn(), "STATION.tbNurseFluid",
                              {{"IDNum", kA}, {"DateEntered", day}, {"Shift", QString::number(shift)}, {"Oral", QStringLiteral("old%1").arg(shift)}});
        // a second row of shift 2, written later: it shows
        server::insertRow(c.db.conn(), "STATION.tbNurseFluid", {{"IDNum", kA}, {"DateEntered", day}, {"Shift", "2"}, {"Oral", "later"}});
        auto f = c.open(kA);
        // Shift 2 holds two rows, and the form shows the one written later.
        QCOMPARE(f->txtOral[2]->text(), QStringLiteral("later"));
        QCOMPARE(f->txtOral[3]->text(), QStringLiteral("old3"));
        f->txtOral[1]->clear(); // every box of column 1 empty
        c.save(*f, 1);
        const QStringList rows = c.rows(kA, day);
        // The count is still five, so saving column 1 replaced shift 1's row instead of adding
        // one.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0], QStringLiteral("0|old0|||||||"));
        // A column with every box empty still writes a row for its shift, carrying only the
        // signing nurse.
        QCOMPARE(rows[1], QStringLiteral("1||||||||N001"));
        // Index 4 is shift 3, because the ordering puts the two shift 2 rows at indexes 2 and 3.
        QCOMPARE(rows[4], QStringLiteral("3|old3|||||||"));

        // a failing insert keeps the shift's previous row
        testsupport::TestDatabase::executeAsOwner(c.db.conn(), QStringLiteral("ALTER TABLE STATION.tbNurseFluid RENAME COLUMN Others TO OthersGone"));
        c.type(f->txtOral[3], QStringLiteral("9"));
        c.modals.expect("frmTransaction_UserValidation", signIn(QStringLiteral("N001")));
        // The sign-in is still asked first; the failure then reaches the nurse as a message box.
        c.boxes.ok(QStringLiteral("Please notify your IT department."));
        f->cmdSave[3]->click();
        // The column is renamed back before the check below queries the table.
        testsupport::TestDatabase::executeAsOwner(c.db.conn(), QStringLiteral("ALTER TABLE STATION.tbNurseFluid RENAME COLUMN OthersGone TO Others"));
        // The last row still reads old3, so the failed save left no empty or partial replacement
        // behind.
        QCOMPARE(c.rows(kA, day).last(), QStringLiteral("3|old3|||||||"));
        QCOMPARE(f->txtOral[3]->text(), QStringLiteral("old39")); // the typed figures stay
        c.boxes.verifyDone();
    }

    void refusedValidationAsksAgainOrWritesNothing()
    {
        FluidCase c;
        auto f = c.open(kA);
        c.type(f->txtOral[0], QStringLiteral("5"));
        const QString question = QStringLiteral("Do you really want to save this transaction?");
        // An empty sign-in is refused and followed by the save question; Yes brings the sign-in
        // back.
        c.modals.expect("frmTransaction_UserValidation", signIn(QString()));
        c.boxes.yes(question);
        c.modals.expect("frmTransaction_UserValidation", signIn(QString()));
        // The second time, No gives up the save.
        c.boxes.no(question);
        f->cmdSave[0]->click();
        // Both scripted sign-ins were shown.
        QCOMPARE(c.modals.pending(), 0);
        // Giving up writes no row.
        QVERIFY(c.rows(kA, c.today()).isEmpty());
        c.boxes.verifyDone();
    }

    void unsavedFiguresAreNotDroppedWithoutAsking()
    {
        FluidCase c;
        const QString question = QStringLiteral("You have unsaved entry.  Do you wish to continue?");
        auto f = c.open(kA);
        c.type(f->txtUrine[2], QStringLiteral("7"));
        const QDate day = f->dtpDate->date();
        // Changing the date while a figure is unsaved raises the question; No has to undo the
        // change.
        c.boxes.no(question);
        f->dtpDate->setDate(day.addDays(-5));
        // The date snaps back and the typed 7 stays.
        QCOMPARE(f->dtpDate->date(), day);
        QCOMPARE(f->txtUrine[2]->text(), QStringLiteral("7"));
        c.boxes.no(question);
        // Answering No after Command1[0] keeps the form open.
        f->Command1[0]->click();
        QVERIFY(f->isVisible());
        c.boxes.no(question);
        // Answering No after Command1[1] neither hides the form nor opens a report.
        f->Command1[1]->click();
        QVERIFY(f->isVisible());
        QVERIFY(c.db.reports.opened.isEmpty());
        QCOMPARE(f->txtUrine[2]->text(), QStringLiteral("7"));
        c.boxes.yes(question);
        // With Yes the date moves, and the boxes are emptied for the new day.
        f->dtpDate->setDate(day.addDays(-5));
        QCOMPARE(f->txtUrine[2]->text(), QString());
        f->Command1[0]->click(); // nothing typed since: no question
        QVERIFY(!f->isVisible());
        c.boxes.verifyDone();
    }

    void printsPassTheDateOrAll()
    {
        FluidCase c;
        // One form is opened per pass, because each print hides its form.
        for (bool all : {false, true}) {
            auto f = c.open(kA, QStringLiteral("REYES, BABY GIRL"));
            f->dtpDate->setDate(QDate(2026, 3, 4));
            // Command1[1] prints the shown date and Command1[2] prints every date.
            f->Command1[all ? 2 : 1]->click();
            QVERIFY(!f->isVisible());
        }
        QCOMPARE(c.db.reports.opened, (QStringList{QStringLiteral("FluidInOut.RPT"), QStringLiteral("FluidInOut.RPT")}));
        // The report receives the key, the date as yyyy-MM-dd and the line given to the form, in
        // that order.
        QCOMPARE(c.db.reports.values[0], (QVariantList{kA, QStringLiteral("2026-03-04"), QStringLiteral("REYES, BABY GIRL")}));
        // The second print sends ALL in place of the date.
        QCOMPARE(c.db.reports.values[1][1], QVariant(QStringLiteral("ALL")));
        QCOMPARE(c.db.reports.shown[0].caption, QStringLiteral("Fluid Intake and Output Sheet"));
        // The report is shown non-modal, under its own caption.
        QVERIFY(!c.db.reports.shown[0].modal);
    }

    void reportRendersEveryDateOrOne()
    {
        FluidCase c;
        const QDate day(2026, 3, 4);
        // Two shift-3 rows on consecutive days, tagged OR0/OT0 and OR1/OT1, so each day's row can
        // be recognised on the page.
        for (int d = 0; d < 2; ++d)
            server::insertRow(c.db.conn(), "STATION.tbNurseFluid",
                              {{"IDNum", kA}, {"DateEntered", day.addDays(d)}, {"Shift", "3"}, {"Oral", QStringLiteral("OR%1").arg(d)},
                               {"OutputTotal", QStringLiteral("OT%1").arg(d)}});
        for (const QString &when : {QStringLiteral("2026-03-05"), QStringLiteral("ALL")}) {
            // The report is opened directly, with the same three values a print passes.
            OpenReport(ReportFile(QStringLiteral("FluidInOut.RPT")), {kA, when, QStringLiteral("REYES, BABY GIRL")});
            const QString text = gReport->render()->pageTexts(0).join(u'\n');
            QVERIFY2(text.contains(QStringLiteral("OR1")) && text.contains(QStringLiteral("OT1")), qPrintable(text));
            // The earlier day's row appears only when ALL is passed.
            QCOMPARE(text.contains(QStringLiteral("OR0")), when == QLatin1String("ALL"));
            QVERIFY(text.contains(QStringLiteral("REYES, BABY GIRL")));
        }
    }

    void titlesAndEmptyKey()
    {
        FluidCase c;
        // Before gClientName is set here, the shift titles name no 6 AM hour.
        QVERIFY(!c.open(kA)->Label29->text().contains(QStringLiteral("6 AM")));
        gClientName = QStringLiteral("ZOR");
        const QString titles = c.open(kA)->Label29->text();
        // With gClientName set to ZOR, the titles spell out the hours, joined by &nbsp; entities.
        QVERIFY(titles.contains(QStringLiteral("6&nbsp;AM&nbsp;-&nbsp;2&nbsp;PM")) && titles.contains(QStringLiteral("10&nbsp;PM")));
        c.boxes.ok(QStringLiteral("Please select patient."));
        // A key of a single space counts as no patient: load() refuses it and the form stays
        // hidden.
        QVERIFY(!c.open(QStringLiteral(" "))->isVisible());
        c.boxes.verifyDone();
    }
};

NURSERY_TEST(FluidTest)
#include "FluidTest.moc"
