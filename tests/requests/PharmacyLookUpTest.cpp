/*
 * Exercises the item-code step of the pharmacy request window. It covers how a typed code, or one
 * picked from the name list, is looked up, written into the row, priced and stock-checked. It also
 * covers the checks that accept the row, keep it as it was, or clear it. Each case writes settings
 * and rows into a fresh PharmacyDatabase before the Window is built. db.list().pick sets the code
 * the name list answers with, and shownWith records the text the list was opened with. A
 * MessageScript lists the boxes a step must raise and the Yes or No answers to give, and
 * answerNotice records and dismisses the high-alert notice.
 */
#include "PharmacyFixture.h"
#include "foundation/frmMessage.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <functional>

using namespace pharmacytest;
using testsupport::MessageScript;

namespace {

// The three ways a refusal case can end. Accepted: the code is written and the cursor goes to the
// dosage. Kept: the rows are unchanged and the editor keeps the typed text. Cleared: the row is
// removed, or emptied when it is the last row.
enum Outcome { Accepted, Kept, Cleared };

// The refusal cases start from row 1 holding an accepted item (10002, "KEEP" remarks) and an
// empty row 2; the code is typed on `onRow`.
void acceptedFirstRow(Window &w)
{
    // Filling the row must raise no box. A complete row makes the grid grow to 3 rows.
    MessageScript none;
    w.fill(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("3"), QStringLiteral("KEEP"));
    QCOMPARE(w.grid().Rows(), 3);
}

// What the high-alert notice showed, if it showed: its text and its visible buttons.
struct Notice {
    QString text;
    QStringList buttons;
};

// Presses the notice's only button when it shows.
void answerNotice(Notice &seen)
{
    // The callback runs when a modal shows and ignores any modal that is not an frmMessage.
    testsupport::whenShown([&seen] {
        auto *m = qobject_cast<frmMessage *>(QApplication::activeModalWidget());
        if (!m)
            return;
        seen.text = m->lblMessage->text();
        // Only visible buttons are recorded, so the test can assert that a single OK shows.
        for (QPushButton *b : m->cmdOption)
            if (!b->isHidden())
                seen.buttons << b->text();
        // Presses the second option button, which the test expects to be the notice's one visible
        // button.
        m->cmdOption[1]->click();
    });
}

} // namespace

class PharmacyLookUpTest : public QObject {
    Q_OBJECT
private slots:
    // Each route of the code step over (typed or picked) × gByGeneric × (generic or item):
    // the cells it writes and whether the stock check ran.
    void routes_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<bool>("byGeneric");
        QTest::addColumn<QString>("code"); // typed, or answered by the name list
        // Each list holds the values of columns 1, 2, 4, 5, 7, 8 and 9, in that order.
        QTest::addColumn<QStringList>("cells"); // columns 1, 2, 4, 5, 7, 8, 9
        QTest::addColumn<bool>("stockTested");
        const QString amp = QStringLiteral("AMPICILLIN 500MG");
        const QString generic = QStringLiteral("AMPICILLIN(ANTI-INFECTIVES)");
        // The stockTested flag says whether zeroing 10001's stock gets the code refused. A typed
        // generic is checked against 10001, but a picked generic is not checked at all.
        QTest::newRow("G1 generic typed") << false << true << "00777" << QStringList{"00777", generic, "", "0", "1", "0", "N"} << true;
        QTest::newRow("G2 generic picked") << true << true << "00777" << QStringList{"00777", generic, "", "0", "1", "0", "N"} << false;
        // In by-generic mode, column 4 gets "1" and column 7 stays empty. Otherwise column 4 stays
        // empty and column 7 gets "0". The 68 list price fills both the amount and column 8.
        QTest::newRow("I1 item typed, by generic") << false << true << "10001" << QStringList{"10001", amp, "1", "68", "", "68", "N"} << true;
        QTest::newRow("I2 item typed") << false << false << "10001" << QStringList{"10001", amp, "", "68", "0", "68", "N"} << true;
        QTest::newRow("I3 item picked, by generic") << true << true << "10001" << QStringList{"10001", amp, "1", "68", "", "68", "N"} << true;
        QTest::newRow("I4 item picked") << true << false << "10001" << QStringList{"10001", amp, "", "68", "0", "68", "N"} << true;
        // PH00010 has no link to 10001, so zeroing 10001's stock cannot refuse it.
        QTest::newRow("I4 picked code longer than the typing limit")
            << true << false << "PH00010" << QStringList{"PH00010", "CEFUROXIME 750MG", "", "80", "0", "80", "N"} << false;
    }
    void routes()
    {
        QFETCH(bool, picked);
        QFETCH(bool, byGeneric);
        QFETCH(QString, code);
        QFETCH(QStringList, cells);
        QFETCH(bool, stockTested);
        // Runs every route twice, each pass on a new database: first with stock, then with 10001's
        // stock at 0.
        for (const bool noStock : {false, true}) {
            PharmacyDatabase db;
            db.hospital("Bygeneric", byGeneric ? 1 : 0);
            if (noStock)
                db.stock("10001", "0");
            Window w;
            // Sets the name list's answer for a picked route. The typed routes never open the
            // list.
            db.list().pick = code;
            MessageScript script;
            if (noStock && stockTested)
                script.ok(QStringLiteral("There is no stock left for "));
            w.enter(picked ? QStringLiteral("AMP") : code);
            script.verifyDone();
            // The list opens only for a picked route, and only with the typed "AMP".
            QCOMPARE(db.list().shownWith, picked ? QStringList{"AMP"} : QStringList{});
            // A stock refusal shows a Critical box and leaves both the code cell and the editor
            // empty. The cell checks below are then skipped.
            if (noStock && stockTested) {
                QCOMPARE(script.last().icon, ui::Icon::Critical);
                QCOMPARE(w.cell(1, 1), QString());
                QCOMPARE(w.editor().text(), QString());
                continue;
            }
            const QStringList got{w.cell(1, 1), w.cell(1, 2), w.cell(1, 4), w.cell(1, 5), w.cell(1, 7), w.cell(1, 8), w.cell(1, 9)};
            QCOMPARE(got, cells);
            QCOMPARE(w.col(), 3); // on to the dosage
            QVERIFY(w.editorShown());
            // Entry 1 of LockedColumns is 2 once a code is accepted. codeShapes expects 0 after
            // "00".
            QCOMPARE(w->LockedColumns[1], 2);
        }
    }

    void refusals_data()
    {
        using Arrange = std::function<void(PharmacyDatabase &)>;
        // Each arrangement edits the database before the Window is built.
        QTest::addColumn<Arrange>("arrange");
        QTest::addColumn<int>("onRow");
        QTest::addColumn<QString>("typed");   // "AMP..." asks the name list for `picked`
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QStringList>("boxes"); // a part of each box's text; "No:" / "Yes:" answer a question
        QTest::addColumn<int>("outcome");
        const Arrange nothing = [](PharmacyDatabase &) {};
        // Sets the client-name setting and marks every patient row OkeyNICU = 0, the cash-basis
        // case in the row names.
        const Arrange zor = [](PharmacyDatabase &db) {
            db.hospital("ClientName", "ZOR");
            db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyNICU = 0"));
        };
        const Arrange byGeneric = [](PharmacyDatabase &db) { db.hospital("Bygeneric", 1); };
        // A request for 10001 that has not been processed.
        const Arrange pending = [](PharmacyDatabase &db) {
            fixtures::RequestRow r;
            r.item = QStringLiteral("10001");
            r.requestDate = QDateTime(QDate(2026, 12, 9), QTime(8, 0));
            fixtures::addRequest(db.conn(), r);
        };
        // A request for 10001 with status "X", which the row names treat as processed today.
        const Arrange processedToday = [](PharmacyDatabase &db) {
            fixtures::RequestRow r;
            r.item = QStringLiteral("10001");
            r.status = QStringLiteral("X");
            r.at = QDateTime(QDate(2026, 12, 9), QTime(10, 30));
            fixtures::addRequest(db.conn(), r);
        };
        // 2 requested yesterday (processed), `given` administered
        auto requested = [](int given) {
            return Arrange([given](PharmacyDatabase &db) {
                db.nursing("ValidateUnusedMedClearance", 1);
                fixtures::RequestRow r;
                r.item = QStringLiteral("10001");
                r.quantity = 2;
                r.status = QStringLiteral("X");
                r.at = QDateTime(QDate(2026, 12, 8), QTime(10, 30));
                fixtures::addRequest(db.conn(), r);
                server::insertRow(db.conn(), "STATION.tbNurse_AdministeredMedicines",
                                  {{"IDNum", kId}, {"DrugID", "10001"}, {"Quantity", given}, {"RequestNum", "R0001"}});
            });
        };
        // CheckPNF enables the formulary check. noBypass adds NoPNFByPass, and cf4 adds a patient
        // master row with a Philhealth number.
        auto offFormulary = [](bool noBypass, bool cf4) {
            return Arrange([noBypass, cf4](PharmacyDatabase &db) {
                db.parameter("CheckPNF", "1");
                if (noBypass)
                    db.parameter("NoPNFByPass", "1");
                if (cf4)
                    server::insertRow(db.conn(), "PATIENT_DATA.tbMaster2", {{"HospNum", "H1"}, {"Philhealth", "01-2345"}});
            });
        };
        const QString dup = QStringLiteral("Can't request the same medicine! Please check previous requests.");
        // The same restricted item is refused when typed but accepted when picked from the list
        // with "MOR".
        QTest::newRow("ZOR cash basis, restricted, typed") << zor << 1 << "10004" << "" << QStringList{"restricted for cash basis"} << int(Kept);
        QTest::newRow("ZOR cash basis, restricted, picked") << zor << 1 << "MOR" << "10004" << QStringList{} << int(Accepted);
        QTest::newRow("ZOR, not cash basis") << Arrange([](PharmacyDatabase &db) { db.hospital("ClientName", "ZOR"); }) << 1 << "10004" << ""
                                             << QStringList{} << int(Accepted);
        QTest::newRow("other client, cash basis") << Arrange([](PharmacyDatabase &db) {
            db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyNICU = 0"));
        }) << 1 << "10004" << "" << QStringList{} << int(Accepted);
        QTest::newRow("not found") << nothing << 1 << "99999" << "" << QStringList{"Code does not exist."} << int(Kept);
        QTest::newRow("inactive") << nothing << 1 << "10003" << "" << QStringList{"Item is inactive."} << int(Cleared);
        // Row 1 already holds 10002, so entering it again on row 2 is a duplicate. Entering it on
        // row 1 itself is not.
        QTest::newRow("duplicate") << nothing << 2 << "10002" << "" << QStringList{dup} << int(Cleared);
        // The by-generic route raises its own wording of the duplicate message, ending in "."
        // instead of "!".
        QTest::newRow("duplicate picked by generic")
            << byGeneric << 2 << "PARA" << "10002" << QStringList{"Can't request the same medicine. Please check previous requests."}
            << int(Cleared);
        QTest::newRow("own row is no duplicate") << nothing << 1 << "10002" << "" << QStringList{} << int(Accepted);
        // An empty fragment expects one OK box whatever its text.
        QTest::newRow("pending") << pending << 1 << "10001" << "" << QStringList{""} << int(Cleared);
        QTest::newRow("processed today, No") << processedToday << 1 << "10001" << "" << QStringList{"No:PROCCESSED TODAY"} << int(Cleared);
        QTest::newRow("processed today, Yes") << processedToday << 1 << "10001" << "" << QStringList{"Yes:PROCCESSED TODAY"} << int(Accepted);
        QTest::newRow("not administered") << requested(1) << 1 << "10001" << "" << QStringList{"Please administer previously"} << int(Cleared);
        QTest::newRow("all administered") << requested(2) << 1 << "10001" << "" << QStringList{} << int(Accepted);
        QTest::newRow("off formulary, no bypass") << offFormulary(true, true) << 1 << "10001" << "" << QStringList{"tagged as Non-PNDF"} << int(Kept);
        QTest::newRow("off formulary, No") << offFormulary(false, true) << 1 << "10001" << "" << QStringList{"No:not under PNF list"} << int(Kept);
        QTest::newRow("off formulary, Yes") << offFormulary(false, true) << 1 << "10001" << "" << QStringList{"Yes:not under PNF list"} << int(Accepted);
        // Without the Philhealth row, even the no-bypass setting refuses nothing.
        QTest::newRow("off formulary, no CF4 rules") << offFormulary(true, false) << 1 << "10001" << "" << QStringList{} << int(Accepted);
        QTest::newRow("no stock") << nothing << 1 << "10005" << "" << QStringList{"There is no stock left for EMPTY SHELF."} << int(Cleared);
    }
    void refusals()
    {
        QFETCH(std::function<void(PharmacyDatabase &)>, arrange);
        QFETCH(int, onRow);
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QStringList, boxes);
        QFETCH(int, outcome);
        PharmacyDatabase db;
        arrange(db);
        Window w;
        acceptedFirstRow(w);
        db.list().pick = picked;
        w.go(onRow, 1);
        MessageScript script;
        // "No:" and "Yes:" are stripped, 3 and 4 characters, and the rest is the question to
        // answer. Any other entry is an OK box.
        for (const QString &b : boxes) {
            if (b.startsWith(QLatin1String("No:")))
                script.no(b.mid(3));
            else if (b.startsWith(QLatin1String("Yes:")))
                script.yes(b.mid(4));
            else
                script.ok(b);
        }
        w.enter(typed);
        script.verifyDone();
        // The expected code is the picked one when the list is used, else the typed one.
        const QString code = picked.isEmpty() ? typed : picked;
        switch (Outcome(outcome)) {
        case Accepted:
            QCOMPARE(w.cell(onRow, 1), code);
            QCOMPARE(w.col(), 3);
            break;
        case Kept: // the row as it was, the editor on it with the nurse's text
            QCOMPARE(w.grid().Rows(), 3);
            QCOMPARE(w.cell(1, 1), QStringLiteral("10002"));
            QCOMPARE(w.cell(1, 6), QStringLiteral("KEEP"));
            QCOMPARE(w.row(), onRow);
            QCOMPARE(w.col(), 1);
            QCOMPARE(w.editor().text(), code);
            break;
        case Cleared: // removed (emptied when last), the editor empty on the last row's code
            // On row 1 the accepted row is removed, leaving the header and one empty row. On row 2
            // the empty last row stays, emptied, behind row 1.
            if (onRow == 1) {
                QCOMPARE(w.grid().Rows(), 2);
                QCOMPARE(w.cell(1, 1), QString());
            } else {
                QCOMPARE(w.grid().Rows(), 3);
                QCOMPARE(w.cell(1, 1), QStringLiteral("10002"));
                QCOMPARE(w.cell(2, 1), QString());
            }
            // Whichever case applies, the cursor ends on the last row.
            QCOMPARE(w.row(), w.grid().Rows() - 1);
            QCOMPARE(w.col(), 1);
            QCOMPARE(w.editor().text(), QString());
            break;
        }
    }

    void theMedicinesListIsRefreshedWhateverTheCheckGives()
    {
        PharmacyDatabase db;
        db.nursing("ValidateUnusedMedClearance", 1);
        fixtures::RequestRow r;
        r.item = QStringLiteral("10006");
        r.quantity = 3;
        r.status = QStringLiteral("X");
        r.at = QDateTime(QDate(2026, 12, 8), QTime(9, 0));
        fixtures::addRequest(db.conn(), r);
        // A stockcard entry with SequenceNumber 9001 for the earlier request of 10006.
        server::insertRow(db.conn(), "INVENTORY.tbInvStockcard",
                          {{"SequenceNumber", 9001}, {"IdNum", kId}, {"ItemID", "10006"}, {"RefNum", "S9001"}, {"Quantity", 3},
                           {"RevenueID", "PH"}, {"TransDate", QDateTime(QDate(2026, 12, 8), QTime(9, 30))}});
        Window w;
        MessageScript none;
        // Entering an unrelated code is enough to refresh the medicines table.
        w.enter(QStringLiteral("10002"));
        // The medicines table now holds the stockcard's row 9001 for 10006, with 3 requested.
        const db::Recordset rs = db.conn().Query(
            QStringLiteral("SELECT ItemID, Requested FROM STATION.tbNursePatientMedicines WHERE IDNum = ? AND SequenceNumber = 9001"), {kId});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["ItemID"].text(), QStringLiteral("10006"));
        QCOMPARE(rs["Requested"].toDouble(), 3.0);
    }

    // "00" stores nothing and moves on; "0" and letters are names; a code with leading zeros
    // is a code.
    void codeShapes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("colAfter");
        // " 00 " is trimmed, stores no code and moves to the description. Its editor stays hidden,
        // and no column is locked.
        QTest::newRow("00 with blanks") << " 00 " << false << "" << 2;
        // "0" and letters open the name list. With no pick set it closes empty, leaving the cursor
        // on the code.
        QTest::newRow("0") << "0" << true << "" << 1;
        QTest::newRow("letters") << "PARA" << true << "" << 1;
        QTest::newRow("00123") << "00123" << false << "00123" << 3;
    }
    void codeShapes()
    {
        QFETCH(QString, typed);
        QFETCH(bool, listShown);
        QFETCH(QString, code);
        QFETCH(int, colAfter);
        PharmacyDatabase db;
        Window w;
        MessageScript none;
        w.enter(typed);
        QCOMPARE(db.list().shownWith.size(), listShown ? 1 : 0);
        QCOMPARE(w.cell(1, 1), code);
        QCOMPARE(w.col(), colAfter);
        // "00" moves on without an item: the description cell does not open
        QCOMPARE(w.editorShown(), colAfter != 2);
        QCOMPARE(w->LockedColumns[1], typed.trimmed() == QLatin1String("00") ? 0 : 2);
        if (listShown) // the list closed without a pick: an empty editor, nothing written
            QCOMPARE(w.editor().text(), QString());
    }

    void highAlertNoticeHasOneButton_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("notice");
        QTest::newRow("high alert") << "10006" << "ITEM IS TAGGED AS HIGH ALERT.";
        QTest::newRow("refrigerated") << "10007" << "ITEM IS TAGGED AS REFRIGERATED.";
        QTest::newRow("both") << "10008" << "ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED.";
        QTest::newRow("neither") << "10002" << "";
    }
    void highAlertNoticeHasOneButton()
    {
        QFETCH(QString, code);
        QFETCH(QString, notice);
        PharmacyDatabase db;
        db.hospital("HighAlert", 1);
        Window w;
        Notice seen;
        // The notice is hooked only when one is expected. For 10002, seen stays empty.
        if (!notice.isEmpty())
            answerNotice(seen);
        MessageScript none;
        w.enter(code);
        QCOMPARE(seen.text, notice);
        QCOMPARE(seen.buttons, notice.isEmpty() ? QStringList{} : QStringList{"OK"});
        QCOMPARE(w.col(), 3);
    }

    // Company accounts: the company price when the item has one, the list price otherwise
    // (never another item's).
    void companyPrice()
    {
        PharmacyDatabase db;
        db.hospital("isCompanyPrice", 1);
        // Gives every patient a company account, so company prices apply.
        db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C100'"));
        server::insertRow(db.conn(), "INVENTORY.tbInvCompanyPrice", {{"ItemID", "10002"}, {"CompanyClass", "H"}, {"CompanyPrice", "9.25"}});
        Window w;
        MessageScript none;
        w.fill(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("3"));
        // The company price 9.25 replaces the list price 10.5: 3 × 9.25 = 27.75.
        QCOMPARE(w.cell(1, 8), QStringLiteral("9.25"));
        QCOMPARE(w.cell(1, 5), QStringLiteral("27.75"));
        w.enter(QStringLiteral("10004"));
        // 10004 has no company price, so the list price 12.5 fills both the amount and the price.
        QCOMPARE(w.cell(2, 5), QStringLiteral("12.5"));
        QCOMPARE(w.cell(2, 8), QStringLiteral("12.5"));
        // the patient's own account: list price
        db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = HospNum"));
        w.go(1, 1);
        w.enter(QStringLiteral("10002"));
        QCOMPARE(w.cell(1, 8), QStringLiteral("10.5"));
    }

    // A query that fails during the key press: the error notice, and the rows as they were.
    void failureLeavesTheRows()
    {
        PharmacyDatabase db;
        db.hospital("isCompanyPrice", 1);
        db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C100'"));
        Window w;
        acceptedFirstRow(w);
        // Makes the company-price query fail during the next look-up.
        fixtures::breakTable(db.conn(), QStringLiteral("INVENTORY.tbInvCompanyPrice"));
        w.go(1, 1);
        MessageScript script;
        script.ok(QStringLiteral("Please notify your IT department."));
        // The failed look-up raises the error notice and leaves row 1 untouched: its code, its
        // description and its amount of 31.5, with the cursor still on its code.
        w.enter(QStringLiteral("10001"));
        script.verifyDone();
        QCOMPARE(w.cell(1, 1), QStringLiteral("10002"));
        QCOMPARE(w.cell(1, 2), QStringLiteral("PARACETAMOL DROPS"));
        QCOMPARE(w.cell(1, 5), QStringLiteral("31.5"));
        QCOMPARE(w.grid().Rows(), 3);
        QCOMPARE(w.row(), 1);
        QCOMPARE(w.col(), 1);
    }
};

NURSERY_TEST(PharmacyLookUpTest)
#include "PharmacyLookUpTest.moc"
