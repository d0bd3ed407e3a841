/*
 * Tests how transcription notes are saved and how the transcription and status windows behave.
 * Each test builds its own TranscriptionDatabase, which seeds items, dosages and an admission and
 * sets the drug, list, search, chart and station globals. Its destructor clears only the three
 * component pointers. The window tests type into the entry grid's editor through enter() and read
 * cells by column key. MessageScript lists the message boxes expected, in order, and cleanup
 * unloads every window after each test.
 */
#include "components/search/CodeSearch.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "foundation/Globals.h"
#include "foundation/state/Components.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/Settings.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "records/GateCall.h"
#include "records/SheetFixture.h"
#include "records/transcription/TranscriptionData.h"
#include "records/transcription/frmTranscription.h"
#include "records/transcription/frmTranscriptionStatus.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using server::insertRow;
using testsupport::MessageScript;

namespace {

// The pick list answers what the test set.
class PickList : public components::clsListDrugs {
public:
    // The code show returns, whatever was typed; an empty value stands for a cancelled pick.
    QString pick;

protected:
    // Both arguments are ignored, so the test alone decides the picked code.
    QString show(const QString &, const QString &) override { return pick; }
};

// Medicines (a generic, an inactive item, a cheap one), two dosages, an admission open in the
// chart, the components running and the transcription counter at 1200.
class TranscriptionDatabase : public testsupport::SharedDatabase {
public:
    // Passing false leaves BILLING.tbAssessmentNum without a row, so a save finds no counter to
    // take a number from.
    explicit TranscriptionDatabase(bool counterRow = true)
    {
        db::Connection &c = conn();
        fixtures::addAdmission(c);
        insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "PH01"}, {"Location", "PHARMACY"}, {"InventoryType", "P"}});
        insertRow(c, "INVENTORY.tbInvGeneric", {{"GenericID", "00777"}, {"GenericName", "AMPICILLIN"}, {"Classification", "ANTI-INFECTIVES"}});
        const std::tuple<const char *, const char *, const char *, int> items[] = {
            {"10001", "AMPICILLIN 500MG", "68.00", 0}, {"10002", "VITAMIN K", "0.10", 0}, {"10003", "OLD TONIC", "5.00", 1}};
        // Only item 10001 gets GenericID 00777 and only 10003 is flagged inactive; the other items
        // have no generic.
        for (const auto &[id, name, price, inactive] : items)
            insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", id}, {"ItemName", name}, {"ItemClass", "20"}, {"ListPrice", price},
                                                   {"Inactive", inactive}, {"GenericID", QString::fromLatin1(id) == QLatin1String("10001") ? QVariant("00777") : QVariant()}});
        insertRow(c, "BUILD_FILE.tbCoDosage", {{"DosageID", "TID"}, {"Dosage", "THREE TIMES A DAY"}, {"DosesPerDay", 3}});
        if (counterRow)
            testsupport::TestDatabase::executeAsOwner(c, QStringLiteral("INSERT INTO BILLING.tbAssessmentNum (AssessmentNum) VALUES (1200)"));
        // The components are connected and installed as globals before the chart reads admission
        // 126001. ReadAdmission's result is dereferenced, so the admission added by
        // fixtures::addAdmission must exist.
        m_drug.InitConnection(c, QString());
        m_list.InitConnection(c, QString());
        m_search.InitConnection(c, QString());
        gDrug = &m_drug;
        gDrugList = &m_list;
        gCodeSearch = &m_search;
        gCurrentChart.idNum = QStringLiteral("126001");
        gCurrentChart.hospNum = QStringLiteral("H1");
        gCurrentChart.admission = *ReadAdmission(QStringLiteral("126001"));
        gStationCode = QStringLiteral("NIC");
    }
    // The three pointers lead into this object's own members, so they are reset before those
    // members die; the chart and station globals stay as set.
    ~TranscriptionDatabase()
    {
        gDrug = nullptr;
        gDrugList = nullptr;
        gCodeSearch = nullptr;
    }
    // The condition is pasted into the SQL text as given; the default 1 = 1 counts every note.
    int notes(const QString &where = QStringLiteral("1 = 1"))
    {
        return conn().Query(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseTranscriptionNotes WHERE ") + where)[0].toInt32();
    }
    // Reads the single counter value, the number the next save will use.
    qint64 counter() { return conn().Query(QStringLiteral("SELECT AssessmentNum FROM BILLING.tbAssessmentNum"))[0].value().toLongLong(); }

    // Public so a test can set the pick before typing a name.
    PickList m_list;

private:
    components::clsDrug m_drug;
    components::clsCodeSearch m_search;
};

// A fixed save header: admission 126001, D001, N001, station NIC and a fixed time.
TranscriptionSave saveOf()
{
    return {*ReadAdmission(QStringLiteral("126001")), QStringLiteral("D001"), QStringLiteral("N001"), QStringLiteral("NIC"),
            QDateTime(QDate(2026, 12, 10), QTime(14, 5))};
}

// Every row has amount 68, quantity 1, dosage TID, the AMPICILLIN description and generic flag 0.
// Only the code and the remarks vary.
TranscriptionRow rowOf(const char *code, const QString &remarks = QString())
{
    return {QLatin1String(code), QStringLiteral("68"), QStringLiteral("1"), QStringLiteral("TID"), remarks,
            QStringLiteral("AMPICILLIN 500MG"), QStringLiteral("0")};
}

// Typing only reaches the editor in the active window. A timeout only warns, so the test continues
// and fails at its first check instead.
std::unique_ptr<frmTranscription> openForm()
{
    auto f = std::make_unique<frmTranscription>();
    f->show();
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f.get()))
        qWarning("the transcription form did not become active");
    return f;
}

// Types `text` into the editor, then Enter.
void enter(frmTranscription &f, const QString &text)
{
    // The editor is emptied first so the typed text replaces whatever the cell put into it.
    f.txtEntry->selectAll();
    f.txtEntry->del();
    QTest::keyClicks(f.txtEntry, text);
    QTest::keyClick(f.txtEntry, Qt::Key_Return);
}

// The column is looked up by its key in the form's column layout; at() does the same and does not
// use the form itself.
QString cell(const frmTranscription &f, int row, const char *key)
{
    return frmTranscription::columns().text(*f.mshflexEntry, row, key);
}

int at(const frmTranscription &f, const char *key)
{
    return frmTranscription::columns().col(key);
}

} // namespace

class TranscriptionTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // Trace: an empty list returns an empty number and leaves the counter at 1200. Three rows all
    // get AS1200 and the counter becomes 1201; the next save gets AS1201 and the counter 1202.
    // With FailingCall set on the save procedure, the third save throws DbError. Its rows and its
    // number all disappear, and 4 notes with counter 1202 remain.
    void saveSharesOneNumberAndRollsBackWhole()
    {
        TranscriptionDatabase t;
        QCOMPARE(SaveTranscriptionNotes(saveOf(), {}), QString()); // nothing to save: no number
        QCOMPARE(t.counter(), 1200);
        QCOMPARE(SaveTranscriptionNotes(saveOf(), {rowOf("10001", QStringLiteral("MOTHER'S MILK")), rowOf("10002"), rowOf("00777")}),
                 QStringLiteral("AS1200"));
        QCOMPARE(t.notes(QStringLiteral("TranscriptionNum = 'AS1200' AND Status IS NULL")), 3);
        // The apostrophe is doubled inside the SQL literal; this checks that MOTHER'S MILK is
        // stored intact.
        QCOMPARE(t.notes(QStringLiteral("Remarks = 'MOTHER''S MILK'")), 1);
        QCOMPARE(t.counter(), 1201);
        QCOMPARE(SaveTranscriptionNotes(saveOf(), {rowOf("10001")}), QStringLiteral("AS1201"));

        const recordstest::FailingCall failing(QStringLiteral("STATION.sp_Nurse_SaveTranscriptionNote"), 3);
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveTranscriptionNotes(saveOf(), {rowOf("10001"), rowOf("10002"), rowOf("00777")}));
        QCOMPARE(t.notes(), 4);
        QCOMPARE(t.counter(), 1202);
    }

    void missingCounterRowFailsTheSave()
    {
        // Without a counter row the save throws and not a single note is written.
        TranscriptionDatabase t(false);
        QVERIFY_THROWS_EXCEPTION(db::DbError, SaveTranscriptionNotes(saveOf(), {rowOf("10001")}));
        QCOMPARE(t.notes(), 0);
    }

    // Trace: 10001 fills the description and moves to Dosage. TID sets quantity 3 from DosesPerDay
    // but keeps amount 68. Typing 2/3 gives amount 136, which is 68 times 2, and the note is
    // stored with Quantity 2. Remarks are upper-cased, row 2 is added and numbered 2, and the
    // cursor returns to Code.
    void aRowTypedByKeys()
    {
        TranscriptionDatabase t;
        auto f = openForm();
        enter(*f, QStringLiteral("10001"));
        QCOMPARE(cell(*f, 1, "Description"), QStringLiteral("AMPICILLIN 500MG"));
        QCOMPARE(cell(*f, 1, "Generic"), QStringLiteral("0"));
        QCOMPARE(f->mshflexEntry->Col(), at(*f, "Dosage")); // the description now locked
        enter(*f, QStringLiteral("TID"));
        QCOMPARE(cell(*f, 1, "Quantity"), QStringLiteral("3"));
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("68")); // the dosage leaves the amount
        enter(*f, QStringLiteral("2/3"));
        QCOMPARE(cell(*f, 1, "Quantity"), QStringLiteral("2/3"));
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("136"));
        QCOMPARE(f->mshflexEntry->Col(), at(*f, "Remarks"));
        enter(*f, QStringLiteral("after feeding"));
        QCOMPARE(cell(*f, 1, "Remarks"), QStringLiteral("AFTER FEEDING"));
        QCOMPARE(f->mshflexEntry->Rows(), 3);
        QCOMPARE(f->mshflexEntry->TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(std::pair(f->mshflexEntry->Row(), f->mshflexEntry->Col()), std::pair(2, at(*f, "Code")));

        MessageScript script;
        // Typing a code already in the grid is refused and the editor is left empty.
        script.ok(QStringLiteral("Can't request the same medicine."));
        enter(*f, QStringLiteral("10001"));
        script.verifyDone();
        QCOMPARE(f->txtEntry->text(), QString());

        // exact money: 3 x 0.10
        enter(*f, QStringLiteral("10002"));
        enter(*f, QStringLiteral("TID"));
        enter(*f, QStringLiteral("3"));
        QCOMPARE(cell(*f, 2, "Amount"), QStringLiteral("0.3"));

        MessageScript saved;
        saved.ok(QStringLiteral("Transcription successfully saved."));
        // cmdMedOption[0] saves; the first number taken from the counter shows in txtAssessment.
        f->cmdMedOption[0]->click();
        saved.verifyDone();
        QCOMPARE(f->txtAssessment->text(), QStringLiteral("AS1200"));
        QCOMPARE(t.notes(QStringLiteral("ItemID = '10002' AND Amount = 0.3 AND Quantity = 3")), 1);
        QCOMPARE(t.notes(QStringLiteral("ItemID = '10001' AND Remarks = 'AFTER FEEDING' AND Quantity = 2")), 1);
    }

    // Typing 00 leaves Code empty and moves to Description without locking it. A refused code does
    // lock Description, after which 00 moves straight on to Dosage.
    void zeroZeroMovesOnWithoutAnItem()
    {
        TranscriptionDatabase t;
        auto f = openForm();
        enter(*f, QStringLiteral("00"));
        QCOMPARE(f->mshflexEntry->Col(), at(*f, "Description")); // not yet locked
        QCOMPARE(cell(*f, 1, "Code"), QString());
        MessageScript script;
        script.ok(QStringLiteral("Code does not exist."));
        f->mshflexEntry->setCol(at(*f, "Code"));
        // EnterCell is emitted by hand after setCol, as the form would see on entering the Code
        // cell.
        emit f->mshflexEntry->EnterCell();
        enter(*f, QStringLiteral("99999"));
        script.verifyDone();
        QCOMPARE(f->LockedColumns[1], at(*f, "Description")); // a refused code locks it too
        enter(*f, QStringLiteral("00"));
        QCOMPARE(f->mshflexEntry->Col(), at(*f, "Dosage"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("typed"); // the Enters before the last
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("box");
        // Each row lists the Enters that reach the cell, the refused last entry and its box; an
        // empty quantity gets the same box as 0.
        QTest::newRow("inactive") << QStringList{} << "10003" << "Record is inactive. Please check build of items.";
        QTest::newRow("quantity 0") << QStringList{"10001", "TID"} << "0" << "Quantity should be greater than zero(0).";
        QTest::newRow("quantity empty") << QStringList{"10001", "TID"} << "" << "Quantity should be greater than zero(0).";
        QTest::newRow("quantity point") << QStringList{"10001", "TID"} << "." << ". is not a quantity.";
        QTest::newRow("dosage") << QStringList{"10001"} << "XYZ" << "Dosage code does not exist.";
    }
    // A refusal must leave the cursor in the same column and add no row.
    void refusals()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, last);
        QFETCH(QString, box);
        TranscriptionDatabase t;
        auto f = openForm();
        for (const QString &text : typed)
            enter(*f, text);
        const int column = f->mshflexEntry->Col();
        const int rows = f->mshflexEntry->Rows();
        MessageScript script;
        script.ok(box);
        enter(*f, last);
        script.verifyDone();
        QCOMPARE(f->mshflexEntry->Col(), column);
        QCOMPARE(f->mshflexEntry->Rows(), rows);
    }

    void byGenericFillsAndAppends()
    {
        TranscriptionDatabase t;
        // With gByGeneric set, a brand such as 10002 gets PRN and quantity 1 at once and a new row
        // is appended.
        gByGeneric = true;
        auto f = openForm();
        enter(*f, QStringLiteral("10002")); // a brand: PRN and 1 at once
        QCOMPARE(cell(*f, 1, "Dosage"), QStringLiteral("PRN"));
        QCOMPARE(cell(*f, 1, "Quantity"), QStringLiteral("1"));
        QCOMPARE(cell(*f, 1, "Generic"), QStringLiteral("0"));
        QCOMPARE(f->mshflexEntry->Rows(), 3);
        // a generic twice is accepted; picked by name
        for (int row : {2, 3}) {
            f->mshflexEntry->setRow(row);
            f->mshflexEntry->setCol(at(*f, "Code"));
            emit f->mshflexEntry->EnterCell();
            t.m_list.pick = QStringLiteral("00777");
            enter(*f, QStringLiteral("AMP"));
            QCOMPARE(cell(*f, row, "Description"), QStringLiteral("AMPICILLIN(ANTI-INFECTIVES)"));
            QCOMPARE(cell(*f, row, "Generic"), QStringLiteral("1"));
            enter(*f, QStringLiteral("TID"));
            enter(*f, QStringLiteral("1"));
            enter(*f, QString());
        }
        // a cancelled pick changes nothing
        t.m_list.pick.clear();
        enter(*f, QStringLiteral("AMP"));
        QCOMPARE(cell(*f, 4, "Code"), QString());
    }

    void deleteAndSaveRefusal()
    {
        TranscriptionDatabase t;
        auto f = openForm();
        {
            // On an empty grid, deleting and saving are both refused with a box, the window stays
            // open and the counter stays at 1200.
            MessageScript script;
            script.ok(QStringLiteral("Row cannot be deleted because there are no entries yet."));
            f->cmdMedOption[2]->click();
            script.ok(QStringLiteral("No complete entry to save."));
            f->cmdMedOption[0]->click();
            script.verifyDone();
        }
        QVERIFY(f->isVisible());
        QCOMPARE(t.counter(), 1200);
        for (const char *code : {"10001", "10002"}) {
            enter(*f, QLatin1String(code));
            enter(*f, QStringLiteral("TID"));
            enter(*f, QStringLiteral("1"));
            enter(*f, QString());
        }
        // Two complete rows plus the header and the blank entry row make 4.
        QCOMPARE(f->mshflexEntry->Rows(), 4);
        f->mshflexEntry->setRow(1);
        f->mshflexEntry->setCol(at(*f, "Code"));
        MessageScript script;
        // The first delete is answered No and keeps 4 rows. The second is answered Yes, removes
        // 10001, moves 10002 up to row 1 and renumbers the rows 1 and 2.
        script.no(QStringLiteral("Are you sure to delete the request?")).yes(QStringLiteral("Are you sure to delete the request?"));
        f->cmdMedOption[2]->click();
        QCOMPARE(f->mshflexEntry->Rows(), 4);
        f->cmdMedOption[2]->click();
        script.verifyDone();
        QCOMPARE(f->mshflexEntry->Rows(), 3);
        QCOMPARE(cell(*f, 1, "Code"), QStringLiteral("10002"));
        QCOMPARE(f->mshflexEntry->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(f->mshflexEntry->TextMatrix(2, 0), QStringLiteral("2"));
    }

    void statusListAndRevoke()
    {
        TranscriptionDatabase t;
        SaveTranscriptionNotes(saveOf(), {rowOf("10001"), rowOf("10002"), rowOf("00777")});
        // The lower-case status and the padded ' REVOKED ' test how the status window reads the
        // status text.
        t.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseTranscriptionNotes SET Status = 'or pending' WHERE ItemID = '10002'"));
        t.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseTranscriptionNotes SET Status = ' REVOKED ' WHERE ItemID = '00777'"));
        frmTranscriptionStatus f;
        QVERIFY(f.cmdOption[0]->isEnabled());
        // Finds the grid row showing a code, or 0 when none does.
        const auto rowOfCode = [&f](const char *code) {
            for (int r = 1; r < f.MSHFlexAssess->Rows(); ++r)
                if (frmTranscriptionStatus::columns().text(*f.MSHFlexAssess, r, "CODE") == QLatin1String(code))
                    return r;
            return 0;
        };
        // Reads the stored status, with NULL shown as an empty string.
        const auto status = [&t](const char *code) {
            return t.conn().Query(QStringLiteral("SELECT COALESCE(Status, '') FROM STATION.tbNurseTranscriptionNotes WHERE ItemID = ?"),
                                  {QLatin1String(code)})[0].text();
        };
        MessageScript script;
        f.MSHFlexAssess->setRow(rowOfCode("00777"));
        // ' REVOKED ' with spaces still counts as revoked and is refused without asking.
        script.ok(QStringLiteral("Can't Revoke this Transcription! It is already been REVOKED."));
        f.Revoke();
        // "or" in small letters is no pharmacy mark: revocable; No changes nothing
        f.MSHFlexAssess->setRow(rowOfCode("10002"));
        script.no(QStringLiteral("Are you sure you want to revoke Transcription "));
        f.Revoke();
        QCOMPARE(status("10002"), QStringLiteral("or pending"));
        // Yes stores REVOKED and updates the STATUS cell of the grid.
        script.yes(QStringLiteral("Are you sure you want to revoke Transcription ")).ok(QStringLiteral(", item 10002 revoked."));
        f.Revoke();
        QCOMPARE(status("10002"), QStringLiteral("REVOKED"));
        QCOMPARE(frmTranscriptionStatus::columns().text(*f.MSHFlexAssess, rowOfCode("10002"), "STATUS"), QStringLiteral("REVOKED"));
        // processed by the pharmacy after the list was read
        auto pharmacy = t.openAnother(QStringLiteral("PHARMACY"));
        pharmacy->Execute(QStringLiteral("UPDATE STATION.tbNurseTranscriptionNotes SET Status = 'OR0001' WHERE ItemID = '10001'"));
        f.MSHFlexAssess->setRow(rowOfCode("10001"));
        script.yes(QStringLiteral("Are you sure you want to revoke Transcription "))
            .ok(QStringLiteral("Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY."));
        f.Revoke();
        script.verifyDone();
        QCOMPARE(status("10001"), QStringLiteral("OR0001"));
    }

    // With no notes, both the first option and the grid start disabled.
    void statusListWithoutNotes()
    {
        TranscriptionDatabase t;
        frmTranscriptionStatus f;
        QVERIFY(!f.cmdOption[0]->isEnabled());
        QVERIFY(!f.MSHFlexAssess->isEnabled());
    }
};

NURSERY_TEST(TranscriptionTest)
#include "TranscriptionTest.moc"
