/*
 * Tests of the hemodialysis notification window, in three groups: sending a request, the entry
 * helpers (dialyzer list, treatment date, doctor lookups), and the ward's list with its revokes.
 * Each test builds a HemodialysisWard, queues the message boxes it expects in a MessageScript,
 * then drives the window from inside its modal loop through runWindow. Afterwards it checks the
 * script was used up, the arguments that ProcedureCalls recorded, and the rows in
 * HEMODIALYSIS.tbHemo_Communication. A ProcedureWatch with `failing` stands in for a broken server
 * only for as long as it lives, and each class's cleanup unloads all windows between tests.
 */
#include "HemodialysisFixture.h"
#include "foundation/Globals.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Units.h"
#include "support/AdmissionChangeRows.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <thread>

using testsupport::HemodialysisWard;
using testsupport::MessageScript;
using testsupport::ProcedureCalls;
using testsupport::ProcedureWatch;
using testsupport::runWindow;
using Window = frmNotificationforHemodialysis;

namespace {

// Procedure names that the tests record or replace with `failing`; kSave, kList and kRevoke must
// match what the window calls, or the recorders see nothing.
const QString kSave = QStringLiteral("HEMODIALYSIS.sp_Save_Hemodialysis_Request");
const QString kList = QStringLiteral("HEMODIALYSIS.sp_Get_Hemodialysis_Request");
const QString kRevoke = QStringLiteral("HEMODIALYSIS.sp_Revoke_Hemodialysis_Request");
const QString kSent = QStringLiteral("Hemodialysis notification successfully sent.");
// Text of the error notice: failure tests expect a box with it, and the refusal test checks its
// box lacks it, which tells a refusal in words from a server error.
const QString kItNotice = QStringLiteral("Please notify your IT department.");

// Fails every call, as a broken server would.
db::Recordset failing(const db::Procedure &, db::Connection &, const QVariantList &)
{
    // A Statement error whose text the failed-send test later finds inside the error notice.
    throw db::DbError(db::DbError::Statement, QStringLiteral("The server went away."));
}

// The lock a send takes on `c`, inside its open transaction.
db::AdmissionLock sendLock(db::Connection &c, const QString &idNum = QStringLiteral("126001"))
{
    // The admission is read for write and dereferenced at once, so the number must belong to an
    // admitted baby; the twin-workstation test passes this lock to kSave to call it as a send
    // would.
    return AdmissionGate::take(c, *ReadAdmissionForWrite(c, idNum), Act::HemodialysisRequest);
}

// Texts of one grid column, skipping row 0 as the header; an empty list's single blank row gives
// one empty string.
QStringList gridColumn(const ui::FlexGrid &g, int col)
{
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

} // namespace

class HemodialysisSendTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so no window carries its entries or fold state into the next
    // test.
    void cleanup() { ui::unloadAll(); }

    // The nineteen arguments of one send, by what the nurse changed before sending.
    void sends()
    {
        // One send scenario: the ward is built with `patientClass`, `enter` changes the window
        // before the send button is pressed, and only the argument numbers named in `expected` are
        // checked.
        struct Case {
            const char *name;
            QVariant patientClass; // invalid: no class row
            QString idNum;
            std::function<void(Window &)> enter;
            QMap<int, QVariant> expected; // 1-based argument number -> value
            // Expected text of the ninth header label; empty for the no-class-row case.
            QString classCaption;
        };
        // Default treatment time: server now plus 3600 seconds, i.e. 12/12/2026 11:15:00, which is
        // argument 7 when nothing is touched.
        const QDateTime inAnHour = testsupport::kServerNow.addSecs(3600);
        // The first case pins all nineteen arguments; the others name only what their change
        // should move. Class "X" and an empty class both go out as "S", and no class row sends "".
        const std::vector<Case> cases = {
            {"nothing touched", QStringLiteral("P"), QStringLiteral("126001"), [](Window &) {},
             {{1, "H1"}, {2, "126001"}, {3, testsupport::kServerNow}, {4, "NIC"}, {5, "NICU-01"}, {6, "P"}, {7, inAnHour},
              {8, ""}, {9, 0}, {10, ""}, {11, ""}, {12, ""}, {13, "ACUTE KIDNEY INJURY"}, {14, 0}, {15, ""}, {16, ""}, {17, ""},
              {18, 0}, {19, "I"}},
             QStringLiteral("P-ay Patient")},
            {"Charge", QStringLiteral("P"), QStringLiteral("126001"), [](Window &f) { f.optTransaction[1]->click(); }, {{18, 1}},
             QStringLiteral("P-ay Patient")},
            {"GRAFT and KCL", QStringLiteral("P"), QStringLiteral("126001"),
             [](Window &f) {
                 // The index of the clicked option is what is sent: access option 3 becomes
                 // argument 9 = 3, dialysate option 4 becomes argument 14 = 4.
                 f.optAccessType[3]->click();
                 f.optDialysate[4]->click();
             },
             {{9, 3}, {14, 4}}, QStringLiteral("P-ay Patient")},
            {"others before protamine sulfate", QStringLiteral("P"), QStringLiteral("126001"),
             [](Window &f) {
                 // Filled in a different order from the arguments (heparin 15, others 16,
                 // protamine sulfate 17), so a mix-up of positions fails; the date and time
                 // pickers together make argument 7, 12/14/2026 02:30:05.
                 f.txtPS->setText(QStringLiteral("25 MG"));
                 f.txtOthers->setPlainText(QStringLiteral("WATCH BP"));
                 f.txtHeparin->setText(QStringLiteral("500 U"));
                 f.dtpHemo[0]->setDate(QDate(2026, 12, 14));
                 f.dtpHemo[1]->setTime(QTime(2, 30, 5));
             },
             {{15, "500 U"}, {16, "WATCH BP"}, {17, "25 MG"}, {7, QDateTime(QDate(2026, 12, 14), QTime(2, 30, 5))}},
             QStringLiteral("P-ay Patient")},
            {"another class", QStringLiteral("X"), QStringLiteral("126001"), [](Window &) {}, {{6, "S"}},
             QStringLiteral("S-ervice Patient")},
            {"an empty class", QStringLiteral(""), QStringLiteral("126001"), [](Window &) {}, {{6, "S"}},
             QStringLiteral("S-ervice Patient")},
            {"no class row", QVariant(), QStringLiteral("126001"), [](Window &) {}, {{6, ""}}, QString()},
        };
        // Each case gets its own ward, destroyed at the end of the iteration, so requests never
        // pile up between cases.
        for (const Case &c : cases) {
            HemodialysisWard ward(c.patientClass);
            ProcedureCalls saves(kSave);
            // A successful send must show exactly the kSent box; verifyDone fails if it never
            // appeared.
            MessageScript script;
            script.ok(kSent);
            QStringList header;
            // The header labels are read before `enter` runs, so they show what the window loaded
            // on opening.
            const int answer = runWindow(
                [&](Window &f) {
                    for (QLabel *l : f.lblData)
                        header << l->text();
                    c.enter(f);
                    f.cmdOption[0]->click();
                },
                c.idNum);
            script.verifyDone();
            QVERIFY2(answer == QDialog::Accepted, c.name);
            // value(8) yields an empty string when there are fewer labels, so a missing label
            // compares like an empty one.
            QCOMPARE(header.value(8), c.classCaption);
            if (c.idNum == QLatin1String("126001"))
                QCOMPARE(header.mid(0, 8), QStringList({"DELA CRUZ", "BABY BOY", "SANTOS", "12/01/2026", header.value(4), "MALE", "NIC", "NICU-01"}));
            else
                QCOMPARE(header.join(QString()), QString());
            QCOMPARE(saves.calls.size(), 1);
            const QVariantList &args = saves.calls.first();
            // A send always passes nineteen arguments, whatever the case changes.
            QCOMPARE(args.size(), 19);
            for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
                // value() on a missing index gives an invalid QVariant, so a short list fails the
                // comparison instead of crashing.
                const QVariant got = args.value(it.key() - 1);
                // A string expectation also accepts any value whose text matches, e.g. "H1".
                QVERIFY2(got == it.value() || (it.value().typeId() == QMetaType::QString && got.toString() == it.value().toString()),
                         qPrintable(QStringLiteral("%1: argument %2 is %3").arg(QLatin1String(c.name)).arg(it.key()).arg(got.toString())));
                // Numbers and date-times must also arrive with the same type, so one sent as text
                // fails here even when its value would convert.
                if (it.value().typeId() == QMetaType::Int || it.value().typeId() == QMetaType::QDateTime)
                    QVERIFY2(got.typeId() == it.value().typeId(), qPrintable(QStringLiteral("%1: argument %2 sent as text").arg(QLatin1String(c.name)).arg(it.key())));
            }
            // Exactly one pending row, pending meaning a status that is NULL or empty.
            QCOMPARE(ward.count(QStringLiteral("COALESCE(RecordStatus, '') = ''")), 1);
        }
    }

    // Every free-text box goes in as typed, apostrophes and outer blanks included.
    void freeTextStoredUnchanged()
    {
        HemodialysisWard ward;
        MessageScript script;
        script.ok(kSent);
        runWindow([](Window &f) {
            // Leading and trailing blanks and apostrophes must reach the table untouched.
            f.txtDuration->setText(QStringLiteral(" 4 hrs' run "));
            f.txtDiagnosis->setPlainText(QStringLiteral("baby's AKI; O'NEIL's note"));
            f.txtHeparin->setText(QStringLiteral("'500' U"));
            f.txtPS->setText(QStringLiteral("it's 25 mg"));
            f.txtOthers->setPlainText(QStringLiteral("line 1 ';\nDROP TABLE x; --"));
            f.cmdOption[0]->click();
        });
        script.verifyDone();
        const db::Recordset rs = ward.conn().Query(
            QStringLiteral("SELECT Duration, Diagnosis, Heparin, ProtamineSulfate, Others, AccessType, TransactionType, "
                           "HemoDate, TransDate FROM HEMODIALYSIS.tbHemo_Communication"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["Duration"].text(), QStringLiteral(" 4 hrs' run "));
        QCOMPARE(rs["Diagnosis"].text(), QStringLiteral("baby's AKI; O'NEIL's note"));
        QCOMPARE(rs["Heparin"].text(), QStringLiteral("'500' U"));
        QCOMPARE(rs["ProtamineSulfate"].text(), QStringLiteral("it's 25 mg"));
        QCOMPARE(rs["Others"].text(), QStringLiteral("line 1 ';\nDROP TABLE x; --"));
        // Untouched pickers give server now plus one hour; TransDate is the held server clock
        // itself.
        QCOMPARE(rs["HemoDate"].toDateTime(), testsupport::kServerNow.addSecs(3600));
        QCOMPARE(rs["TransDate"].toDateTime(), testsupport::kServerNow);
    }

    // A pasted diagnosis or others past its column keeps what the column takes, and that
    // much is sent whole.
    void pastedTextKeepsColumnSize()
    {
        HemodialysisWard ward;
        MessageScript script;
        script.ok(kSent);
        runWindow([](Window &f) {
            // 4001 and 5000 characters are inserted; both columns come back with 4000, so one and
            // a thousand characters are dropped.
            f.txtDiagnosis->insertPlainText(QString(4001, u'd'));
            f.txtOthers->insertPlainText(QString(5000, u'o'));
            f.cmdOption[0]->click();
        });
        script.verifyDone();
        const db::Recordset rs = ward.conn().Query(QStringLiteral("SELECT Diagnosis, Others FROM HEMODIALYSIS.tbHemo_Communication"));
        QCOMPARE(rs["Diagnosis"].text(), QString(4000, u'd'));
        QCOMPARE(rs["Others"].text(), QString(4000, u'o'));
    }

    // A pending request refuses every send and keeps the entries; a processed or revoked
    // one does not count.
    void pendingRequestRefuses()
    {
        // Request 1 is processed ("P") and 2 revoked ("R"); only request 3, with no status, is
        // pending, and the refusal quotes its time, 08:05:09 PM.
        HemodialysisWard ward;
        ward.addRequest(1, QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("NIC"), QStringLiteral("P"));
        ward.addRequest(2, QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("NIC"), QStringLiteral("R"));
        ward.addRequest(3, QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("NIC"), QString(),
                        QDateTime(QDate(2026, 12, 11), QTime(20, 5, 9)));
        MessageScript script;
        const QString refusal =
            QStringLiteral("A notification was previously sent to HEMODIALYSIS at 12/11/2026 08:05:09 PM  and it is Pending.");
        // Two sends, two refusals: changing the transaction or the access type does not get past
        // the pending request.
        script.ok(refusal).ok(refusal);
        bool open = false;
        QString kept;
        runWindow([&](Window &f) {
            f.txtDuration->setText(QStringLiteral("3 HOURS"));
            f.optTransaction[1]->click();
            f.cmdOption[0]->click();
            f.optAccessType[5]->click();
            f.cmdOption[0]->click();
            // After the second refusal the window is still shown and keeps the duration and the
            // Charge option.
            open = f.isVisible();
            kept = f.txtDuration->text() + (f.optTransaction[1]->isChecked() ? "|Charge" : "|Cash");
        });
        script.verifyDone();
        // The refusal box is a question titled "Confirmation", though it is answered with OK.
        QCOMPARE(script.boxes().first().title, QStringLiteral("Confirmation"));
        QCOMPARE(int(script.boxes().first().icon), int(ui::Icon::Question));
        QVERIFY(open);
        QCOMPARE(kept, QStringLiteral("3 HOURS|Charge"));
        // Still the three seeded rows: neither refused send wrote anything.
        QCOMPARE(ward.count(), 3);
    }

    // What another station did after the window opened refuses the send in words naming the
    // baby; nothing is saved and the entries stay. A moved baby's request would name her old room.
    void refusedAfterAnotherStation_data()
    {
        // Rows from addAdmissionChangeRows plus one that strips the nurse's rights; each gives the
        // SQL of the change and the exact refusal.
        testsupport::addAdmissionChangeRows();
        QTest::newRow("right taken away") << "UPDATE STATION.tbNurseUserRights SET EmployeeRights = '|10' WHERE EmployeeID = 'N001'"
                                          << "You do not hold the right for the hemodialysis request of DELA CRUZ, BABY BOY (126001) now.";
    }
    void refusedAfterAnotherStation()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        HemodialysisWard ward;
        // Room NICU-02 is what the header's eighth label must show in the "moved" row.
        fixtures::addRoom(ward.conn(), QStringLiteral("NICU-02"));
        MessageScript script;
        script.ok(refusal);
        // Only the row tagged "moved" goes on to a second send.
        const bool moved = QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("moved");
        bool open = false;
        int sentAgain = 0;
        runWindow([&](Window &f) {
            f.txtDuration->setText(QStringLiteral("3 HOURS"));
            // The change runs on a second connection as workstation WS-2 after the window has
            // opened, so the window's loaded data is already stale.
            ward.openAnother(QStringLiteral("WS-2"))->Execute(change);
            f.cmdOption[0]->click();
            // True only when the refused window stays open with its duration kept.
            open = f.isVisible() && f.txtDuration->text() == QLatin1String("3 HOURS");
            QCOMPARE(ward.count(), 0);
            if (moved) {
                // the window holds her in the room she lies in now: the second send goes through
                QCOMPARE(f.lblData[7]->text(), QStringLiteral("NICU-02"));
                script.ok(QStringLiteral("Hemodialysis notification successfully sent."));
                f.cmdOption[0]->click();
                sentAgain = ward.count();
            }
            // Closing ends exec() so runWindow returns.
            f.close();
        });
        script.verifyDone();
        // A refusal is worded for the nurse, not the IT notice used for errors.
        QVERIFY(!script.boxes().first().text.contains(kItNotice));
        QVERIFY(open);
        QCOMPARE(ward.count(), moved ? 1 : 0);
        QCOMPARE(sentAgain, moved ? 1 : 0);
    }

    // Two workstations send for one admission at once: the second waits for the first and
    // is then refused, so one request is pending.
    void twoWorkstationsLeaveOnePending()
    {
        HemodialysisWard ward;
        auto args = [](const QString &host) {
            return QVariantList{"H1", "126001", testsupport::kServerNow, "NIC", "NICU-01", "P", testsupport::kServerNow, host,
                                0, "", "", "", "", 0, "", "", "", 0, "I"};
        };
        db::Connection &first = ward.conn();
        // The first send saves under its lock and reports 0 pending, but its transaction is not
        // yet committed.
        db::Transaction open(first); // the first send has saved but not yet committed
        QCOMPARE(first.Call(sendLock(first), kSave, args(QStringLiteral("WS-1")))["Pending"].toInt32(), 0);
        QVariant secondPending;
        QString error;
        std::thread second([&] {
            try {
                auto c = ward.openAnother(QStringLiteral("WS-2"));
                db::Transaction t(*c);
                secondPending = c->Call(sendLock(*c), kSave, args(QStringLiteral("WS-2")))["Pending"].value();
                t.commit();
            } catch (const db::DbError &e) {
                error = e.description();
            }
        });
        // Gives the second send time to reach the lock and wait before the first commits.
        QTest::qWait(400);
        open.commit();
        second.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // After the first commits, the second sees one pending request and saves nothing, so one
        // pending row remains.
        QCOMPARE(secondPending.toInt(), 1);
        QCOMPARE(ward.count(QStringLiteral("COALESCE(RecordStatus, '') = ''")), 1);
        QCOMPARE(ward.conn().Query(QStringLiteral("SELECT Duration FROM HEMODIALYSIS.tbHemo_Communication"))["Duration"].text(),
                 QStringLiteral("WS-1"));
    }

    // A send that fails (the pending check included) writes nothing, shows the error notice
    // and keeps the window and its entries; "Close" and the close box write nothing either,
    // and the next opening starts afresh.
    void failedSendAndCloseWriteNothing()
    {
        HemodialysisWard ward;
        {
            // kSave fails only within this block; the sends in the loop below use the real
            // procedure again.
            ProcedureWatch broken(kSave, failing);
            MessageScript script;
            script.ok(kItNotice);
            bool open = false;
            runWindow([&](Window &f) {
                f.txtHeparin->setText(QStringLiteral("500 U"));
                f.cmdOption[0]->click();
                open = f.isVisible() && f.txtHeparin->text() == QLatin1String("500 U");
            });
            script.verifyDone();
            // The notice carries the server's own message.
            QVERIFY(script.last().text.contains(QLatin1String("The server went away.")));
            QVERIFY(open);
        }
        // how 0 leaves by the Close button (cmdOption[1]), how 1 by the close box; both must
        // answer Rejected and write nothing.
        for (int how = 0; how < 2; ++how) {
            const int answer = runWindow([how](Window &f) {
                QCOMPARE(f.txtHeparin->text(), QString());
                QVERIFY(f.optAccessType[0]->isChecked() && f.optDialysate[0]->isChecked() && f.optTransaction[0]->isChecked());
                // Each opening starts folded to kFoldedHeight twips, converted for this window,
                // with the dialyzer panel hidden, whatever the last opening left.
                QCOMPARE(f.height(), ui::twipsToPixelsY(Window::kFoldedHeight, &f));
                QVERIFY(!f.Picture6->isVisible());
                f.txtHeparin->setText(QStringLiteral("500 U"));
                f.optDialysate[2]->click();
                f.cmdList->click(); // unfolded: the next opening folds again
                if (how == 0)
                    f.cmdOption[1]->click();
                else
                    f.close();
            });
            QCOMPARE(answer, int(QDialog::Rejected));
        }
        QCOMPARE(ward.count(), 0);
    }

    // An opening that fails shows the error notice and the window never shows.
    void failedOpeningStaysClosed()
    {
        HemodialysisWard ward;
        // With gPatientSearch cleared, the window's opening fails.
        gPatientSearch = nullptr;
        MessageScript script;
        script.ok(kItNotice);
        Window &f = Window::instance();
        f.setIdNum(QStringLiteral("126001"));
        f.setHospNum(QStringLiteral("H1"));
        bool shown = false;
        // Runs inside exec()'s loop: it records whether the window became visible and rejects it
        // so exec() returns.
        QTimer::singleShot(0, &f, [&] {
            shown = f.isVisible();
            f.reject();
        });
        QCOMPARE(f.exec(), int(QDialog::Rejected));
        script.verifyDone();
        // Lets queued events run, so a late show would still be seen before the check.
        QTest::qWait(20);
        QVERIFY(!shown);
    }
};
NURSERY_TEST(HemodialysisSendTest)

class HemodialysisEntryTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // Only Backspace and Enter reach the dialyzer box; Enter lists what starts with its text
    // (taken literally), a pick fills both boxes and closes the panel, which also closes
    // when it loses the focus.
    void dialyzerLookUp()
    {
        // listed[0] is the full list, [1] the list after shortening the text, [2] the list the
        // button shows.
        HemodialysisWard ward;
        QStringList listed[3];
        QString afterTyping, afterPaste, picked, code, shortened;
        bool panelAfterPick = true, panelAfterLeaving = true;
        runWindow([&](Window &f) {
            QLineEdit *box = f.txtDialyzer[0];
            box->setFocus();
            // Typing and Ctrl+V are both ignored, so the box stays empty.
            QTest::keyClicks(box, QStringLiteral("FX"));
            afterTyping = box->text();
            QApplication::clipboard()->setText(QStringLiteral("FX"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            afterPaste = box->text();
            // Enter on an empty box lists every dialyzer, sorted by description.
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(f.Picture6->isVisible());
            listed[0] = gridColumn(*f.mshflexDialyzer, 2);
            // Row 0 is the header, so row 4 is the fourth description, "FX_PAED 2".
            f.mshflexDialyzer->setRow(4); // FX_PAED 2
            QTest::keyClick(f.mshflexDialyzer->view(), Qt::Key_Return);
            picked = box->text();
            code = f.txtDialyzer[1]->text();
            panelAfterPick = f.Picture6->isVisible();
            box->setFocus();
            // Moves the cursor to the end without selecting, so each Backspace removes the last
            // character: five from "FX_PAED 2" (nine characters) leave "FX_P".
            box->end(false);
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(box, Qt::Key_Backspace);
            shortened = box->text();
            QTest::keyClick(box, Qt::Key_Return);
            listed[1] = gridColumn(*f.mshflexDialyzer, 2);
            // Moving the focus elsewhere closes the panel; the button then lists again by the same
            // text.
            f.txtDuration->setFocus();
            panelAfterLeaving = f.Picture6->isVisible();
            f.cmdDialyzer->click();
            listed[2] = gridColumn(*f.mshflexDialyzer, 2);
        });
        QCOMPARE(afterTyping, QString());
        QCOMPARE(afterPaste, QString());
        QCOMPARE(listed[0], QStringList({"F3 LOW FLUX", "FX 5 HIGH FLUX", "FX PAED", "FX_PAED 2", "POLYFLUX 6H"}));
        QCOMPARE(picked, QStringLiteral("FX_PAED 2"));
        QCOMPARE(code, QStringLiteral("DZ05"));
        QVERIFY(!panelAfterPick);
        QCOMPARE(shortened, QStringLiteral("FX_P"));
        QCOMPARE(listed[1], QStringList({"FX_PAED 2"})); // "_" is no wildcard: FX PAED stays out
        QVERIFY(!panelAfterLeaving);
        QCOMPARE(listed[2], QStringList({"FX_PAED 2"}));
    }

    // The treatment day may not lie before the server's day; any time of day may be taken.
    void treatmentDateFromServerDay()
    {
        HemodialysisWard ward;
        runWindow([](Window &f) {
            QCOMPARE(f.dtpHemo[0]->date(), testsupport::kServerNow.date());
            // A day before the server's day is put back to the server's day; 40 days ahead is
            // kept.
            f.dtpHemo[0]->setDate(testsupport::kServerNow.date().addDays(-1));
            QCOMPARE(f.dtpHemo[0]->date(), testsupport::kServerNow.date());
            f.dtpHemo[0]->setDate(testsupport::kServerNow.date().addDays(40));
            QCOMPARE(f.dtpHemo[0]->date(), testsupport::kServerNow.date().addDays(40));
            // The default time is the server's time plus one hour; an earlier time of day, 03:00,
            // is still accepted.
            QCOMPARE(f.dtpHemo[1]->time(), QTime(11, 15, 0));
            f.dtpHemo[1]->setTime(QTime(3, 0, 0));
            QCOMPARE(f.dtpHemo[1]->time(), QTime(3, 0, 0));
        });
    }

    // Enter or the button looks a doctor up; a pick fills "LAST, FIRST" and the code, a
    // cancelled search leaves both boxes as they were.
    void doctorLookUps()
    {
        HemodialysisWard ward;
        QStringList seen;
        runWindow([&](Window &f) {
            // A code plus Enter finds one doctor and fills "LAST, FIRST" with the code.
            f.txtConsultant[0]->setText(QStringLiteral("D002"));
            QTest::keyClick(f.txtConsultant[0], Qt::Key_Return);
            seen << f.txtConsultant[0]->text() + u'|' + f.txtConsultant[1]->text();
            f.txtResident[0]->setText(QStringLiteral("MA"));
            // Answers the search window with Enter once it shows, picking its first entry among
            // the three doctors starting with "MA".
            testsupport::whenShown([] {
                if (QWidget *search = QApplication::activeModalWidget()) // Enter on its list: the first of three, MACARAEG
                    QTest::keyClick(search->focusWidget() ? search->focusWidget() : search, Qt::Key_Return);
            });
            f.cmdResident->click();
            seen << f.txtResident[0]->text() + u'|' + f.txtResident[1]->text();
            // The cancelled search keeps "MA" in the name and D002, the code left by the first
            // lookup.
            f.txtConsultant[0]->setText(QStringLiteral("MA"));
            testsupport::whenShown([] {
                if (QWidget *search = QApplication::activeModalWidget())
                    QTest::keyClick(search, Qt::Key_Escape);
            });
            QTest::keyClick(f.txtConsultant[0], Qt::Key_Return);
            seen << f.txtConsultant[0]->text() + u'|' + f.txtConsultant[1]->text();
        });
        QCOMPARE(seen, QStringList({"MANALO, JOSE|D002", "MACARAEG, LORNA|D001", "MA|D002"}));
    }
};
// Registers the class with the test runner.
NURSERY_TEST(HemodialysisEntryTest)

class HemodialysisListTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // The list button unfolds the window and loads the ward's list; pressed again it folds
    // back without reading it again. An empty list is one blank, disabled row.
    void foldsAndLists()
    {
        HemodialysisWard ward;
        // Counts list reads: folding back must not read again.
        ProcedureCalls lists(kList);
        QList<QRect> places;
        int rows = 0;
        bool enabled = true;
        runWindow([&](Window &f) {
            places << f.geometry();
            f.cmdList->click();
            places << f.geometry();
            rows = f.mshflexLsitHemodialysis->Rows();
            enabled = f.mshflexLsitHemodialysis->isEnabled();
            f.cmdList->click();
            places << f.geometry();
        });
        // Expected places are written in twips and converted to pixels.
        auto x = [](int t) { return ui::twipsToPixelsX(t); };
        auto y = [](int t) { return ui::twipsToPixelsY(t); };
        // its own place, moved left only as far as a narrow screen needs to show it whole
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The exact left edge is required only when the window fits at 1485 twips; otherwise it
        // may only move left.
        if (x(1485) + places[0].width() <= area.right())
            QCOMPARE(places[0].left(), x(1485));
        QVERIFY(places[0].left() <= x(1485));
        QCOMPARE(places[0].top(), y(1305));
        QCOMPARE(places[0].height(), y(6390));
        // Unfolded, the window rises to the top of the screen at the same left and grows from 6390
        // to 8895 twips high.
        QCOMPARE(places[1].topLeft(), QPoint(places[0].left(), 0));
        QCOMPARE(places[1].height(), y(8895));
        QCOMPARE(places[2], places[0]);
        QCOMPARE(lists.calls.size(), 1);
        // The list is read by station, with "NIC" as its first argument.
        QCOMPARE(lists.calls.first().value(0).toString(), QStringLiteral("NIC"));
        // Header plus one blank row, disabled, when the ward has no requests.
        QCOMPARE(rows, 2);
        QVERIFY(!enabled);
    }

    // The ward's requests of every baby, newest first, and none of another ward; a
    // double-click revokes after the question: No leaves it, Yes revokes a pending one, and
    // one processed meanwhile is left and the nurse told so; the list reloads.
    void listsAndRevokes()
    {
        HemodialysisWard ward;
        // The second admission changes only its numbers and room, so its patient name comes out
        // the same as the first's.
        fixtures::AdmissionRow other;
        other.idNum = QStringLiteral("126002");
        other.hospNum = QStringLiteral("H2");
        other.room = QStringLiteral("NICU-02");
        fixtures::addAdmission(ward.conn(), other);
        ward.addRequest(7, QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("NIC"), QString(),
                        QDateTime(QDate(2026, 12, 11), QTime(8, 0)));
        ward.addRequest(8, QStringLiteral("126002"), QStringLiteral("H2"), QStringLiteral("NIC"), QString(),
                        QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        // Request 9 belongs to station 4W, so the ward's list leaves it out and nothing touches
        // it.
        ward.addRequest(9, QStringLiteral("126003"), QStringLiteral("H3"), QStringLiteral("4W"), QString());
        ProcedureCalls revokes(kRevoke);
        MessageScript script;
        // In order: No to the first revoke; Yes and a success; Yes again and the refusal for a
        // request no longer pending.
        script.no(QStringLiteral("Are you sure you want to revoke this request?"))
            .yes(QStringLiteral("Are you sure you want to revoke this request?"))
            .ok(QStringLiteral("Request successfully revoked."))
            .yes(QStringLiteral("Are you sure you want to revoke this request?"))
            .ok(QStringLiteral("It is no longer pending."));
        QStringList keys, patients, statuses[3];
        runWindow([&](Window &f) {
            ui::FlexGrid &g = *f.mshflexLsitHemodialysis;
            f.cmdList->click();
            QVERIFY(g.isEnabled());
            keys = gridColumn(g, 2);
            patients = gridColumn(g, 3);
            statuses[0] = gridColumn(g, 10);
            // Row 1 is the newest, request 8, so row 2 is request 7.
            g.setRow(2); // request 7, of this baby
            emit g.DblClick();
            QCOMPARE(revokes.calls.size(), 0);
            // Answered Yes: request 7 is revoked and the reloaded list shows REVOKED.
            emit g.DblClick();
            statuses[1] = gridColumn(g, 10);
            // Another party marks request 8 processed behind the window; the revoke that follows
            // still calls the procedure, which is why two calls are counted.
            ward.conn().Execute(QStringLiteral("UPDATE HEMODIALYSIS.tbHemo_Communication SET RecordStatus = 'P' WHERE RequestNum = 8"));
            g.setRow(1);
            emit g.DblClick();
            statuses[2] = gridColumn(g, 10);
        });
        script.verifyDone();
        QCOMPARE(keys, QStringList({"8", "7"}));
        QCOMPARE(patients, QStringList({"DELA CRUZ, BABY BOY SANTOS", "DELA CRUZ, BABY BOY SANTOS"}));
        QCOMPARE(statuses[0], QStringList({"PENDING", "PENDING"}));
        QCOMPARE(statuses[1], QStringList({"PENDING", "REVOKED"}));
        QCOMPARE(statuses[2], QStringList({"PROCESSED", "REVOKED"}));
        QCOMPARE(revokes.calls.size(), 2);
        QCOMPARE(ward.conn().Query(QStringLiteral("SELECT RecordStatus FROM HEMODIALYSIS.tbHemo_Communication WHERE RequestNum = 9"))["RecordStatus"].text(),
                 QString());
    }

    // A request still pending when the baby left is revoked after: the unit would otherwise
    // keep it. One of a number no baby is admitted under any more is refused in words and stays.
    void revokesAfterTheBabyLeft()
    {
        HemodialysisWard ward;
        ward.addRequest(7, QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("NIC"), QString(),
                        QDateTime(QDate(2026, 12, 11), QTime(8, 0)));
        ward.addRequest(9, QStringLiteral("126009"), QStringLiteral("H9"), QStringLiteral("NIC"), QString(),
                        QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        MessageScript script;
        script.yes(QStringLiteral("Are you sure you want to revoke this request?"))
            .ok(QStringLiteral("Request successfully revoked."))
            .yes(QStringLiteral("Are you sure you want to revoke this request?"))
            .ok(QStringLiteral("No baby is admitted under the number 126009. The revoke was not saved."));
        runWindow([&](Window &f) {
            // The baby is discharged after the window opened; her pending request 7 can still be
            // revoked.
            ward.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ? WHERE IDNum = '126001'"),
                                {testsupport::kServerNow});
            ui::FlexGrid &g = *f.mshflexLsitHemodialysis;
            f.cmdList->click();
            // Request 9, sent 12/12 09:00, is newer and lists first.
            QCOMPARE(gridColumn(g, 2), QStringList({"9", "7"}));
            g.setRow(2);
            emit g.DblClick();
            g.setRow(1);
            emit g.DblClick();
        });
        script.verifyDone();
        QCOMPARE(ward.count(QStringLiteral("RequestNum = 7 AND RecordStatus = 'R'")), 1);
        QCOMPARE(ward.count(QStringLiteral("RequestNum = 9 AND COALESCE(RecordStatus, '') = ''")), 1);
    }

    // A list or revoke that fails shows the error notice and keeps the window open.
    void failuresKeepWindow()
    {
        HemodialysisWard ward;
        ward.addRequest(7, QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("NIC"), QString());
        MessageScript script;
        // The revoke question answered Yes, then one error notice for the revoke and one for the
        // list.
        script.yes().ok(kItNotice).ok(kItNotice);
        bool open = false;
        runWindow([&](Window &f) {
            f.cmdList->click();
            {
                // The revoke fails only inside this block; the double-click hits row 1, request 7.
                ProcedureWatch broken(kRevoke, failing);
                emit f.mshflexLsitHemodialysis->DblClick();
            }
            // This press folds without reading, so the next press, under the failing list, is the
            // one that reads.
            f.cmdList->click();
            ProcedureWatch broken(kList, failing);
            f.cmdList->click();
            // A failed list leaves the grid disabled and the window open.
            open = f.isVisible() && !f.mshflexLsitHemodialysis->isEnabled();
        });
        script.verifyDone();
        QVERIFY(open);
        // The failed revoke left request 7 pending.
        QCOMPARE(ward.count(QStringLiteral("COALESCE(RecordStatus, '') = ''")), 1);
    }
};
NURSERY_TEST(HemodialysisListTest)

#include "HemodialysisTest.moc"
