/*
 * Drives the pharmacy request window through its save and checks what reaches the request tables,
 * the log book, the bill-adjustment notes and the request form. Each test builds a SaveDatabase,
 * opens a Window, types rows with twoRows and presses save; SaveDialogs answers the doctor and
 * validation dialogs as they open, and MessageScript names the message boxes expected, in order.
 * ProcedureHook wraps the per-request procedure, so a test can look at the database after each
 * request or make one call fail. The numbering test skips the window and calls
 * pharmacy::SaveRequests from two threads, each on its own connection.
 */
#include "PharmacySaveFixture.h"
#include "foundation/SharedConnection.h"
#include "foundation/reports/ReportProcedures.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/db/DbError.h"
#include "requests/pharmacy/PharmacySaveData.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "support/Typing.h"

#include <QSet>
#include <thread>

using namespace pharmacytest;
using testsupport::MessageScript;

namespace {

// Row 1 PARACETAMOL DROPS (TID, 3, routine), row 2 ZINC DROPS (QID, 4, STAT), row 3 empty.
// Under the bypass STAT is locked at "Y" and Enter on the remarks ends a row.
void twoRows(Window &w)
{
    // An empty script held while the rows are typed, so typing them has no scripted message box to
    // answer.
    MessageScript none;
    // Each value is typed into the current cell and confirmed with Enter. STAT is typed only when
    // the bypass is off, because under the bypass the STAT cell is locked and Enter on the remarks
    // already ends the row.
    auto row = [&w](const char *code, const char *dosage, const char *quantity, const char *remarks, const char *stat) {
        w.enter(QLatin1String(code));
        w.enter(QLatin1String(dosage));
        w.enter(QLatin1String(quantity));
        w.enter(QLatin1String(remarks));
        if (!gStatBypass)
            w.enter(QLatin1String(stat));
    };
    // Row 1 has empty remarks and STAT "N"; row 2 has remarks and STAT "Y", so the saved StatFlag
    // column tells the two rows apart.
    row("10002", "TID", "3", "", "N");
    row("00123", "QID", "4", "AFTER FEEDS", "Y");
}

// The first option button is the save; every save path in these tests goes through this click.
void save(Window &w)
{
    w->cmdMedOption[0]->click();
}

} // namespace

// Each slot builds its own database and window, so no test depends on the rows or globals left by
// another.
class PharmacySaveTest : public QObject {
    Q_OBJECT
private slots:
    // Each refusal writes nothing and leaves the window open with its rows.
    void refusals_data()
    {
        // setup names the condition made before the save, and message is the one OK box that save
        // must show before it refuses.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("closed account") << "closed" << "The patient's account has already been closed.";
        QTest::newRow("cleared by the pharmacy") << "cleared" << "Patient is already cleared by (Pharmacy Department). ";
        QTest::newRow("final order, setting on") << "final on" << "Final discharge order was already sent for DELA CRUZ, BABY BOY .";
        // With the setting off, the discharge notice is ignored, and the blanked first row gives
        // the empty-request refusal instead.
        QTest::newRow("final order, setting off") << "final off" << "Please enter medicines to request.";
        QTest::newRow("empty first row") << "first row" << "Please enter medicines to request.";
        // Dosage and quantity are both blanked, and the dosage message is expected, so the dosage
        // check runs before the quantity check.
        QTest::newRow("dosage before quantity") << "no dosage" << "Please provide dosage for ZINC DROPS BOTTLE.";
        QTest::newRow("no quantity") << "no quantity" << "Please enter quantity to request for ZINC DROPS BOTTLE.";
        QTest::newRow("incomplete row") << "no amount" << "The request for ZINC DROPS BOTTLE is incomplete.";
    }
    void refusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        SaveDatabase db;
        // The final-notice setting is on only in the "final on" case; the notice row is written in
        // both final cases, so only the setting decides the refusal.
        db.nursing("AppendDrugDescCharge", 1);
        db.nursing("NoRequestingAfterFinalNotice", setup == QLatin1String("final on") ? 1 : 0);
        Window w;
        twoRows(w);
        db::Connection &c = db.conn();
        // Clears one cell of a row by its column key, leaving the other cells as typed.
        auto blank = [&w](int row, const char *key) { frmPHEntry::columns().setText(w.grid(), row, key, QString()); };
        // A billing date on the patient record is what makes the account count as closed.
        if (setup == QLatin1String("closed"))
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET BillingDate = ?"), {QDateTime(QDate(2026, 12, 9), QTime(9, 0))});
        if (setup == QLatin1String("cleared"))
            server::insertRow(c, "STATION.tbNurseClearance", {{"IDNum", kId}, {"DepartmentCode", "PH"}, {"ClearDate", QDateTime(QDate(2026, 12, 9), QTime(9, 0))}});
        if (setup.startsWith(QLatin1String("final")))
            server::insertRow(c, "STATION.tbNurseDischargeNotice", {{"IDNum", kId}, {"RecordStatus", "F"}});
        if (setup == QLatin1String("final off") || setup == QLatin1String("first row"))
            blank(1, "Description");
        if (setup == QLatin1String("no dosage"))
            blank(2, "Dosage"), blank(2, "Quantity");
        if (setup == QLatin1String("no quantity"))
            blank(2, "Quantity");
        if (setup == QLatin1String("no amount"))
            blank(2, "Amount");
        // Row 2's first cell after any blanking, so the check below proves the refusal changed
        // nothing in the grid.
        const QString before = w.cell(2, 1);

        MessageScript script;
        script.ok(message);
        save(w);
        script.verifyDone();
        // A refusal must write no request row at all.
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w.cell(1, 1), QStringLiteral("10002"));
        QCOMPARE(w.cell(2, 1), before);
        // Only the quantity refusal is checked to leave no cell editor open.
        if (setup == QLatin1String("no quantity"))
            QVERIFY(!w.editorShown());
    }

    // The validation left: No keeps everything; Yes asks again, and an accepted nurse saves.
    void validationLoop()
    {
        // The window stays open across both attempts, so the second save sends the rows typed for
        // the first.
        SaveDatabase db;
        Window w;
        twoRows(w);
        {
            // Scoped so this attempt's dialog answers and script are gone before the second
            // attempt starts.
            SaveDialogs dialogs;
            // One empty user: the single validation dialog is rejected.
            dialogs.users = {QString()};
            MessageScript script;
            script.no(QStringLiteral("Entered request(s) will not be saved! \nDo you want to save and send the request(s)?"));
            save(w);
            script.verifyDone();
            // The doctor is asked once, then the rejected validation; answering No ends the save
            // with nothing written.
            QCOMPARE(dialogs.shown, QStringList({"doctor", "validation:"}));
            QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 0);
            QVERIFY(w->isVisible());
        }
        SaveDialogs dialogs;
        // The first validation is rejected, Yes asks again, and N001 is accepted, so both rows are
        // saved and the window closes.
        dialogs.users = {QString(), QStringLiteral("N001")};
        MessageScript script;
        script.yes(QStringLiteral("Entered request(s) will not be saved!"));
        save(w);
        script.verifyDone();
        QCOMPARE(dialogs.shown, QStringList({"doctor", "validation:", "validation:N001"}));
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 2);
        QVERIFY(!w->isVisible());
    }

    // Each complete row is its own request, with the row's STAT; under the bypass each
    // request is followed by a note naming its own number.
    void savesEachRow_data()
    {
        // The bypass changes how STAT is typed and adds a note per request.
        QTest::addColumn<bool>("bypass");
        QTest::newRow("routine") << false;
        QTest::newRow("STAT bypass") << true;
    }
    void savesEachRow()
    {
        QFETCH(bool, bypass);
        SaveDatabase db;
        db.nursing("PrintPHCSRequest", 1);
        // Set before the window is built, because twoRows reads it to decide whether to type STAT.
        gStatBypass = bypass;
        // The trailing blanks are part of the test: the saved SupervisorID is "S01", and the
        // remarks' trailing blank separates them from the appended note, as in "Allowed Note:
        // ...".
        gSupervisorId = QStringLiteral("S01 ");
        gValidationRemarks = QStringLiteral("Allowed ");
        Window w;
        twoRows(w);
        // Under the bypass row 1 keeps its locked "Y" and row 2 is set to "N", giving StatFlag
        // "Y", "N": each request carries its own row's STAT.
        if (bypass) // STAT is "Y" under the bypass; a row's own STAT is what goes
            frmPHEntry::columns().setText(w.grid(), 2, "Stat", QStringLiteral("N"));
        // Four grid rows: the header, the two typed rows and the empty row below them.
        QCOMPARE(w.grid().Rows(), 4);
        QList<QStringList> notesSeen;
        // After each request is written, counts the bill-adjustment notes: under the bypass the
        // counts 0 and then 1 show that row 1's note exists before row 2's request is made.
        ProcedureHook hook([&](db::Connection &c, const QString &, int) {
            notesSeen << QStringList{QString::number(
                c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbBillAdjustInfo"))["n"].toInt32())};
        });
        SaveDialogs dialogs;
        MessageScript none;
        save(w);
        QVERIFY(!w->isVisible());

        // Two complete rows give two requests with different numbers.
        const QStringList numbers = db.saved("RequestNum");
        QCOMPARE(numbers.size(), 2);
        QVERIFY(numbers[0] != numbers[1]);
        QCOMPARE(db.saved("ItemID"), QStringList({"10002", "00123"}));
        QCOMPARE(db.saved("StatFlag"), bypass ? QStringList({"Y", "N"}) : QStringList({"N", "Y"}));
        QCOMPARE(db.saved("DoctorName"), QStringList({"MACARAEG, LORNA", "MACARAEG, LORNA"}));
        QCOMPARE(db.saved("RequestBy"), QStringList({"N001", "N001"}));
        QStringList amounts;
        // Amounts are parsed as money so the comparison does not depend on how the column is
        // stored.
        for (const QString &a : db.saved("Amount"))
            amounts << db::Money::parse(a).toString();
        QCOMPARE(amounts, QStringList({"31.50", "120.00"}));
        // The hooked procedure writes one log-book row per request, under the same numbers in the
        // same order.
        QCOMPARE(db.saved("RequestNum", "STATION.tbNurseLogBook"), numbers);
        if (bypass) {
            // the note of row 1 was written before row 2's request
            QCOMPARE(notesSeen, QList<QStringList>({{"0"}, {"1"}}));
            QCOMPARE(db.saved("RequestNum", "STATION.tbBillAdjustInfo"), numbers);
            // The supervisor is saved without its trailing blank.
            QCOMPARE(db.saved("SupervisorID", "STATION.tbBillAdjustInfo"), QStringList({"S01", "S01"}));
            QCOMPARE(db.saved("Remarks", "STATION.tbBillAdjustInfo").first(),
                     QStringLiteral("Allowed Note: By pass Cash Basis Condition For STAT Request."));
        } else {
            QCOMPARE(db.count("STATION.tbBillAdjustInfo"), 0);
        }
        // the form of the save, first copy, after the commit
        QCOMPARE(db.reports.opened, QStringList({"PHCSRequest.RPT"}));
        QCOMPARE(db.reports.shown.size(), 1);
        QCOMPARE(db.reports.shown[0].caption, QStringLiteral("PHARMACY REQUEST FORM"));
        QVERIFY(db.reports.shown[0].modal);
        // The header values sent to the form; age and sex are joined as "3 days/M".
        const QVariantList expected{QStringLiteral("ORIGINAL COPY"), QStringLiteral("DELA CRUZ, BABY BOY "), QStringLiteral("H1"),
                                    QStringLiteral("3 days/M"), QString(), QStringLiteral("PERSONAL"), QStringLiteral("NICU-01"),
                                    gValidatedUserName, QStringLiteral("PH"), kId, QStringLiteral("N001"), false, QString()};
        QCOMPARE(db.reports.values[0], expected);
        // The twelfth value must be a real boolean, not text or a number that compares equal.
        QCOMPARE(db.reports.values[0][11].typeId(), int(QMetaType::Bool));
    }

    // What the nurse types reaches the request and its form whole: a forty-word remark, an
    // apostrophe kept and "ñ" in capitals as the rest; a quantity longer than the box allows
    // is refused in words, never cut.
    void typedRemarksAndQuantitiesAreKeptWhole()
    {
        // Printing is on here so the real form can be rendered and its text searched.
        SaveDatabase db;
        db.nursing("PrintPHCSRequest", 1);
        QString page;
        // Renders the first page when the form is shown and keeps its text, joined with spaces.
        reportOutput().show = [&page](bool, const QString &, bool) { page = gReport->render()->pageTexts(0).join(u' '); };
        // Opens the real report so its rendered page reflects the saved values.
        reportOutput().open = [](const QString &path, const QVariantList &values) { OpenReport(path, values); };
        Window w;
        // Waits until the window is active so the typed keys reach its editor.
        QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
        const QString forty = QStringLiteral("GIVE AT 8AM DILUTE IN 5 ML STERILE WATER SLOW PUSH OVER 5 MIN WATCH SITE FOR REDNESS STOP "
                                             "IF RASH CALL DR ON DUTY CHECK TEMP AT 10AM AND 2PM KEEP CHART OF DOSES NOTE FEEDS GIVEN SAME TIME");
        // Guards the fixture itself: the remark must really be forty words.
        QCOMPARE(forty.split(u' ').size(), 40);
        // Types each text into the cell editor and confirms it with Return, which moves on to the
        // next cell.
        const auto type = [&w](const QStringList &texts) {
            for (const QString &text : texts) {
                testsupport::typeKeys(&w.editor(), text); // "ñ" as the keyboard sends it
                QTest::keyClick(&w.editor(), Qt::Key_Return);
            }
        };
        {
            MessageScript script;
            script.ok(QStringLiteral("Quantity must be between 1 and 999."));
            // The oversized quantity is refused with the range message; the quantity cell keeps
            // "3", the count that TID put there.
            type({"10002", "TID", "1000000000"});
            script.verifyDone();
            // neither cut to 100 nor kept: the dosage's count stays until a quantity is taken
            QCOMPARE(w.cell(1, frmPHEntry::columns().col("Quantity")), QStringLiteral("3"));
        }
        MessageScript none;
        // Selects the rejected text so that typing "3" replaces it instead of being appended.
        w.editor().selectAll();
        // The second remark is typed in lower case; it is saved in capitals with the apostrophe
        // and "Ñ" kept, as the comparison below shows.
        type({"3", forty, "N", "00123", "QID", "4", "mother's request, niño", "Y"});
        SaveDialogs dialogs;
        save(w);
        QVERIFY(!w->isVisible());
        QCOMPARE(db.saved("Remarks"), QStringList({forty, QStringLiteral("MOTHER'S REQUEST, NIÑO")}));
        // Whitespace is collapsed first, so line wrapping on the page does not split a remark for
        // the search.
        for (const QString &remark : {forty, QStringLiteral("MOTHER'S REQUEST, NIÑO")})
            QVERIFY2(page.simplified().contains(remark), qPrintable(page));
    }

    // The second row's statement fails: the first row goes with it, the box comes after the
    // rollback, the window keeps both rows, and a second try saves them.
    void failureRollsBack()
    {
        // No print setting is set here, so only the save and its rollback are checked.
        SaveDatabase db;
        Window w;
        twoRows(w);
        {
            // Throws after the second request has been written, so the zero counts below show that
            // both requests were rolled back.
            ProcedureHook hook([](db::Connection &, const QString &, int call) {
                if (call == 2)
                    throw db::DbError(db::DbError::Statement, QStringLiteral("The request was refused."));
            });
            SaveDialogs dialogs;
            MessageScript script;
            // The error box is expected only after the rollback, with the database error text
            // after the fixed prefix.
            script.ok(QStringLiteral("Error While Saving Pharmacy Requests  The request was refused."));
            save(w);
            script.verifyDone();
            QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 0);
            QCOMPARE(db.count("STATION.tbNurseLogBook"), 0);
            QVERIFY(w->isVisible());
            QCOMPARE(w.cell(2, 1), QStringLiteral("00123"));
        }
        // The hook is gone and the original procedure is back, so the same rows now save.
        SaveDialogs dialogs;
        MessageScript none;
        save(w);
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 2);
    }

    // A failing request form leaves the committed save.
    void printFailureKeepsTheSave()
    {
        SaveDatabase db;
        db.nursing("PrintPHCSRequest", 1);
        // Every attempt to open the form fails, which happens only after the save is committed.
        reportOutput().open = [](const QString &, const QVariantList &) {
            throw db::DbError(db::DbError::General, QStringLiteral("No printer."));
        };
        Window w;
        twoRows(w);
        SaveDialogs dialogs;
        MessageScript script;
        // The failure is shown as a warning with the error text, and the two committed requests
        // stay.
        script.ok(QStringLiteral("No printer.\n\nPlease notify your IT Department."));
        save(w);
        script.verifyDone();
        QCOMPARE(script.last().title, QStringLiteral("Warning"));
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 2);
        QVERIFY(!w->isVisible());
    }

    // Two workstations saving at once never share a request number.
    void numbersNeverRepeatAcrossWorkstations()
    {
        SaveDatabase db;
        // A second connection plays the other workstation.
        const std::unique_ptr<db::Connection> other = db.openAnother();
        // Each thread points this at its own connection; the main thread leaves it null and so
        // gets the fixture's connection.
        static thread_local db::Connection *mine = nullptr;
        setSharedConnectionProvider([&db]() -> db::Connection & { return mine ? *mine : db.conn(); });
        // The window is skipped: the same two-row request is saved directly, so every call asks
        // for two new numbers.
        pharmacy::RequestSave s;
        s.admission = gCurrentChart.admission;
        s.requested = QDateTime(QDate(2026, 12, 9), QTime(14, 0));
        s.userId = QStringLiteral("N001");
        s.rows = {{QStringLiteral("10002"), QStringLiteral("PARACETAMOL DROPS"), QStringLiteral("TID"), QStringLiteral("3"),
                   QStringLiteral("31.5"), {}, QStringLiteral("0"), QStringLiteral("N"), std::nullopt},
                  {QStringLiteral("00123"), QStringLiteral("ZINC DROPS"), QStringLiteral("QID"), QStringLiteral("4"),
                   QStringLiteral("120"), {}, QStringLiteral("0"), QStringLiteral("Y"), std::nullopt}};
        constexpr int kSaves = 15;
        QStringList numbers[2];
        QString failures[2];
        // Exceptions are caught and kept as text, because one escaping a thread would end the
        // whole run.
        auto run = [&](int i, db::Connection &c) {
            mine = &c;
            try {
                for (int n = 0; n < kSaves; ++n)
                    numbers[i] << pharmacy::SaveRequests(s).numbers;
            } catch (const std::exception &e) {
                failures[i] = QString::fromUtf8(e.what());
            }
            mine = nullptr;
        };
        // One thread runs on the fixture's connection, the other on the second connection.
        std::thread a(run, 0, std::ref(db.conn()));
        std::thread b(run, 1, std::ref(*other));
        a.join();
        b.join();
        QCOMPARE(failures[0], QString());
        QCOMPARE(failures[1], QString());
        const QStringList all = numbers[0] + numbers[1];
        // 2 threads × 15 saves × 2 rows = 60 numbers, which is 4 × kSaves.
        QCOMPARE(all.size(), 4 * kSaves);
        // As many distinct numbers as numbers taken means none was handed out twice.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 4 * kSaves);
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 4 * kSaves);
    }

    // Delete asks and renumbers; a single row is emptied, not removed. Close asks only with rows.
    void deleteAndClose()
    {
        SaveDatabase db;
        Window w;
        {
            MessageScript script;
            script.ok(QStringLiteral("Row cannot be deleted because there are no entries yet."));
            // F3 on an empty grid is refused with a message.
            QTest::keyClick(&w.editor(), Qt::Key_F3);
            script.verifyDone();
        }
        twoRows(w);
        // Selects a cell of the first row, which the delete button then acts on.
        w.go(1, 3);
        {
            MessageScript script;
            script.no(QStringLiteral("Are you sure to delete PARACETAMOL DROPS?"));
            w->cmdMedOption[2]->click();
            script.verifyDone();
            // Answering No keeps all four grid rows.
            QCOMPARE(w.grid().Rows(), 4);
        }
        MessageScript script;
        script.yes(QStringLiteral("Are you sure to delete PARACETAMOL DROPS?"));
        w->cmdMedOption[2]->click();
        QCOMPARE(w.grid().Rows(), 3);
        // After the delete, ZINC DROPS moves up to row 1, and the first column is renumbered 1 and
        // 2.
        QCOMPARE(w.cell(1, 1), QStringLiteral("00123"));
        QCOMPARE(w.cell(1, 0), QStringLiteral("1"));
        QCOMPARE(w.cell(2, 0), QStringLiteral("2"));
        QVERIFY(!w.editorShown());
        // the next row added follows the last number shown
        w.go(1, 1);
        script.yes(QStringLiteral("Are you sure to delete ZINC DROPS?"));
        w->cmdMedOption[2]->click();
        // Only the header and one empty row are left.
        QCOMPARE(w.grid().Rows(), 2);
        w.go(1, 1);
        // Deleting the only remaining row is refused with a message.
        script.ok(QStringLiteral("Row cannot be deleted"));
        w->cmdMedOption[2]->click();
        w.fill(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("3"));
        // The newly filled row is followed by a new row numbered 2, after the last number shown.
        QCOMPARE(w.cell(2, 0), QStringLiteral("2"));
        script.no(QStringLiteral("You will lose entered requests. Do you want to close the window?"));
        // With rows entered, closing asks first; No keeps the window.
        w->cmdMedOption[1]->click();
        QVERIFY(w->isVisible());
        script.yes(QStringLiteral("You will lose entered requests."));
        w->cmdMedOption[1]->click();
        script.verifyDone();
        QVERIFY(!w->isVisible());
        // Closing saves nothing.
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 0);
    }
};

NURSERY_TEST(PharmacySaveTest)
#include "PharmacySaveTest.moc"
